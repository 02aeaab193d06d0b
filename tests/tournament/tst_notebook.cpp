// SPDX-License-Identifier: GPL-3.0-or-later
// The tournament notebook: one page of notes per tournament, Edit, Save, Cancel and sorts.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// init adds BFL with notes and FLW without any, then opens frmNotebook; cleanup ends the program,
// so each test starts from these two rows.
class TestNotebook : public QObject, testkit::ScreenTest<FormScreen> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void eachTournamentShowsItsOwnPage();
    void onlyThePageEdits();
    void anEmptyPageIsRefusedAndCancelBringsTheNotesBack();
    void aStoreFailureKeepsTheTypedPage();
    void sortsAndPrint_data();
    void sortsAndPrint();

private:
    // Reads what was written to the log database, apart from what the screen shows.
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
};

void TestNotebook::init()
{
    startProgram();
    // The grid lists FLW as row 0 and BFL as row 1, which is why the page opens on FLW and row 1
    // is Pickwick.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Tournament, Lake, Notebook) VALUES "
                     "('2026-03-07', 'BFL', 'Pickwick', 'Wind from the south all day.'),"
                     "('2026-06-20', 'FLW', 'Guntersville', NULL)");
    openScreen("frmNotebook");
}

void TestNotebook::eachTournamentShowsItsOwnPage()
{
    QCOMPARE(m_window->windowTitle(), QString("Tournament Notebook"));
    QCOMPARE(get<QLabel>("Label2")->text(), QString("FLW"));
    QCOMPARE(get<QLabel>("Label3")->text(), QString("6/20/2026"));
    // FLW's NULL Notebook shows as an empty page.
    QCOMPARE(get<QPlainTextEdit>("Text1")->toPlainText(), QString());
    auto* grid = get<QTableView>("DBGrid1");
    // Column 2 of the grid is the lake.
    QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Lake"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(get<QLabel>("Label5")->text(), QString("Pickwick"));
    QCOMPARE(get<QPlainTextEdit>("Text1")->toPlainText(), QString("Wind from the south all day."));
}

void TestNotebook::onlyThePageEdits()
{
    // Only the page text edits: it is read-only until Edit, and there are no New or Delete
    // buttons.
    QVERIFY(get<QPlainTextEdit>("Text1")->isReadOnly());
    QVERIFY(!m_window->findChild<QWidget*>("cmdNew"));
    QVERIFY(!m_window->findChild<QWidget*>("cmdDelete"));
    click("cmdEdit");
    QVERIFY(!get<QPlainTextEdit>("Text1")->isReadOnly());
    QVERIFY(get("Text1")->hasFocus());
    QVERIFY(get("jcFrames2")->isVisible());
    QVERIFY(!get("jcFrames4")->isVisible());
    QVERIFY(get("Label9")->isVisible());
    // While editing, sorting, the grid, Exit and Minimize are all disabled; QVERIFY2 names the one
    // that failed.
    for (const char* name : {"jcSort", "DBGrid1", "cmdExit", "cmdMinimize"})
        QVERIFY2(!get(name)->isEnabled(), name);
    get<QPlainTextEdit>("Text1")->setPlainText("Fish were on the ledges.");
    click("cmdSave");
    QVERIFY(!m_window->editor()->isEditing());
    QCOMPARE(stored("SELECT Notebook FROM Tournament WHERE Tournament = 'FLW'"),
             QVariant("Fish were on the ledges."));
    // After Save the current row is still FLW and Exit is enabled again.
    QCOMPARE(get<QLabel>("Label2")->text(), QString("FLW")); // the same tournament stays current
    QVERIFY(get("cmdExit")->isEnabled());
}

void TestNotebook::anEmptyPageIsRefusedAndCancelBringsTheNotesBack()
{
    auto* grid = get<QTableView>("DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    click("cmdEdit");
    // A cleared page is refused with a warning; the editor stays in editing with focus on the
    // page, and Cancel brings back the stored notes.
    get<QPlainTextEdit>("Text1")->clear();
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, QString("Please enter some notes or click Cancel."));
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    QVERIFY(m_window->editor()->isEditing());
    QVERIFY(get("Text1")->hasFocus());
    click("cmdCancel");
    QCOMPARE(get<QPlainTextEdit>("Text1")->toPlainText(), QString("Wind from the south all day."));

    // Only an exactly empty page is refused: a blank line is a page.
    click("cmdEdit");
    get<QPlainTextEdit>("Text1")->setPlainText(" ");
    click("cmdSave");
    // The count stays at 1, so saving a single space showed no second message and stored the space
    // as typed.
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(stored("SELECT Notebook FROM Tournament WHERE Tournament = 'BFL'"), QVariant(" "));
}

void TestNotebook::aStoreFailureKeepsTheTypedPage()
{
    click("cmdEdit");
    get<QPlainTextEdit>("Text1")->setPlainText("Typed while the disk was busy.");
    {
        // The lock is held only for this Save; it fails with a message naming creeldb3.mdb while
        // the typed text and editing stay, and after the scope releases the lock a second Save
        // stores the text.
        testkit::ForeignLock lock(m_env->logDatabase());
        click("cmdSave");
    }
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY(m_env->messages.last().text.contains("creeldb3.mdb"));
    QVERIFY(m_window->editor()->isEditing());
    QCOMPARE(get<QPlainTextEdit>("Text1")->toPlainText(),
             QString("Typed while the disk was busy."));
    click("cmdSave");
    QCOMPARE(stored("SELECT Notebook FROM Tournament WHERE Tournament = 'FLW'"),
             QVariant("Typed while the disk was busy."));
}

void TestNotebook::sortsAndPrint_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("recordSource");
    // Each sort button sets the exact record source shown; Print then sends notebook.rpt from the
    // program folder, once, since every row starts from a fresh program.
    QTest::newRow("date") << "cmdDate"
                          << "Select * FROM Tournament Order By Date Desc";
    QTest::newRow("tournament") << "cmdTournament"
                                << "Select * FROM Tournament Order By Tournament";
    QTest::newRow("lake") << "cmdLake"
                          << "Select * FROM Tournament Order By Lake";
}

void TestNotebook::sortsAndPrint()
{
    QFETCH(QString, command);
    QFETCH(QString, recordSource);
    click(command);
    QCOMPARE(m_window->source()->recordSource(), recordSource);
    click("cmdPrint");
    QCOMPARE(m_env->printer.reports, QStringList{m_env->services().programFile("notebook.rpt")});
}

QTEST_MAIN(TestNotebook)
#include "tst_notebook.moc"
