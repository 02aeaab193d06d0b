// SPDX-License-Identifier: GPL-3.0-or-later
// The record-editor pattern over a small screen of its own (best tournaments' table), and
// the store failures it must survive: a file locked by another program while grids paint
// and while a window closes, a missing element, derived fields, pending records.
#include "ScriptedServices.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/FormEditor.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "widgets/DatePicker.h"
#include "widgets/ScreenParts.h"

#include <QCalendarWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <stdexcept>

using namespace creel;
using Icon = MessageService::Icon;

namespace {

// Another program that holds the log database: while it exists nobody else reads or writes.
using testkit::ForeignLock;

// Gives the sort key written into Date2: a valid date becomes yyyyMMdd, so 2026-05-02 gives
// 20260502, and a null or invalid date gives an empty string.
QString dateKey(const QVariant& date)
{
    return date.toDate().isValid() ? date.toDate().toString("yyyyMMdd") : QString();
}

// The smallest screen the pattern serves: best tournaments with a grid that stays enabled.
// A test changes its setup through `adjust` before it is made.
class BestScreen : public QWidget {
public:
    // The setup is filled in first, then adjust may change it, and only after that is the
    // FormEditor made, so every change adjust makes is seen when the editor is built; the pointers
    // kept below all come from that editor.
    BestScreen(const Services& services, const std::function<void(EditorSetup&)>& adjust)
    {
        // Messages name a screen by its object name, as the frmBroken checks further down show.
        setObjectName("frmBest");
        auto* layout = new QVBoxLayout(this);
        bar = parts::titleBar(this, "Best");
        layout->addWidget(bar);
        EditorSetup setup;
        // Sorting on Date2 descending puts the two seeded rows as Spring Open at row 0 and Fall
        // Classic at row 1, which the tests rely on when they index the grid.
        setup.recordSource = "Select * FROM [Best Tournament] Order By Date2 Desc";
        setup.table = "Best Tournament";
        // Each entry is a control name, its label and its column; the tests find the controls by
        // these names, Text1 for Tournament, DTPicker1 for Date and Text2 for Lake.
        setup.fields = {{"Text1", "Tournament:", "Tournament"},
                        {"DTPicker1", "Date:", "Date"},
                        {"Text2", "Lake:", "Lake"}};
        // Grid column 0 is Date and column 1 is Tournament, so the tests read names at index(row,
        // 1) and write dates at index(row, 0).
        setup.grid.columns = {{"Date", "Date"}, {"Tournament", "Tournament"}};
        setup.grid.staysEnabled = true;
        // The count is written into the window title between the two strings shown, giving "  2
        // Best Saved" for the two seeded rows.
        setup.count = {CountSetup::Place::WindowTitle, {}, {}, "  ", " Best Saved"};
        setup.noun = "Tournament";
        // Whenever Date is written, Date2 is written with dateKey of the new value, both on Save
        // and on a grid edit.
        setup.derived = {{"Date", "Date2", dateKey}};
        setup.focusOnNew = "DTPicker1";
        setup.focusOnEdit = "Text2";
        setup.focusOnSave = "DBGrid1";
        setup.focusOnCancel = "cmdExit";
        EditorLayout& commands = setup.layout;
        commands.newCommand = {"cmdNew", "New", " Add "};
        commands.editCommand = {"cmdEdit", "Edit", " Edit "};
        commands.deleteCommand = {"cmdDelete", "Delete", " Delete "};
        // Each report button carries its own report file; severalReportButtons checks that both
        // are printed from the program folder.
        commands.reports = {{{"cmdPrint", "Print", " Print Preview "}, "mybest.rpt"},
                            {{"cmdPrint2", "Totals", " Print Totals "}, "totals.rpt"}};
        if (adjust)
            adjust(setup);
        form =
            new FormEditor(this, this, services, setup, {bar->exitButton(), bar->minimizeButton()});
        layout->addWidget(form->fields());
        layout->addWidget(form->grid());
        source = form->source();
        grid = form->grid();
        editor = form->editor();
        layout->addWidget(editor->panels().commands);
        layout->addWidget(editor->panels().save);
        // The count is refreshed here, so the title already holds it when open returns.
        editor->refreshCount();
    }
    FormEditor* form;
    DataSource* source;
    RecordGrid* grid;
    RecordEditor* editor;
    parts::TitleBar* bar;
};

} // namespace

// Each test starts from a fresh environment holding the two seeded rows and opens its own screen;
// the messages and the printer the tests read belong to that environment.
class TestRecordEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridUnderALockShowsEmptyCellsAndReportsOnce();
    void writeBackThatFailsAtCloseKeepsTheWindowAndTheEdit();
    void lockedSaveSaysSoInPlainWordsAndKeepsEditMode();
    void missingElementIsAnErrorAtConstruction();
    void focusFollowsEachCommand_data();
    void focusFollowsEachCommand();
    void countSitsInTheWindowTitle();
    void sharedCountLabelShowsTheListOnShow();
    void derivedFieldIsWrittenBySaveAndByAGridEdit();
    void gridIsInertWhileARecordIsPending();
    void beforeSaveCanRefuseAndSaveFailureTakesTheScreensOwnWords();
    void severalReportButtons();
    void pastedTextIsStoredWhole();
    void saveWritesOnlyTheFieldsTheUserChanged();
    void emptyDatePickerOpensOnToday();
    void aDateTypedAndSavedFromTheKeyboardIsTheOneShown();

private:
    BestScreen* open(const std::function<void(EditorSetup&)>& adjust = {});
    template <typename T = QWidget> T* get(const QString& name)
    {
        return testkit::control<T>(m_screen, name);
    }
    // Reads one value straight from the log database, not from the screen, so a check sees what
    // was actually written to the file.
    QVariant stored(const QString& sql) { return testkit::scalar(m_env->logDatabase(), sql); }

    std::unique_ptr<testkit::TestEnvironment> m_env;
    BestScreen* m_screen = nullptr;
};

void TestRecordEditor::initTestCase()
{
    testkit::fixLocale();
    Connection::setBusyTimeout(20); // a lock is given up on at once
}

void TestRecordEditor::init()
{
    // The seeded Date2 keys match dateKey of each Date, so both rows look as if the screen itself
    // had saved them.
    m_env = std::make_unique<testkit::TestEnvironment>();
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO [Best Tournament] (Tournament, Date, Lake, Date2) VALUES "
                     "('Spring Open', '2026-04-11', 'Pickwick', '20260411'),"
                     "('Fall Classic', '2025-10-04', 'Guntersville', '20251004')");
}

void TestRecordEditor::cleanup()
{
    // Any record a test left pending is abandoned before the screen is deleted.
    if (m_screen)
        m_screen->editor->abandonPending();
    delete m_screen;
    m_screen = nullptr;
    // The environment goes last, because the screen was built from its services.
    m_env.reset();
}

BestScreen* TestRecordEditor::open(const std::function<void(EditorSetup&)>& adjust)
{
    m_screen = new BestScreen(m_env->services(), adjust);
    m_screen->show();
    // A screen that never shows is only warned about; the test's own checks decide the result.
    if (!QTest::qWaitForWindowExposed(m_screen))
        qWarning("the screen did not show");
    return m_screen;
}

void TestRecordEditor::gridUnderALockShowsEmptyCellsAndReportsOnce()
{
    // More rows than one read brings, so that scrolling down reads the file again.
    QString rows;
    // With the two seeded rows this makes 602, all 600 new ones with the key 20240101 and so
    // sorted after the seeded pair; row 590 is therefore always a Club row, whichever order the
    // tie leaves them in.
    for (int i = 0; i < 600; ++i)
        rows += QStringLiteral("%1('Club %2', '2024-01-01', '20240101')").arg(i ? "," : "").arg(i);
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO [Best Tournament] (Tournament, Date, Date2) VALUES " + rows);
    open();
    {
        ForeignLock lock(m_env->logDatabase());
        m_screen->grid->scrollToBottom();
        m_screen->grid->grab(); // paints every visible row
        m_screen->grid->grab();
        // Under the lock a cell reads as an empty QVariant rather than raising an error into the
        // paint.
        QCOMPARE(m_screen->grid->model()->index(590, 1).data(), QVariant());
        // QTRY_COMPARE waits, since the report need not arrive within the paint itself.
        QTRY_COMPARE(m_env->messages.count(), 1);
        m_screen->grid->grab();
        // The pause gives any second report time to arrive before the count is checked again.
        QTest::qWait(20);
        QCOMPARE(m_env->messages.count(), 1); // once, not once per cell or per paint
        QVERIFY2(m_env->messages.last().text.contains("locked by another program"),
                 qPrintable(m_env->messages.last().text));
        QVERIFY(m_env->messages.last().text.contains("creeldb3.mdb"));
    }
    // The lock is gone: the same cells fill.
    QCOMPARE(m_screen->grid->model()->index(590, 1).data().toString().left(5), QString("Club "));
}

void TestRecordEditor::writeBackThatFailsAtCloseKeepsTheWindowAndTheEdit()
{
    open();
    QAbstractItemModel* model = m_screen->grid->model();
    // The grid edit renames Fall Classic, row 1, column 1; closing the window has to write it
    // back.
    QVERIFY(model->setData(model->index(1, 1), "Fall Classic II", Qt::EditRole));
    {
        ForeignLock lock(m_env->logDatabase());
        // With the write-back failing under the lock, close is refused: the window stays up and
        // the model still holds the edited name.
        QVERIFY(!m_screen->close());
        QVERIFY(m_screen->isVisible());
        QCOMPARE(m_env->messages.count(), 1);
        QVERIFY(m_env->messages.last().text.contains("locked by another program"));
        QCOMPARE(model->index(1, 1).data().toString(), QString("Fall Classic II"));
    }
    // Once the lock is gone the same close succeeds, and the write-back stores the name exactly
    // once.
    QVERIFY(m_screen->close());
    QCOMPARE(stored("SELECT count(*) FROM [Best Tournament] WHERE Tournament = 'Fall Classic II'"),
             QVariant(qint64(1)));
}

void TestRecordEditor::lockedSaveSaysSoInPlainWordsAndKeepsEditMode()
{
    open();
    testkit::click(m_screen, "cmdEdit");
    get<QLineEdit>("Text2")->setText("Kentucky Lake");
    {
        ForeignLock lock(m_env->logDatabase());
        // The Save is clicked while the lock is held; the lock is released at the end of the
        // block, before the checks below.
        testkit::click(m_screen, "cmdSave");
    }
    QVERIFY(m_screen->editor->isEditing());
    QCOMPARE(get<QLineEdit>("Text2")->text(), QString("Kentucky Lake"));
    QVERIFY2(m_env->messages.last().text.contains("locked by another program"),
             qPrintable(m_env->messages.last().text));
    // The second Save meets no lock, leaves edit mode and stores the text that was kept through
    // the failure.
    testkit::click(m_screen, "cmdSave");
    QVERIFY(!m_screen->editor->isEditing());
    QCOMPARE(stored("SELECT Lake FROM [Best Tournament] WHERE Tournament = 'Spring Open'"),
             QVariant("Kentucky Lake"));
}

void TestRecordEditor::missingElementIsAnErrorAtConstruction()
{
    QWidget window;
    window.setObjectName("frmBroken");
    EditorSetup setup;
    setup.recordSource = "Select * FROM [Best Tournament]";
    setup.table = "Best Tournament";
    setup.fields = {{"Text1", "Tournament:", "Tournament"}, {"Text2", "Date:", "Lake"}};
    // Gives an empty string when construction throws std::logic_error with the expected words,
    // "made" when it does not throw, and otherwise the message thrown, so a failing QCOMPARE shows
    // what went wrong.
    const auto fails = [&](const EditorSetup& broken, QList<QWidget*> disabled,
                           const QString& words) {
        QWidget host;
        try {
            FormEditor editor(&window, &host, m_env->services(), broken, disabled);
            return QStringLiteral("made");
        } catch (const std::logic_error& e) {
            return QString(e.what()).contains(words) ? QString() : QString(e.what());
        }
    };
    // A control the modes switch that is not there.
    QCOMPARE(fails(setup, {window.findChild<QWidget*>("cmdMinimize")}, "modes switch"), QString());
    // A focus control, a required control that is not there.
    EditorSetup focus = setup;
    focus.focusOnSave = "DBGrid9";
    QCOMPARE(fails(focus, {}, "has no control DBGrid9"), QString());
    EditorSetup required = setup;
    required.requiredControl = "Text7";
    required.requiredMessage = "Please enter a Tournament.";
    QCOMPARE(fails(required, {}, "has no control Text7"), QString());
    // A date control that is there but is no date picker is named as such, at once.
    EditorSetup dated = setup;
    dated.dateControl = "Text2";
    dated.todayOnNew = true;
    // Text2 exists as the Lake field but is no date picker; todayOnNew and a dated question both
    // need one, so each is refused when the editor is built.
    QCOMPARE(fails(dated, {}, "Text2 of the screen frmBroken is no date picker"), QString());
    dated.todayOnNew = false;
    dated.question = EditorSetup::Question::Dated;
    QCOMPARE(fails(dated, {}, "Text2 of the screen frmBroken is no date picker"), QString());
}

void TestRecordEditor::focusFollowsEachCommand_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("focused");
    QTest::newRow("New") << QStringList{"cmdNew"} << "DTPicker1";
    QTest::newRow("Edit") << QStringList{"cmdEdit"} << "Text2";
    QTest::newRow("Save") << QStringList{"cmdEdit", "cmdSave"} << "DBGrid1";
    QTest::newRow("Cancel") << QStringList{"cmdNew", "cmdCancel"} << "cmdExit";
}

void TestRecordEditor::focusFollowsEachCommand()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, focused);
    open();
    // The window is activated so that focusWidget reports within it; QTRY_COMPARE then waits for
    // the focus to move.
    m_screen->activateWindow();
    for (const QString& command : commands)
        testkit::click(m_screen, command);
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                             : QString(),
                 focused);
}

void TestRecordEditor::countSitsInTheWindowTitle()
{
    open();
    QCOMPARE(m_screen->windowTitle(), QString("  2 Best Saved"));
    testkit::click(m_screen, "cmdNew");
    // The new record fills only the Tournament field; the Save takes the count from 2 to 3.
    get<QLineEdit>("Text1")->setText("Summer Series");
    testkit::click(m_screen, "cmdSave");
    QCOMPARE(m_screen->windowTitle(), QString("  3 Best Saved"));
}

void TestRecordEditor::sharedCountLabelShowsTheListOnShow()
{
    testkit::execute(m_env->logDatabase(), "INSERT INTO Trails VALUES ('BFL'), ('FLW');"
                                           "INSERT INTO Lakes VALUES ('Pickwick')");
    QWidget window;
    auto* shared = new QLabel(&window);
    QString onShow = "Trails";
    QList<RecordEditor*> editors;
    // Two editors share one label; onShow is captured by reference and the table name by value, so
    // changing onShow changes which editor counts as the one on show.
    for (const auto& [table, phrase, colour] :
         {std::tuple{QString("Trails"), QString(" Trails listed."), QColor(Qt::darkGreen)},
          std::tuple{QString("Lakes"), QString(" Lakes listed."), QColor(Qt::darkBlue)}}) {
        EditorSetup setup;
        setup.source = "Dat" + table;
        setup.recordSource = table;
        setup.kind = RecordSet::Kind::Table;
        setup.layout.commandPanel = "jcMenu" + table;
        setup.layout.savePanel = "jcSave" + table;
        setup.grid.name = "DBGrid" + table;
        const QString mine = table;
        setup.count = {
            CountSetup::Place::Label, {}, {}, {}, phrase, shared, colour, [&onShow, mine] {
                return onShow == mine;
            }};
        editors << (new FormEditor(&window, &window, m_env->services(), setup))->editor();
    }
    for (RecordEditor* editor : editors)
        editor->refreshCount(); // as on every activation: only the list on show writes
    // The count of two Trails is written with Trails' phrase and colour; Lakes' editor writes
    // nothing while Trails is the one on show.
    QCOMPARE(shared->text(), QString("2 Trails listed."));
    QCOMPARE(shared->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    onShow = "Lakes";
    for (RecordEditor* editor : editors)
        editor->refreshCount();
    QCOMPARE(shared->text(), QString("1 Lakes listed."));
    QCOMPARE(shared->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
}

void TestRecordEditor::derivedFieldIsWrittenBySaveAndByAGridEdit()
{
    open();
    testkit::click(m_screen, "cmdEdit");
    // Saving the new date also writes its Date2 key through dateKey, 20260502.
    get<DatePicker>("DTPicker1")->setDate(QDate(2026, 5, 2));
    testkit::click(m_screen, "cmdSave");
    QCOMPARE(stored("SELECT Date2 FROM [Best Tournament] WHERE Tournament = 'Spring Open'"),
             QVariant("20260502"));

    // A grid edit of the date writes the key with it, in the same write.
    QAbstractItemModel* model = m_screen->grid->model();
    // Finds Fall Classic's row from the name in column 1 rather than assuming row 1, so the test
    // holds whatever order the list takes after the save above.
    const int fall = model->index(0, 1).data().toString() == "Fall Classic" ? 0 : 1;
    QVERIFY(model->setData(model->index(fall, 0), QDate(2026, 9, 19), Qt::EditRole));
    // Forces the grid's pending write now, so the stored value can be read at once.
    m_screen->source->recordset().flushWriteBack();
    QCOMPARE(stored("SELECT Date || ' ' || Date2 FROM [Best Tournament] "
                    "WHERE Tournament = 'Fall Classic'"),
             QVariant("2026-09-19 20260919"));
}

void TestRecordEditor::gridIsInertWhileARecordIsPending()
{
    open();
    testkit::click(m_screen, "cmdEdit");
    get<QLineEdit>("Text2")->setText("typed, not saved");
    QVERIFY(m_screen->grid->isEnabled()); // this screen keeps its grid enabled
    QAbstractItemModel* model = m_screen->grid->model();
    // While the edit is pending, no grid cell is editable and setData is refused, even though the
    // grid stays enabled.
    QVERIFY(!(model->flags(model->index(1, 1)) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(model->index(1, 1), "changed", Qt::EditRole));
    // Selecting another row does not move the record set off Spring Open at position 0, so the
    // typed text is neither lost nor moved to another record.
    m_screen->grid->setCurrentIndex(model->index(1, 1));
    QCOMPARE(m_screen->source->recordset().position(), 0);
    QCOMPARE(get<QLineEdit>("Text2")->text(), QString("typed, not saved"));
    // The Save then writes the typed text to Spring Open, and the refused grid change never
    // reaches the file.
    testkit::click(m_screen, "cmdSave");
    QCOMPARE(stored("SELECT count(*) FROM [Best Tournament] WHERE Tournament = 'changed'"),
             QVariant(qint64(0)));
    QCOMPARE(stored("SELECT Lake FROM [Best Tournament] WHERE Tournament = 'Spring Open'"),
             QVariant("typed, not saved"));
}

void TestRecordEditor::beforeSaveCanRefuseAndSaveFailureTakesTheScreensOwnWords()
{
    // Both lambdas capture allow by reference, so setting it to true later makes beforeSave let
    // the Save through.
    bool allow = false;
    open([&allow](EditorSetup& setup) {
        setup.beforeSave = [&allow](FormEditor&) { return allow; };
        // Gives the text, the title and the icon that Save shows in place of the store's own
        // message.
        setup.saveFailure = {"Error saving this Tournament.", "Save Error", Icon::Critical};
    });
    testkit::click(m_screen, "cmdEdit");
    get<QLineEdit>("Text2")->setText("Wheeler");
    testkit::click(m_screen, "cmdSave");
    // A refusal from beforeSave adds no message from the editor and keeps the record in edit mode.
    QVERIFY(m_screen->editor->isEditing()); // refused by the step, which says its own word
    QCOMPARE(m_env->messages.count(), 0);
    allow = true;
    {
        ForeignLock lock(m_env->logDatabase());
        // The Save is let through now but fails under the lock, and the one message shown is the
        // screen's own text and title.
        testkit::click(m_screen, "cmdSave");
    }
    QVERIFY(m_screen->editor->isEditing());
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, QString("Error saving this Tournament."));
    QCOMPARE(m_env->messages.last().title, QString("Save Error"));
    testkit::click(m_screen, "cmdSave");
    QVERIFY(!m_screen->editor->isEditing());

    // The screen's words are Save's: another command's failure says what the store said.
    {
        ForeignLock lock(m_env->logDatabase());
        testkit::click(m_screen, "cmdEdit");
        testkit::click(m_screen, "cmdSave");
    }
    // Edit and Save under the lock add only one message between them, and it is Save's own text.
    QCOMPARE(m_env->messages.count(), 2);
    QCOMPARE(m_env->messages.last().text, QString("Error saving this Tournament."));
    // Cancel leaves edit mode, so the sort that follows runs as a command of its own.
    testkit::click(m_screen, "cmdCancel");
    {
        ForeignLock lock(m_env->logDatabase());
        // A failing sort reports the store's words about the lock, not Save's text.
        m_screen->editor->sortBy("Select * FROM [Best Tournament] Order By Lake");
    }
    QCOMPARE(m_env->messages.count(), 3);
    QVERIFY(m_env->messages.last().text.contains("locked"));
}

void TestRecordEditor::severalReportButtons()
{
    open();
    testkit::click(m_screen, "cmdPrint");
    testkit::click(m_screen, "cmdPrint2");
    // The printer records each report it is given, as the full path that programFile gives for the
    // report's name.
    QCOMPARE(m_env->printer.reports, QStringList({m_env->services().programFile("mybest.rpt"),
                                                  m_env->services().programFile("totals.rpt")}));
}

void TestRecordEditor::pastedTextIsStoredWhole()
{
    open();
    testkit::click(m_screen, "cmdEdit");
    // QLineEdit's default maxLength is 32767, so these 40000 characters fit only if the field's
    // limit has been raised.
    const QString longText(40000, QLatin1Char('w'));
    auto* lake = get<QLineEdit>("Text2");
    lake->selectAll();
    // insert replaces the selected text, so the field then holds only the long text.
    lake->insert(longText); // as a paste does
    QCOMPARE(lake->text().size(), longText.size());
    testkit::click(m_screen, "cmdSave");
    QCOMPARE(stored("SELECT length(Lake) FROM [Best Tournament] WHERE Tournament = 'Spring Open'"),
             QVariant(qint64(40000)));
}

void TestRecordEditor::saveWritesOnlyTheFieldsTheUserChanged()
{
    open();
    testkit::click(m_screen, "cmdEdit");
    get<QLineEdit>("Text2")->setText("Lake Eufaula");
    // Meanwhile another window stores a new name for the same record.
    testkit::execute(m_env->logDatabase(),
                     "UPDATE [Best Tournament] SET Tournament = "
                     "'Spring Open Renamed' WHERE Tournament = 'Spring Open'");
    // Another write renamed the record after the edit began; the stored row keeps that rename and
    // the new Lake, so Save wrote only Lake. The row is found by its Date, since its name has
    // changed.
    testkit::click(m_screen, "cmdSave");
    QCOMPARE(stored("SELECT Tournament || ' / ' || Lake FROM [Best Tournament] "
                    "WHERE Date = '2026-04-11'"),
             QVariant("Spring Open Renamed / Lake Eufaula"));
}

void TestRecordEditor::emptyDatePickerOpensOnToday()
{
    // The program clock is set to 4 July 2026, the page the empty picker's calendar is expected to
    // open on.
    m_env->clock.set(QDateTime(QDate(2026, 7, 4), QTime(6, 0)));
    open();
    testkit::click(m_screen, "cmdNew");
    auto* picker = get<DatePicker>("DTPicker1");
    picker->clear();
    QVERIFY(picker->isEmpty());
    // The arrow at the right end opens the calendar.
    QTest::mouseClick(picker, Qt::LeftButton, {},
                      QPoint(picker->width() - 6, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->yearShown(), 2026);
    QCOMPARE(calendar->monthShown(), 7);
    QVERIFY(picker->isEmpty()); // only the page moved
    // The calendar popup is closed so that it does not outlive the test.
    calendar->window()->close();
}

// Save by its key while the date box still holds typed text: the date stored is the one
// typed, or, for a text that is no date, the one the box shows again after saying so.
void TestRecordEditor::aDateTypedAndSavedFromTheKeyboardIsTheOneShown()
{
    open();
    m_screen->show();
    // Each pair is the text typed and the date expected in the file; the second text is no date,
    // so the date kept is still the one the first pass stored.
    for (const auto& [typed, kept] : {std::pair{QString("9/19/2026"), QString("2026-09-19")},
                                      std::pair{QString("31/31/2026"), QString("2026-09-19")}}) {
        testkit::click(m_screen, "cmdEdit");
        auto* picker = get<DatePicker>("DTPicker1");
        picker->setFocus();
        // Selecting the inner line edit's text makes the keys typed replace the date shown.
        picker->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(picker, typed);
        QVERIFY(picker->isTyping());
        // Ctrl+S saves while the picker still holds uncommitted typed text, as isTyping has just
        // confirmed.
        QTest::keyClick(picker, Qt::Key_S, Qt::ControlModifier);
        // QTRY_COMPARE waits, since the Save need not have reached the file by the time the key
        // click returns.
        QTRY_COMPARE(stored("SELECT Date FROM [Best Tournament] WHERE Tournament = 'Spring Open'"),
                     QVariant(kept));
        QCOMPARE(picker->date(), QDate::fromString(kept, Qt::ISODate));
    }
    // The valid first pass adds no message, so the single message is the one about the second
    // text.
    QTRY_COMPARE(m_env->messages.count(), 1); // said once the focus has settled
    QVERIFY(
        m_env->messages.last().text.startsWith("\"31/31/2026\" in the box Date is not a date."));
}

QTEST_MAIN(TestRecordEditor)
#include "tst_recordeditor.moc"
