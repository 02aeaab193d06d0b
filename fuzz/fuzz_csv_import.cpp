// SPDX-License-Identifier: GPL-3.0-or-later
// A CSV file of any origin, read as the import reads it: its encoding detected, its rows
// split, its columns matched to a table's fields and every row checked by the dry run
// against a log database of the delivered schema.
#include "FuzzKit.h"

#include "data/DeliveredDatabases.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "exchange/CsvImport.h"

#include <QDir>

using namespace creel;

namespace {

QString logDatabase()
{
    static const QString path = [] {
        const QString folder = QDir(fuzz::scratchFolder()).filePath(QStringLiteral("records"));
        QDir().mkpath(folder);
        delivered::create(folder);
        return QDir(folder).filePath(schema::logFileName);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::start();
    const QString database = logDatabase();
    // Every encoding's decoder takes any bytes.
    const QByteArray raw = fuzz::bytes(data, size);
    for (const exchange::Encoding encoding : exchange::encodings) {
        int badLine = 0;
        exchange::decode(raw, encoding, &badLine);
        fuzz::require(badLine >= 0, "a bad line is a line of the file", QString());
    }

    const QString path = fuzz::writeInput(QStringLiteral("input.csv"), data, size);
    try {
        const exchange::CsvFile file = exchange::readCsv(path);
        // The size chooses the table, so that every table's fields meet every cell.
        const auto& targets = exchange::importTargets();
        const exchange::ImportTarget& target = targets[qsizetype(size % size_t(targets.size()))];
        exchange::Mapping mapping = exchange::guessMapping(target, file.header, {});
        // Columns the header does not name take the fields no column has yet, in order.
        QStringList unused = exchange::importFields(target);
        for (const QString& field : mapping)
            unused.removeAll(field);
        for (QString& field : mapping) {
            if (field.isEmpty() && !unused.isEmpty())
                field = unused.takeFirst();
        }
        exchange::ReadingRules rules;
        rules.dateOrder = exchange::detectDateOrder(target, file, mapping);
        rules.numbers = size % 2 ? typed::NumberStyle::DecimalComma : typed::NumberStyle::DecimalPoint;
        rules.today = QDate(2026, 12, 14);
        const exchange::ImportPlan plan =
            exchange::planImport(database, target, file, mapping, rules);
        for (const exchange::PlannedRow& row : plan.rows) {
            fuzz::require(row.refusal.isEmpty() ? row.values.size() == plan.fields.size() : true,
                          "an accepted row has a value for each field", QString());
        }
    } catch (const StoreError&) {
        // A file that cannot be read is refused in words; that is the expected way out.
    }
    return 0;
}
