// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFixture.h"

#include "data/DeliveredDatabases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace creel::bench {

void fillTournaments(const QString& folder, int rows)
{
    delivered::create(folder);
    sqlite3* db = nullptr;
    sqlite3_open(QDir(folder).filePath("creeldb3.mdb").toUtf8().constData(), &db);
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
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("filling failed: %s", error);
    sqlite3_close(db);
}

void fillLookupLists(const QString& folder, int rows)
{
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

long residentKiB()
{
    return statusKiB("VmRSS:");
}

long peakKiB()
{
    return statusKiB("VmHWM:");
}

double medianMs(const std::function<void()>& work, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace creel::bench
