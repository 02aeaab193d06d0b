// SPDX-License-Identifier: GPL-3.0-or-later
// Weights and lengths as anglers type them, the day's fish as stored, and the live limit.
#include "CoreKit.h"
#include "catches/CatchLog.h"
#include "catches/Measures.h"
#include "data/Connection.h"
#include "data/StoreError.h"

#include <QtTest>

using namespace creel;
using namespace creel::catches;

// Each slot checks one part of the catch log: reading typed weights, lengths and times, storing a
// day's catches and reading them back, the live limit with the day's figures, and a trail's limit.
class TestCatchLog : public QObject {
    Q_OBJECT
private slots:
    void weightsReadAsTyped_data();
    void weightsReadAsTyped();
    void weightsNoFishHasAreRefused_data();
    void weightsNoFishHasAreRefused();
    void lengthsAndTimes_data();
    void lengthsAndTimes();
    void aDaysFishAreStoredAndReadBack();
    void theLimitKeepsTheHeaviestAndNamesTheFishToCull();
    void aTrailsLimitIsFiveUnlessSet();
};

void TestCatchLog::weightsReadAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("units");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("asPounds");
    QTest::addColumn<QString>("asOunces");
    QTest::addColumn<QString>("asKilograms");
    // A scale's two decimals stay exact: 3.78 lb is 6048 hundredths of an ounce.
    QTest::newRow("decimal pounds") << "3.78"
                                    << "lb" << qint64(6048) << false << "3.78 lb"
                                    << "3 lb 12.48 oz"
                                    << "1.715 kg";
    // A comma reads as a decimal point: 3.75 lb is 60 ounces, stored as 6000.
    QTest::newRow("decimal comma") << "3,75"
                                   << "lb" << qint64(6000) << false << "3.75 lb"
                                   << "3 lb 12 oz"
                                   << "1.701 kg";
    // 3-12 is 3 pounds and 12 ounces: 3 times 16 plus 12 is 60 ounces, 6000 hundredths.
    QTest::newRow("weigh-in form") << "3-12"
                                   << "lb-oz" << qint64(6000) << false << "3.75 lb"
                                   << "3 lb 12 oz"
                                   << "1.701 kg";
    // What is typed decides the system over the units setting: spelled pounds and ounces stay
    // non-metric under kg.
    QTest::newRow("spelled") << "3 lb 12 oz"
                             << "kg" << qint64(6000) << false << "3.75 lb"
                             << "3 lb 12 oz"
                             << "1.701 kg";
    QTest::newRow("ounces only") << "12 oz"
                                 << "lb" << qint64(1200) << false << "0.75 lb"
                                 << "12 oz"
                                 << "0.34 kg";
    // 4 lb is 64 ounces, stored as 6400. The pounds view keeps two decimals and the ounces view
    // shows 0 oz.
    QTest::newRow("pounds only") << "4 lbs"
                                 << "kg" << qint64(6400) << false << "4.00 lb"
                                 << "4 lb 0 oz"
                                 << "1.814 kg";
    // A bare number under the kg setting is kilograms, stored as 1720 grams and marked metric.
    QTest::newRow("kilograms by the setting") << "1.72"
                                              << "kg" << qint64(1720) << true << "3.79 lb"
                                              << "3 lb 12.67 oz"
                                              << "1.72 kg";
    // Grams typed under the lb setting still make a metric weight. 1720 g is about 60.67 ounces,
    // hence 3 lb 12.67 oz.
    QTest::newRow("grams typed") << "1720 g"
                                 << "lb" << qint64(1720) << true << "3.79 lb"
                                 << "3 lb 12.67 oz"
                                 << "1.72 kg";
}

void TestCatchLog::weightsReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, units);
    QFETCH(qint64, stored);
    QFETCH(bool, metric);
    QString problem;
    const auto weight = readWeight(typed, unitsOf(units), problem);
    QVERIFY2(weight, qPrintable(problem));
    QCOMPARE(weight->value, stored);
    QCOMPARE(weight->metric, metric);
    QTEST(weightText(*weight, Units::Pounds), "asPounds");
    QTEST(weightText(*weight, Units::PoundsOunces), "asOunces");
    QTEST(weightText(*weight, Units::Metric), "asKilograms");
    // What is shown reads back as the same weight, to the two decimals of a pound shown.
    const auto again = readWeight(weightText(*weight, unitsOf(units)), unitsOf(units), problem);
    QVERIFY2(again, qPrintable(problem));
    QVERIFY(std::abs(grams(*again) - grams(*weight)) < 2.5);
}

void TestCatchLog::weightsNoFishHasAreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    // Ounces of 16 or more in the dash form are refused, though the pounds part is fine.
    QTest::newRow("seventeen ounces") << "3-17"
                                      << "\"3-17\" has 17 ounces, and a pound has 16.";
    QTest::newRow("negative") << "-2.5"
                              << "\"-2.5\" is no weight: a fish weighs more than nothing.";
    QTest::newRow("nothing") << "0"
                             << "\"0\" is no weight: a fish weighs more than nothing.";
    QTest::newRow("too heavy") << "2000"
                               << "\"2000\" is more than any fish weighs.";
    // Thirty nines are refused as too heavy, so a number longer than an integer holds is reported
    // like any other heavy weight.
    QTest::newRow("more digits than an integer holds")
        << QString(30, '9') << "\"" + QString(30, '9') + "\" is more than any fish weighs.";
    // Less than a hundredth of a pound would show as none, and not read back.
    QTest::newRow("too light") << "2 g"
                               << "\"2 g\" is less than any fish weighs.";
    QTest::newRow("words") << "big one"
                           << "\"big one\" is no weight. Type it as 3.75, 3-12 or 3 lb 12 oz.";
}

void TestCatchLog::weightsNoFishHasAreRefused()
{
    QFETCH(QString, typed);
    QString problem;
    QVERIFY(!readWeight(typed, Units::Pounds, problem));
    QTEST(problem, "named");
    // An empty box is no weight, and no fault.
    QVERIFY(!readWeight("  ", Units::Pounds, problem));
    QCOMPARE(problem, QString());
}

void TestCatchLog::lengthsAndTimes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read"); // empty: refused
    QTest::newRow("inches") << "length"
                            << "18.5"
                            << "18.5 in";
    QTest::newRow("fraction") << "length"
                              << "18 1/4"
                              << "18.25 in";
    // Under the Pounds setting lengths show in inches: 46 / 2.54 is 18.11.
    QTest::newRow("centimetres") << "length"
                                 << "46 cm"
                                 << "18.11 in";
    QTest::newRow("negative length") << "length"
                                     << "-4"
                                     << "";
    QTest::newRow("morning") << "time"
                             << "6:45"
                             << "06:45";
    QTest::newRow("afternoon") << "time"
                               << "2:05 PM"
                               << "14:05";
    // Four digits with no colon read as hours and minutes.
    QTest::newRow("digits") << "time"
                            << "0715"
                            << "07:15";
    QTest::newRow("no such hour") << "time"
                                  << "25:00"
                                  << "";
    QTest::newRow("no such minute") << "time"
                                    << "7:60"
                                    << "";
}

void TestCatchLog::lengthsAndTimes()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QString problem;
    QString got;
    if (kind == "length") {
        if (const auto length = readLength(typed, Units::Pounds, problem))
            got = lengthText(*length, Units::Pounds);
    } else if (const auto time = readTime(typed, problem)) {
        got = *time;
    }
    QCOMPARE(got, read);
    if (read.isEmpty())
        QVERIFY2(problem.contains('"' + typed + '"'), qPrintable(problem));
}

void TestCatchLog::aDaysFishAreStoredAndReadBack()
{
    testkit::ProgramFolder folder;
    testkit::makeFirstVersion(folder.logDatabase()); // a file that has no catches yet
    const auto file = Connection::openOwn(folder.logDatabase(), Connection::Mode::ReadWrite);
    // The first version already has the catch table, empty, and the four species in this order.
    QVERIFY(catchesOf(*file, "Tournament", 3, 1).isEmpty());
    QCOMPARE(speciesList(*file), QStringList({"Largemouth", "Smallmouth", "Spotted", "Other"}));

    QString problem;
    // The braced fields run id, owner, record, day, time, species and weight. store gives each
    // catch an id above 0.
    Catch late{0,
               "Tournament",
               3,
               1,
               "13:10",
               "Spotted",
               readWeight("2-04", Units::PoundsOunces, problem)};
    late.length = readLength("46 cm", Units::Pounds, problem); // a length of the other system
    late.lure = "Ned rig";
    late.fate = Fate::Released;
    Catch early{0,
                "Tournament",
                3,
                1,
                "06:50",
                "Largemouth",
                readWeight("1.90 kg", Units::Pounds, problem)};
    // Another day and another owner, stored only to show that catchesOf leaves them out.
    Catch nextDay{0, "Tournament", 3, 2, "07:00", "Largemouth", std::nullopt};
    Catch practice{0, "Practise", 3, 1, "08:00", "Other", std::nullopt};
    for (Catch* c : {&late, &early, &nextDay, &practice})
        store(*file, *c);
    // Ids rise in the order of storing: late was stored before early.
    QVERIFY(late.id > 0 && early.id > late.id);

    // Only the two Tournament catches of day 1 come back, sorted by time, so early, stored second,
    // comes first.
    const QList<Catch> day = catchesOf(*file, "Tournament", 3, 1);
    QCOMPARE(day.size(), 2);
    QCOMPARE(day[0].time, QString("06:50")); // in the order they were caught
    // 1.90 kg is stored as 1900 g with the metric flag, even under the Pounds setting. 2-04 is 36
    // ounces, stored as 3600.
    QCOMPARE(day[0].weight, std::optional<Amount>(Amount{1900, true}));
    QCOMPARE(day[1].weight, std::optional<Amount>(Amount{3600, false}));
    QCOMPARE(day[1].length->metric, false); // kept in the row's system: 46 cm is 18.11 in
    QCOMPARE(day[1].length->value, qint64(1811));
    QCOMPARE(day[1].fate, Fate::Released);
    QCOMPARE(day[1].lure, QString("Ned rig"));

    late.weight = Amount{3700, false};
    // Storing a catch that already has an id changes its row: after the removal one row remains,
    // and it carries the new weight.
    store(*file, late);
    remove(*file, early.id);
    const QList<Catch> after = catchesOf(*file, "Tournament", 3, 1);
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0].weight->value, qint64(3700));

    // The table refuses what no fish has, even from another program.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             file->execute("INSERT INTO Catches (Owner, Record, Weight) "
                                           "VALUES ('Tournament', 3, -5)"));
}

void TestCatchLog::theLimitKeepsTheHeaviestAndNamesTheFishToCull()
{
    // Builds a non-metric catch with only time, weight and fate set; fate is Kept unless given.
    const auto fish = [](const char* time, qint64 hundredths, Fate fate = Fate::Kept) {
        Catch c;
        c.time = time;
        c.weight = Amount{hundredths, false};
        c.fate = fate;
        return c;
    };
    QList<Catch> day = {fish("06:10", 3200), fish("06:40", 4800), fish("07:05", 2100),
                        fish("07:30", 9900, Fate::Released), fish("08:00", 5500)};
    day << Catch{}; // a fish with no weight counts for nothing
    // With a limit of 3, the released fish and the unweighted one stay out. The three heaviest
    // kept fish (5500, 4800, 3200) are in, heaviest first, and 2100 is left beyond.
    Limit limit = liveLimit(day, 3);
    QCOMPARE(limit.in.size(), 3);
    QCOMPARE(limit.in[0].time, QString("08:00"));
    QCOMPARE(limit.total->value, qint64(5500 + 4800 + 3200));
    QCOMPARE(limit.smallest()->time, QString("06:10")); // cull this one when a heavier comes
    QCOMPARE(limit.beyond.size(), 1);
    QCOMPARE(limit.beyond[0].time, QString("07:05"));

    // Short of a limit there is no fish to cull yet.
    limit = liveLimit(day, 5);
    // Only four kept fish have a weight, so a limit of 5 is not full and smallest gives null.
    QCOMPARE(limit.in.size(), 4);
    QVERIFY(limit.smallest() == nullptr);

    // Weights typed in both systems compare as weights.
    day << Catch{0, {}, 0, 1, "09:00", {}, Amount{2500, true}};
    limit = liveLimit(day, 1);
    QCOMPARE(limit.in[0].time, QString("09:00")); // 2.5 kg beats 3.44 lb
    const DayFigures figures = figuresOf(day, 5);
    // caught counts all seven catches, the unweighted and the released included; weighed counts
    // the five that make the limit.
    QCOMPARE(figures.caught, 7);
    QCOMPARE(figures.weighed, 5);
    QCOMPARE(figures.big->value, qint64(9900)); // the released fish was the day's biggest
    QCOMPARE(weightNumber(*figures.total, Units::Pounds),
             QString("15.26")); // 2.5 kg with 3.44, 3, 2 and 1.31 lb

    // A tournament of two days weighs each day's limit and adds them; practice weighs all.
    Catch second = fish("07:00", 4000);
    second.day = 2;
    const DayFigures both = figuresOf(day + QList<Catch>{second}, 5);
    QCOMPARE(both.weighed, 6);
    // The second day's 4000 hundredths are 2.5 lb, added to day 1's 15.26; its fish is the sixth
    // weighed.
    QCOMPARE(weightNumber(*both.total, Units::Pounds), QString("17.76"));
    const DayFigures practice = practiceFiguresOf(day);
    QCOMPARE(practice.weighed, 6); // the released fish was weighed too
    // Practice adds every weighed fish: 15.26 lb plus the released 9900 hundredths, about 6.19 lb,
    // gives 21.45.
    QCOMPARE(weightNumber(*practice.total, Units::Pounds), QString("21.45"));
}

void TestCatchLog::aTrailsLimitIsFiveUnlessSet()
{
    testkit::ProgramFolder folder;
    testkit::makeFirstVersion(folder.logDatabase());
    const auto file = Connection::openOwn(folder.logDatabase(), Connection::Mode::ReadWrite);
    QCOMPARE(limitOf(*file, "BFL"), 5);
    setLimit(*file, "BFL", 3);
    // Trail names match regardless of case, and setting one trail's limit leaves the others at 5.
    QCOMPARE(limitOf(*file, "bfl"), 3);
    QCOMPARE(limitOf(*file, "FLW"), 5);
    // A limit of 0 throws StoreError and leaves the earlier 3 in place.
    QVERIFY_THROWS_EXCEPTION(StoreError, setLimit(*file, "BFL", 0));
    QCOMPARE(limitOf(*file, "BFL"), 3);
}

// Runs the slots under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestCatchLog)
#include "tst_catchlog.moc"
