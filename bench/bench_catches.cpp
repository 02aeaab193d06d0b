// SPDX-License-Identifier: GPL-3.0-or-later
// The catch log at a million fish over twenty years: a day's fish read and its live limit
// worked out, as the Catches window does on every fish stored and on every move of the log
// (goal: 50 ms), and What Worked's figures over every fish (goal: 200 ms).
#include "BenchFixture.h"
#include "catches/CatchLog.h"
#include "data/Connection.h"
#include "data/SchemaSteps.h"
#include "moon/LakePositions.h"
#include "stats/CatchStatistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number.
    const int fish = argc > 1 ? atoi(argv[1]) : 1000000;
    constexpr int perDay = 20; // a long tournament day, culls and shorts with it
    // Integer division, so 1,000,000 fish give 50,000 days, and a remainder smaller than 20 fish
    // is dropped.
    const int days = fish / perDay;
    QTemporaryDir dir;
    // Every day a log of its own: a third of them practice, the rest tournaments, over 90
    // lakes that each have a position, so that every fish has a lake and solunar periods.
    bench::fillTournaments(dir.path(), days);
    const QString log = dir.filePath(QStringLiteral("creeldb3.mdb"));
    const auto file = Connection::openOwn(log, Connection::Mode::ReadWrite);
    QElapsedTimer timer;
    timer.start();
    {
        // Table creation and both bulk inserts run in one transaction, which is committed below.
        Connection::Transaction fill(*file);
        schema::ensureTable(*file, catches::table);
        schema::ensureTable(*file, solunar::positionTable);
        // Lake Positions gets 'Lake 0' to 'Lake 89', the same names that i % 90 produces for the
        // logs. So every log's lake has a position; for example, Lake 20 sits at 38, -90.
        file->execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO Practise (Date, Lake, Ramp, [Fish Caught]) SELECT date('2006-01-01', "
                "'+' || (i % 7300) || ' days'), 'Lake ' || (i % 90), 'Ramp', 20 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 89) "
                "INSERT INTO [Lake Positions] SELECT 'Lake ' || i, 30 + i % 12, -95 + i % 15, "
                "'America/Chicago' FROM n")
                .arg(days));
        // i runs from 0 to fish - 1. Every 20 fish share one Record, i / 20 + 1, and every such
        // group with (i / 20) % 3 = 0 belongs to Practise. For i = 45 this gives record 3, owned
        // by Tournament, at "08:15". Every fifth fish is released.
        file->execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO Catches (Owner, Record, Day, Time, Species, Weight, Length, Lure, "
                "[Lure Color], Depth, Structure, Spot, Fate) SELECT CASE (i / %2) % 3 WHEN 0 THEN "
                "'Practise' ELSE 'Tournament' END, i / %2 + 1, 1, printf('%02d:%02d', 6 + (i % "
                "%2) / 2, (i * 7) % 60), 'Largemouth', 800 + abs(random()) % 6000, 1000 + abs("
                "random()) % 1200, 'Jig', 'Black/Blue', '8 ft', 'Dock', 'Spot ' || (i % 40), "
                "CASE WHEN i % 5 = 0 THEN 'Released' ELSE 'Kept' END FROM n")
                .arg(fish - 1)
                .arg(perDay));
        fill.commit();
    }
    // The timer started after fillTournaments, so this counts only the catch tables and their
    // inserts.
    std::printf("%d fish written in %.1f s\n", fish, timer.nsecsElapsed() / 1e9);

    const auto shared = Connection::openOwn(log, Connection::Mode::ReadWrite);
    auto* random = QRandomGenerator::global();
    const double ms = bench::medianMs(
        [&] {
            // bounded(days) gives 0 to days - 1, so record spans the Record numbers 1 to days that
            // the fill wrote.
            const qint64 record = random->bounded(days) + 1;
            const QList<catches::Catch> day =
                catches::catchesOf(*shared, QStringLiteral("Tournament"), record, 1);
            const catches::Limit limit = catches::liveLimit(day, 5);
            // Records with (record - 1) % 3 = 0, such as 4, hold practice fish. Their empty
            // Tournament result is expected, so only other empty days are reported.
            if (day.isEmpty() && (record - 1) % 3 != 0)
                std::printf("no fish on day %lld\n", static_cast<long long>(record));
            (void)limit;
        },
        21);
    std::printf("a day's fish and its limit: %8.2f ms (goal 50 ms)\n", ms);
    const double whole = bench::medianMs(
        [&] {
            const qint64 record = random->bounded(days) + 1;
            catches::figuresOf(catches::catchesOf(*shared, QStringLiteral("Tournament"), record, 0),
                               5);
        },
        21);
    std::printf("a log's figures from its fish: %8.2f ms (goal 50 ms)\n", whole);
    // Each grouping is timed over the whole log file through its path, not through the open
    // connection, with 5 runs each.
    for (const auto& [grouping, name] :
         {std::pair{stats::CatchGrouping::Hour, "hour"},
          std::pair{stats::CatchGrouping::Spot, "spot"},
          std::pair{stats::CatchGrouping::Lure, "lure"},
          std::pair{stats::CatchGrouping::Solunar, "solunar period"}}) {
        const double ms = bench::medianMs(
            [&, grouping = grouping] {
                stats::catchFigures(
                    log, {grouping, stats::Condition::None, stats::Source::Both, {}, 60, 30});
            },
            5);
        std::printf("every fish by %-15s %8.1f ms (goal 200 ms)\n", name, ms);
    }
    // 2016 falls inside the span of the practice dates, which begin on 2006-01-01 and cycle over
    // 7300 days.
    stats::Filter season;
    season.season = 2016;
    // Without a runs argument, medianMs takes its default of 5.
    std::printf("one season's fish by spot    %8.1f ms (goal 200 ms)\n", bench::medianMs([&] {
                    stats::catchFigures(log, {stats::CatchGrouping::Spot, stats::Condition::None,
                                              stats::Source::Both, season, 60, 30});
                }));
    std::printf("the biggest of each species, lake and spot %8.1f ms\n",
                bench::medianMs([&] { stats::biggestFish(log, stats::Source::Both); }));
    return 0;
}
