// SPDX-License-Identifier: GPL-3.0-or-later
// What worked, over 100,000 tournament logs and 100,000 practice logs with every condition
// varied, spellings of one value mixed and half the moon phases left empty. Goal: every
// statistic under 200 ms.
#include "BenchFixture.h"
#include "data/Connection.h"
#include "stats/LogStatistics.h"
#include "stats/PersonalBests.h"
#include "stats/SimilarDays.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;
using bench::medianMs;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir folder;
    bench::fillTournaments(folder.path(), 100000);
    const QString database = QDir(folder.path()).filePath(QStringLiteral("creeldb3.mdb"));
    bench::fillPractice(database, 100000);
    // varyConditions runs after both fills, so it reaches the tournament rows and the practice
    // rows.
    bench::varyConditions(database);

    double worst = 0;
    // report prints one line and keeps the largest time, which is printed at the end against the
    // 200 ms goal.
    const auto report = [&worst](const QString& what, double ms) {
        worst = std::max(worst, ms);
        std::printf("%-62s %8.1f ms\n", qPrintable(what), ms);
    };
    // What any pass costs: the engine reading the columns a statistic needs, nothing kept.
    report(QStringLiteral("reading the rows alone (200,000 days)"), medianMs([&] {
               // The connection is opened inside the timed lambda, so the cost of opening is part
               // of this baseline.
               const auto connection = Connection::openOwn(database, Connection::Mode::ReadOnly);
               for (const char* table : {"Tournament", "Practise"}) {
                   Statement rows(connection, QStringLiteral("SELECT rowid, Date, [Total Pounds], "
                                                             "[Lure Color] FROM %1")
                                                  .arg(QLatin1String(table)));
                   // Only Lure Color is read as text; rowid, Date and Total Pounds are selected
                   // but not read.
                   while (rows.step())
                       rows.rawText(3);
               }
           }));
    // Each measure is computed by each of four conditions. Its name is cut to 24 characters to fit
    // the 62-wide label column.
    for (const stats::MeasureInfo& measure : stats::measures()) {
        for (const stats::Condition condition :
             {stats::Condition::LureColor, stats::Condition::MoonPhase, stats::Condition::WaterTemp,
              stats::Condition::Month}) {
            stats::Query query;
            query.measure = measure.measure;
            query.first = condition;
            int groups = 0;
            const double ms =
                medianMs([&] { groups = int(stats::compute(database, query).groups.size()); });
            report(QStringLiteral("%1 by %2 (%3 groups)")
                       .arg(measure.name.left(24), stats::info(condition).name)
                       .arg(groups),
                   ms);
        }
    }
    stats::Query two;
    two.measure = stats::Measure::PlaceShare;
    two.first = stats::Condition::LureColor;
    two.second = stats::Condition::Lake;
    report(QStringLiteral("place by lure color and lake"),
           medianMs([&] { stats::compute(database, two); }));
    // The same query is reused: adding a lake filter and dropping the second condition times one
    // lake against the two-condition run above.
    two.filter.lake = QStringLiteral("Lake 7");
    two.second = stats::Condition::None;
    report(QStringLiteral("place by lure color at one lake"),
           medianMs([&] { stats::compute(database, two); }));
    // A default-constructed Query, with every field left as its default.
    stats::Query line;
    report(QStringLiteral("total weight by lure and over time (200,000 days)"),
           medianMs([&] { stats::compute(database, line); }));
    // The table is computed once, outside the timed lambda. Only the scan for the group with the
    // most logs and daysOf are timed; on a tie, the first group found is kept.
    const stats::Table table = stats::compute(database, line);
    report(QStringLiteral("the days behind the largest group"), medianMs([&] {
               std::size_t most = 0;
               const stats::Group* largest = nullptr;
               for (const stats::Group& g : table.groups) {
                   if (g.logs.size() > most) {
                       most = g.logs.size();
                       largest = &g;
                   }
               }
               stats::daysOf(database, largest->logs, line.measure);
           }));
    report(QStringLiteral("personal bests per lake and trail"), medianMs([&] {
               stats::personalBests(database, stats::Source::Both, catches::Units::Pounds);
           }));
    report(QStringLiteral("similar days"), medianMs([&] {
               // The day is given as a lake, a date and three condition texts, and both sources
               // are searched.
               stats::similarDays(database,
                                  {QStringLiteral("Lake 7"), QDate(2026, 4, 10),
                                   QStringLiteral("60's"), QStringLiteral("Stained"),
                                   QStringLiteral("Full Moon")},
                                  stats::Source::Both);
           }));
    report(QStringLiteral("the seasons, lakes and trails to choose from"),
           medianMs([&] { stats::logged(database, 1); }));
    std::printf("slowest                                                        %8.1f ms "
                "(goal 200 ms)\n",
                worst);
    return 0;
}
