// SPDX-License-Identifier: GPL-3.0-or-later
// The season ledger: each tournament's money from the expenses and winnings it keeps, exact
// sums, missing figures marked and not taken for zero, trails and sponsors, the CSV.
#include "CoreKit.h"
#include "data/FieldValue.h"
#include "data/ProgramSettings.h"
#include "data/StoreError.h"
#include "ledger/SeasonBook.h"
#include "ledger/SeasonLedger.h"
#include "reports/ReportError.h"

#include <QtTest>
#include <limits>

using namespace creel;

// Each slot runs against the four tournaments that init writes into a fresh log database, so the
// figures worked out below assume that data unless a test changes it first.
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
    void winningsTypesThatMeanMoney_data();
    void winningsTypesThatMeanMoney();
    void oneTrailAndTheTotalsByTrail();
    void seasonFromAnotherMonth();
    void tickedSponsorsCountOnce();
    void sponsorValues_data();
    void sponsorValues();
    void csvHasTheAskedColumns();
    void netOfEverySeasonAndTheRunningNet();
    void seasonBookHoldsLedgerTotalsAndCharts();
    void seasonBookRefusesAFieldItDoesNotOffer();

private:
    // Replaced in init before every test, so rows that one test inserts or deletes never reach the
    // next.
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
    // A season given as {2026, 1} starts in January 2026, so only the three 2026 tournaments are
    // read, in date order.
    const ledger::Ledger l = ledger::read(db(), {2026, 1});
    QCOMPARE(l.lines.size(), 3);
    QCOMPARE(l.lines[0].date, QDate(2026, 3, 7));
    QCOMPARE(l.lines[0].entryFee(), std::optional<qint64>(1500000));
    QCOMPARE(l.lines[0].totalExpenses, qint64(2350000)); // 150 + 25 + 60
    // Winnings are stored as a plain amount, so 4000 becomes 4000 × 10000 = 40000000
    // ten-thousandths.
    QCOMPARE(l.lines[0].moneyWon, qint64(40000000));     // 4000.00
    QCOMPARE(l.lines[0].net, qint64(40000000 - 2350000));
    // The Eufaula winnings are typed "Boat", so the 25000 goes into the prize value and not into
    // money won.
    QCOMPARE(l.lines[2].prizeValue, qint64(250000000));
    // Days come from the text column: "3 Days" reads as 3, and 1 + 2 + 3 gives the season's six.
    QCOMPARE(l.lines[2].days, 3);
    QCOMPARE(l.total.tournaments, 3);
    QCOMPARE(l.total.days, 6);
    // Entry fees of 150.00 + 200.00 + 150.00.
    QCOMPARE(l.total.entryFees, qint64(5000000));
    // byKind is indexed in the order of expenseFields(); Gas is 60.00 at Pickwick plus 100.00 at
    // Guntersville, and Eufaula's NULL adds nothing.
    QCOMPARE(l.total.byKind[ledger::expenseFields().indexOf("Gas")], qint64(1600000));
    // Best and worst are indices into lines: Eufaula nets 25000.00 − 180.00 = 24820.00 with its
    // prize, and Guntersville nets −300.00 with no winnings.
    QCOMPARE(l.lines[l.best].date, QDate(2026, 9, 12));
    QCOMPARE(l.lines[l.worst].date, QDate(2026, 6, 20));
    // Return on entry is money won over entry fees, 4000.00 / 500.00 = 8, with the boat's value
    // left out.
    QCOMPARE(*l.total.returnOnEntry(), 40000000.0 / 5000000.0);
    // Total expenses are 235.00 + 300.00 + 180.00 = 715.00, spread over the six days.
    QCOMPARE(*l.total.costPerDay(), l.total.expenses / 6);
}

void TestSeasonLedger::moneyAddsUpExactly_data()
{
    // Two stored amounts (ten-thousandths) and their sum as shown.
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<QString>("total"); // empty: beyond what money holds
    // 0.1 and 0.2 are held as whole ten-thousandths, so their sum comes out as exactly 0.30.
    QTest::newRow("a tenth and two tenths")
        << *money::parse("0.1") << *money::parse("0.2") << "0.30";
    QTest::newRow("cents that floats lose")
        << *money::parse("1234567.89") << *money::parse("0.01") << "1234567.90";
    QTest::newRow("ten-thousandths")
        << *money::parse("0.0001") << *money::parse("0.0002") << "0.0003";
    // One more than the largest qint64 cannot be held, so read is expected to throw instead of
    // wrapping.
    QTest::newRow("the type's limit") << std::numeric_limits<qint64>::max() << qint64(1) << "";
}

void TestSeasonLedger::moneyAddsUpExactly()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(QString, total);
    testkit::execute(db(), "DELETE FROM Tournament");
    // Both amounts go into expense columns and there are no winnings, so total expenses are a + b
    // and the net is their negative.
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
    // Negating the net shows the same sum, so the season total is added exactly as well.
    QCOMPARE(money::format(-l.total.net), total);
}

void TestSeasonLedger::missingFiguresAreMarkedNotZero()
{
    // A tournament with only its date and trail, dated last so that it becomes the final line.
    testkit::execute(db(),
                     "INSERT INTO Tournament (Date, Tournament) VALUES ('2026-11-01', 'BFL')");
    const ledger::Ledger l = ledger::read(db(), {2026, 1});
    const ledger::TournamentLine& bare = l.lines.last();
    QVERIFY(!bare.expensesFilled);
    QVERIFY(!bare.winningsFilled);
    QVERIFY(!bare.entryFee().has_value());
    // Guntersville has an entry fee and gas, so only the bare tournament lacks expenses.
    QCOMPARE(l.total.withoutExpenses, 1);
    QCOMPARE(l.total.withoutWinnings, 2); // FLW's winnings were never filled either
    const QStringList csv = ledger::toCsv(l).split("\r\n");
    // Row 4 of the CSV is the bare tournament, because the header takes row 0 and the three
    // earlier tournaments take rows 1 to 3; its Missing column names both absent kinds.
    QVERIFY2(csv[4].endsWith(",expenses winnings"), qPrintable(csv[4]));
    QVERIFY2(csv[4].contains(",,,,,"), qPrintable(csv[4])); // blank, not 0.00
}

void TestSeasonLedger::prizesCanStayOutOfTheNet()
{
    ledger::Options cashOnly;
    cashOnly.prizesInNet = false;
    const ledger::Ledger with = ledger::read(db(), {2026, 1});
    const ledger::Ledger without = ledger::read(db(), {2026, 1}, cashOnly);
    // The only prize in 2026 is Eufaula's boat at 25000.00, so the two nets differ by exactly
    // that.
    QCOMPARE(with.total.net - without.total.net, qint64(250000000));
    // With prizes out, Eufaula has no money won, so its net is just its expenses taken away.
    QCOMPARE(without.lines[2].net, -without.lines[2].totalExpenses);
}

void TestSeasonLedger::winningsTypesThatMeanMoney_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("kept"); // the settings' list; empty: none kept
    QTest::addColumn<bool>("money");
    // With no list in the settings, the built-in words apply: Money, Cash, check and Cheque,
    // matched after trimming and ignoring letter case, and an empty type also counts as money.
    QTest::newRow("Money") << "Money" << QStringList{} << true;
    QTest::newRow("typed \"Cash\"") << "Cash" << QStringList{} << true;
    QTest::newRow("letter case and blanks aside") << "  check " << QStringList{} << true;
    QTest::newRow("Cheque") << "Cheque" << QStringList{} << true;
    QTest::newRow("no type") << "" << QStringList{} << true;
    QTest::newRow("a boat") << "Boat and Motor" << QStringList{} << false;
    // A list in the settings replaces the built-in words instead of adding to them, so Purse
    // counts here and Cash no longer counts in the next row.
    QTest::newRow("the angler's own word") << "Purse" << QStringList{"Money", "Purse"} << true;
    QTest::newRow("a word the settings dropped") << "Cash" << QStringList{"Money"} << false;
}

// An angler who typed "Cash" for a $10,000 win has won money: the ledger, its net without
// prizes and the season book count it so.
void TestSeasonLedger::winningsTypesThatMeanMoney()
{
    QFETCH(QString, type);
    QFETCH(QStringList, kept);
    QFETCH(bool, money);
    // A 2030 tournament is alone in its season, so every total below comes from this one row,
    // where 10000 is 100000000 ten-thousandths.
    testkit::execute(db(), "INSERT INTO Tournament (Date, Tournament, Winnings, Type) VALUES "
                           "('2030-05-02', 'Open', 10000, '" + type + "')");
    // The setting is written only for rows that give a list; otherwise it stays unset and
    // moneyTypesSetting yields the built-in words.
    if (!kept.isEmpty())
        ProgramSettings(m_folder->folder()).setValue("Ledger/MoneyTypes", kept);
    ledger::Options options;
    // Prizes are kept out of the net, so the net shows whether the type was taken as money.
    options.prizesInNet = false;
    options.moneyTypes = ledger::moneyTypesSetting(m_folder->folder());
    const ledger::Ledger l = ledger::read(db(), {2030, 1}, options);
    QCOMPARE(l.total.moneyWon, money ? qint64(100000000) : 0);
    QCOMPARE(l.total.prizeValue, money ? 0 : qint64(100000000));
    QCOMPARE(l.total.net, money ? qint64(100000000) : 0);
    // The type is kept as typed, blanks and letter case included, even though matching ignores
    // them.
    QCOMPARE(l.lines.first().prizeType, type);
}

void TestSeasonLedger::oneTrailAndTheTotalsByTrail()
{
    const ledger::Ledger all = ledger::read(db(), {2026, 1});
    // The totals by trail hold one entry for each trail in the season: BFL comes first here with
    // Pickwick and Eufaula, and FLW second with its 200.00 entry fee.
    QCOMPARE(all.byTrail.size(), 2);
    QCOMPARE(all.byTrail[0].first, QString("BFL"));
    QCOMPARE(all.byTrail[0].second.tournaments, 2);
    QCOMPARE(all.byTrail[1].second.entryFees, qint64(2000000));
    ledger::Options bfl;
    bfl.trail = QStringLiteral("BFL");
    const ledger::Ledger one = ledger::read(db(), {2026, 1}, bfl);
    QCOMPARE(one.lines.size(), 2);
    // Reading with the trail option gives the same net as that trail's entry in byTrail.
    QCOMPARE(one.total.net, all.byTrail[0].second.net);
}

void TestSeasonLedger::seasonFromAnotherMonth()
{
    // A season from October 2025 to September 2026 holds all four.
    const ledger::Ledger l = ledger::read(db(), {2025, 10});
    QCOMPARE(l.lines.size(), 4);
    // Lines stay in date order, so the October 2025 tournament comes first.
    QCOMPARE(l.lines.first().date, QDate(2025, 10, 11));
}

void TestSeasonLedger::tickedSponsorsCountOnce()
{
    // Three sponsors whose Total Value is free text: one with a dollar sign and a thousands
    // separator, one plain, and one with no number.
    testkit::execute(db(), "INSERT INTO Sponser ([Sponsor Name], [Total Value]) VALUES "
                           "('Bait Shop', '$1,250.50'), ('Marine', '300'), ('Friend', 'rods')");
    QCOMPARE(ledger::read(db(), {2026, 1}).sponsors, qint64(0)); // no table yet: none ticked
    // Ticking the same sponsor twice for a season still counts it once.
    ledger::tickSponsor(db(), 2026, "Bait Shop", true);
    ledger::tickSponsor(db(), 2026, "Bait Shop", true);
    ledger::tickSponsor(db(), 2026, "Friend", true);
    // Marine is ticked for 2025, so it is left out of the 2026 season.
    ledger::tickSponsor(db(), 2025, "Marine", true);
    ledger::Ledger l = ledger::read(db(), {2026, 1});
    // Only Bait Shop's $1,250.50 is counted, as 12505000 ten-thousandths.
    QCOMPARE(l.sponsors, qint64(12505000));
    // Friend is ticked, but its value has no amount, so it is listed by name instead of being
    // counted as zero.
    QCOMPARE(l.sponsorsNoted, QStringList{"Friend"});
    // The season net adds sponsor income to the tournaments' net.
    QCOMPARE(l.seasonNet(), l.total.net + 12505000);
    // Unticking removes the sponsor, even after two ticks.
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
    // An empty expected value means parseValue must give no amount at all.
    QCOMPARE(parsed ? money::format(*parsed) : QString(), value);
}

void TestSeasonLedger::csvHasTheAskedColumns()
{
    // A trail name with a comma, which the CSV must put in quotes.
    testkit::execute(db(),
                     "UPDATE Tournament SET Tournament = 'Bass, Inc.' WHERE Lake = 'Pickwick'");
    // A lake named like a formula is written after an apostrophe; a negative net stays a number.
    testkit::execute(db(), "UPDATE Tournament SET Lake = '=HYPERLINK(\"x\")' WHERE Lake = "
                           "'Guntersville'");
    const QString text = ledger::toCsv(ledger::read(db(), {2026, 1}));
    // Every line ends in CRLF: there is no bare newline anywhere, and the text ends with one.
    QVERIFY(text.endsWith("\r\n") && !text.contains(QRegularExpression("[^\r]\n")));
    // The Guntersville row: the formula-like lake gets a leading apostrophe and, since it holds
    // quotes, is quoted with them doubled; money won and prize value are blank because they were
    // never filled; and −300.00 keeps its minus sign with no apostrophe.
    QVERIFY2(text.contains("2026-06-20,FLW,\"'=HYPERLINK(\"\"x\"\")\",200.00,300.00,,,-300.00,"),
             qPrintable(text));
    const QStringList lines = ledger::toCsv(ledger::read(db(), {2026, 1})).split("\r\n");
    QCOMPARE(lines[0], QString("Date,Tournament,Lake,Entry Fee,Total Expenses,Money Won,"
                               "Prize Value,Net,Missing"));
    // Pickwick nets 4000.00 − 235.00 = 3765.00; the trailing comma is the empty Missing column.
    QCOMPARE(lines[1], QString("2026-03-07,\"Bass, Inc.\",Pickwick,150.00,235.00,4000.00,0.00,"
                               "3765.00,"));
    // After the three tournaments come a Sponsors row and then the Total row, whose trail and lake
    // cells stay blank.
    QVERIFY(lines[4].startsWith("Sponsors,"));
    QVERIFY(lines[5].startsWith("Total,,,500.00,"));
}

void TestSeasonLedger::netOfEverySeasonAndTheRunningNet()
{
    // Turns each season's net into its year and the formatted amount, so the lists compare
    // readably.
    const auto nets = [](const QList<ledger::SeasonNet>& seasons) {
        QList<QPair<int, QString>> shown;
        for (const ledger::SeasonNet& s : seasons)
            shown.append({s.year, money::format(s.net)});
        return shown;
    };
    using Nets = QList<QPair<int, QString>>;
    // Season 2025 holds the October 2025 tournament, 500.00 won less 100.00 entry; 2026 nets
    // 3765.00 − 300.00 + 24820.00 = 28285.00 with prizes in.
    QCOMPARE(nets(ledger::netBySeason(db(), 1)), (Nets{{2025, "400.00"}, {2026, "28285.00"}}));
    // From October, the four tournaments are one season.
    QCOMPARE(nets(ledger::netBySeason(db(), 10)), (Nets{{2025, "28685.00"}}));
    ledger::Options flw;
    flw.trail = "FLW";
    // The trail option narrows each season too, so only Guntersville's −300.00 remains.
    QCOMPARE(nets(ledger::netBySeason(db(), 1, flw)), (Nets{{2026, "-300.00"}}));
    // A season without tournaments between two with them still shows, with its sponsors.
    testkit::execute(db(), "INSERT INTO Tournament (Date, Tournament, Winnings, Type) VALUES "
                           "('2023-06-01', 'BFL', 50, 'Money'); INSERT INTO Sponser "
                           "([Sponsor Name], [Total Value]) VALUES ('Bait Shop', '$20')");
    // Bait Shop's $20 is ticked for 2024, a season without tournaments that lies between 2023 and
    // 2025.
    ledger::tickSponsor(db(), 2024, "Bait Shop", true);
    ledger::tickSponsor(db(), 2030, "Bait Shop", true); // no tournaments that late
    // 2024 shows with its sponsor alone, while 2030, later than any tournament, does not show.
    QCOMPARE(nets(ledger::netBySeason(db(), 1)),
             (Nets{{2023, "50.00"}, {2024, "20.00"}, {2025, "400.00"}, {2026, "28285.00"}}));
    // Each season's entry in netBySeason matches the seasonNet of reading that season alone,
    // sponsors included.
    QCOMPARE(ledger::netBySeason(db(), 1)[1].net, ledger::read(db(), {2024, 1}).seasonNet());
    testkit::execute(db(), "DELETE FROM Tournament WHERE Date = '2023-06-01'");
    testkit::execute(db(), "DELETE FROM Tournament");
    // With no tournaments left, no season shows, even though the sponsor ticks for 2024 and 2030
    // remain.
    QVERIFY(ledger::netBySeason(db(), 1).isEmpty());

    // Two tournaments with no trail: the first wins 300.00 against a 100.00 entry, and the second
    // has a 50.00 entry with nothing won.
    testkit::execute(db(), "INSERT INTO Tournament (Date, [Entry Fee], Winnings, Type) VALUES "
                           "('2026-01-01', 1000000, 300, 'Money'), ('2026-02-01', 500000, NULL, "
                           "NULL)");
    // The running net after each line: 200.00, then 200.00 − 50.00 = 150.00.
    QCOMPARE(ledger::runningNet(ledger::read(db(), {2026, 1})), (QList<qint64>{2000000, 1500000}));
}

void TestSeasonLedger::seasonBookHoldsLedgerTotalsAndCharts()
{
    // The tick is stored before the sponsor row exists, and the later read still finds its value
    // of 100.
    ledger::tickSponsor(db(), 2026, "Bait Shop", true);
    testkit::execute(db(), "INSERT INTO Sponser ([Sponsor Name], [Total Value]) VALUES "
                           "('Bait Shop', '100')");
    const ledger::Ledger season = ledger::read(db(), {2026, 1});
    // The book takes the season's ledger, every season's net for the charts, the folder holding
    // the layouts, and the date it is printed.
    const reports::ReportDocument book = ledger::seasonBook(
        season, ledger::netBySeason(db(), 1), CREELWISE_LAYOUTS_DIR, QDate(2026, 12, 13));
    QCOMPARE(book.pages.size(), size_t(3)); // ledger, totals, charts
    QVERIFY(book.landscape);
    const QString ledgerPage = book.pageText(0);
    QVERIFY2(ledgerPage.startsWith("Season Book 2026\n"), qPrintable(ledgerPage));
    // Dates show as month/day/year in the book, and the prize type sits between expenses and money
    // won.
    QVERIFY2(ledgerPage.contains("3/7/2026\tBFL\tPickwick\t150.00\t235.00\tMoney\t4000.00\t"
                                 "0.00\t3765.00\n"),
             qPrintable(ledgerPage));
    // Guntersville, whose winnings were never filled, ends with this note.
    QVERIFY2(ledgerPage.contains("\tno winnings\n"), qPrintable(ledgerPage));
    // The grand total keeps the tournaments' net of 28285.00; sponsors appear only on the totals
    // page.
    QVERIFY2(ledgerPage.contains("Grand Total (3 records)\t500.00\t715.00\t4000.00\t25000.00"
                                 "\t28285.00"),
             qPrintable(ledgerPage));
    QVERIFY(ledgerPage.contains("Page 1 of 3"));
    const QString totals = book.pageText(1);
    // Meals are 25.00 + 30.00, expenses are 500.00 + 55.00 + 160.00 = 715.00, and the season's net
    // adds the 100.00 sponsor to 28285.00.
    for (const char* line :
         {"Entry Fee\t500.00", "Meals\t55.00", "Gas\t160.00", "Total expenses\t715.00",
          "Money won\t4000.00\t1 tournament(s) "
          "without winnings",
          "Sponsors\t100.00", "Net of the season\t28385.00\t3 tournament(s), 6 day(s)",
          "Page 2 of 3"})
        QVERIFY2(totals.contains(QLatin1String(line)), qPrintable(totals + "\nlacks " + line));
    const QString charts = book.pageText(2);
    QVERIFY2(charts.startsWith("Net of the Season 2026\n"), qPrintable(charts));
    QVERIFY(charts.contains("Running net, tournament by tournament"));
    QVERIFY(charts.contains("2025") && charts.contains("28385.00")); // a bar's year, the top
    QCOMPARE(book.pages[2].boxes.size(), size_t(2));                 // one bar a season
    QVERIFY(charts.contains("Page 3 of 3"));
}

void TestSeasonLedger::seasonBookRefusesAFieldItDoesNotOffer()
{
    const QString folder = m_folder->folder();
    // This time the layouts are read from the program folder: the kinds layout is the shipped one,
    // and the season layout is written by hand.
    QFile::copy(QStringLiteral(CREELWISE_LAYOUTS_DIR "/seasonkinds.rpt"),
                folder + "/seasonkinds.rpt");
    QFile layout(folder + "/season.rpt");
    QVERIFY(layout.open(QIODevice::WriteOnly));
    // The hand-written layout's query names a column Boat, which the book has no field for.
    layout.write(
        "title: Season Book\nquery: SELECT Date, Lake AS Boat FROM Tournament\n"
        "column: Date | Date | 10 | left | date\ncolumn: Boat | Boat | 10 | left | text\n");
    layout.close();
    try {
        ledger::seasonBook(ledger::read(db(), {2026, 1}), {}, folder, QDate(2026, 12, 13));
        QFAIL("a field the book does not offer was taken");
    } catch (const reports::ReportError& e) {
        // The error quotes the name of the refused column.
        QVERIFY2(e.message().contains("\"Boat\""), qPrintable(e.message()));
    }
}

QTEST_MAIN(TestSeasonLedger)
#include "tst_seasonledger.moc"
