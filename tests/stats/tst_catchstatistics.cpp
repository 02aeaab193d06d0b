// SPDX-License-Identifier: GPL-3.0-or-later
// What worked, fish by fish: catches grouped by the hour, the spot of each lake and the
// solunar period of their lake and day, and the biggest fish of each species, lake and spot.
#include "CoreKit.h"
#include "data/Connection.h"
#include "moon/LakePositions.h"
#include "moon/Solunar.h"
#include "stats/CatchStatistics.h"

#include <QtTest>

using namespace creel;
using namespace creel::stats;

class TestCatchStatistics : public QObject {
    Q_OBJECT
private slots:
    void init();
    void byHourAndSpot();
    void bySolunarPeriodOfTheLakeAndDay();
    void biggestOfEachSpeciesLakeAndSpot();
    void aFileWithoutCatchesHasNone();

private:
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
    solunar::Calculator calculator(solunar::Place{34.42, -86.23, QTimeZone("America/Chicago")});
    for (const solunar::Period& p : calculator.day(QDate(2026, 4, 11)).periods) {
        if (p.kind == solunar::Period::Kind::Major) {
            m_major = p.centre.time().toString("HH:mm");
            break;
        }
    }
    QVERIFY(!m_major.isEmpty());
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
    const auto file = Connection::openOwn(m_folder->logDatabase(), Connection::Mode::ReadOnly);
    const CatchFigures hours = catchFigures(file, CatchGrouping::Hour, 60, 30);
    QCOMPARE(hours.fish, 5);
    const CatchGroup& dawn = group(hours, "06:00-06:59");
    QCOMPARE(dawn.fish, 2);
    QCOMPARE(dawn.weighed, 2);
    QCOMPARE(dawn.total->value, qint64(11800));
    QCOMPARE(qRound(dawn.meanLength), 1900);
    QCOMPARE(dawn.released, 0);
    QCOMPARE(group(hours, notNoted()).fish, 1);

    const CatchFigures spots = catchFigures(file, CatchGrouping::Spot, 60, 30);
    // The same name on two lakes is two spots; the most fish first.
    QCOMPARE(spots.groups[0].label, QString("North flat (Guntersville)"));
    QCOMPARE(spots.groups[0].fish, 2);
    QCOMPARE(group(spots, "North flat (Pickwick)").fish, 1);
    QCOMPARE(group(spots, "Bluff (Guntersville)").released, 1);
}

void TestCatchStatistics::bySolunarPeriodOfTheLakeAndDay()
{
    const auto file = Connection::openOwn(m_folder->logDatabase(), Connection::Mode::ReadOnly);
    const CatchFigures periods = catchFigures(file, CatchGrouping::Solunar, 60, 30);
    // The fish caught at the moon's transit is inside a major period; the dawn fish lie
    // wherever the day's periods put them, but every timed fish of the lake is placed.
    QVERIFY(group(periods, "Inside a major period").fish >= 1);
    int placed = 0;
    for (const CatchGroup& g : periods.groups)
        if (g.label.startsWith("Inside") || g.label == "Outside the periods")
            placed += g.fish;
    QCOMPARE(placed, 3);
    QCOMPARE(group(periods, "(the lake has no position)").fish, 1); // the practice at Pickwick
    QCOMPARE(group(periods, notNoted()).fish, 1);                   // no time noted
}

void TestCatchStatistics::biggestOfEachSpeciesLakeAndSpot()
{
    const auto file = Connection::openOwn(m_folder->logDatabase(), Connection::Mode::ReadOnly);
    QStringList biggest;
    for (const BiggestFish& b : biggestFish(file))
        biggest << QStringLiteral("%1 %2 %3").arg(b.scope, b.name).arg(b.fish.weight->value);
    biggest.sort();
    QCOMPARE(biggest,
             QStringList({"Lake Guntersville 6600", "Lake Pickwick 3000", "Species Largemouth 6600",
                          "Species Smallmouth 3000", "Species Spotted 2480",
                          "Spot Bluff (Guntersville) 2480", "Spot North flat (Guntersville) 6600",
                          "Spot North flat (Pickwick) 3000"}));
}

void TestCatchStatistics::aFileWithoutCatchesHasNone()
{
    testkit::ProgramFolder older;
    testkit::makeFirstVersion(older.logDatabase());
    const auto file = Connection::openOwn(older.logDatabase(), Connection::Mode::ReadOnly);
    const CatchFigures figures = catchFigures(file, CatchGrouping::Solunar, 60, 30);
    QCOMPARE(figures.fish, 0);
    QVERIFY(figures.groups.isEmpty());
}

QTEST_GUILESS_MAIN(TestCatchStatistics)
#include "tst_catchstatistics.moc"
