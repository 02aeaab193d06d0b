// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule window as a user drives it: the modes, the commands, their messages.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/BoundComboBox.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"
#include "moon/LakePositions.h"
#include "widgets/DatePicker.h"
#include "widgets/WholeTextTip.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// All tests share one fixture. Each test opens the schedule window on freshly inserted data, and
// cleanup ends the program, so nothing one test writes is seen by another.
class TestSchedule : public QObject, testkit::ScreenTest<FormScreen> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();
    void sunAndMoonOfTheTournamentsDays();

    void opensNewestFirstInBrowseMode();
    void newAndEditSwitchEveryElement_data();
    void newAndEditSwitchEveryElement();
    void newStartsTodayAndSavesOnlyWhatWasGiven();
    void saveNeedsTheTournament();
    void blanksCountAsATournament();
    void cancelAfterNewAddsNothing();
    void editChangesTheCurrentRecord();
    void storeFailureKeepsEditModeAndTypedValues();
    void deleteAsksWithTheDate();
    void lastRecordIsNeverDeleted_data();
    void lastRecordIsNeverDeleted();
    void sortsReorderTheList_data();
    void sortsReorderTheList();
    void entryFeeKeyFilter_data();
    void entryFeeKeyFilter();
    void lookupDropDownsOfferTheLists();
    void emptyListsAreNamedWithWhereToFillThem_data();
    void emptyListsAreNamedWithWhereToFillThem();
    void printHandsOverTheLayout();
    void exitIsRefusedWhileEditing();
    void keysRunTheCommands();
    void aCutNameShowsWholeInItsTooltip();

private:
    // Reads a field of the record the window's data source stands on, as text. Dates come back in
    // ISO form, which is what the delete test compares against.
    QString current(const char* field) { return m_window->source()->field(field).toString(); }
    QStringList gridColumn(int column);
};

void TestSchedule::init()
{
    startProgram();
    // The fixed clock is what New uses as today, so the new record's date is known in advance.
    m_env->clock.set(QDateTime(QDate(2026, 5, 14), QTime(7, 0)));
    // Fees are stored in ten-thousandths: 1500000 is 150.00 and 2000000 shows as 200.00. The
    // 6/20/2026 tournament has no fee, so its fee box starts empty.
    testkit::execute(
        m_env->logDatabase(),
        "INSERT INTO Trails VALUES ('BFL'), ('Bassmaster Open'), ('FLW');"
        "INSERT INTO Division VALUES ('Boater'), ('Co-angler');"
        "INSERT INTO Lakes VALUES ('Guntersville'), ('Pickwick');"
        "INSERT INTO Launch VALUES ('Goose Pond');"
        "INSERT INTO Tournament (Date, Tournament, Division, Lake, [Entry Fee]) VALUES "
        "('2026-03-07', 'BFL', 'Boater', 'Pickwick', 1500000),"
        "('2026-06-20', 'FLW', 'Co-angler', 'Guntersville', NULL),"
        "('2025-10-11', 'BFL', 'Boater', 'Guntersville', 2000000)");
    openScreen("frmAddtourn");
}

void TestSchedule::cleanup()
{
    endProgram();
}

// Collects one grid column, top row first, so the order checks read the grid as the user sees it.
QStringList TestSchedule::gridColumn(int column)
{
    auto* grid = get<QTableView>("DBGrid1");
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

void TestSchedule::opensNewestFirstInBrowseMode()
{
    QCOMPARE(m_window->windowTitle(), QString("Tournament Schedule"));
    // Dates show as month/day/year, and the list opens newest first, so 6/20/2026 is on top and is
    // the current record.
    QCOMPARE(gridColumn(0), (QStringList{"6/20/2026", "3/7/2026", "10/11/2025"}));
    QCOMPARE(get<QTableView>("DBGrid1")->model()->headerData(1, Qt::Horizontal).toString(),
             QString("Tournament"));
    QCOMPARE(get<BoundComboBox>("DBCombo1")->text(), QString("FLW"));
    QCOMPARE(get<DatePicker>("DTPicker1")->date(), QDate(2026, 6, 20));
    // The count line counts every tournament, past ones included.
    QCOMPARE(get<QLabel>("Label11")->text(), QString("3 Tournaments are scheduled."));
    QCOMPARE(get<QTableView>("DBGrid1")->currentIndex().row(), 0);

    // Picking a row in the grid shows that record.
    auto* grid = get<QTableView>("DBGrid1");
    // Row 2 is the 10/11/2025 tournament; its stored 2000000 shows with two decimals as 200.00.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString("200.00"));
    QCOMPARE(get<BoundComboBox>("DBCombo2")->text(), QString("Guntersville"));
}

void TestSchedule::newAndEditSwitchEveryElement_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("New") << "cmdNew";
    QTest::newRow("Edit") << "cmdEdit";
}

void TestSchedule::newAndEditSwitchEveryElement()
{
    QFETCH(QString, command);
    // Checks both modes at once. In browse mode jcFrames4 shows, the grid and commands are
    // enabled, the boxes are read-only and the drop-downs are locked. In edit mode all of this is
    // reversed. The date picker is the exception: it is enabled only while editing. Label12 keeps
    // its text in both modes.
    const auto browse = [this](bool browsing) {
        QCOMPARE(get("jcFrames4")->isVisible(), browsing);
        QCOMPARE(get("jcFrames3")->isVisible(), !browsing);
        QCOMPARE(get("Label12")->isVisible(), !browsing);
        QCOMPARE(get<QLabel>("Label12")->text(), QString("  Edit Mode  "));
        for (const char* name : {"jcFrames5", "DBGrid1", "cmdExit", "cmdMinimize", "DTPicker1"})
            QCOMPARE(get(name)->isEnabled(),
                     name == QLatin1String("DTPicker1") ? !browsing : browsing);
        QCOMPARE(get<QLineEdit>("Text1")->isReadOnly(), browsing);
        QCOMPARE(get<QPlainTextEdit>("Text5")->isReadOnly(), browsing);
        for (const char* name : {"DBCombo1", "DBCombo2", "DBCombo3", "DBCombo4", "Combo1"})
            QCOMPARE(get<BoundComboBox>(name)->isLocked(), browsing);
    };
    browse(true);
    click(qPrintable(command));
    browse(false);
    // Focus may sit on an inner part of the date picker, so either the picker or one of its
    // children counts.
    QVERIFY(get("DTPicker1")->hasFocus() ||
            get("DTPicker1")->isAncestorOf(QApplication::focusWidget()));
    click("cmdCancel");
    browse(true);
}

void TestSchedule::newStartsTodayAndSavesOnlyWhatWasGiven()
{
    click("cmdNew");
    // Today comes from the fixed clock, and every drop-down and box starts empty rather than
    // copied from the record shown before.
    QCOMPARE(get<DatePicker>("DTPicker1")->date(), QDate(2026, 5, 14));
    for (const char* name : {"DBCombo1", "DBCombo2", "DBCombo3", "DBCombo4", "Combo1"})
        QCOMPARE(get<BoundComboBox>(name)->text(), QString());
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(get<QPlainTextEdit>("Text5")->toPlainText(), QString());

    get<BoundComboBox>("DBCombo1")->setText("Bassmaster Open");
    // keyClicks sends real key presses, so the fee's key filter sees them, which setText would
    // bypass.
    QTest::keyClicks(get<QLineEdit>("Text1"), "75.25");
    get<QPlainTextEdit>("Text5")->setPlainText("Bring the spare prop");
    click("cmdSave");

    QVERIFY(m_env->messages.shown().isEmpty());
    QVERIFY(!m_window->editor()->isEditing());
    QCOMPARE(current("Tournament"), QString("Bassmaster Open"));
    QCOMPARE(get<QLabel>("Label11")->text(), QString("4 Tournaments are scheduled."));
    auto* grid = get<QTableView>("DBGrid1");
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), 1).data().toString(),
             QString("Bassmaster Open"));
    const QString db = m_env->logDatabase();
    // The typed 75.25 is stored as 752500, and the date is stored as ISO text.
    QCOMPARE(testkit::scalar(db,
                             "SELECT Date || '|' || [Entry Fee] || '|' || Notes FROM Tournament "
                             "WHERE Tournament = 'Bassmaster Open'"),
             QVariant("2026-05-14|752500|Bring the spare prop"));
    // Fields left blank are stored as NULL, not as empty text.
    QCOMPARE(testkit::scalar(
                 db, "SELECT count(*) FROM Tournament WHERE Tournament = 'Bassmaster Open' "
                     "AND Lake IS NULL AND Division IS NULL AND Ramp IS NULL AND Days IS NULL")
                 .toInt(),
             1);

    // Reopened, the list puts the newest date first, the later tournament above today's.
    reopenScreen();
    QCOMPARE(gridColumn(1), (QStringList{"FLW", "Bassmaster Open", "BFL", "BFL"}));
}

void TestSchedule::saveNeedsTheTournament()
{
    click("cmdNew");
    get<BoundComboBox>("DBCombo2")->setText("Pickwick");
    // Only a lake is given. The missing tournament blocks the save with one plain warning, not a
    // question.
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 1);
    const auto shown = m_env->messages.last();
    QCOMPARE(shown.text, QString("Please enter a Tournament Name or press Cancel to exit."));
    QCOMPARE(shown.title, QString("Creelwise"));
    QCOMPARE(shown.icon, Icon::Warning);
    QVERIFY(!shown.question);
    QVERIFY(m_window->editor()->isEditing());
    // Focus goes back to the tournament box or a child of it, and the lake already typed is kept.
    QVERIFY(get("DBCombo1")->hasFocus() ||
            get("DBCombo1")->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(get<BoundComboBox>("DBCombo2")->text(), QString("Pickwick"));
    // Still three rows: nothing was written.
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament").toInt(), 3);
}

void TestSchedule::blanksCountAsATournament()
{
    click("cmdNew");
    // Two blanks do not count as empty: no warning appears, and a fourth row is written.
    get<BoundComboBox>("DBCombo1")->setText("  ");
    click("cmdSave");
    QVERIFY(m_env->messages.shown().isEmpty());
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament").toInt(), 4);
}

void TestSchedule::cancelAfterNewAddsNothing()
{
    auto* grid = get<QTableView>("DBGrid1");
    // Row 1 is the 3/7/2026 BFL tournament. After Cancel the window must return to it, not to the
    // first row.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    click("cmdNew");
    get<BoundComboBox>("DBCombo1")->setText("Never saved");
    click("cmdCancel");
    QCOMPARE(get<BoundComboBox>("DBCombo1")->text(), QString("BFL"));
    QCOMPARE(get<DatePicker>("DTPicker1")->date(), QDate(2026, 3, 7));
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament").toInt(), 3);
}

void TestSchedule::editChangesTheCurrentRecord()
{
    click("cmdEdit");
    // Combo1 holds the day counts, so 2 Days is one of its own entries.
    get<BoundComboBox>("Combo1")->setText("2 Days");
    auto* fee = get<QLineEdit>("Text1");
    // The box is cleared before typing so the new keys are not added to text already in it.
    fee->clear();
    QTest::keyClicks(fee, "150");
    click("cmdSave");
    QVERIFY(m_env->messages.shown().isEmpty());
    QCOMPARE(current("Days"), QString("2 Days"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString("150.00"));
    // 150 becomes 1500000, and the untouched lake keeps its value.
    QCOMPARE(testkit::scalar(
                 m_env->logDatabase(),
                 "SELECT Days || [Entry Fee] || Lake FROM Tournament WHERE Date = '2026-06-20'"),
             QVariant("2 Days1500000Guntersville"));
}

void TestSchedule::storeFailureKeepsEditModeAndTypedValues()
{
    click("cmdEdit");
    // Lake Fork is not in the lake list; the final save of this test shows it is stored anyway.
    get<BoundComboBox>("DBCombo2")->setText("Lake Fork");
    QTest::keyClicks(get<QLineEdit>("Text1"), "1/2"); // the key filter lets "/" through
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 1);
    // The bad fee makes the store fail with a critical message naming the field. The window keeps
    // edit mode and every typed value, and the stored row is unchanged, lake included.
    QCOMPARE(m_env->messages.last().icon, Icon::Critical);
    QVERIFY2(m_env->messages.last().text.contains("\"Entry Fee\""),
             qPrintable(m_env->messages.last().text));
    QVERIFY(m_window->editor()->isEditing());
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString("1/2"));
    QCOMPARE(get<BoundComboBox>("DBCombo2")->text(), QString("Lake Fork"));
    QCOMPARE(testkit::scalar(m_env->logDatabase(),
                             "SELECT Lake FROM Tournament WHERE Date = '2026-06-20'"),
             QVariant("Guntersville"));

    // Mended, the same pending record saves.
    get<QLineEdit>("Text1")->setText("12");
    // 12 becomes 120000, and the lake typed before the failure is written along with it.
    click("cmdSave");
    QVERIFY(!m_window->editor()->isEditing());
    QCOMPARE(
        testkit::scalar(m_env->logDatabase(),
                        "SELECT Lake || [Entry Fee] FROM Tournament WHERE Date = '2026-06-20'"),
        QVariant("Lake Fork120000"));
}

void TestSchedule::deleteAsksWithTheDate()
{
    auto* grid = get<QTableView>("DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // The first question is answered No. It names the record's date as the grid shows it, and
    // nothing is deleted.
    m_env->messages.answerNext(false);
    click("cmdDelete");
    auto asked = m_env->messages.last();
    QVERIFY(asked.question);
    QCOMPARE(asked.icon, Icon::Question);
    QCOMPARE(asked.title, QString("Delete Information"));
    QCOMPARE(asked.text, QString("Are you sure you want to delete the Tournament on 3/7/2026 ?"));
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament").toInt(), 3);

    m_env->messages.answerNext(true);
    click("cmdDelete");
    QCOMPARE(testkit::scalar(m_env->logDatabase(),
                             "SELECT count(*) FROM Tournament WHERE Date = '2026-03-07'")
                 .toInt(),
             0);
    // After a delete the count line is updated, and the window moves to the first record of the
    // order, 6/20/2026, with the grid on row 0.
    QCOMPARE(get<QLabel>("Label11")->text(), QString("2 Tournaments are scheduled."));
    QCOMPARE(current("Date"), QDate(2026, 6, 20).toString(Qt::ISODate)); // the first of the order
    QCOMPARE(gridColumn(0), (QStringList{"6/20/2026", "10/11/2025"}));
    QCOMPARE(grid->currentIndex().row(), 0);
}

void TestSchedule::lastRecordIsNeverDeleted_data()
{
    QTest::addColumn<int>("records");
    QTest::newRow("one record") << 1;
    QTest::newRow("no record") << 0;
}

void TestSchedule::lastRecordIsNeverDeleted()
{
    QFETCH(int, records);
    closeScreen();
    // The window is closed before the rows are removed and reopened afterwards, so it reads the
    // smaller table. rowid > 1 keeps only the first inserted tournament; rowid > 0 removes all
    // three.
    testkit::execute(m_env->logDatabase(),
                     QStringLiteral("DELETE FROM Tournament WHERE rowid > %1").arg(records));
    openScreen("frmAddtourn");
    // Delete is refused with the same warning whether one record is left or none, and no question
    // is asked first.
    click("cmdDelete");
    QCOMPARE(m_env->messages.count(), 1);
    const auto shown = m_env->messages.last();
    QCOMPARE(shown.text,
             QString("This Tournament can not be deleted.\nYou can edit this Tournament.\n"
                     "At least one record has to be present at all times."));
    QCOMPARE(shown.icon, Icon::Warning);
    QCOMPARE(shown.title, QString("Creelwise"));
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament").toInt(),
             records);
}

// The three rows are BFL 3/7/2026, FLW 6/20/2026 and BFL 10/11/2025. By trail: the two BFL dates
// newest first, then FLW. By lake: Guntersville's 10/11/2025 and 6/20/2026 oldest first, then
// Pickwick's 3/7/2026.
void TestSchedule::sortsReorderTheList_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("Tournament: each trail newest first")
        << "cmdTournament" << QStringList{"3/7/2026", "10/11/2025", "6/20/2026"};
    QTest::newRow("Lake / River: each lake oldest first")
        << "cmdLake" << QStringList{"10/11/2025", "6/20/2026", "3/7/2026"};
    QTest::newRow("Date: newest first")
        << "cmdDate" << QStringList{"6/20/2026", "3/7/2026", "10/11/2025"};
}

void TestSchedule::sortsReorderTheList()
{
    QFETCH(QString, button);
    QFETCH(QStringList, dates);
    // The lake sort is applied first, so every row, the date row included, has to actually change
    // the order rather than find it already in place.
    click("cmdLake");
    click(qPrintable(button));
    QCOMPARE(gridColumn(0), dates);
    // The date picker follows the new first row, and the grid's current row goes back to 0.
    QCOMPARE(get<DatePicker>("DTPicker1")->date().toString("M/d/yyyy"), dates.first());
    QCOMPARE(get<QTableView>("DBGrid1")->currentIndex().row(), 0);
}

// Each refused key shows one warning and leaves the text unchanged, so two refused keys give two
// messages. In browse mode the box takes no text at all, yet the letter still gets the warning.
void TestSchedule::entryFeeKeyFilter_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");
    QTest::newRow("digits and point") << true << "12.50"
                                      << "12.50" << 0;
    QTest::newRow("slash") << true << "1/2"
                           << "1/2" << 0;
    QTest::newRow("letter") << true << "a"
                            << "" << 1;
    QTest::newRow("letter between digits") << true << "1a2"
                                           << "12" << 1;
    QTest::newRow("minus and blank") << true << "- "
                                     << "" << 2;
    QTest::newRow("letter in browse mode") << false << "a"
                                           << "" << 1;
}

void TestSchedule::entryFeeKeyFilter()
{
    QFETCH(bool, editing);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, messages);
    if (editing)
        click("cmdNew");
    auto* fee = get<QLineEdit>("Text1");
    // Focus is set so the key presses reach this box, and so the check below can show that the
    // warning leaves focus on it.
    fee->setFocus();
    const QString before = fee->text();
    QTest::keyClicks(fee, keys);
    // In browse mode the text, empty here because the first record has no fee, must not change.
    QCOMPARE(fee->text(), editing ? text : before);
    QCOMPARE(m_env->messages.count(), messages);
    for (const auto& shown : m_env->messages.shown()) {
        QCOMPARE(shown.text, QString("Please enter numbers only - for the Entry Fee."));
        QCOMPARE(shown.icon, Icon::Warning);
        QCOMPARE(shown.title, QString("Creelwise"));
    }
    QVERIFY(fee->hasFocus());
    QTest::keyClick(fee, Qt::Key_Backspace); // backspace always passes
    QCOMPARE(m_env->messages.count(), messages);
}

void TestSchedule::lookupDropDownsOfferTheLists()
{
    const auto items = [this](const char* name) {
        auto* combo = get<BoundComboBox>(name);
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    };
    QCOMPARE(items("DBCombo1"), (QStringList{"BFL", "Bassmaster Open", "FLW"}));
    QCOMPARE(items("DBCombo4"), (QStringList{"Boater", "Co-angler"}));
    QCOMPARE(items("DBCombo2"), (QStringList{"Guntersville", "Pickwick"}));
    QCOMPARE(items("DBCombo3"), (QStringList{"Goose Pond"}));
    QCOMPARE(items("Combo1"), (QStringList{"1 Day", "2 Days", "3 Days", "4 Days", "5 Days"}));

    // A lake that left its list stays in the tournaments that hold it.
    testkit::execute(m_env->logDatabase(), "DELETE FROM Lakes WHERE [Lake / River] = 'Pickwick'");
    reopenScreen();
    auto* grid = get<QTableView>("DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // Row 1 is the 3/7/2026 Pickwick tournament. Its box still shows Pickwick even though the list
    // no longer offers it.
    QCOMPARE(get<BoundComboBox>("DBCombo2")->text(), QString("Pickwick"));
    QCOMPARE(items("DBCombo2"), (QStringList{"Guntersville"}));
    // A name longer than its box shows from its start.
    QCOMPARE(get<BoundComboBox>("DBCombo2")->lineEdit()->cursorPosition(), 0);
}

void TestSchedule::printHandsOverTheLayout()
{
    click("cmdPrint");
    // Print hands the layout's path to the printer service. The layout is found in the
    // environment's folder.
    QCOMPARE(m_env->printer.reports,
             QStringList{QDir(m_env->folder()).filePath("tournament schedule.rpt")});
}

void TestSchedule::exitIsRefusedWhileEditing()
{
    click("cmdEdit");
    // close() returns false while editing, so closing the window cannot drop a pending edit.
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    click("cmdCancel");
    QSignalSpy closed(m_window, &QObject::destroyed);
    // WA_DeleteOnClose turns the close into a deferred deletion, so destroyed is awaited with
    // QTRY_COMPARE instead of being checked at once.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    click("cmdExit");
    QTRY_COMPARE(closed.count(), 1);
    // The window is gone, so the fixture's pointer is cleared before cleanup runs.
    m_window = nullptr;
}

void TestSchedule::keysRunTheCommands()
{
    // Key presses only reach the window once it is active, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // The buttons without tooltips of their own name their keys.
    QCOMPARE(get<QPushButton>("cmdSave")->toolTip(), QString(" Save (Ctrl+S) "));
    QCOMPARE(get<QPushButton>("cmdCancel")->toolTip(), QString(" Cancel (Esc) "));
    // Enter presses the focused button.
    get("cmdEdit")->setFocus();
    // Return and Enter are each tried, one on each button.
    QTest::keyClick(get("cmdEdit"), Qt::Key_Return);
    QVERIFY(m_window->editor()->isEditing());
    get("cmdCancel")->setFocus();
    QTest::keyClick(get("cmdCancel"), Qt::Key_Enter);
    QVERIFY(!m_window->editor()->isEditing());
    // Enter in a box presses nothing.
    click("cmdEdit");
    // Return in the fee box must not press a button, which would end the edit.
    QTest::keyClick(get("Text1"), Qt::Key_Return);
    QVERIFY(m_window->editor()->isEditing());
    click("cmdCancel");
    QWidget* focus = get("DBGrid1");
    focus->setFocus();
    // Ctrl+N works from the grid. Escape is sent to whichever widget New focused, so the keys act
    // from anywhere in the window; nothing is added.
    QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(m_window->editor()->isEditing());
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Escape);
    QVERIFY(!m_window->editor()->isEditing());
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament"),
             QVariant(qint64(3)));

    QTest::keyClick(get("DBGrid1"), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(m_window->editor()->isEditing());
    get<QLineEdit>("Text1")->setText("99");
    // Ctrl+S saves from inside the fee box; 99 is stored as 990000 on the FLW record being edited.
    QTest::keyClick(m_window->focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!m_window->editor()->isEditing());
    QCOMPARE(testkit::scalar(m_env->logDatabase(),
                             "SELECT [Entry Fee] FROM Tournament WHERE Tournament = 'FLW'"),
             QVariant(qint64(990000)));

    get("DBGrid1")->setFocus();
    QTest::keyClick(get("DBGrid1"), Qt::Key_Delete); // asked, answered No
    QVERIFY(m_env->messages.last().question);
    // Ctrl+P prints once; none of the earlier keys printed anything.
    QTest::keyClick(get("DBGrid1"), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_env->printer.reports.size(), 1);
}

void TestSchedule::emptyListsAreNamedWithWhereToFillThem_data()
{
    QTest::addColumn<QString>("emptied"); // the lookup tables emptied before opening
    QTest::addColumn<QString>("hint");    // the line shown, or none
    QTest::newRow("all filled") << ""
                                << "";
    QTest::newRow("one empty")
        << "Launch"
        << "The Launch Area list is empty: fill it with Database Options on the main menu.";
    QTest::newRow("first start") << "Trails Division Lakes Launch"
                                 << "The Tournament, Division, Lake / River and Launch Area lists "
                                    "are empty: fill them with Database Options on the main menu.";
}

void TestSchedule::emptyListsAreNamedWithWhereToFillThem()
{
    QFETCH(QString, emptied);
    QFETCH(QString, hint);
    // SkipEmptyParts keeps the empty first row from running a DELETE with no table name.
    for (const QString& table : emptied.split(' ', Qt::SkipEmptyParts))
        testkit::execute(m_env->logDatabase(), "DELETE FROM " + table);
    // Reopened so the window reads the emptied tables.
    reopenScreen();
    auto* line = get<QLabel>("lblListsEmpty");
    // The line is hidden when no list is empty. Otherwise it names the lists by their labels, not
    // their table names, so Trails appears as Tournament.
    QCOMPARE(line->isVisible(), !hint.isEmpty());
    if (!hint.isEmpty())
        QCOMPARE(line->text(), hint);
    QVERIFY(m_env->messages.shown().isEmpty()); // a line on the window, not a dialog
}

// A name longer than its box is read whole from the box's tooltip; one that fits is not.
void TestSchedule::aCutNameShowsWholeInItsTooltip()
{
    // Long enough to overflow the trail box, while the launch name fits in its box.
    const QString longName = QStringLiteral("Bass Nation Southern Divisional Championship "
                                            "on Lake Guntersville and the Tennessee River");
    click("cmdNew");
    auto* trail = get<QComboBox>("DBCombo1");
    trail->setEditText(longName);
    auto* launch = get<QComboBox>("DBCombo3");
    launch->setEditText(QStringLiteral("Goose Pond"));
    // cutText returns the whole text only for a box that cuts it, and an empty string for a box
    // whose text fits.
    QCOMPARE(WholeTextTip::cutText(trail), longName);
    QCOMPARE(WholeTextTip::cutText(launch), QString());

    // A tooltip request is sent straight to the box at a point inside it, as hovering would send,
    // and the shown tip is waited for with QTRY_COMPARE.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), trail->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(trail, &help);
    QTRY_COMPARE(QToolTip::text(), longName);
    // The tip is hidden so it does not stay up into later tests.
    QToolTip::hideText();
    click("cmdCancel");
}

void TestSchedule::sunAndMoonOfTheTournamentsDays()
{
    // Closed before the position and the second day are written, so the reopened window reads
    // them.
    closeScreen();
    // Gives Guntersville a latitude, longitude and time zone. Pickwick gets none, which the check
    // further down relies on.
    solunar::savePosition(m_env->logDatabase(), {"Guntersville", 34.42, -86.23, "America/Chicago"});
    // Two days make the panel show one line per day: Sat 6/20 and Sun 6/21.
    testkit::execute(m_env->logDatabase(),
                     "UPDATE Tournament SET Days = '2 Days' WHERE Date = '2026-06-20'");
    openScreen("frmAddtourn");
    auto* source = m_window->source();
    const auto shown = [this] { return get<QLabel>("lblSolunar")->text(); };
    source->moveFirst(); // newest first: the two-day tournament at Guntersville
    auto* panel = get<QGroupBox>("jcSolunar");
    QCOMPARE(panel->title(), QString("Sun and Moon, fishing hours 06:00-15:00 (America/Chicago)"));
    QVERIFY2(shown().startsWith("Sat 6/20: "), qPrintable(shown()));
    QVERIFY(shown().contains("\nSun 6/21: "));
    // The narrow panel keeps the sun to its tooltip.
    QVERIFY(!shown().contains("Sunrise"));
    QVERIFY2(panel->toolTip().contains("Sunrise 05:3"), qPrintable(panel->toolTip()));
    // Every period shown lies inside the fishing hours.
    static const QRegularExpression span("(Major|Minor) (\\d\\d:\\d\\d)-(\\d\\d:\\d\\d)");
    for (auto it = span.globalMatch(shown()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Times are zero-padded HH:MM, so comparing them as strings orders them correctly: a
        // period from 07:12 to 09:12 passes, while one starting at 05:40 would fail.
        QVERIFY2(m.captured(2) >= "06:00" && m.captured(3) <= "15:00", qPrintable(shown()));
    }
    // A lake without a position says where to give it one.
    for (int row = 0; source->field("Lake").toString() != "Pickwick"; ++row)
        source->moveTo(row);
    // The loop starts on the 6/20/2026 Guntersville record, moves to row 0 and then to row 1,
    // where the 3/7/2026 Pickwick record ends it.
    QVERIFY2(shown().startsWith("No position for Pickwick"), qPrintable(shown()));
    // Without a position, the title loses its fishing hours and time zone.
    QCOMPARE(panel->title(), QString("Sun and Moon"));
    // A new record has no day yet: nothing is shown while it is edited.
    click("cmdNew");
    QVERIFY(shown().isEmpty());
    click("cmdCancel");
}

QTEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
