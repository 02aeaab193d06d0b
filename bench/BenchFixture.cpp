// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFixture.h"

#include "data/ConditionLists.h"
#include "data/Connection.h"
#include "data/DeliveredDatabases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace creel::bench {

// Creates the delivered databases in folder, then opens its creeldb3.mdb directly through SQLite
// and inserts rows tournaments in one statement. Values repeat on short cycles, so many rows share
// a lake or ramp. For example, row 12345 gets the date 345 days after 1990-01-01, 'Lake 15' and
// 'Ramp 15'.
void fillTournaments(const QString& folder, int rows)
{
    // This runs before the open below, so the insert writes into the file that delivered::create
    // has just written.
    delivered::create(folder);
    sqlite3* db = nullptr;
    sqlite3_open(QDir(folder).filePath("creeldb3.mdb").toUtf8().constData(), &db);
    // The recursive n counts from 1 to rows. The INSERT names no columns, so its values are taken
    // in order and must match Tournament's columns in both count and order.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Tournament SELECT date('1990-01-01', '+' || (i % 12000) || ' days'), "
            "'Trail ' || (i % 40), 'Boater', 'Lake ' || (i % 90), 'Ramp ' || (i % 30), '2 Days', "
            "i * 100, 'Schedule notes for tournament ' || i, (i % 150) + 1, 150, i % 5000, i % "
            "200, "
            "i % 12, i % 5, (i % 300) / 10.0, (i % 90) / 10.0, 'Sunny', 'NW', '5-10 mph', '70-80', "
            "'60-70', 'Stained', 'Grass', '8-12 ft', 'Jig', 'Green Pumpkin', 'Full Moon', "
            "'Remarks of the day, with a long sentence about the bite ' || i, 'Notebook ' || i, "
            "'/home/angler/pictures/' || i || '.jpg', 100000, 200000, 100000, 300000, 800000, "
            "400000, 0, 50000, 10000, i * 100 + 2060000, 'Other: ice ' || i, 'Money', 'Winnings ' "
            "|| i "
            "FROM n")
            .arg(rows);
    char* error = nullptr;
    // Any SQL error stops the whole bench with SQLite's message, so a value list that no longer
    // fits the table fails at once.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("filling failed: %s", error);
    sqlite3_close(db);
}

// Each condition cycles through its list at its own pace; one row in seven spells it in
// lower case with a blank after, as a hurried hand does. Half the moons are left empty.
void varyConditions(const QString& database)
{
    // Each list gets a CASE on (rowid / pace) % size, and pace goes up by one per list, starting
    // at 3. With pace 3 and four entries, rowid 7 gives 7 / 3 = 2 and 2 % 4 = 2, so it takes entry
    // 2; rowids 6 to 8 all share that entry.
    const auto connection = Connection::open(database);
    int pace = 3;
    for (const ConditionList& list : conditionLists()) {
        QString cases;
        for (int i = 0; i < list.entries.size(); ++i) {
            QString entry = list.entries[i];
            // Apostrophes are doubled so that an entry holding one still forms a valid SQL string
            // literal.
            entry.replace('\'', QStringLiteral("''"));
            cases += QStringLiteral(" WHEN %1 THEN '%2'").arg(i).arg(entry);
        }
        // The modulo sign is written doubled and collapsed to one only after every arg call has
        // run.
        const QString value = QStringLiteral("CASE (rowid / %1) %% %2%3 END")
                                  .arg(pace++)
                                  .arg(list.entries.size())
                                  .arg(cases)
                                  .replace(QStringLiteral("%%"), QStringLiteral("%"));
        // The same expression fills both tables. Every rowid divisible by seven, such as 14, gets
        // lower(value) with a trailing blank instead.
        for (const char* table : {"Tournament", "Practise"}) {
            connection->execute(QStringLiteral("UPDATE %1 SET [%2] = CASE WHEN rowid %% 7 = 0 THEN "
                                               "lower(%3) || ' ' ELSE %3 END")
                                    .arg(QLatin1String(table), list.field, value)
                                    .replace(QStringLiteral("%%"), QStringLiteral("%")));
        }
    }
    // This runs after the loop, so it overrides whatever the loop put in Moon Phase. Even
    // Tournament rows get NULL and odd Practise rows get an empty string, so both kinds of empty
    // value occur.
    connection->execute(
        QStringLiteral("UPDATE Tournament SET [Moon Phase] = NULL WHERE rowid % 2 = 0; "
                       "UPDATE Practise SET [Moon Phase] = '' WHERE rowid % 2 = 1"));
}

void fillPractice(const QString& database, int rows)
{
    // Only seven columns are named, so the other Practise columns keep their defaults. For i = 95,
    // the row gets 'Lake 5', 15 fish, 9.5 total pounds and a 9.5 big fish.
    const auto connection = Connection::open(database);
    connection->execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                       "i < %1) INSERT INTO Practise (Date, Lake, Ramp, [Fish Caught], "
                       "[Total Pounds], [Big Fish], Notes) SELECT date('1990-01-01', '+' || "
                       "(i % 12000) || ' days'), 'Lake ' || (i % 90), 'Ramp ' || (i % 30), "
                       "i % 20, (i % 400) / 10.0, (i % 100) / 10.0, 'Practice notes ' || i "
                       "FROM n")
            .arg(rows));
}

void fillLookupLists(const QString& folder, int rows)
{
    // Each table gets one value per row, and no column list is given, so each of the four tables
    // must have exactly one column. The table name fills both %2 markers: it is the target and it
    // is also the text prefix.
    sqlite3* db = nullptr;
    sqlite3_open(QDir(folder).filePath("creeldb3.mdb").toUtf8().constData(), &db);
    for (const char* table : {"Trails", "Division", "Lakes", "Launch"}) {
        const QString sql =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO %2 SELECT '%2 entry ' || i FROM n")
                .arg(rows)
                .arg(QLatin1String(table));
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            qFatal("filling failed: %s", error);
    }
    sqlite3_close(db);
}

namespace {

// Returns the first word after the first line starting with key, as a number. For example, "VmRSS:
// 123456 kB" gives 123456. It returns -1 when the file cannot be read or no line matches.
long statusKiB(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

// VmRSS is the current resident set size.
long residentKiB()
{
    return statusKiB("VmRSS:");
}

// VmHWM is the highest resident set size reached so far.
long peakKiB()
{
    return statusKiB("VmHWM:");
}

// Times each run separately, sorts the times and returns the element at index size / 2. With an
// even count this is the upper of the two middle values; for example, 4 runs give index 2. runs
// must be at least one, because index 0 of an empty vector does not exist.
double medianMs(const std::function<void()>& work, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        // Nanoseconds are divided by 1e6, so 2,500,000 ns becomes 2.5 ms.
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace creel::bench
