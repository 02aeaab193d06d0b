// SPDX-License-Identifier: GPL-3.0-or-later
// What worked, fish by fish: catches grouped by the hour, the spot of each lake and the
// solunar period of their lake and day, and the biggest fish of each species, lake and spot.
#include "CoreKit.h"
#include "data/Connection.h"
#include "moon/LakePositions.h"
#include "moon/MoonPhase.h"
#include "moon/Solunar.h"
#include "stats/CatchStatistics.h"

#include <QtTest>

using namespace creel;
using namespace creel::stats;

// Checks catchFigures and biggestFish against a log database that init builds fresh before each
// test. It holds one tournament at Guntersville, one practice day at Pickwick and five catches,
// one of them timed at the centre of the day's first major solunar period. Each test asks for
// figures through the figures helper, which varies only grouping, source and filter, and finds
// groups by label with group. Some tests add rows of their own first. The data-driven tests fetch
// Filter and Condition values, so both are declared as metatypes here.
Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(Condition)

class TestCatchStatistics : public QObject {
    Q_OBJECT
private slots:
    void init();
    void byHourAndSpot();
    void bySolunarPeriodOfTheLakeAndDay();
    void theDaysChosenAndNoOthers_data();
    void theDaysChosenAndNoOthers();
    void spellingsOfOneValueAreOneGroup();
    void byAConditionOfTheDay_data();
    void byAConditionOfTheDay();
    void biggestOfEachSpeciesLakeAndSpot();
    void aFileWithoutCatchesHasNone();

private:
    // Every grouping test goes through this one query shape: no day condition, the given source
    // and filter, and the same two numbers, 60 and 30, on every call. Results therefore differ
    // between tests only by grouping, source, filter and the rows inserted.
    CatchFigures figures(CatchGrouping grouping, Source source = Source::Both,
                         const Filter& filter = {})
    {
        return catchFigures(m_folder->logDatabase(),
                            {grouping, Condition::None, source, filter, 60, 30});
    }
    // Returns a reference into figures.groups, so it is only good while the figures passed in
    // live. A label that is absent ends the whole run through qFatal, rather than failing one
    // test.
    const CatchGroup& group(const CatchFigures& figures, const QString& label)
    {
        for (const CatchGroup& g : figures.groups)
            if (g.label == label)
                return g;
        qFatal("no group %s", qPrintable(label));
    }
    std::unique_ptr<testkit::ProgramFolder> m_folder;
    QString m_major; // a time inside the first major period at Guntersville on the day
};

void TestCatchStatistics::init()
{
    m_folder = std::make_unique<testkit::ProgramFolder>();
    const QString log = m_folder->logDatabase();
    // Built at the same latitude, longitude and zone as the Lake Positions row inserted below, so
    // the period found here is the one the statistics work out for Guntersville on the tournament
    // day.
    solunar::Calculator calculator(solunar::Place{34.42, -86.23, QTimeZone("America/Chicago")});
    // Takes the centre of the first major period in the day's list and keeps it as HH:mm, the form
    // the Time column uses, for the Spotted bass.
    for (const solunar::Period& p : calculator.day(QDate(2026, 4, 11)).periods) {
        if (p.kind == solunar::Period::Kind::Major) {
            m_major = p.centre.time().toString("HH:mm");
            break;
        }
    }
    // Fails the test in init when the day has no major period, before any inserted row depends on
    // m_major.
    QVERIFY(!m_major.isEmpty());
    // Pickwick gets no Lake Positions row, and the last catch has no time, weight, lure or spot.
    // Each grouping below therefore has a fish to put under a not-noted or no-position label.
    testkit::execute(
        log,
        QStringLiteral(
            "INSERT INTO Tournament (rowid, Date, Tournament, Lake) VALUES "
            "(1, '2026-04-11', 'BFL', 'Guntersville');"
            "INSERT INTO Practise (rowid, Date, Lake) VALUES (1, '2026-04-05', 'Pickwick');"
            "INSERT INTO [Lake Positions] VALUES ('Guntersville', 34.42, -86.23, "
            "'America/Chicago');"
            "INSERT INTO Catches (Owner, Record, Time, Species, Weight, Length, Lure, Spot, Fate) "
            "VALUES ('Tournament', 1, '06:40', 'Largemouth', 5200, 1800, 'Jig', 'North flat', "
            "'Kept'),"
            "('Tournament', 1, '06:55', 'Largemouth', 6600, 2000, 'Jig', 'North flat', 'Kept'),"
            "('Tournament', 1, '%1', 'Spotted', 2480, NULL, 'Ned rig', 'Bluff', 'Released'),"
            "('Practise', 1, '07:20', 'Smallmouth', 3000, NULL, 'Ned rig', 'North flat', 'Kept'),"
            "('Tournament', 1, NULL, 'Largemouth', NULL, NULL, NULL, NULL, 'Kept')")
            .arg(m_major));
}

void TestCatchStatistics::byHourAndSpot()
{
    const CatchFigures hours = figures(CatchGrouping::Hour);
    // All five catches count, including the one with nothing but species and fate.
    QCOMPARE(hours.fish, 5);
    const CatchGroup& dawn = group(hours, "06:00-06:59");
    QCOMPARE(dawn.fish, 2);
    QCOMPARE(dawn.weighed, 2);
    // The two dawn largemouth weigh 5200 + 6600 = 11800, and their lengths of 1800 and 2000 give a
    // mean of 1900.
    QCOMPARE(dawn.total->value, qint64(11800));
    QCOMPARE(qRound(dawn.meanLength), 1900);
    QCOMPARE(dawn.released, 0);
    // The untimed catch falls under notNoted() instead of an hour.
    QCOMPARE(group(hours, notNoted()).fish, 1);

    const CatchFigures spots = figures(CatchGrouping::Spot);
    // The same name on two lakes is two spots; the most fish first.
    QCOMPARE(spots.groups[0].label, QString("North flat (Guntersville)"));
    QCOMPARE(spots.groups[0].fish, 2);
    // The practice catch shares the spot name but not the lake, so it is counted apart.
    QCOMPARE(group(spots, "North flat (Pickwick)").fish, 1);
    QCOMPARE(group(spots, "Bluff (Guntersville)").released, 1);
}

void TestCatchStatistics::bySolunarPeriodOfTheLakeAndDay()
{
    const CatchFigures periods = figures(CatchGrouping::Solunar);
    // The fish caught at the moon's transit is inside a major period; the dawn fish lie
    // wherever the day's periods put them, but every timed fish of the lake is placed.
    QVERIFY(group(periods, "Inside a major period").fish >= 1);
    // Adds up every group that places a fish inside or outside the periods: the three timed
    // Guntersville tournament catches. The Pickwick catch has no position and the other has no
    // time, so neither may be placed.
    int placed = 0;
    for (const CatchGroup& g : periods.groups)
        if (g.label.startsWith("Inside") || g.label == "Outside the periods")
            placed += g.fish;
    QCOMPARE(placed, 3);
    QCOMPARE(group(periods, "(the lake has no position)").fish, 1); // the practice at Pickwick
    QCOMPARE(group(periods, notNoted()).fish, 1);                   // no time noted
}

void TestCatchStatistics::theDaysChosenAndNoOthers_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<int>("fish");
    // Another season's tournament at Pickwick has a fish; a fish whose log was deleted
    // counts nowhere.
    QTest::newRow("every day") << Source::Both << Filter{} << 6;
    QTest::newRow("tournaments") << Source::Tournaments << Filter{} << 5;
    QTest::newRow("practice") << Source::Practice << Filter{} << 1;
    // Filter fields here are season, first month of the season, lake and trail. Season 2026 from
    // January drops the November 2025 Pickwick tournament, leaving 5.
    QTest::newRow("a season") << Source::Both << Filter{2026, 1, {}, {}} << 5;
    // A season that starts in October 2025 runs into April 2026, so it holds every day: 6.
    QTest::newRow("a season from October") << Source::Both << Filter{2025, 10, {}, {}} << 6;
    // The lake matches despite case and the leading space: the practice catch and the November
    // tournament catch, both at Pickwick, give 2.
    QTest::newRow("a lake, spelled otherwise")
        << Source::Both << Filter{0, 1, " pickwick", {}} << 2;
    // Only tournaments have a trail: the four April tournament catches plus the November one.
    QTest::newRow("a trail keeps practice out") << Source::Both << Filter{0, 1, {}, "bfl"} << 5;
    QTest::newRow("no day") << Source::Both << Filter{2020, 1, {}, {}} << 0;
}

void TestCatchStatistics::theDaysChosenAndNoOthers()
{
    QFETCH(Source, source);
    QFETCH(Filter, filter);
    QFETCH(int, fish);
    // Added per row, after init has made a fresh folder. Record 2 is the November Pickwick
    // tournament, and record 9 has no Tournament row, so its fish must be counted nowhere.
    testkit::execute(m_folder->logDatabase(),
                     "INSERT INTO Tournament (rowid, Date, Tournament, Lake) VALUES "
                     "(2, '2025-11-02', 'BFL', 'Pickwick');"
                     "INSERT INTO Catches (Owner, Record, Time, Species, Weight, Fate) VALUES "
                     "('Tournament', 2, '08:00', 'Smallmouth', 4000, 'Kept'),"
                     "('Tournament', 9, '08:00', 'Smallmouth', 9000, 'Kept')");
    // Checks both the total and the sum over groups for two groupings, so a catch dropped from
    // every group, or placed in two, would show.
    for (const CatchGrouping grouping : {CatchGrouping::Hour, CatchGrouping::Lake}) {
        const CatchFigures chosen = figures(grouping, source, filter);
        QCOMPARE(chosen.fish, fish);
        int inGroups = 0;
        for (const CatchGroup& g : chosen.groups)
            inGroups += g.fish;
        QCOMPARE(inGroups, fish);
    }
}

void TestCatchStatistics::spellingsOfOneValueAreOneGroup()
{
    // Adds a fifth Guntersville catch whose species, lure and spot differ from existing values
    // only by case or a trailing space. Its fate is Culled.
    testkit::execute(m_folder->logDatabase(),
                     "INSERT INTO Catches (Owner, Record, Time, Species, Weight, Lure, Spot, Fate) "
                     "VALUES ('Tournament', 1, '09:10', 'largemouth ', 900, 'JIG', 'north flat', "
                     "'Culled')");
    const CatchFigures lures = figures(CatchGrouping::Lure);
    QCOMPARE(group(lures, "JIG").fish, 3); // the first spelling in alphabetical order
    // Of the three, only the new catch was not Kept, so a Culled fish counts as released.
    QCOMPARE(group(lures, "JIG").released, 1);
    const CatchFigures spots = figures(CatchGrouping::Spot);
    // The two earlier North flat catches at Guntersville plus the new one. The label is compared
    // in lower case because the test does not fix which spelling names the group.
    QCOMPARE(spots.groups[0].fish, 3);
    QCOMPARE(spots.groups[0].label.toLower(), QString("north flat (guntersville)"));
    // The three largemouth from init plus 'largemouth '.
    QCOMPARE(group(figures(CatchGrouping::Species), "Largemouth").fish, 4);
}

void TestCatchStatistics::byAConditionOfTheDay_data()
{
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<QStringList>("groups"); // "label fish", the most fish first
    // The tournament day: stained, 68 degrees, no moon logged; the practice day: "stained "
    // in other letters, 61.5 degrees, a moon typed.
    QTest::newRow("water color, spellings folded")
        << Condition::WaterColor << QStringList{"Stained 5"};
    // 68 and 61.5 both fall in 60-69.
    QTest::newRow("water temperature in ranges") << Condition::WaterTemp << QStringList{"60-69 5"};
    QTest::newRow("month") << Condition::Month << QStringList{"April 5"};
    // The tournament day's phase is worked out from its date, while the practice day keeps its
    // typed Full Moon as a group of its own.
    QTest::newRow("moon, worked out where not logged")
        << Condition::MoonPhase
        << QStringList{moon::moonPhaseOf(QDate(2026, 4, 11)) + " 4", "Full Moon 1"};
    QTest::newRow("trail: a practice day has none")
        << Condition::Trail << QStringList{"BFL 4", notNoted() + " 1"};
}

void TestCatchStatistics::byAConditionOfTheDay()
{
    QFETCH(Condition, condition);
    QFETCH(QStringList, groups);
    // Done in the test function, because init rebuilds the folder before every data row.
    testkit::execute(m_folder->logDatabase(),
                     "UPDATE Tournament SET [Water Color] = 'Stained', [Water Temp] = '68' "
                     "WHERE rowid = 1; UPDATE Practise SET [Water Color] = 'stained ', "
                     "[Water Temp] = '61.5', [Moon Phase] = 'Full Moon' WHERE rowid = 1");
    // Each condition tested must be listed in catchGroupings() under the Day grouping. The figures
    // are then asked for by Day with that condition, and the rest of the query is left at its
    // defaults.
    const auto grouping =
        std::find_if(catchGroupings().begin(), catchGroupings().end(),
                     [condition](const CatchGroupingInfo& g) { return g.condition == condition; });
    QVERIFY(grouping != catchGroupings().end());
    QCOMPARE(grouping->grouping, CatchGrouping::Day);
    const CatchFigures byDay =
        catchFigures(m_folder->logDatabase(), {CatchGrouping::Day, condition});
    QStringList found;
    for (const CatchGroup& g : byDay.groups)
        found << QStringLiteral("%1 %2").arg(g.label).arg(g.fish);
    QCOMPARE(found, groups);
}

void TestCatchStatistics::biggestOfEachSpeciesLakeAndSpot()
{
    QStringList biggest;
    // Each entry reads scope, name and the fish's weight; the catch with no weight never appears.
    // The expected list runs species, lake, spot, each sorted by name.
    for (const BiggestFish& b : biggestFish(m_folder->logDatabase(), Source::Both))
        biggest << QStringLiteral("%1: %2 %3").arg(b.scope, b.name).arg(b.fish.weight->value);
    QCOMPARE(biggest, QStringList({"Species: Largemouth 6600", "Species: Smallmouth 3000",
                                   "Species: Spotted 2480", "Lake / River: Guntersville 6600",
                                   "Lake / River: Pickwick 3000", "Spot: Bluff (Guntersville) 2480",
                                   "Spot: North flat (Guntersville) 6600",
                                   "Spot: North flat (Pickwick) 3000"}));
    // Each fish comes with its day, to open the log it was caught on.
    const QList<BiggestFish> tournaments =
        biggestFish(m_folder->logDatabase(), Source::Tournaments);
    // Without practice: Largemouth and Spotted by species, Guntersville by lake, and Bluff and
    // North flat at Guntersville by spot.
    QCOMPARE(tournaments.size(), 5);
    const BiggestFish& first = tournaments.first();
    // The 6600 largemouth heads the list; false marks a tournament log and 1 its record.
    QCOMPARE(first.log, (LogRef{false, 1}));
    QCOMPARE(first.date, QDate(2026, 4, 11));
    QCOMPARE(first.tournament, QString("BFL"));
    QCOMPARE(first.fish.time, QString("06:55"));
    QCOMPARE(first.fish.lure, QString("Jig"));
}

void TestCatchStatistics::aFileWithoutCatchesHasNone()
{
    // A separate folder whose log database makeFirstVersion builds; both functions must give empty
    // results for it rather than fail.
    testkit::ProgramFolder older;
    testkit::makeFirstVersion(older.logDatabase());
    const CatchFigures none = catchFigures(older.logDatabase(), {CatchGrouping::Solunar});
    QCOMPARE(none.fish, 0);
    QVERIFY(none.groups.isEmpty());
    QVERIFY(biggestFish(older.logDatabase(), Source::Both).isEmpty());
}

QTEST_GUILESS_MAIN(TestCatchStatistics)
#include "tst_catchstatistics.moc"
