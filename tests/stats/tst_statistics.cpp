// SPDX-License-Identifier: GPL-3.0-or-later
// What worked: results grouped by the conditions they were logged with, free text counted
// honestly, the moon filled in where the log left it empty, personal bests, similar days
// and the printed statistic.
#include "CoreKit.h"
#include "moon/MoonPhase.h"
#include "reports/ReportError.h"
#include "stats/LogStatistics.h"
#include "stats/PersonalBests.h"
#include "stats/SimilarDays.h"
#include "stats/StatisticsReport.h"

#include <QtTest>

using namespace creel;
using namespace creel::stats;

// Checks the day-level statistics built from whole tournament and practice logs. compute turns a
// Query of measure, one or two conditions, source and filter into a Table of labelled groups, each
// with days, mean, median, best and the logs behind it, plus a dated line of points. The same
// folded spellings and computed moon phases feed daysOf, personalBests, similarDays and the
// printed statisticsReport, which are tested alongside. init builds a fresh folder before every
// test with five tournaments and three practice days, and several tests add or change rows before
// computing. find looks a group up by its exact list of labels.
class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();

    void spellingsOfOneLureCountAsOne();
    void everyMeasure_data();
    void everyMeasure();
    void sourcesAndFilters_data();
    void sourcesAndFilters();
    void temperaturesInRangesOnlyWhenAllAreNumbers_data();
    void temperaturesInRangesOnlyWhenAllAreNumbers();
    void moonFilledFromTheDayButTypedWins();
    void twoConditionsAndTheMonths();
    void daysBehindAGroupAndOverTime();
    void personalBestsPerLakeAndTrail();
    void aTieCountsAsItsPlace();
    void similarDaysRankTheLakeFirst();
    void printedStatisticMarksFewDays();

private:
    std::unique_ptr<testkit::ProgramFolder> m_folder;
    QString db() const { return m_folder->logDatabase(); }
    const Group* find(const Table& table, const QStringList& labels) const;
};

void TestStatistics::init()
{
    m_folder = std::make_unique<testkit::ProgramFolder>();
    // Five tournaments and three practice days; the lure typed four ways, one of them not
    // the same word. Moon phases typed on some, left empty on others; one practice day without
    // a weight.
    testkit::execute(
        db(), "INSERT INTO Tournament (Date, Tournament, Division, Lake, [Place of Finish], "
              "[Number of Contestants], Points, Winnings, [Fish Caught], [Fish Weighed], "
              "[Total Pounds], [Big Fish], [Best Lure], [Lure Color], [Water Temp], "
              "[Water Color], [Moon Phase]) VALUES "
              "('2026-03-07', 'BFL', 'Boater', 'Pickwick', '12th', 120, 180, 0, 5, 5, 14.5, "
              "  4.25, 'Spinnerbait', 'White', '50''s', 'Stained', 'Full Moon'),"
              "('2026-04-11', 'BFL', 'Boater', 'pickwick ', '3rd', 150, 198, 1200, 5, 5, 19.25, "
              "  6.5, 'spinnerbait ', 'Chartreuse', '60''s', 'Stained', ''),"
              "('2026-06-20', 'Toyota Series', 'Co-angler', 'Guntersville', 'DNF', 200, NULL, "
              "  NULL, 0, 0, 0, NULL, 'Spinner bait', 'White', '80''s', 'Clear', NULL),"
              "('2025-10-11', 'BFL', 'Boater', 'Eufaula', '40', NULL, 120, NULL, 3, 2, 6.0, "
              "  3.0, 'Spinner-bait', 'Shad', '70''s', 'Muddy', 'Dark Moon'),"
              "('2025-05-02', 'Toyota Series', 'Boater', 'Guntersville', '1st', 180, 200, 10000, "
              "  5, 5, 24.75, 8.1, 'Texas Rig Worm', 'Green', '60''s', 'Clear', 'Half Moon')");
    // The Eufaula practice day has no Total Pounds or Big Fish, so weight measures give it no
    // figure, while fish caught still counts it.
    testkit::execute(
        db(), "INSERT INTO Practise (Date, Lake, [Fish Caught], [Total Pounds], [Big Fish], "
              "[Best Lure], [Lure Color], [Water Temp], [Water Color], [Moon Phase]) VALUES "
              "('2026-04-04', 'Pickwick', 12, 22.0, 5.5, 'SPINNERBAIT', 'White', '60''s', "
              "  'Stained', 'Quarter Moon'),"
              "('2026-05-16', 'Guntersville', 8, 15.0, 4.0, 'Texas Rig Worm', 'Green', "
              "  '70''s', 'Clear', ''),"
              "('2025-09-20', 'Eufaula', 4, NULL, NULL, 'Crankbait', 'Shad', '70''s', 'Muddy', "
              "  'Full Moon')");
}

// Returns a pointer into table.groups, valid only while that table lives, or null when no group
// has these labels in this order.
const Group* TestStatistics::find(const Table& table, const QStringList& labels) const
{
    for (const Group& group : table.groups) {
        if (group.labels == labels)
            return &group;
    }
    return nullptr;
}

void TestStatistics::spellingsOfOneLureCountAsOne()
{
    Query query;
    query.measure = Measure::TotalWeight;
    query.first = Condition::BestLure;
    const Table table = compute(db(), query);
    // "Spinnerbait", "spinnerbait ", "Spinner bait" and "SPINNERBAIT" are one lure, named as
    // the list names it; "Spinner-bait" is another word and stays apart. The practice day
    // without a weight has no figure and is in no group.
    QStringList labels;
    for (const Group& group : table.groups)
        labels << group.labels.join('/');
    // Spinnerbait has four days, Texas Rig Worm two (24.75 and the 15.0 practice day) and
    // Spinner-bait one; the expected order puts the most days first.
    QCOMPARE(labels, QStringList({"Spinnerbait", "Texas Rig Worm", "Spinner-bait"}));
    const Group* spinner = find(table, {"Spinnerbait"});
    QCOMPARE(spinner->days, 4);
    // The DNF day's 0 pounds is a figure and counts: (14.5 + 19.25 + 0 + 22.0) / 4 = 13.9375.
    QCOMPARE(spinner->mean, (14.5 + 19.25 + 0 + 22.0) / 4);
    // Sorted, the figures are 0, 14.5, 19.25 and 22.0, so the median is the mean of the middle
    // two, 16.875.
    QCOMPARE(spinner->median, (14.5 + 19.25) / 2);
    QCOMPARE(spinner->best, 22.0);
    QCOMPARE(int(spinner->logs.size()), 4);
    // Eight logs, less the practice day without a weight.
    QCOMPARE(table.days, 7);
}

void TestStatistics::everyMeasure_data()
{
    // Measure travels through the data table as an int and is cast back in the test.
    QTest::addColumn<int>("measure");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("best");
    // By lure color. White: Pickwick 3/7 and 6/20 and the practice day of 4/4.
    QTest::newRow("fish caught, practice in")
        << int(Measure::FishCaught) << "White" << 3 << (5 + 0 + 12) / 3.0 << 12.0;
    // Practice logs have no Fish Weighed, which leaves 3/7 with 5 and 6/20 with 0: mean 2.5, best
    // 5.
    QTest::newRow("fish weighed, tournaments only")
        << int(Measure::FishWeighed) << "White" << 2 << 2.5 << 5.0;
    // 6/20 has no Big Fish, which leaves 4.25 and 5.5.
    QTest::newRow("big fish, an empty one is no figure")
        << int(Measure::BigFish) << "White" << 2 << (4.25 + 5.5) / 2 << 5.5;
    // "12th" of 120; "DNF" reads as no place and gives no figure; the lower share is best.
    QTest::newRow("place as a share of the field")
        << int(Measure::PlaceShare) << "White" << 1 << 0.1 << 0.1;
    QTest::newRow("place without a field is no figure")
        << int(Measure::PlaceShare) << "Shad" << 0 << 0.0 << 0.0;
    // 6/20 has NULL points, so only the 180 of 3/7 counts.
    QTest::newRow("points") << int(Measure::Points) << "White" << 1 << 180.0 << 180.0;
    // Of the Green days, only 5/2 is a tournament with winnings.
    QTest::newRow("winnings") << int(Measure::Winnings) << "Green" << 1 << 10000.0 << 10000.0;
}

void TestStatistics::everyMeasure()
{
    QFETCH(int, measure);
    QFETCH(QString, group);
    QFETCH(int, days);
    QFETCH(double, mean);
    QFETCH(double, best);
    Query query;
    query.measure = Measure(measure);
    query.first = Condition::LureColor;
    const Table table = compute(db(), query);
    const Group* found = find(table, {group});
    // A days value of 0 marks a row where the group must not exist at all.
    if (days == 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->days, days);
    QCOMPARE(found->mean, mean);
    QCOMPARE(found->best, best);
}

void TestStatistics::sourcesAndFilters_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("lake");
    QTest::addColumn<QString>("trail");
    QTest::addColumn<int>("days");
    // Only days with a Total Pounds figure count; the Eufaula practice has none, so everything
    // gives 7 and practice alone gives 2.
    QTest::newRow("everything") << int(Source::Both) << 0 << ""
                                << "" << 7;
    QTest::newRow("tournaments") << int(Source::Tournaments) << 0 << ""
                                 << "" << 5;
    QTest::newRow("practice") << int(Source::Practice) << 0 << ""
                              << "" << 2;
    // Season 2026 from January: 3/7, 4/11 and 6/20, plus the practice days of 4/4 and 5/16.
    QTest::newRow("one season") << int(Source::Both) << 2026 << ""
                                << "" << 5;
    // The lake is matched as the groups match it: "pickwick " is Pickwick.
    QTest::newRow("one lake, any spelling") << int(Source::Both) << 0 << "PICKWICK"
                                            << "" << 3;
    // Practice days belong to no trail.
    QTest::newRow("one trail") << int(Source::Both) << 0 << ""
                               << "BFL" << 3;
    // In 2026 at Pickwick under BFL: 3/7 and 4/11.
    QTest::newRow("season, lake and trail") << int(Source::Both) << 2026 << "Pickwick"
                                            << "BFL" << 2;
    QTest::newRow("nothing matches") << int(Source::Both) << 2019 << ""
                                     << "" << 0;
}

void TestStatistics::sourcesAndFilters()
{
    QFETCH(int, source);
    QFETCH(int, season);
    QFETCH(QString, lake);
    QFETCH(QString, trail);
    QFETCH(int, days);
    Query query;
    query.measure = Measure::TotalWeight;
    query.source = Source(source);
    query.first = Condition::Lake;
    // Season 0 with an empty lake and trail restricts nothing, as the everything row shows.
    query.filter = {season, 1, lake, trail};
    QCOMPARE(compute(db(), query).days, days);
}

void TestStatistics::temperaturesInRangesOnlyWhenAllAreNumbers_data()
{
    QTest::addColumn<QString>("lastTemperature");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("all numbers: ranges of ten")
        << "59" << QStringList({"50-59", "60-69", "70-79", "80-89"});
    // With 50's on 3/7 and 60's left on 5/2, some values are not numbers. Every group then keeps
    // its own text, trimmed and sorted as text.
    QTest::newRow("one word: by the text")
        << "50''s" << QStringList({"50's", "60's", "62", "71", "78.5", "85"});
}

void TestStatistics::temperaturesInRangesOnlyWhenAllAreNumbers()
{
    QFETCH(QString, lastTemperature);
    QFETCH(QStringList, labels);
    // The data row's '' becomes a single quote in SQL, giving 50's. 5/2 falls to the ELSE, and the
    // leading space of ' 85' does not stop it reading as 85.
    testkit::execute(db(), "UPDATE Tournament SET [Water Temp] = CASE Date "
                           "WHEN '2026-03-07' THEN '" +
                               lastTemperature +
                               "' WHEN '2026-04-11' THEN '62' WHEN '2026-06-20' THEN ' 85' "
                               "WHEN '2025-10-11' THEN '71' ELSE '60''s' END");
    // Runs its UPDATE only when the row's temperature is 59. That replaces the 60's of 5/2 with
    // 64, so every value is a number: 59, 62, 85, 71, 64 and 78.5.
    testkit::execute(db(), "UPDATE Tournament SET [Water Temp] = '64' WHERE Date = '2025-05-02' "
                           "AND '" +
                               lastTemperature + "' = '59'");
    testkit::execute(db(), "UPDATE Practise SET [Water Temp] = '78.5'");
    Query query;
    query.measure = Measure::TotalWeight;
    query.first = Condition::WaterTemp;
    QStringList shown;
    for (const Group& group : compute(db(), query).groups)
        shown << group.labels.first();
    QCOMPARE(shown, labels);
}

void TestStatistics::moonFilledFromTheDayButTypedWins()
{
    Query query;
    query.measure = Measure::FishCaught;
    query.first = Condition::MoonPhase;
    const Table table = compute(db(), query);
    // Three logs left the phase empty; each is counted under its day's phase, as computed.
    int computed = 0;
    int days = 0;
    for (const Group& group : table.groups) {
        computed += group.computedMoons;
        days += group.days;
        QVERIFY2(group.labels.first() != notLogged(), "every day has a moon");
    }
    QCOMPARE(computed, 3);
    // Every log has fish caught, the Eufaula practice day included, so all eight are grouped.
    QCOMPARE(days, 8);
    // A typed phase is never replaced, even when the sky said otherwise that day.
    const Group* full = find(table, {"Full Moon"});
    QVERIFY(full);
    // Practice record 3 is the Eufaula day of 9/20, typed Full Moon.
    QVERIFY(std::count(full->logs.begin(), full->logs.end(), LogRef{true, 3}) == 1);
    int expectedFull = 2; // typed on 3/7 and on the practice day of 9/20
    // The three untyped days join Full Moon only if their computed phase is full.
    for (const QDate day : {QDate(2026, 4, 11), QDate(2026, 6, 20), QDate(2026, 5, 16)})
        expectedFull += moon::moonPhaseOf(day) == "Full Moon" ? 1 : 0;
    QCOMPARE(full->days, expectedFull);
}

void TestStatistics::twoConditionsAndTheMonths()
{
    Query query;
    query.measure = Measure::TotalWeight;
    query.source = Source::Tournaments;
    // Labels are joined with '/' in the order of the two conditions.
    query.first = Condition::Month;
    query.second = Condition::WaterColor;
    const Table table = compute(db(), query);
    QStringList shown;
    for (const Group& group : table.groups)
        shown << group.labels.join('/');
    // Months from January on, whatever the year.
    QCOMPARE(shown, QStringList({"March/Stained", "April/Stained", "May/Clear", "June/Clear",
                                 "October/Muddy"}));
    query.second = Condition::Trail;
    query.source = Source::Both;
    const Table byTrail = compute(db(), query);
    // The 4/4 practice day has no trail and is labelled notLogged() under April.
    const Group* practice = find(byTrail, {"April", notLogged()});
    QVERIFY(practice);
    QCOMPARE(practice->days, 1);
}

void TestStatistics::daysBehindAGroupAndOverTime()
{
    Query query;
    query.measure = Measure::TotalWeight;
    query.first = Condition::BestLure;
    // Copied out because the Table from compute is a temporary, and find's pointer into it would
    // not outlive the statement.
    const Group spinner = *find(compute(db(), query), {"Spinnerbait"});
    // daysOf gives the group's logs in date order: 3/7, the 4/4 practice, 4/11 and 6/20.
    const QList<Day> days = daysOf(db(), spinner.logs, query.measure);
    QCOMPARE(days.size(), 4);
    QCOMPARE(days.first().date, QDate(2026, 3, 7));
    QCOMPARE(days.first().tournament, QString("BFL"));
    QCOMPARE(days[1].date, QDate(2026, 4, 4));
    QVERIFY(days[1].log.practice);
    QCOMPARE(days[1].value, std::optional<double>(22.0));
    QCOMPARE(days.last().date, QDate(2026, 6, 20));

    // One point for each day with a weight, seven in all, earliest first; 2025-05-02 at 24.75 is
    // the oldest.
    const QList<Point> line = compute(db(), query).points;
    QCOMPARE(line.size(), 7);
    QVERIFY(std::is_sorted(line.begin(), line.end(),
                           [](const Point& a, const Point& b) { return a.date < b.date; }));
    QCOMPARE(line.first().date, QDate(2025, 5, 2));
    QCOMPARE(line.first().value, 24.75);
}

void TestStatistics::personalBestsPerLakeAndTrail()
{
    const QList<PersonalBest> bests = personalBests(db(), Source::Both, catches::Units::Pounds);
    // A missing entry gives a default PersonalBest, so the value comparison fails instead of the
    // lookup. Names are compared without case because either spelling may name the lake.
    const auto best = [&bests](const QString& scope, const QString& name, const QString& what) {
        for (const PersonalBest& b : bests) {
            if (b.scope == scope && b.name.compare(name, Qt::CaseInsensitive) == 0 &&
                b.what == what)
                return b;
        }
        return PersonalBest();
    };
    // The practice day's 22 lb is Pickwick's heaviest bag; its biggest fish too.
    const PersonalBest pickwickBag = best("Lake / River", "Pickwick", "Heaviest bag");
    QCOMPARE(pickwickBag.value, QString("22.00"));
    QVERIFY(pickwickBag.log.practice);
    QCOMPARE(pickwickBag.date, QDate(2026, 4, 4));
    // 3rd of 150 beats 12th of 120, while Eufaula's 40 has no field and is shown alone.
    QCOMPARE(best("Lake / River", "Pickwick", "Best finish").value, QString("3rd of 150"));
    QCOMPARE(best("Lake / River", "Eufaula", "Best finish").value, QString("40"));
    // The BFL bags were 14.5, 19.25 and 6.0.
    QCOMPARE(best("Trail", "BFL", "Heaviest bag").value, QString("19.25"));
    // The Toyota Series days are a 1st of 180 and a DNF.
    QCOMPARE(best("Trail", "Toyota Series", "Best finish").value, QString("1st of 180"));
    // Without practice logs, Pickwick's bag is a tournament's.
    const QList<PersonalBest> tournaments =
        personalBests(db(), Source::Tournaments, catches::Units::Pounds);
    // The name is also trimmed, since the bag may come from 'pickwick '.
    const auto bag = std::find_if(tournaments.begin(), tournaments.end(), [](const auto& b) {
        return b.name.trimmed().compare("pickwick", Qt::CaseInsensitive) == 0 &&
               b.what == "Heaviest bag";
    });
    QVERIFY(bag != tournaments.end());
    QCOMPARE(bag->value, QString("19.25"));
    // Lakes come before trails.
    QCOMPARE(bests.first().scope, QString("Lake / River"));
    QCOMPARE(bests.last().scope, QString("Trail"));
}

// "T-2", a tie for second, reads as the standings read it: a place of 2, in the measure and
// as Pickwick's best finish.
void TestStatistics::aTieCountsAsItsPlace()
{
    // A Pickwick tournament finished 'T-2' of 100, with no weight; it is the only Purple day.
    testkit::execute(db(), "INSERT INTO Tournament (Date, Tournament, Lake, [Place of Finish], "
                           "[Number of Contestants], [Lure Color]) VALUES "
                           "('2026-08-01', 'BFL', 'Pickwick', 'T-2', 100, 'Purple')");
    Query query;
    query.measure = Measure::PlaceShare;
    query.first = Condition::LureColor;
    const Group* purple = find(compute(db(), query), {"Purple"});
    QVERIFY(purple);
    // 2 / 100 = 0.02.
    QCOMPARE(purple->mean, 0.02);
    QStringList finishes;
    for (const PersonalBest& b : personalBests(db(), Source::Tournaments, catches::Units::Pounds))
        if (b.what == "Best finish" &&
            b.name.trimmed().compare("Pickwick", Qt::CaseInsensitive) == 0)
            finishes << b.value;
    // One best finish for Pickwick, kept in the tie's own words with its field.
    QCOMPARE(finishes, QStringList{"T-2 of 100"});
}

void TestStatistics::similarDaysRankTheLakeFirst()
{
    // Today is at Pickwick in April, with 60's water, Stained color and a Full Moon.
    Situation today{"Pickwick", QDate(2027, 4, 10), "60's", "Stained", "Full Moon"};
    // The last argument caps the list at four days; the second call below leaves it out.
    const SimilarDays found = similarDays(db(), today, Source::Both, 4);
    QCOMPARE(found.days.size(), 4);
    // Every Pickwick day outranks every other; among them, the most alike first.
    QCOMPARE(found.days[0].date, QDate(2026, 4, 11));
    // 4/11 matches lake, season, temperature and color, and its moon too only if the phase worked
    // out for it is full, since none was typed.
    QCOMPARE(found.days[0].alike,
             QStringList({"lake", "season", "water temperature", "water color"}) +
                 (moon::moonPhaseOf(QDate(2026, 4, 11)) == "Full Moon" ? QStringList{"moon phase"}
                                                                       : QStringList{}));
    // The 4/4 practice day shares the lake, temperature and color, but its typed moon is Quarter
    // Moon.
    QCOMPARE(found.days[1].date, QDate(2026, 4, 4));
    QVERIFY(found.days[1].log.practice);
    QCOMPARE(found.days[2].date, QDate(2026, 3, 7));
    // Only three Pickwick days have a weight, so the fourth is from another lake.
    QVERIFY(!found.days[3].alike.contains("lake"));
    QCOMPARE(found.days[0].result, QString("19.25 lb, 3rd of 150"));
    // What worked on them, counted as the groups count.
    QCOMPARE(found.lures.first(), qMakePair(QString("Spinnerbait"), 3));

    // A day that shares nothing is not listed.
    const SimilarDays none =
        similarDays(db(), {"Lake Okeechobee", QDate(), "", "", ""}, Source::Both);
    QVERIFY(none.days.isEmpty());
}

void TestStatistics::printedStatisticMarksFewDays()
{
    // Copies the layout in under the name statisticsReport reads; it is removed again below to
    // check the failure.
    QVERIFY(QFile::copy(CREELWISE_LAYOUTS_DIR "/stats.rpt",
                        m_folder->folder() + "/" + statisticsLayout));
    Query query;
    query.measure = Measure::TotalWeight;
    query.first = Condition::BestLure;
    query.filter.lake = "Pickwick";
    // Pickwick only: the Spinnerbait days of 14.5, 19.25 and 22.0 give mean 18.58, median 19.25
    // and best 22.00.
    const Table table = compute(db(), query);
    const reports::ReportDocument document =
        statisticsReport(table, 3, m_folder->folder(), QDate(2026, 12, 12));
    QCOMPARE(int(document.pages.size()), 2);
    const QString text = document.text();
    QVERIFY2(text.contains("Statistics: Total weight by Best lure, Pickwick"), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("Spinnerbait\t+3\t18.58\t19.25\t22.00")),
             qPrintable(text));
    QVERIFY2(text.contains("Mean of each group"), qPrintable(text));
    QVERIFY2(text.contains("Spinnerbait (3)"), qPrintable(text));
    QVERIFY(!text.contains("few days"));
    QVERIFY(statisticsReport(table, 4, m_folder->folder(), QDate(2026, 12, 12))
                .text()
                .contains("few days"));

    QFile::remove(m_folder->folder() + "/" + statisticsLayout);
    // Without the layout file, building the report throws ReportError.
    QVERIFY_THROWS_EXCEPTION(reports::ReportError,
                             statisticsReport(table, 3, m_folder->folder(), QDate()));
}

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
