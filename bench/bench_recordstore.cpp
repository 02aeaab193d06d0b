// SPDX-License-Identifier: GPL-3.0-or-later
// Reading every field of every row through the record store against the same query
// through the sqlite3 C API, at three sizes. Goal: a ratio of at most 1.3 at 100,000 rows.
#include "BenchFixture.h"
#include "data/Connection.h"
#include "data/RecordSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace creel;

namespace {

const char* query = "Select * FROM Tournament Order By Date Desc";

// Reads each column as the type it is stored as, the least a caller of the C API does.
double readWithCApi(const QString& path, qint64& checksum)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, query, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_TEXT:
                checksum += sqlite3_column_bytes(stmt, c) + sqlite3_column_text(stmt, c)[0];
                break;
            case SQLITE_INTEGER:
                checksum += sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                checksum += qint64(sqlite3_column_double(stmt, c));
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e6;
}

double readWithRecordStore(const QString& path, qint64& checksum)
{
    QElapsedTimer timer;
    timer.start();
    RecordSet set(Connection::open(path), QString::fromLatin1(query), RecordSet::Kind::Query);
    const int fields = int(set.fieldNames().size());
    for (int row = 0; row < set.recordCount(); ++row) {
        for (int f = 0; f < fields; ++f) {
            const QVariant value = set.valueAt(row, f);
            checksum += value.isValid() ? 1 : 0;
        }
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%10s %12s %12s %8s\n", "rows", "C API ms", "store ms", "ratio");
    for (int rows : {1000, 10000, 100000}) {
        QTemporaryDir dir;
        bench::fillTournaments(dir.path(), rows);
        const QString path = QDir(dir.path()).filePath("creeldb3.mdb");
        qint64 sum = 0;
        readWithCApi(path, sum); // warm the file cache for both
        double api = 1e12;
        double store = 1e12;
        for (int run = 0; run < 3; ++run) {
            api = std::min(api, readWithCApi(path, sum));
            store = std::min(store, readWithRecordStore(path, sum));
        }
        std::printf("%10d %12.1f %12.1f %8.2f\n", rows, api, store, store / api);
    }
    return 0;
}
