// SPDX-License-Identifier: GPL-3.0-or-later
// Any file given as the log database, as a restore from anywhere or another program may
// leave it: the start-up check must refuse it in words or pass it, and what it passes the
// record store must read whole, never crash.
#include "FuzzKit.h"

#include "data/Connection.h"
#include "data/DatabaseCheck.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/StoreError.h"

using namespace creel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::start();
    const QString path = fuzz::writeInput(schema::logFileName, data, size);
    int newer = 0;
    const QString problem = databaseProblem(path, schema::logDatabase(), newer);
    databaseProblem(path, schema::vaultDatabase(), newer);
    if (!problem.isEmpty())
        return 0;
    try {
        auto connection = Connection::openOwn(path, Connection::Mode::ReadOnly);
        for (const TableSchema& table : schema::logDatabase().tables) {
            RecordSet records(connection, table.name, RecordSet::Kind::Table);
            const int rows = std::min(records.recordCount(), 200);
            for (int row = 0; row < rows; ++row) {
                for (int field = 0; field < records.fieldNames().size(); ++field)
                    records.valueAt(row, field);
            }
        }
    } catch (const StoreError&) {
        // A damaged page met while reading is a failure in words.
    }
    return 0;
}
