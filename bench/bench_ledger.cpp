// SPDX-License-Identifier: GPL-3.0-or-later
// The season ledger and a trail's standing over 100,000 tournaments with every field filled,
// sponsors ticked, a points rule and big fish kept; then the season book of a 40-tournament
// season printed to PDF. Goals: the ledger of a season and the standing of a trail's season
// under 200 ms each; the season book under 1 s.
#include "BenchFixture.h"
#include "data/Connection.h"
#include "ledger/SeasonBook.h"
#include "ledger/SeasonLedger.h"
#include "ledger/Standing.h"
#include "reports/ReportEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace creel;
using bench::medianMs;

namespace {

// Fills the rest of the log database that the ledger and standing read. It adds sponsors and
// points rules, ticks some sponsors for 2010, saves a rule for one trail and marks big fish across
// 2010. It opens its own connection on the same file that bench::fillTournaments wrote, so it must
// run after that call.
void fillTheRest(const QString& database)
{
    const auto connection = Connection::open(database);
    // Each recursive CTE counts i up from 1. The first gives 500 sponsors whose Total Value is
    // text, so i = 3 gives '$30.00'. The second gives 40 Points rows, 'Trail 1' to 'Trail 40',
    // whose Points run 10 to 400.
    connection->execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO Sponser ([Sponsor Name], [Total Value]) SELECT 'Sponsor ' || i, "
        "'$' || (i * 10) || '.00' FROM n; "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "INSERT INTO Points ([Tournment Trail], Division, Points) SELECT 'Trail ' || i, "
        "'Boater', i * 10 FROM n"));
    // Only sponsors 1 to 50 of the 500 are ticked for 2010, so the ledger reads a mix of ticked
    // and unticked sponsors.
    for (int i = 1; i <= 50; ++i)
        ledger::tickSponsor(database, 2010, QStringLiteral("Sponsor %1").arg(i), true);
    // value(2) copies the third entry of starterRules() and takes its rule; the copy is changed
    // and saved, and the starter list itself is left alone.
    ledger::PointsRule rule = ledger::starterRules().value(2).second; // best 5
    // Saved with the rule below, so the rule that main loads back for Trail 7 carries bigFish = 5.
    rule.bigFish = 5;
    ledger::saveRule(database, QStringLiteral("Trail 7"), rule);
    // day runs 0, 3, …, 363, which marks 122 days of 2010 from January 1 to December 30 on Trail
    // 7.
    for (int day = 0; day < 365; day += 3)
        ledger::markBigFish(database, QDate(2010, 1, 1).addDays(day), QStringLiteral("Trail 7"),
                            true);
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is built, because the platform plugin is chosen at construction;
    // with offscreen, no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir big;
    bench::fillTournaments(big.path(), 100000);
    // bench::fillTournaments writes creeldb3.mdb into the folder, so this path names the file it
    // filled.
    const QString database = QDir(big.path()).filePath(QStringLiteral("creeldb3.mdb"));
    fillTheRest(database);

    const ledger::Season season{2010, 1};
    ledger::Options oneTrail;
    oneTrail.trail = QStringLiteral("Trail 7");
    int lines = 0;
    // medianMs runs the lambda several times; lines is overwritten on each run, so the count
    // printed is the one from the last run.
    const double all = medianMs([&] { lines = int(ledger::read(database, season).lines.size()); });
    std::printf("ledger of a season, every trail (%d tournaments)   %8.1f ms\n", lines, all);
    const double trail =
        medianMs([&] { lines = int(ledger::read(database, season, oneTrail).lines.size()); });
    std::printf("ledger of a season, one trail (%d tournaments)      %8.1f ms\n", lines, trail);
    int seasons = 0;
    const double bySeason =
        medianMs([&] { seasons = int(ledger::netBySeason(database, 1).size()); });
    std::printf("net of every season (%d seasons)                   %8.1f ms\n", seasons, bySeason);
    // The rule is loaded once, outside every timed lambda, so the standing's time excludes loading
    // it; dereferencing relies on fillTheRest having saved a rule for Trail 7.
    const ledger::PointsRule rule = *ledger::loadRule(database, QStringLiteral("Trail 7"));
    int events = 0;
    const double standing = medianMs([&] {
        events = int(ledger::computeStanding(database, QStringLiteral("Trail 7"), season, rule)
                         .events.size());
    });
    std::printf("standing of a trail's season (%d tournaments)      %8.1f ms\n", events, standing);

    QTemporaryDir small;
    bench::fillTournaments(small.path(), 40); // forty tournaments of 1990
    for (const char* layout : {"season.rpt", "seasonkinds.rpt"})
        QFile::copy(QStringLiteral(CREELWISE_LAYOUTS_DIR "/") + QLatin1String(layout),
                    QDir(small.path()).filePath(QLatin1String(layout)));
    const QString smallDatabase = QDir(small.path()).filePath(QStringLiteral("creeldb3.mdb"));
    int pages = 0;
    // The whole chain is timed: reading the ledger, netBySeason, laying out the book and writing
    // the PDF. The page count is read from the document after writing.
    const double book = medianMs([&] {
        const ledger::Ledger ledger = ledger::read(smallDatabase, {1990, 1});
        const reports::ReportDocument document = ledger::seasonBook(
            ledger, ledger::netBySeason(smallDatabase, 1), small.path(), QDate(2026, 12, 13));
        reports::ReportEngine::writePdf(document,
                                        QDir(small.path()).filePath(QStringLiteral("book.pdf")));
        pages = int(document.pages.size());
    });
    std::printf("season book of 40 tournaments to PDF (%d pages)    %8.1f ms\n", pages, book);
    return 0;
}
