// SPDX-License-Identifier: GPL-3.0-or-later
// Standings computed from the logs: real rule shapes against totals worked out by hand,
// places typed as text, which tournaments count, the rule and the big fish kept in tables
// of their own, and the typed points beside the computed ones.
#include "CoreKit.h"
#include "data/TypedText.h"
#include "ledger/Standing.h"
#include "ledger/StandingReport.h"

#include <QtTest>

using namespace creel;
using ledger::PointsRule;

// Lets PointsRule serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(PointsRule)

class TestStanding : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();

    void placeTypedAsText_data();
    void placeTypedAsText();
    void rulesGiveTheTotalsWorkedOutByHand_data();
    void rulesGiveTheTotalsWorkedOutByHand();
    void equalPointsAtTheCutKeepTheEarlierTournament();
    void eachTournamentSaysWhyItScoredNothing();
    void typedPointsStandBesideTheComputed();
    void ruleAndBigFishAreKeptInTablesOfTheirOwn();
    void csvEndsWithTotalTypedAndDifference();
    void printedStandingShowsRuleTotalAndDifference();

private:
    std::unique_ptr<testkit::ProgramFolder> m_folder;
    QString db() const { return m_folder->logDatabase(); }
    // The standing of the BFL trail for the season starting January 2026, under the given rule.
    ledger::Standing bfl(const PointsRule& rule) const
    {
        return ledger::computeStanding(db(), "BFL", {2026, 1}, rule);
    }
};

void TestStanding::init()
{
    m_folder = std::make_unique<testkit::ProgramFolder>();
    // Eleven BFL tournaments of 2026, one of 2025 and one of another trail.
    testkit::execute(db(), "INSERT INTO Tournament (Date, Tournament, Division, Lake, "
                           "[Place of Finish], [Number of Contestants]) VALUES "
                           "('2026-01-10', 'BFL', 'Boater', 'Pickwick', '1st', 150),"
                           "('2026-02-14', 'BFL', 'Boater', 'Wheeler', '12th', 180),"
                           "('2026-03-14', 'BFL', 'Boater', 'Guntersville', 'T-5', 120),"
                           "('2026-04-11', 'BFL', 'Boater', 'Neely Henry', 'DQ', 150),"
                           "('2026-05-09', 'BFL', 'Boater', 'Logan Martin', '15th', NULL),"
                           "('2026-06-13', 'BFL', 'Boater', 'Lay Lake', '40', 160),"
                           "('2026-07-11', 'BFL', 'Boater', 'Jordan', '3rd', 100),"
                           "('2026-08-08', 'BFL', 'Boater', 'Eufaula', '25th', 140),"
                           "('2026-09-12', 'BFL', 'Boater', 'Weiss', '7', 130),"
                           "('2026-10-10', 'BFL', 'Boater', 'Smith', '2nd', 90),"
                           "('2026-11-07', 'BFL', 'Boater', 'Wilson', '60th', 200),"
                           "('2025-11-08', 'BFL', 'Boater', 'Wilson', '1st', 200),"
                           "('2026-05-01', 'FLW', 'Pro', 'Wilson', '1st', 200)");
    // The July tournament at Jordan is marked for the big fish, which the club rule rewards and
    // the print shows.
    ledger::markBigFish(db(), QDate(2026, 7, 11), "BFL", true);
}

void TestStanding::placeTypedAsText_data()
{
    QTest::addColumn<QString>("finish");
    QTest::addColumn<int>("place"); // 0: none
    QTest::newRow("ordinal") << "12th" << 12;
    QTest::newRow("plain") << "7" << 7;
    // placeOf takes the number from tie forms, whether the tie mark comes before or after it.
    QTest::newRow("tie") << "T-5" << 5;
    QTest::newRow("tie after") << "5 (tie)" << 5;
    QTest::newRow("of a field") << "1st of 180" << 1;
    // Text with no number, a zero place, and a number too large for int all give no place.
    QTest::newRow("disqualified") << "DQ" << 0;
    QTest::newRow("dash") << "—" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("beyond int") << "99999999999999" << 0;
}

void TestStanding::placeTypedAsText()
{
    QFETCH(QString, finish);
    QFETCH(int, place);
    // value_or(0) maps no place to the 0 that the rows use.
    QCOMPARE(typed::placeOf(finish).value_or(0), place);
}

void TestStanding::rulesGiveTheTotalsWorkedOutByHand_data()
{
    QTest::addColumn<PointsRule>("rule");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("counted");
    // Field size - place + 1: 150, 169, 116, 0 (DQ), 0 (no field size), 121, 98, 116, 124,
    // 89, 141.
    PointsRule field;
    field.byPlace = PointsRule::ByPlace::FieldSize;
    // With no limit set, every tournament counts, even the two that score nothing, so counted is
    // 11.
    QTest::newRow("field size - place + 1") << field << 1124 << 11;
    PointsRule best5 = field;
    best5.bestOf = 5; // 169 + 150 + 141 + 124 + 121
    QTest::newRow("best 5") << best5 << 705 << 5;
    PointsRule best8 = field;
    best8.bestOf = 8; // and 116 + 116 + 98
    QTest::newRow("best 8 of 11") << best8 << 1035 << 8;
    PointsRule drop2 = field;
    drop2.dropWorst = 2; // the two that scored nothing
    // Dropping the two zeros leaves the total unchanged but counts nine.
    QTest::newRow("drop the worst 2") << drop2 << 1124 << 9;
    PointsRule dropAndBest = field;
    dropAndBest.dropWorst = 2;
    dropAndBest.bestOf = 20; // more than there are: the drop still holds
    // The drop happens first, and best-of 20 then keeps all nine that are left.
    QTest::newRow("drop 2, best of more than fished") << dropAndBest << 1124 << 9;
    // 200 for 1st, 1 less each place, at least 1: 200, 189, 196, 0, 186, 161, 198, 176, 194,
    // 199, 141.
    PointsRule step;
    // Points are start − (place − 1) × step and never below floor; this rule needs no field size,
    // so the May tournament scores 186.
    step.start = 200;
    step.step = 1;
    step.floor = 1;
    QTest::newRow("200 down by 1") << step << 1840 << 11;
    PointsRule steep = step;
    steep.step = 5;
    steep.floor = 5; // 200, 145, 180, 0, 130, 5, 190, 80, 170, 195, 5
    // Place 40 gives exactly 5, and place 60 would give −95, so it is held at the floor.
    QTest::newRow("200 down by 5, at least 5") << steep << 1300 << 11;
    // Places 1, 5, 3, 7 and 2 score 25 + 14 + 18 + 10 + 20; 11 x 5 for entering; the big fish
    // of July 3.
    PointsRule club;
    club.byPlace = PointsRule::ByPlace::Table;
    // The table gives points only for places 1 to 10, so 12th, 15th, 25th, 40th, 60th and the DQ
    // score nothing from it.
    club.table = {25, 20, 18, 16, 14, 12, 10, 8, 6, 4};
    // Entering points go to all eleven tournaments, the DQ included: 87 + 55 + 3 = 145.
    club.entering = 5;
    club.bigFish = 3;
    QTest::newRow("club table, entering, big fish") << club << 145 << 11;
}

void TestStanding::rulesGiveTheTotalsWorkedOutByHand()
{
    QFETCH(PointsRule, rule);
    QFETCH(int, total);
    QFETCH(int, counted);
    const ledger::Standing standing = bfl(rule);
    QCOMPARE(standing.events.size(), 11);
    QCOMPARE(standing.total, total);
    QCOMPARE(standing.counted, counted);
    // The counted flags must account for the whole total.
    int sum = 0;
    for (const ledger::StandingEvent& e : standing.events)
        sum += e.counted ? e.points : 0;
    QCOMPARE(sum, total);
}

void TestStanding::equalPointsAtTheCutKeepTheEarlierTournament()
{
    PointsRule best6;
    best6.byPlace = PointsRule::ByPlace::FieldSize;
    best6.bestOf = 6; // 705 and one of the two 116s
    const ledger::Standing standing = bfl(best6);
    // 705 + 116 = 821.
    QCOMPARE(standing.total, 821);
    QVERIFY(standing.events[2].counted);  // March, 116
    QVERIFY(!standing.events[7].counted); // August, 116
}

void TestStanding::eachTournamentSaysWhyItScoredNothing()
{
    PointsRule field;
    field.byPlace = PointsRule::ByPlace::FieldSize;
    // 300th in a field of 200 earns no field-size points.
    testkit::execute(db(), "UPDATE Tournament SET [Place of Finish] = '300th' "
                           "WHERE Date = '2026-11-07'");
    const ledger::Standing standing = bfl(field);
    // Indices follow date order: April is the DQ, May is the one with no field size, and November
    // is the last.
    QCOMPARE(standing.events[3].note, QString("no place in \"DQ\""));
    QCOMPARE(standing.events[4].note, QString("no field size"));
    QCOMPARE(standing.events[10].note, QString("place beyond the field size"));
    // A scored tournament carries no note.
    QCOMPARE(standing.events[0].note, QString());
    QCOMPARE(standing.events[10].points, 0);
}

void TestStanding::typedPointsStandBesideTheComputed()
{
    PointsRule field;
    field.byPlace = PointsRule::ByPlace::FieldSize;
    // With no Points row yet, typed is empty, so there is no difference either.
    QVERIFY(!bfl(field).typed.has_value()); // nothing typed: no difference
    QVERIFY(!bfl(field).difference().has_value());
    // Points are typed per trail and division, and only the Boater row matches, since every
    // tournament here was fished as Boater.
    testkit::execute(db(), "INSERT INTO Points ([Tournment Trail], Division, Points) VALUES "
                           "('BFL', 'Co-angler', 50), ('BFL', 'Boater', 1000)");
    const ledger::Standing standing = bfl(field);
    QCOMPARE(*standing.typed, 1000.0); // the division fished
    // 1124 computed less 1000 typed.
    QCOMPARE(*standing.difference(), 124.0);
}

void TestStanding::ruleAndBigFishAreKeptInTablesOfTheirOwn()
{
    // No rule has been saved for BFL yet.
    QVERIFY(!ledger::loadRule(db(), "BFL").has_value());
    for (const auto& [name, rule] : ledger::starterRules()) {
        // Each starter rule is saved over the one before, then loaded back equal.
        ledger::saveRule(db(), "BFL", rule);
        QVERIFY2(ledger::loadRule(db(), "bfl") == rule, qPrintable(name)); // names as typed
        QVERIFY(!rule.describe().isEmpty());
    }
    // A rule saved for BFL gives nothing for FLW.
    QVERIFY(!ledger::loadRule(db(), "FLW").has_value());
    // The fourth starter rule is the club table.
    PointsRule club = ledger::starterRules()[3].second;
    QCOMPARE(club.describe(), QString("25, 20, 18, 16, 14, 12, 10, 8, 6, 4 for 1st to 10th; 5 "
                                      "for entering; 3 for the big fish"));
    // Unmarking the big fish takes away its 3 points: 145 − 3 = 142.
    ledger::markBigFish(db(), QDate(2026, 7, 11), "BFL", false);
    QVERIFY(!bfl(club).events[6].bigFish);
    QCOMPARE(bfl(club).total, 142);
}

void TestStanding::csvEndsWithTotalTypedAndDifference()
{
    // A typed row with no division, holding a fraction, still applies.
    testkit::execute(db(), "INSERT INTO Points ([Tournment Trail], Points) VALUES ('BFL', 1000.5)");
    // A lake with a comma, which must be quoted.
    testkit::execute(db(), "UPDATE Tournament SET Lake = 'Lake, the big one' "
                           "WHERE Date = '2026-01-10'");
    PointsRule field;
    field.byPlace = PointsRule::ByPlace::FieldSize;
    const QStringList lines = ledger::toCsv(bfl(field)).split("\r\n");
    QCOMPARE(lines[0], QString("Date,Lake,Place of Finish,Place,Contestants,Big Fish,Points,"
                               "Counted,Note"));
    // January's big fish cell is empty, and its 150 points are counted.
    QCOMPARE(lines[1], QString("2026-01-10,\"Lake, the big one\",1st,1,150,,150,yes,"));
    // The note's quotes are doubled inside its own.
    QVERIFY2(lines[4].endsWith(",0,yes,\"no place in \"\"DQ\"\"\""), qPrintable(lines[4]));
    QCOMPARE(lines[12], QString("Total,,,,,,1124,,"));
    QCOMPARE(lines[13], QString("Typed,,,,,,1000.5,,"));
    // 1124 − 1000.5.
    QCOMPARE(lines[14], QString("Difference,,,,,,123.5,,"));
}

void TestStanding::printedStandingShowsRuleTotalAndDifference()
{
    testkit::execute(db(), "INSERT INTO Points ([Tournment Trail], Points) VALUES ('BFL', 1000)");
    PointsRule best5;
    best5.byPlace = PointsRule::ByPlace::FieldSize;
    best5.bestOf = 5;
    const reports::ReportDocument printed =
        ledger::standingReport(bfl(best5), CREELWISE_LAYOUTS_DIR, QDate(2026, 12, 13));
    const QString text = printed.text();
    // Empty cells leave no piece: the big fish of July shows as a "yes" before its points.
    QVERIFY2(text.startsWith("Standing BFL 2026: field size - place + 1; best 5 count\n"),
             qPrintable(text));
    // January scores 150 and counts under best 5.
    QVERIFY2(text.contains("\n1/10/2026\tPickwick\t1st\t150\t150\tyes\n"), qPrintable(text));
    // April shows its field size, 0 points, not counted, and then its note.
    QVERIFY(text.contains("\n4/11/2026\tNeely Henry\tDQ\t150\t0\tno\tno place in \"DQ\"\n"));
    // July, the big fish, scores 98 but falls outside the best five.
    QVERIFY(text.contains("\n7/11/2026\tJordan\t3rd\t100\tyes\t98\tno\n"));
    QVERIFY(text.contains("\nComputed (5 count)\t705\n"));
    QVERIFY(text.contains("\nTyped\t1000\n"));
    // 705 computed less 1000 typed.
    QVERIFY(text.contains("\nDifference\t-295\n"));
}

QTEST_MAIN(TestStanding)
#include "tst_standing.moc"
