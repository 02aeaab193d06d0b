// SPDX-License-Identifier: GPL-3.0-or-later
// Winnings and sponsors: two editors in one window, each with its own records and modes.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/BoundComboBox.h"
#include "editor/RecordEditor.h"
#include "tournament/WinningsWindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// The tests below drive the screen through the ScreenTest helpers and check the environment's
// recorded messages, printed reports and log database. init loads two tournaments and two sponsors
// before every test and cleanup ends the program, so the row counts the tests expect start from
// those rows.
class TestWinnings : public QObject, testkit::ScreenTest<WinningsWindow> {
    Q_OBJECT
private slots:
    // Runs once before all tests, ahead of the first startProgram.
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void opensOnTheWinningsSide();
    void switchingSidesKeepsEachSidesPlace();
    void editingEitherSideLocksTheWindow_data();
    void editingEitherSideLocksTheWindow();
    void winningsEditOnlyTheWhiteBoxes();
    void winningsKeyFilter();
    void winningsThatTheFieldCannotHoldKeepEditMode();
    void sponsorsNeedANameAndKeepTheLastOne();
    void reportsPrintWholeLayouts();
    void keysGoToTheSideOnShow();

private:
    // Runs one query on the log database and returns its single value. Counts come back as qint64
    // and the concatenated fields as a string, so the expected QVariants use those types.
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    QTableView* grid(const char* name) { return get<QTableView>(name); }
};

void TestWinnings::init()
{
    startProgram();
    // The FLW row has the later date, so it is the current record when the screen opens. Its NULL
    // type and winnings later show up as empty boxes after a cancelled edit. Both sponsor values
    // are inserted as text.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Tournament, Lake, [Place of Finish], Type, "
                     "Winnings) VALUES "
                     "('2026-03-07', 'BFL', 'Pickwick', '3rd', 'Money', 450),"
                     "('2026-06-20', 'FLW', 'Guntersville', '40th', NULL, NULL);"
                     "INSERT INTO Sponser ([Sponsor Name], [Total Value]) VALUES "
                     "('Tackle Barn', '250'), ('Lakeside Marine', '1200')");
    // Opened after the inserts so that both grids load these rows.
    openScreen("frmWinnings");
}

void TestWinnings::opensOnTheWinningsSide()
{
    QCOMPARE(m_window->windowTitle(), QString("Winnings and Sponsorships"));
    QVERIFY(get("PicWinnings")->isVisible());
    QVERIFY(!get("PicSponsors")->isVisible());
    QVERIFY(get<QPushButton>("cmdWinnings")->isChecked());
    QVERIFY(!get<QPushButton>("cmdSponsors")->isChecked());
    QCOMPARE(get<QLineEdit>("Text9")->text(), QString("FLW")); // newest first
    auto* combo = get<BoundComboBox>("Combo1");
    QStringList types;
    for (int i = 0; i < combo->count(); ++i)
        types << combo->itemText(i);
    // The type list has exactly these five entries in this order. A typed value outside it is
    // still accepted, as the edit test shows.
    QCOMPARE(types, (QStringList{"Money", "Boat and Motor", "Boat", "Motor", "Fishing Gear"}));
    // The sponsors grid is checked while its side is hidden, so its model is filled when the
    // screen opens, not on the first switch.
    QCOMPARE(grid("DBGrid2")->model()->headerData(2, Qt::Horizontal).toString(),
             QString("Total Value"));
}

void TestWinnings::switchingSidesKeepsEachSidesPlace()
{
    // Row 1 of the newest-first winnings grid is the older BFL tournament, which must still be
    // current after a visit to the sponsors side.
    grid("DBGrid1")->setCurrentIndex(grid("DBGrid1")->model()->index(1, 0));
    click("cmdSponsors");
    QVERIFY(get("PicSponsors")->isVisible());
    QVERIFY(get<QPushButton>("cmdSponsors")->isChecked());
    // The two print commands stand in the command panel under their heading.
    auto* heading = get<QLabel>("lblReports");
    QCOMPARE(heading->text(), QString("Reports"));
    QCOMPARE(heading->parentWidget(), get("jcMenus"));
    QVERIFY(heading->isVisible());
    // Both print buttons must sit below the heading, and the heading below the New button, all in
    // the same command panel.
    for (const char* print : {"cmdPrints", "cmdPrintsgt"}) {
        QCOMPARE(get(print)->parentWidget(), get("jcMenus"));
        QVERIFY(get(print)->y() > heading->y());
        QVERIFY(heading->y() > get("cmdNews")->y());
    }
    // After the sort, row 0 holds Lakeside Marine and row 1 Tackle Barn, as the last comparison
    // checks. The sort must also survive the switch away and back.
    click("cmdSort");
    grid("DBGrid2")->setCurrentIndex(grid("DBGrid2")->model()->index(1, 0));
    QCOMPARE(get<QLineEdit>("Text3")->text(), QString("Tackle Barn"));
    click("cmdWinnings");
    QCOMPARE(get<QLineEdit>("Text9")->text(), QString("BFL"));
    click("cmdSponsors");
    QCOMPARE(get<QLineEdit>("Text3")->text(), QString("Tackle Barn"));
    QCOMPARE(grid("DBGrid2")->model()->index(0, 0).data().toString(), QString("Lakeside Marine"));
}

void TestWinnings::editingEitherSideLocksTheWindow_data()
{
    // Each row says whether to switch to sponsors first and which button opens a pending record.
    // The winnings side appears only with Edit here.
    QTest::addColumn<bool>("sponsors");
    QTest::addColumn<QString>("command");
    QTest::newRow("winnings Edit") << false << "cmdEdit";
    QTest::newRow("sponsors New") << true << "cmdNews";
    QTest::newRow("sponsors Edit") << true << "cmdEdits";
}

void TestWinnings::editingEitherSideLocksTheWindow()
{
    QFETCH(bool, sponsors);
    QFETCH(QString, command);
    if (sponsors)
        click("cmdSponsors");
    click(command);
    // While a record is pending, the side switches, Exit and Minimize are all disabled so the
    // record cannot be left without Save or Cancel.
    for (const char* name : {"cmdWinnings", "cmdSponsors", "cmdExit", "cmdMinimize"})
        QVERIFY2(!get(name)->isEnabled(), name);
    // Only the editing side's grid and sort control are disabled. On the winnings side the reports
    // control is disabled as well.
    QVERIFY(!get(sponsors ? "DBGrid2" : "DBGrid1")->isEnabled());
    QVERIFY(!get(sponsors ? "cmdSort" : "jcSort")->isEnabled());
    if (!sponsors)
        QVERIFY(!get("jcReports")->isEnabled());
    // The edit-mode label for that side appears, and focus goes to its first editable field: the
    // sponsor name or the winnings type.
    QVERIFY(get(sponsors ? "Label2" : "Label12")->isVisible());
    QVERIFY(get(sponsors ? "Text3" : "Combo1")->hasFocus());
    QVERIFY(!m_window->close()); // a pending record keeps the window
    // Cancel must give every locked command back.
    click(sponsors ? "cmdCancels" : "cmdCancel");
    for (const char* name : {"cmdWinnings", "cmdSponsors", "cmdExit", "cmdMinimize"})
        QVERIFY2(get(name)->isEnabled(), name);
}

void TestWinnings::winningsEditOnlyTheWhiteBoxes()
{
    click("cmdEdit");
    // The tournament fields shown in grey stay read-only in edit mode. Only Text4 and the type and
    // notes fields take changes.
    for (const char* grey : {"Text11", "Text9", "Text10", "Text12"})
        QVERIFY2(get<QLineEdit>(grey)->isReadOnly(), grey);
    QVERIFY(!get<QLineEdit>("Text4")->isReadOnly());
    // The combo takes text that is not one of its items, and Save stores it as typed.
    get<BoundComboBox>("Combo1")->setText("Trophy and rod"); // typed, not in the list
    get<QLineEdit>("Text4")->setText("300");
    get<QPlainTextEdit>("Text5")->setPlainText("Presented at the weigh-in");
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 0);
    // The fields are joined with '/' to check them in one query. The typed "300" comes back as
    // 300.0, so it is stored as a number, and the read-only Place of Finish keeps 40th.
    QCOMPARE(stored("SELECT Type || '/' || Winnings || '/' || Winotes || '/' || [Place of Finish] "
                    "FROM Tournament WHERE Tournament = 'FLW'"),
             QVariant("Trophy and rod/300.0/Presented at the weigh-in/40th"));
    // After a save, focus returns to the winnings box.
    QVERIFY(get("Text4")->hasFocus());
}

void TestWinnings::winningsKeyFilter()
{
    click("cmdEdit");
    auto* box = get<QLineEdit>("Text4");
    box->setFocus();
    // The '$' key is refused and raises one warning. The digits and the dot pass, giving 15.5.
    QTest::keyClicks(box, "1$5.5");
    QCOMPARE(box->text(), QString("15.5"));
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text,
             QString("Please enter numbers only.\nEnter the Value of prize if not Money."));
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    // The sponsors' value is typed freely.
    click("cmdCancel");
    click("cmdSponsors");
    click("cmdEdits");
    auto* value = get<QLineEdit>("Text6");
    // Cleared so that the box holds only the typed keys, whatever the current sponsor's value was.
    value->clear();
    value->setFocus();
    QTest::keyClicks(value, "$1,200");
    QCOMPARE(value->text(), QString("$1,200"));
    // Still one message: the sponsors' value box raises no warning of its own.
    QCOMPARE(m_env->messages.count(), 1);
}

void TestWinnings::winningsThatTheFieldCannotHoldKeepEditMode()
{
    click("cmdEdit");
    // setText bypasses the key filter, so a value the Winnings field cannot store reaches Save.
    get<QLineEdit>("Text4")->setText("1/2");
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY(m_env->messages.last().text.contains("Winnings"));
    // A failed save keeps edit mode and the typed text. Cancel then reloads FLW's NULL winnings as
    // an empty box.
    QVERIFY(m_window->winnings()->isEditing());
    QCOMPARE(get<QLineEdit>("Text4")->text(), QString("1/2"));
    click("cmdCancel");
    QCOMPARE(get<QLineEdit>("Text4")->text(), QString());
}

void TestWinnings::sponsorsNeedANameAndKeepTheLastOne()
{
    click("cmdSponsors");
    click("cmdNews");
    // Saving a new sponsor with an empty name is refused with a message and leaves the editor
    // open.
    click("cmdSaves");
    QCOMPARE(m_env->messages.last().text, QString("Please enter a Sponser Name or click Cancel."));
    QVERIFY(m_window->sponsors()->isEditing());
    get<QLineEdit>("Text3")->setText("Bait Shop");
    click("cmdSaves");
    QVERIFY(!m_window->sponsors()->isEditing());
    QCOMPARE(get<QLineEdit>("Text3")->text(), QString("Bait Shop")); // the new one is current
    // Three rows: the two from init plus the new one.
    QCOMPARE(stored("SELECT count(*) FROM Sponser"), QVariant(qint64(3)));

    for (int i = 0; i < 2; ++i) {
        // Each delete asks for confirmation, and answerNext(true) answers it with yes ahead of the
        // click, so two deletes take the count from 3 to 1.
        m_env->messages.answerNext(true);
        click("cmdDeletes");
    }
    QCOMPARE(stored("SELECT count(*) FROM Sponser"), QVariant(qint64(1)));
    // With one sponsor left, Delete only shows the refusal and the count stays at 1.
    click("cmdDeletes");
    QCOMPARE(m_env->messages.last().text,
             QString("This Sponsor can not be deleted.\nYou can edit this Sponsor.\n"
                     "At least one record has to be present at all times."));
    QCOMPARE(stored("SELECT count(*) FROM Sponser"), QVariant(qint64(1)));
}

void TestWinnings::reportsPrintWholeLayouts()
{
    // Two reports are printed from the winnings side and two from the sponsors side. The printer
    // records each report's full program-file path in click order.
    click("cmdPrinttotwin");
    click("cmdPrinttourn");
    click("cmdSponsors");
    click("cmdPrints");
    click("cmdPrintsgt");
    const auto file = [this](const char* name) { return m_env->services().programFile(name); };
    QCOMPARE(m_env->printer.reports, (QStringList{file("totalwins.rpt"), file("winnings.rpt"),
                                                  file("sponsor.rpt"), file("sponsorgt.rpt")}));
}

void TestWinnings::keysGoToTheSideOnShow()
{
    // The shortcuts act on the side that is shown, so the window must be active before keys reach
    // the focused grid.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    get("DBGrid1")->setFocus();
    QTest::keyClick(get("DBGrid1"), Qt::Key_N, Qt::ControlModifier); // no New on this side
    QVERIFY(!m_window->winnings()->isEditing());
    // Ctrl+E on the winnings grid opens only the winnings editor. Escape on the focused field then
    // cancels it.
    QTest::keyClick(get("DBGrid1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(m_window->winnings()->isEditing());
    QVERIFY(!m_window->sponsors()->isEditing());
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Escape);
    QVERIFY(!m_window->winnings()->isEditing());
    click("cmdSponsors");
    get("DBGrid2")->setFocus();
    // On the sponsors side, Ctrl+N starts a new sponsor and leaves the winnings editor closed.
    QTest::keyClick(get("DBGrid2"), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(m_window->sponsors()->isEditing());
    QVERIFY(!m_window->winnings()->isEditing());
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Escape);
}

QTEST_MAIN(TestWinnings)
#include "tst_winnings.moc"
