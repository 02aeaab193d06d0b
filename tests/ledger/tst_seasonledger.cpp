// The season ledger: each tournament's money from the expenses and winnings it keeps, exact
// sums, missing figures marked and not taken for zero, trails and sponsors, the CSV.
#include "CoreKit.h"
#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "ledger/SeasonLedger.h"

#include <QtTest>
#include <limits>

using namespace creel;

class TestSeasonLedger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();

    void seasonTournamentByTournament();
    void moneyAddsUpExactly_data();
    void moneyAddsUpExactly();
    void missingFiguresAreMarkedNotZero();
    void prizesCanStayOutOfTheNet();
    void oneTrailAndTheTotalsByTrail();
    void seasonFromAnotherMonth();
    void tickedSponsorsCountOnce();
    void sponsorValues_data();
    void sponsorValues();
    void csvHasTheAskedColumns();

private:
    std::unique_ptr<testkit::ProgramFolder> m_folder;
    QString db() const { return m_folder->logDatabase(); }
};

void TestSeasonLedger::init()
{
    m_folder = std::make_unique<testkit::ProgramFolder>();
    // Money fields hold ten-thousandths; winnings a plain amount with its type.
    testkit::execute(
        db(), "INSERT INTO Tournament (Date, Tournament, Lake, Days, [Entry Fee], Meals, Gas, "
              "Winnings, Type) VALUES "
              "('2026-03-07', 'BFL', 'Pickwick', '1 Day', 1500000, 250000, 600000, 4000, 'Money'),"
              "('2026-06-20', 'FLW', 'Guntersville', '2 Days', 2000000, NULL, 1000000, NULL, NULL),"
              "('2026-09-12', 'BFL', 'Eufaula', '3 Days', 1500000, 300000, NULL, 25000, 'Boat'),"
              "('2025-10-11', 'BFL', 'Eufaula', '1 Day', 1000000, NULL, NULL, 500, 'Money')");
}

void TestSeasonLedger::seasonTournamentByTournament()
{
    const ledger::Ledger l = ledger::read(db(), {2026, 1});
    QCOMPARE(l.lines.size(), 3);
    QCOMPARE(l.lines[0].date, QDate(2026, 3, 7));
    QCOMPARE(l.lines[0].entryFee(), std::optional<qint64>(1500000));
    QCOMPARE(l.lines[0].totalExpenses, qint64(2350000)); // 150 + 25 + 60
    QCOMPARE(l.lines[0].moneyWon, qint64(40000000));     // 4000.00
    QCOMPARE(l.lines[0].net, qint64(40000000 - 2350000));
    QCOMPARE(l.lines[2].prizeValue, qint64(250000000));
    QCOMPARE(l.lines[2].days, 3);
    QCOMPARE(l.total.tournaments, 3);
    QCOMPARE(l.total.days, 6);
    QCOMPARE(l.total.entryFees, qint64(5000000));
    QCOMPARE(l.total.byKind[ledger::expenseFields().indexOf("Gas")], qint64(1600000));
    QCOMPARE(l.lines[l.best].date, QDate(2026, 9, 12));
    QCOMPARE(l.lines[l.worst].date, QDate(2026, 6, 20));
    QCOMPARE(*l.total.returnOnEntry(), 40000000.0 / 5000000.0);
    QCOMPARE(*l.total.costPerDay(), l.total.expenses / 6);
}

void TestSeasonLedger::moneyAddsUpExactly_data()
{
    // Two stored amounts (ten-thousandths) and their sum as shown.
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<QString>("total"); // empty: beyond what money holds
    QTest::newRow("a tenth and two tenths")
        << *money::parse("0.1") << *money::parse("0.2") << "0.30";
    QTest::newRow("cents that floats lose")
        << *money::parse("1234567.89") << *money::parse("0.01") << "1234567.90";
    QTest::newRow("ten-thousandths")
        << *money::parse("0.0001") << *money::parse("0.0002") << "0.0003";
    QTest::newRow("the type's limit") << std::numeric_limits<qint64>::max() << qint64(1) << "";
}

void TestSeasonLedger::moneyAddsUpExactly()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(QString, total);
    testkit::execute(db(), "DELETE FROM Tournament");
    testkit::execute(db(), QStringLiteral("INSERT INTO Tournament (Date, Tournament, [Entry Fee], "
                                          "Meals) VALUES ('2026-05-01', 'BFL', %1, %2)")
                               .arg(a)
                               .arg(b));
    if (total.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(StoreError, ledger::read(db(), {2026, 1}));
        return;
    }
    const ledger::Ledger l = ledger::read(db(), {2026, 1});
    QCOMPARE(money::format(l.lines[0].totalExpenses), total);
    QCOMPARE(money::format(-l.total.net), total);
}

void TestSeasonLedger::missingFiguresAreMarkedNotZero()
{
    testkit::execute(db(),
                     "INSERT INTO Tournament (Date, Tournament) VALUES ('2026-11-01', 'BFL')");
    const ledger::Ledger l = ledger::read(db(), {2026, 1});
    const ledger::TournamentLine& bare = l.lines.last();
    QVERIFY(!bare.expensesFilled);
    QVERIFY(!bare.winningsFilled);
    QVERIFY(!bare.entryFee().has_value());
    QCOMPARE(l.total.withoutExpenses, 1);
    QCOMPARE(l.total.withoutWinnings, 2); // FLW's winnings were never filled either
    const QStringList csv = ledger::toCsv(l).split('\n');
    QVERIFY2(csv[4].endsWith(",expenses winnings"), qPrintable(csv[4]));
    QVERIFY2(csv[4].contains(",,,,,"), qPrintable(csv[4])); // blank, not 0.00
}

void TestSeasonLedger::prizesCanStayOutOfTheNet()
{
    ledger::Options cashOnly;
    cashOnly.prizesInNet = false;
    const ledger::Ledger with = ledger::read(db(), {2026, 1});
    const ledger::Ledger without = ledger::read(db(), {2026, 1}, cashOnly);
    QCOMPARE(with.total.net - without.total.net, qint64(250000000));
    QCOMPARE(without.lines[2].net, -without.lines[2].totalExpenses);
}

void TestSeasonLedger::oneTrailAndTheTotalsByTrail()
{
    const ledger::Ledger all = ledger::read(db(), {2026, 1});
    QCOMPARE(all.byTrail.size(), 2);
    QCOMPARE(all.byTrail[0].first, QString("BFL"));
    QCOMPARE(all.byTrail[0].second.tournaments, 2);
    QCOMPARE(all.byTrail[1].second.entryFees, qint64(2000000));
    ledger::Options bfl;
    bfl.trail = QStringLiteral("BFL");
    const ledger::Ledger one = ledger::read(db(), {2026, 1}, bfl);
    QCOMPARE(one.lines.size(), 2);
    QCOMPARE(one.total.net, all.byTrail[0].second.net);
}

void TestSeasonLedger::seasonFromAnotherMonth()
{
    // A season from October 2025 to September 2026 holds all four.
    const ledger::Ledger l = ledger::read(db(), {2025, 10});
    QCOMPARE(l.lines.size(), 4);
    QCOMPARE(l.lines.first().date, QDate(2025, 10, 11));
}

void TestSeasonLedger::tickedSponsorsCountOnce()
{
    testkit::execute(db(), "INSERT INTO Sponser ([Sponsor Name], [Total Value]) VALUES "
                           "('Bait Shop', '$1,250.50'), ('Marine', '300'), ('Friend', 'rods')");
    QCOMPARE(ledger::read(db(), {2026, 1}).sponsors, qint64(0)); // no table yet: none ticked
    ledger::tickSponsor(db(), 2026, "Bait Shop", true);
    ledger::tickSponsor(db(), 2026, "Bait Shop", true);
    ledger::tickSponsor(db(), 2026, "Friend", true);
    ledger::tickSponsor(db(), 2025, "Marine", true);
    ledger::Ledger l = ledger::read(db(), {2026, 1});
    QCOMPARE(l.sponsors, qint64(12505000));
    QCOMPARE(l.sponsorsNoted, QStringList{"Friend"});
    QCOMPARE(l.seasonNet(), l.total.net + 12505000);
    ledger::tickSponsor(db(), 2026, "Bait Shop", false);
    QCOMPARE(ledger::read(db(), {2026, 1}).sponsors, qint64(0));
}

void TestSeasonLedger::sponsorValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // empty: no amount
    QTest::newRow("plain") << "300"
                           << "300.00";
    QTest::newRow("dollars and thousands") << " $1,250.50 "
                                           << "1250.50";
    QTest::newRow("words") << "two rods"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSeasonLedger::sponsorValues()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    const std::optional<qint64> parsed = ledger::parseValue(text);
    QCOMPARE(parsed ? money::format(*parsed) : QString(), value);
}

void TestSeasonLedger::csvHasTheAskedColumns()
{
    testkit::execute(db(),
                     "UPDATE Tournament SET Tournament = 'Bass, Inc.' WHERE Lake = 'Pickwick'");
    const QStringList lines = ledger::toCsv(ledger::read(db(), {2026, 1})).split('\n');
    QCOMPARE(lines[0], QString("Date,Tournament,Lake,Entry Fee,Total Expenses,Money Won,"
                               "Prize Value,Net,Missing"));
    QCOMPARE(lines[1], QString("2026-03-07,\"Bass, Inc.\",Pickwick,150.00,235.00,4000.00,0.00,"
                               "3765.00,"));
    QVERIFY(lines[4].startsWith("Sponsors,"));
    QVERIFY(lines[5].startsWith("Total,,,500.00,"));
}

QTEST_MAIN(TestSeasonLedger)
#include "tst_seasonledger.moc"
