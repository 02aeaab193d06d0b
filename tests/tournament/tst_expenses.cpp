// SPDX-License-Identifier: GPL-3.0-or-later
// The expenses window as a user drives it: ten amounts, the total Save adds up, the error
// path, the key filter, the calculator and the reports.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "editor/FieldBinder.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"
#include "tournament/ExpensesScreen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

namespace {
// Every Save failure shows this one text: blank or malformed boxes, totals out of range, and a
// refused write alike.
const QString errorText =
    "Either an Expense box is blank or you do not have a dollar amount entered.\n"
    "Check all expense boxes and click the Save button again.";
// The ten amount boxes in field order. Text11 (the total, written only by Save) and Text12
// (free-text other expenses) are not in the list.
const QStringList amountBoxes = {"Text1", "Text2", "Text3", "Text4", "Text5",
                                 "Text6", "Text7", "Text8", "Text9", "Text10"};
} // namespace

class TestExpenses : public QObject, testkit::ScreenTest<FormScreen> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void opensNewestFirstWithTheTournamentShown();
    void editSwitchesEveryElementButTheCalculator();
    void saveStoresTheExactSumAndKeepsItToTheCent_data();
    void saveStoresTheExactSumAndKeepsItToTheCent();
    void saveFailuresTakeTheErrorPathAndKeepWhatWasTyped_data();
    void saveFailuresTakeTheErrorPathAndKeepWhatWasTyped();
    void keyFilterGuardsTheTenAmountsOnly_data();
    void keyFilterGuardsTheTenAmountsOnly();
    void calculatorStartsInEitherModeOrSaysItCannot();
    void reportsAndSorts();
    void addThemUpIsExactAndChecked_data();
    void addThemUpIsExactAndChecked();

private:
    void type(const QStringList& amounts);
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
};

// Amounts are stored as integers in ten-thousandths of a dollar: 1500000 is 150.00, 400000 is
// 40.00, and the total 1900000 is 190.00. The other two rows have NULL expenses.
void TestExpenses::init()
{
    startProgram();
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Tournament, Division, Lake, [Entry Fee], "
                     "Gas, Total) VALUES "
                     "('2026-03-07', 'BFL', 'Boater', 'Pickwick', 1500000, 400000, 1900000),"
                     "('2026-06-20', 'FLW', 'Co-angler', 'Guntersville', NULL, NULL, NULL),"
                     "('2025-10-11', 'Bass Nation', 'Boater', 'Eufaula', NULL, NULL, NULL)");
    openScreen("frmExpenses");
}

// Fills all ten boxes. QStringList::value returns an empty string past the end, so a shorter list
// leaves the remaining boxes blank.
void TestExpenses::type(const QStringList& amounts)
{
    for (int i = 0; i < amountBoxes.size(); ++i)
        get<QLineEdit>(amountBoxes[i])->setText(amounts.value(i));
}

void TestExpenses::opensNewestFirstWithTheTournamentShown()
{
    QCOMPARE(m_window->windowTitle(), QString("Tournament Expenses"));
    auto* grid = get<QTableView>("DBGrid1");
    // The grid shows three columns, with the lake under the header "Lake / River".
    QCOMPARE(grid->model()->columnCount(), 3);
    QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Lake / River"));
    // Row 0 is the newest date, 2026-06-20, and the labels above the boxes follow the current row.
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QString("FLW"));
    QCOMPARE(get<QLabel>("Label2")->text(), QString("FLW"));
    QCOMPARE(get<QLabel>("Label40")->text(), QString("Co-angler"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString()); // never entered: empty boxes
    // Row 1 is 2026-03-07. Its stored 1500000 shows as "150.00", and its total as "190.00".
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(get<QLabel>("Label3")->text(), QString("Pickwick"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString("150.00"));
    QCOMPARE(get<QLineEdit>("Text11")->text(), QString("190.00"));
}

void TestExpenses::editSwitchesEveryElementButTheCalculator()
{
    // One lambda checks the whole mode-dependent state, so browse, edit and the state after Cancel
    // are held to the same list.
    const auto check = [this](bool editing) {
        QCOMPARE(get("jcMenu")->isVisible(), !editing);
        QCOMPARE(get("jcSave")->isVisible(), editing);
        QCOMPARE(get("Label31")->isVisible(), editing);
        for (const char* name : {"jcSort", "jcReports", "DBGrid1", "cmdExit", "cmdMinimize"})
            QCOMPARE(get(name)->isEnabled(), !editing);
        for (const QString& box : amountBoxes)
            QCOMPARE(get<QLineEdit>(box)->isReadOnly(), !editing);
        QCOMPARE(get<QPlainTextEdit>("Text12")->isReadOnly(), !editing);
        QVERIFY(get<QLineEdit>("Text11")->isReadOnly()); // the total is Save's to write
        // The calculator stays enabled in both modes; only its failure path below needs edit mode.
        QVERIFY(get("cmdCalculator")->isEnabled());
    };
    check(false);
    click("cmdEdit");
    check(true);
    // Edit puts the cursor in the first amount box.
    QVERIFY(get("Text1")->hasFocus());
    click("cmdCancel");
    check(false);
}

void TestExpenses::saveStoresTheExactSumAndKeepsItToTheCent_data()
{
    QTest::addColumn<QStringList>("amounts");
    // Worked row: 0.125 is 1250, 0.0001 is 1 and 1 is 10000, so the exact sum is 11251. The box
    // rounds it to "1.13", and once the user leaves the row the stored total becomes 11300.
    QTest::addColumn<qint64>("exact");  // Total right after Save, ten-thousandths
    QTest::addColumn<QString>("shown"); // the Total box
    QTest::addColumn<qint64>("kept");   // Total once the user moved on
    QTest::newRow("ten zeros") << QStringList(10, "0") << qint64(0) << "0.00" << qint64(0);
    QTest::newRow("twelve and a half")
        << QStringList{"10", "2.5", "0", "0", "0", "0", "0", "0", "0", "0"} << qint64(125000)
        << "12.50" << qint64(125000);
    QTest::newRow("more than two decimals")
        << QStringList{"0.125", "0.0001", "0", "0", "0", "0", "0", "0", "0", "1"} << qint64(11251)
        << "1.13" << qint64(11300);
    // Ten times 0.1 is exactly 10000 in integer ten-thousandths; adding the same values as doubles
    // would not land exactly on 1.0.
    QTest::newRow("tenths that doubles cannot add")
        << QStringList(10, "0.1") << qint64(10000) << "1.00" << qint64(10000);
}

void TestExpenses::saveStoresTheExactSumAndKeepsItToTheCent()
{
    QFETCH(QStringList, amounts);
    QFETCH(qint64, exact);
    QFETCH(QString, shown);
    QFETCH(qint64, kept);
    click("cmdEdit");
    type(amounts);
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 0);
    QVERIFY(!m_window->editor()->isEditing());
    QCOMPARE(stored("SELECT Total FROM Tournament WHERE Tournament = 'FLW'"), QVariant(exact));
    QCOMPARE(get<QLineEdit>("Text11")->text(), shown);
    // Each amount is stored as money::parse makes it from the typed text. The dereference holds
    // because every row here parses.
    QCOMPARE(stored("SELECT [Entry Fee] FROM Tournament WHERE Tournament = 'FLW'").toLongLong(),
             *money::parse(amounts[0])); // each amount as typed

    auto* grid = get<QTableView>("DBGrid1");
    // Leaving the row writes the record again, which is when the exact total becomes the cent
    // value shown in the box.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(stored("SELECT Total FROM Tournament WHERE Tournament = 'FLW'"), QVariant(kept));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestExpenses::saveFailuresTakeTheErrorPathAndKeepWhatWasTyped_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<bool>("locked"); // the store refuses the write
    const QStringList good(10, "1");
    QStringList blank = good;
    blank[4] = "";
    QStringList slash = good;
    slash[9] = "1/2";
    QStringList twoPoints = good;
    twoPoints[0] = "1.2.3";
    QTest::newRow("a blank box") << blank << false;
    QTest::newRow("a slash") << slash << false;
    QTest::newRow("two points") << twoPoints << false;
    // Each amount is 9×10^18 ten-thousandths, so the ten together pass the 64-bit integer range.
    QTest::newRow("a sum past the money range") << QStringList(10, "900000000000000") << false;
    QTest::newRow("a sum whose cents pass the money range")
        << QStringList(10, "92233720368546.9999") << false;
    // The amounts are valid here; only the ForeignLock held on the database makes the write fail.
    QTest::newRow("the store refuses") << good << true;
}

void TestExpenses::saveFailuresTakeTheErrorPathAndKeepWhatWasTyped()
{
    QFETCH(QStringList, amounts);
    QFETCH(bool, locked);
    auto* grid = get<QTableView>("DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 0)); // BFL: 150 + 40 stored
    click("cmdEdit");
    type(amounts);
    {
        // The lock lives only inside this block and is released when the block ends, so the
        // corrected Save further down can write.
        std::unique_ptr<testkit::ForeignLock> lock;
        if (locked)
            lock = std::make_unique<testkit::ForeignLock>(m_env->logDatabase());
        click("cmdSave");
    }
    // A single critical message, after which the form stays in edit mode with every box as typed
    // and the stored total untouched.
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, errorText);
    QCOMPARE(m_env->messages.last().title, QString("Fishing Expenses Error"));
    QCOMPARE(m_env->messages.last().icon, Icon::Critical);
    QVERIFY(m_window->editor()->isEditing());
    QVERIFY(get("jcSave")->isVisible());
    QCOMPARE(get<QLineEdit>("Text1")->text(), amounts[0]);
    QCOMPARE(get<QLineEdit>("Text10")->text(), amounts[9]);
    QCOMPARE(stored("SELECT Total FROM Tournament WHERE Tournament = 'BFL'"),
             QVariant(qint64(1900000)));

    // Corrected, it saves; Cancel instead would have brought the stored values back.
    type(QStringList(10, "2"));
    click("cmdSave");
    // Still one message, so the successful Save added none. Ten boxes of 2 give 20.00, stored as
    // 200000.
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(stored("SELECT Total FROM Tournament WHERE Tournament = 'BFL'"),
             QVariant(qint64(200000)));
}

void TestExpenses::keyFilterGuardsTheTenAmountsOnly_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");
    QTest::newRow("digits, point and slash") << "Text1"
                                             << "12.5/"
                                             << "12.5/" << 0;
    // Each of the four keys is refused with its own warning, the blank included, so the box stays
    // empty.
    QTest::newRow("letter, minus, comma, blank") << "Text10"
                                                 << "a-, "
                                                 << "" << 4;
    // Only the letter is dropped; the digits on either side stay, and one warning is shown.
    QTest::newRow("letter among digits") << "Text5"
                                         << "1x2"
                                         << "12" << 1;
    // Text12 is not filtered, so letters, commas and minus signs go in unchanged.
    QTest::newRow("other expenses take any text") << "Text12"
                                                  << "bait, ice -2"
                                                  << "bait, ice -2" << 0;
}

void TestExpenses::keyFilterGuardsTheTenAmountsOnly()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, messages);
    click("cmdEdit");
    QWidget* control = get(box);
    control->setFocus();
    // keyClicks sends real key events, so the key filter sees each character as a user would type
    // it.
    QTest::keyClicks(control, keys);
    // controlText reads a line edit or a plain-text edit alike, so one check covers Text12 as
    // well.
    QCOMPARE(FieldBinder::controlText(control), text);
    QCOMPARE(m_env->messages.count(), messages);
    for (const auto& shown : m_env->messages.shown()) {
        QCOMPARE(shown.text, QString("Please enter numbers only."));
        QCOMPARE(shown.icon, Icon::Warning);
    }
    // After a warning, focus returns to the same box.
    QVERIFY(control->hasFocus());
}

void TestExpenses::calculatorStartsInEitherModeOrSaysItCannot()
{
    click("cmdCalculator");
    // Outside edit mode the calculator launches through the shell service, which records the
    // command line.
    QCOMPARE(m_env->shell.calls, QStringList{"calculator "});
    QCOMPARE(m_env->messages.count(), 0);
    click("cmdEdit");
    // Makes the next shell launch fail. The failure is reported with a critical message and leaves
    // edit mode as it was.
    m_env->shell.result = false;
    click("cmdCalculator");
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, QString("Can not find Calculator.exe"));
    QCOMPARE(m_env->messages.last().icon, Icon::Critical);
    QCOMPARE(m_env->messages.last().title, QString("Creelwise"));
    QVERIFY(m_window->editor()->isEditing());
}

void TestExpenses::reportsAndSorts()
{
    click("cmdTotal");
    click("cmdTournament");
    // Each report button passes its own layout file, recorded in click order.
    QCOMPARE(m_env->printer.reports,
             (QStringList{m_env->services().programFile("totalexpenses.rpt"),
                          m_env->services().programFile("expenses.rpt")}));
    QCOMPARE(get<QPushButton>("cmdTotal")->text(), QString("  Total Expenses"));
    QCOMPARE(get<QPushButton>("cmdTournament")->toolTip(), QString(" Tournament Expense Report "));
    QCOMPARE(get<QPushButton>("cmdExit")->toolTip(), QString(" Exit "));
    QCOMPARE(get<QPushButton>("cmdMinimize")->toolTip(), QString(" Minimize to Taskbar "));
    QCOMPARE(get<QPushButton>("cmdTrail")->toolTip(), QString(" Sort by Tournament "));

    auto* grid = get<QTableView>("DBGrid1");
    const auto firstTwo = [grid] {
        return QStringList{grid->model()->index(0, 1).data().toString(),
                           grid->model()->index(1, 1).data().toString()};
    };
    click("cmdTrail");
    // This order holds only for a case-insensitive name sort; in plain code-point order an
    // uppercase second letter would sort first.
    QCOMPARE(firstTwo(), (QStringList{"Bass Nation", "BFL"}));
    click("cmdLake");
    // The lake sort puts Eufaula first; the date sort then brings back newest first, 2026-06-20
    // and then 2026-03-07.
    QCOMPARE(grid->model()->index(0, 2).data().toString(), QString("Eufaula"));
    click("cmdDate");
    QCOMPARE(firstTwo(), (QStringList{"FLW", "BFL"}));
}

void TestExpenses::addThemUpIsExactAndChecked_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<qint64>("sum"); // -1: no sum
    // 1.5 + 2.25 = 3.75, returned as 37500 ten-thousandths and added in list order.
    QTest::newRow("left to right") << QStringList{"1.5", "2.25"} << qint64(37500);
    // An empty entry yields no sum at all rather than counting as zero; the same goes for fraction
    // text.
    QTest::newRow("empty") << QStringList{"1", ""} << qint64(-1);
    QTest::newRow("a fraction") << QStringList{"1/2"} << qint64(-1);
    // 922337203685460 × 10000 = 9223372036854600000, just under the qint64 maximum of
    // 9223372036854775807.
    QTest::newRow("the largest amount alone")
        << QStringList{"922337203685460"} << qint64(9223372036854600000);
    // Twice that amount passes qint64, so the checked sum comes back empty instead of wrapping.
    QTest::newRow("two that overflow")
        << QStringList{"922337203685460", "922337203685460"} << qint64(-1);
}

void TestExpenses::addThemUpIsExactAndChecked()
{
    QFETCH(QStringList, amounts);
    QFETCH(qint64, sum);
    const std::optional<qint64> result = addThemUp(amounts);
    // value_or(-1) maps an empty result onto the -1 the data rows use for "no sum".
    QCOMPARE(result.value_or(-1), sum);
}

QTEST_MAIN(TestExpenses)
#include "tst_expenses.moc"
