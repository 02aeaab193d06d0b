// SPDX-License-Identifier: GPL-3.0-or-later
// The planning screens of the utilities panel: reminders, contacts, memberships and the
// date calendar that starts a new tournament or reminder on a chosen day.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"
#include "planning/CalendarWindow.h"
#include "planning/RemindersWindow.h"
#include "widgets/DatePicker.h"

#include <QCalendarWidget>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

using testkit::closeWindow;

// Tests the utilities panel and the planning screens it opens, without the shared ScreenTest
// helper. init builds a TestEnvironment with its clock fixed to a morning and seeds reminders
// before, on and after that day, two contacts and two memberships. It then starts a Program and
// opens frmUtilities as the panel. Screens are found by name through the program's registry.
// Windows closed by a command are deleted later, so tests flush DeferredDelete before checking
// that the registry no longer holds them.
class TestPlanningScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void panelCommandsOpenAndClosingRestoresThePanel_data();
    void panelCommandsOpenAndClosingRestoresThePanel();
    void remindersDimThePastAndBoldToday();
    void remindersNewDeleteAndTheirWords();
    void contactsEmail_data();
    void contactsEmail();
    void contactsDeleteAndAFailedSave();
    void membershipsGridIsInertWhileARecordIsPending();
    void calendarStartsANewRecordOnTheChosenDay_data();
    void calendarStartsANewRecordOnTheChosenDay();
    void calendarLeavesAPendingRecordAlone();
    void calendarExitRestoresThePanel();

private:
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    // Finds a named child control of the given window through testkit::control; the type defaults
    // to QWidget.
    template <typename T = QWidget> T* in(QWidget* w, const char* name)
    {
        return testkit::control<T>(w, name);
    }
    std::unique_ptr<testkit::TestEnvironment> m_env;
    std::unique_ptr<testkit::Program> m_program;
    // The frmUtilities window opened in init. Tests check that it minimizes while a screen is open
    // and comes back afterwards.
    QWidget* m_panel = nullptr;
};

void TestPlanningScreens::init()
{
    m_env = std::make_unique<testkit::TestEnvironment>();
    m_env->clock.set(QDateTime(QDate(2026, 5, 14), QTime(9, 0)));
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Reminders (Date, Reminder) VALUES ('2026-05-01', 'Pay entry'),"
                     "('2026-05-14', 'Change oil'), ('2026-06-10', 'Book the cabin');"
                     "INSERT INTO Contacts (Name, State, Email) VALUES ('Ann', 'TN', ''),"
                     "('Bob', 'AL', ' bob@example.com ');"
                     "INSERT INTO Memberships (Organization) VALUES ('Bass Nation'),"
                     "('Lakeside Anglers')");
    m_program = std::make_unique<testkit::Program>(m_env->services());
    m_panel = m_program->open("frmUtilities");
}

// Closes every window, then flushes DeferredDelete so windows closed with deleteLater are really
// gone. Only then are the program and, last, the environment whose services built it destroyed.
void TestPlanningScreens::cleanup()
{
    m_program->registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_program.reset();
    m_env.reset();
}

void TestPlanningScreens::panelCommandsOpenAndClosingRestoresThePanel_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("closer"); // "" closes by the window frame
    QTest::newRow("reminders Exit") << "cmdReminders"
                                    << "frmReminders"
                                    << "Reminders"
                                    << "cmdExit";
    QTest::newRow("reminders frame") << "cmdReminders"
                                     << "frmReminders"
                                     << "Reminders"
                                     << "";
    QTest::newRow("contacts frame") << "cmdContacts"
                                    << "frmContacts"
                                    << "Fishing Contacts"
                                    << "";
    QTest::newRow("memberships Exit") << "cmdMembership"
                                      << "frmMember"
                                      << "Fishing Memberships"
                                      << "cmdExit";
    // The calendar's title is expected with a leading space, exactly as written.
    QTest::newRow("calendar Exit") << "cmdCalendar"
                                   << "frmCalendar"
                                   << " Calendar"
                                   << "cmdExit";
    QTest::newRow("patterns frame") << "cmdPatterns"
                                    << "frmPatterns"
                                    << "Fishing Patterns"
                                    << "";
}

void TestPlanningScreens::panelCommandsOpenAndClosingRestoresThePanel()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, closer);
    testkit::click(m_panel, command);
    QWidget* opened = m_program->registry.find(window);
    QVERIFY(opened);
    QCOMPARE(opened->windowTitle(), title);
    QVERIFY(m_panel->isMinimized());
    // A frame close goes through closeWindow, which must report success. A command closes by
    // deferred deletion, so that path needs the flush before the registry is checked.
    if (closer.isEmpty()) {
        QVERIFY(closeWindow(opened));
    } else {
        testkit::click(opened, closer);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(!m_program->registry.find(window));
    QVERIFY(!m_panel->isMinimized());
    QCOMPARE(m_env->messages.count(), 0);
}

void TestPlanningScreens::remindersDimThePastAndBoldToday()
{
    // The reminders screen has no minimize command.
    QWidget* w = m_program->open("frmReminders");
    QVERIFY(!w->findChild<QWidget*>("cmdMinimize"));
    // With the clock fixed, row 0 is before today and shows gray, row 1 is today and is bold with
    // no color, and row 2 is later and plain.
    auto* model = in<QTableView>(w, "DBGrid1")->model();
    QCOMPARE(model->index(0, 1).data().toString(), QString("Pay entry"));
    QCOMPARE(model->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    QVERIFY(model->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model->index(1, 0).data(Qt::ForegroundRole).isValid());
    QVERIFY(!model->index(2, 0).data(Qt::FontRole).isValid());
    // The grid edits in place.
    QVERIFY(model->setData(model->index(2, 1), "Book the lodge", Qt::EditRole));
    QCOMPARE(m_env->messages.count(), 0); // never announced by themselves
}

void TestPlanningScreens::remindersNewDeleteAndTheirWords()
{
    QWidget* w = m_program->open("frmReminders");
    // Focus only counts in an active window, so the test waits for activation before it checks
    // hasFocus.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(in<QLabel>(w, "Label1")->text(), QString("3 Reminders are listed."));
    testkit::click(w, "cmdNew");
    // New fills the date from the fixed clock, puts focus in the reminder text, and locks Exit and
    // Sort until the record is saved or cancelled.
    QCOMPARE(in<DatePicker>(w, "DTPicker1")->date(), QDate(2026, 5, 14));
    QVERIFY(in(w, "Text1")->hasFocus());
    QVERIFY(!in(w, "cmdExit")->isEnabled());
    QVERIFY(!in(w, "cmdSort")->isEnabled());
    testkit::click(w, "cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please enter a Reminder or click Cancel."));
    in<DatePicker>(w, "DTPicker1")->setDate(QDate(2026, 1, 2));
    in<QLineEdit>(w, "Text1")->setText("Renew license");
    testkit::click(w, "cmdSave");
    // After a save with an earlier date the count is 4, and cmdSort puts the new reminder first.
    QCOMPARE(in<QLabel>(w, "Label1")->text(), QString("4 Reminders are listed."));
    testkit::click(w, "cmdSort");
    QCOMPARE(in<QTableView>(w, "DBGrid1")->model()->index(0, 1).data().toString(),
             QString("Renew license"));
    // The delete prompt shows the date as month/day/year without leading zeros. Answering no keeps
    // all 4 reminders.
    m_env->messages.answerNext(false);
    testkit::click(w, "cmdDelete");
    QCOMPARE(m_env->messages.last().text,
             QString("Are you sure you want to delete this Reminder for 1/2/2026 ?"));
    QCOMPARE(stored("SELECT count(*) FROM Reminders"), QVariant(qint64(4)));
}

// The first contact has an empty Email and raises a warning without calling the shell. The second
// has spaces around its address, and the mailto call carries it trimmed. When the shell reports
// failure, the call is still made and a warning with its own title follows.
void TestPlanningScreens::contactsEmail_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("no address") << 0 << true << QStringList()
                                << "There is no email address for Ann."
                                << "Creelwise";
    QTest::newRow("sent") << 1 << true << QStringList{"mail mailto:bob@example.com"} << QString()
                          << QString();
    QTest::newRow("no mail program")
        << 1 << false << QStringList{"mail mailto:bob@example.com"}
        << "Can't find Email program.\nThis command may not work if you are not using MS Outlook."
        << "Email Program not found";
}

void TestPlanningScreens::contactsEmail()
{
    QFETCH(int, row);
    QFETCH(bool, starts);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QWidget* w = m_program->open("frmContacts");
    auto* grid = in<QTableView>(w, "DBGrid1");
    grid->setCurrentIndex(grid->model()->index(row, 0));
    // Sets what the scripted shell reports for the launch.
    m_env->shell.result = starts;
    testkit::click(w, "cmdEmail");
    QCOMPARE(m_env->shell.calls, calls);
    QCOMPARE(m_env->messages.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(m_env->messages.last().text, message);
        QCOMPARE(m_env->messages.last().title, title);
        QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    }
    testkit::click(w, "cmdEdit");
    QVERIFY(!in(w, "jcEmail")->isEnabled()); // browse mode only
    testkit::click(w, "cmdCancel");
}

void TestPlanningScreens::contactsDeleteAndAFailedSave()
{
    auto* w = m_program->open<FormScreen>("frmContacts");
    QCOMPARE(in<QLabel>(w, "Label1")->text(), QString("2 Contacts are saved."));
    // cmdState orders by state, so the AL contact comes before the TN one and becomes current.
    testkit::click(w, "cmdState");
    QCOMPARE(in<QLineEdit>(w, "Text1")->text(), QString("Bob"));
    testkit::click(w, "cmdEdit");
    in<QLineEdit>(w, "Text3")->setText("Florence");
    {
        // Another connection holds the database locked inside this scope, so the save fails with
        // one message. The editor stays in editing with the typed city kept. Once the lock is
        // gone, the same save succeeds.
        testkit::ForeignLock lock(m_env->logDatabase());
        testkit::click(w, "cmdSave");
    }
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY(w->editor()->isEditing());
    QCOMPARE(in<QLineEdit>(w, "Text3")->text(), QString("Florence"));
    testkit::click(w, "cmdSave");
    QCOMPARE(stored("SELECT City FROM Contacts WHERE Name = 'Bob'"), QVariant("Florence"));

    // Deleting with a yes answer moves the form to the remaining contact and drops the count to 1.
    m_env->messages.answerNext(true);
    testkit::click(w, "cmdDelete");
    QCOMPARE(m_env->messages.last().text, QString("Are you sure you want to delete Bob?"));
    QCOMPARE(m_env->messages.last().title, QString("Delete Contact"));
    QCOMPARE(in<QLineEdit>(w, "Text1")->text(), QString("Ann"));
    QCOMPARE(in<QLabel>(w, "Label1")->text(), QString("1 Contacts are saved."));
}

void TestPlanningScreens::membershipsGridIsInertWhileARecordIsPending()
{
    auto* w = m_program->open<FormScreen>("frmMember");
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The screen reads its table directly, not a query.
    QCOMPARE(w->source()->kind(), RecordSet::Kind::Table);
    auto* grid = in<QTableView>(w, "DBGrid1");
    testkit::click(w, "cmdEdit");
    QVERIFY(grid->isEnabled());
    in<QLineEdit>(w, "Text2")->setText("BN-1234");
    // With a change pending, choosing another grid row and editing a grid cell must neither move
    // the form off its record nor be accepted. The typed member number and the first organization
    // therefore remain.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QVERIFY(!grid->model()->setData(grid->model()->index(1, 0), "Renamed", Qt::EditRole));
    QCOMPARE(in<QLineEdit>(w, "Text2")->text(), QString("BN-1234"));
    QCOMPARE(in<QLineEdit>(w, "Text1")->text(), QString("Bass Nation"));
    // An empty organization is refused. Once the name is restored, the number is saved to the
    // first membership only, and focus returns to Text1.
    in<QLineEdit>(w, "Text1")->clear();
    testkit::click(w, "cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please enter a Organization or click Cancel."));
    in<QLineEdit>(w, "Text1")->setText("Bass Nation");
    testkit::click(w, "cmdSave");
    QCOMPARE(stored("SELECT group_concat(Organization || ':' || COALESCE([Member Number], ''), "
                    "'|') FROM Memberships"),
             QVariant("Bass Nation:BN-1234|Lakeside Anglers:"));
    QVERIFY(in(w, "Text1")->hasFocus());
    QCOMPARE(in<QLabel>(w, "Label6")->text(), QString("2 Memberships are saved."));
}

void TestPlanningScreens::calendarStartsANewRecordOnTheChosenDay_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("tournament") << "cmdLog"
                                << "frmAddtourn";
    QTest::newRow("reminder") << "cmdReminder"
                              << "frmReminders";
}

void TestPlanningScreens::calendarStartsANewRecordOnTheChosenDay()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    testkit::click(m_panel, "cmdCalendar");
    QWidget* calendar = m_program->registry.find("frmCalendar");
    auto* month = in<QCalendarWidget>(calendar, "MonthView1");
    // The calendar opens on the clock's day.
    QCOMPARE(month->selectedDate(), QDate(2026, 5, 14));
    month->setSelectedDate(QDate(2008, 6, 14));
    testkit::click(calendar, command);
    // The chosen command closes the calendar by deferred deletion; the flush lets the registry
    // show it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_program->registry.find("frmCalendar"));
    QWidget* target = m_program->registry.find(window);
    QVERIFY(target);
    // The target screen opens already editing a new record, with DTPicker1 on the chosen day.
    QVERIFY(target->findChild<RecordEditor*>()->isEditing());
    QCOMPARE(in<DatePicker>(target, "DTPicker1")->date(), QDate(2008, 6, 14));
    QVERIFY(m_panel->isMinimized());
    // Cancel stores nothing: tournaments stay at 0 and reminders at 3.
    testkit::click(target, "cmdCancel");
    QCOMPARE(stored("SELECT count(*) FROM Tournament"), QVariant(qint64(0)));
    QCOMPARE(stored("SELECT count(*) FROM Reminders"), QVariant(qint64(3)));
}

void TestPlanningScreens::calendarLeavesAPendingRecordAlone()
{
    QWidget* reminders = m_program->open("frmReminders");
    // A reminder is being edited when the calendar asks for a new one, so the calendar must not
    // start a record over it.
    testkit::click(reminders, "cmdEdit");
    in<QLineEdit>(reminders, "Text1")->setText("Half typed");
    QWidget* calendar = m_program->open("frmCalendar");
    in<QCalendarWidget>(calendar, "MonthView1")->setSelectedDate(QDate(2026, 7, 4));
    testkit::click(calendar, "cmdReminder");
    // One message says the record is not saved yet. The calendar stays open, and both the typed
    // text and the first reminder's date stay untouched.
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY(m_env->messages.last().text.contains("not saved yet"));
    QVERIFY(m_program->registry.find("frmCalendar"));
    QCOMPARE(in<QLineEdit>(reminders, "Text1")->text(), QString("Half typed"));
    QCOMPARE(in<DatePicker>(reminders, "DTPicker1")->date(), QDate(2026, 5, 1));
}

void TestPlanningScreens::calendarExitRestoresThePanel()
{
    // The tournament falls on a day with no reminder, so its bold mark can only come from the
    // Tournament table; today is bold from its reminder.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Tournament) VALUES ('2026-05-23', 'BFL')");
    testkit::click(m_panel, "cmdCalendar");
    QWidget* calendar = m_program->registry.find("frmCalendar");
    auto* month = in<QCalendarWidget>(calendar, "MonthView1");
    // Days that hold a tournament or a reminder stand in bold.
    QCOMPARE(month->dateTextFormat(QDate(2026, 5, 23)).fontWeight(), int(QFont::Bold));
    QCOMPARE(month->dateTextFormat(QDate(2026, 5, 14)).fontWeight(), int(QFont::Bold));
    QVERIFY(month->dateTextFormat(QDate(2026, 5, 15)).fontWeight() != int(QFont::Bold));
    // Exit brings the panel back and leaves the tournament stored.
    testkit::click(calendar, "cmdExit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_panel->isMinimized());
    QCOMPARE(stored("SELECT count(*) FROM Tournament"), QVariant(qint64(1)));
}

QTEST_MAIN(TestPlanningScreens)
#include "tst_planningscreens.moc"
