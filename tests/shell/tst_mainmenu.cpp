// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: its outline and dragging, its commands, the window registry and F1.
#include "ScriptedServices.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/ProgramSettings.h"
#include "data/Schema.h"
#include "data/SchemaSteps.h"
#include "maintenance/BackupReminder.h"
#include "shell/HelpKey.h"
#include "shell/MainMenu.h"
#include "shell/StartupCheck.h"
#include "shell/UpgradeAtStart.h"
#include "shell/WindowRegistry.h"
#include "widgets/ShapedWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QtTest>

using namespace creel;

// Tests the main menu window through its services and window registry. init builds a fresh test
// environment, program and shown menu for every test, and cleanup closes every registered window
// before tearing them down in reverse order. The tests cover the fixed outline and mask,
// left-button dragging, each command button's caption and tooltip, opening and restoring the
// schedule window, closing everything from the menu, F1 help lookup, the database checks and
// upgrade at start, and the backup reminder line. Messages and shell calls are read back from the
// environment's recorders, not from real dialogs.
class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void outlineFollowsTheFiftyTwoPoints();
    void dragsWithTheLeftButtonOnly_data();
    void dragsWithTheLeftButtonOnly();
    void commandsCarryTheirCaptionsAndTooltips_data();
    void commandsCarryTheirCaptionsAndTooltips();
    void scheduleOpensOnceAndRestoresTheMenu();
    void closingTheMenuClosesEveryWindow();
    void missingDatabaseIsNamedAndNoWindowOpens();
    void helpKeyOpensTheHelpFile();
    void everyWindowHasItsHelpPage();
    void startNamesMissingOrUnreadableDatabases();
    void startNamesAMissingField();
    void startWarnsOfAFileFromANewerVersion();
    void startUpgradesAFileOfAnEarlierVersion();
    void aSlowUpgradeShowsItsWindowAndCancelLeavesTheFile();
    void backupLineSaysWhenAndSuggestsOne_data();
    void backupLineSaysWhenAndSuggestsOne();
    void savesCountTowardsTheNextBackup();

private:
    // Finds the button by object name anywhere under the menu, giving null when none matches,
    // which the callers check with QVERIFY.
    QPushButton* button(const char* name)
    {
        return m_menu->findChild<QPushButton*>(QLatin1String(name));
    }
    // Counts only visible top-level widgets with that object name, so a window that was hidden or
    // closed but not yet deleted is not counted as open.
    QList<QWidget*> openWindows(const QString& name) const
    {
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                found << w;
        return found;
    }

    std::unique_ptr<testkit::TestEnvironment> m_env;
    std::unique_ptr<testkit::Program> m_program;
    // Points into m_program, so it is only valid while m_program lives; cleanup uses it before
    // resetting m_program.
    WindowRegistry* m_registry = nullptr;
    MainMenu* m_menu = nullptr;
};

void TestMainMenu::init()
{
    m_env = std::make_unique<testkit::TestEnvironment>();
    m_program = std::make_unique<testkit::Program>(m_env->services());
    m_registry = &m_program->registry;
    m_menu = new MainMenu(m_env->services(), *m_registry);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu));
}

void TestMainMenu::cleanup()
{
    // Closes every registry window first, while the menu and program they refer to still exist,
    // then deletes in reverse order of creation.
    m_registry->closeAll();
    delete m_menu;
    m_program.reset();
    m_env.reset();
    // Lets pending events run, including deferred deletes, so windows closed above are gone before
    // the next test's init.
    QTest::qWait(0);
}

void TestMainMenu::outlineFollowsTheFiftyTwoPoints()
{
    const QPolygon points = outline::points();
    QCOMPARE(points.size(), 52);
    QCOMPARE(points.first(), QPoint(2, 15));
    QCOMPARE(points[11], QPoint(745, 3));
    QCOMPARE(points.last(), QPoint(2, 16));
    QCOMPARE(m_menu->size(), QSize(763, 562));
    QCOMPARE(m_menu->windowTitle(), QString("Creelwise"));
    QVERIFY(m_menu->windowFlags() & Qt::FramelessWindowHint);
    const QRegion mask = m_menu->mask();
    QVERIFY(!mask.contains(QPoint(1, 1)));
    QVERIFY(!mask.contains(QPoint(758, 558)));
    QVERIFY(!mask.contains(QPoint(3, 4))); // the rounded corner is cut away
    QVERIFY(mask.contains(QPoint(380, 280)));
    QVERIFY(mask.contains(QPoint(20, 20)));
    // The menu keeps its shape and size: no grip, and no resize takes.
    QVERIFY(!m_menu->findChild<QSizeGrip*>());
    // The resize request is made and the size read straight back, so the check relies on the menu
    // refusing it, not on a later layout pass.
    m_menu->resize(900, 700);
    QCOMPARE(m_menu->size(), QSize(763, 562));
    // A larger record window's outline keeps the rounded corners and moves them outward.
    const QPolygon larger = outline::points(QSize(963, 662));
    // The larger size adds 200 by 100 to the menu's 763 by 562, so points on the right edge move
    // 200 across, points on the bottom move 100 down, and the bottom-right corner moves by both.
    QCOMPARE(larger.first(), QPoint(2, 15));
    QCOMPARE(larger[11], QPoint(945, 3));
    QCOMPARE(larger[26], points[26] + QPoint(200, 0));
    QCOMPARE(larger[27], points[27] + QPoint(200, 100));
    QCOMPARE(larger[40], points[40] + QPoint(200, 100)); // bottom right
    QCOMPARE(larger[41], points[41] + QPoint(0, 100));   // bottom left
}

void TestMainMenu::dragsWithTheLeftButtonOnly_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << int(Qt::RightButton) << false;
    QTest::newRow("left and right")
        << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::MiddleButton) << false;
}

void TestMainMenu::dragsWithTheLeftButtonOnly()
{
    QFETCH(int, pressed);
    QFETCH(int, held);
    QFETCH(bool, moves);
    m_menu->move(100, 100);
    const QPoint start = m_menu->pos();
    const QPointF grip(400, 520);
    // The press is sent straight to the widget, not through the window system, so only the menu's
    // own mouse handlers decide whether it moves.
    QMouseEvent press(QEvent::MouseButtonPress, grip, m_menu->mapToGlobal(grip),
                      Qt::MouseButton(pressed), Qt::MouseButtons(pressed), Qt::NoModifier);
    QApplication::sendEvent(m_menu, &press);
    const QPointF to(430, 500);
    // The move carries the buttons held, not the button pressed; in the "left and right" row the
    // press is left alone but the move has both held, and the menu must not follow.
    QMouseEvent move(QEvent::MouseMove, to, m_menu->mapToGlobal(to), Qt::NoButton,
                     Qt::MouseButtons(held), Qt::NoModifier);
    QApplication::sendEvent(m_menu, &move);
    // From the press at (400, 520) to (430, 500) the pointer moves 30 right and 20 up, so a drag
    // puts the menu at start plus (30, -20).
    QCOMPARE(m_menu->pos(), moves ? start + QPoint(30, -20) : start);
}

void TestMainMenu::commandsCarryTheirCaptionsAndTooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("enabled");
    // Tooltips are compared exactly, leading and trailing spaces included, as is the trailing
    // double space in the exit caption.
    QTest::newRow("cmdSchedule") << "cmdSchedule"
                                 << "Tournament Schedule"
                                 << " View and Edit your Tournament Schedule " << true;
    QTest::newRow("cmdLogs") << "cmdLogs"
                             << "Tournament Logs"
                             << " View your Tournament Logs and access related information "
                             << true;
    QTest::newRow("cmdPractise") << "cmdPractise"
                                 << "Practice / Fun Logs"
                                 << " View Prefishing / Fun fishing Logs " << true;
    QTest::newRow("cmdGear") << "cmdGear"
                             << "Fishing Gear Logs"
                             << " Keep track of your Fishing Equipment " << true;
    QTest::newRow("cmdUtilities") << "cmdUtilities"
                                  << "Tournament Utilities"
                                  << " Tools to help with Tournament Planning " << true;
    QTest::newRow("cmdOptions") << "cmdOptions"
                                << "Database Options"
                                << " Insert items for use in other forms " << true;
    QTest::newRow("cmdDBexit") << "cmdDBexit"
                               << "Exit and Backup Database  "
                               << " Close the Program and perform Database Maintenance " << true;
    // Rows with an empty caption skip the text check below, so only their tooltip and enabled
    // state are compared.
    QTest::newRow("cmdAbout") << "cmdAbout" << QString() << " About " << true;
    QTest::newRow("cmdUpdate") << "cmdUpdate" << QString() << " Check for Updates " << true;
    QTest::newRow("cmdExit") << "cmdExit" << QString() << " Close " << true;
    QTest::newRow("cmdMinimize") << "cmdMinimize" << QString() << " Minimize " << true;
}

void TestMainMenu::commandsCarryTheirCaptionsAndTooltips()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    QFETCH(bool, enabled);
    auto* b = button(qPrintable(name));
    QVERIFY(b);
    if (!caption.isEmpty())
        QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), tooltip);
    QCOMPARE(b->isEnabled(), enabled);
    // These two labels are checked on every row, not once, since the data function drives this
    // body per button.
    QCOMPARE(m_menu->findChild<QLabel*>("Label3")->text(), QString("Press F1 Key to show Help"));
    QCOMPARE(m_menu->findChild<QLabel*>("Image1")->toolTip(),
             QString(" Click for picture credits "));
}

void TestMainMenu::scheduleOpensOnceAndRestoresTheMenu()
{
    // The first click makes the schedule window and minimizes the menu behind it.
    QTest::mouseClick(button("cmdSchedule"), Qt::LeftButton);
    QCOMPARE(openWindows("frmAddtourn").size(), 1);
    QWidget* schedule = openWindows("frmAddtourn").first();
    QVERIFY(m_menu->isMinimized());

    m_menu->showNormal();
    schedule->showMinimized();
    // With the schedule already open but minimized, a second click must bring back that same
    // window rather than make another, and minimize the menu again.
    QTest::mouseClick(button("cmdSchedule"), Qt::LeftButton);
    QCOMPARE(openWindows("frmAddtourn").size(), 1);
    QCOMPARE(openWindows("frmAddtourn").first(), schedule);
    QVERIFY(!schedule->isMinimized());
    QVERIFY(m_menu->isMinimized());

    QSignalSpy gone(schedule, &QObject::destroyed);
    // The window is deleted later, not at once, so QTRY waits for its destroyed signal; once it is
    // gone the menu is back in its normal state and visible.
    QTest::mouseClick(schedule->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    QTRY_COMPARE(gone.count(), 1);
    QVERIFY(!m_menu->isMinimized());
    QVERIFY(m_menu->isVisible());
}

void TestMainMenu::closingTheMenuClosesEveryWindow()
{
    QTest::mouseClick(button("cmdSchedule"), Qt::LeftButton);
    QWidget* schedule = openWindows("frmAddtourn").first();
    // Starts an edit in the schedule so a record is pending when the menu closes everything.
    QTest::mouseClick(schedule->findChild<QPushButton*>("cmdEdit"), Qt::LeftButton);
    QSignalSpy gone(schedule, &QObject::destroyed);
    // The menu's close button goes through the registry's close of all windows, so the schedule
    // closing must not restore the menu as its own closing would.
    QTest::mouseClick(button("cmdExit"), Qt::LeftButton);
    QVERIFY(!m_menu->isVisible());
    QTRY_COMPARE(gone.count(), 1); // even with a record pending
    QVERIFY(!m_menu->isVisible()); // and nothing set the menu back
}

void TestMainMenu::missingDatabaseIsNamedAndNoWindowOpens()
{
    // With the log database gone the schedule command must stop before making its window: one
    // message naming the file and its folder, the menu left in place, and no empty file made in
    // its place.
    QFile::remove(m_env->logDatabase());
    QTest::mouseClick(button("cmdSchedule"), Qt::LeftButton);
    QCOMPARE(openWindows("frmAddtourn").size(), 0);
    QVERIFY(!m_menu->isMinimized());
    QCOMPARE(m_env->messages.count(), 1);
    const QString text = m_env->messages.last().text;
    QVERIFY2(text.contains("\"creeldb3.mdb\"") && text.contains(m_env->folder()), qPrintable(text));
    QVERIFY(!QFile::exists(m_env->logDatabase()));
}

void TestMainMenu::helpKeyOpensTheHelpFile()
{
    // Installed on the application, the filter sees F1 pressed in any window; it must be removed
    // before help goes out of scope at the end of the test.
    HelpKey help(m_env->services());
    qApp->installEventFilter(&help);
    // No Creelhelp folder exists yet, so the key yields one message naming the missing index and
    // no shell call at all.
    QTest::keyClick(m_menu, Qt::Key_F1);
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY(m_env->messages.last().text.contains("\"Creelhelp/index.html\""));
    QVERIFY(m_env->shell.calls.isEmpty());

    // The delivered pages: one for each window, the contents for the rest.
    const QString pages = QDir(m_env->folder()).filePath("Creelhelp");
    QDir().mkpath(pages);
    for (const QString& page : QDir(CREELWISE_HELP_DIR).entryList({"*.html"}))
        QVERIFY(QFile::copy(QDir(CREELWISE_HELP_DIR).filePath(page), pages + "/" + page));
    QTest::mouseClick(button("cmdSchedule"), Qt::LeftButton);
    QWidget* schedule = openWindows("frmAddtourn").first();
    QTest::keyClick(schedule, Qt::Key_F1); // from any window of the program
    // The shell recorder logs each request as "help " followed by the page path; the window's own
    // page wins when it exists.
    QCOMPARE(m_env->shell.calls, QStringList{"help " + pages + "/frmAddtourn.html"});
    // With the window's page removed, F1 falls back to the contents page, and no further message
    // is shown since the index exists.
    QFile::remove(pages + "/frmAddtourn.html");
    QTest::keyClick(schedule, Qt::Key_F1);
    QCOMPARE(m_env->shell.calls.last(), "help " + pages + "/index.html");
    QCOMPARE(m_env->messages.count(), 1);
    qApp->removeEventFilter(&help);

    // An installed program reads its pages from its share folder, apart from the records.
    QTemporaryDir share;
    QVERIFY(QDir().mkpath(share.filePath("Creelhelp")));
    QVERIFY(QFile::copy(pages + "/index.html", share.filePath("Creelhelp/index.html")));
    Services installed = m_env->services();
    installed.shareFolder = share.path();
    // Calls openHelp directly with services whose share folder is set, so the page path comes from
    // the share folder, not from the records folder.
    HelpKey(installed).openHelp(schedule);
    QCOMPARE(m_env->shell.calls.last(), "help " + share.filePath("Creelhelp/index.html"));
}

void TestMainMenu::everyWindowHasItsHelpPage()
{
    // These three windows are not taken from the catalog, so they are named here alongside every
    // catalog window.
    QStringList windows{"frmStart", "frmAddPersonal", "frmAddCCard"};
    for (const QString& name : m_program->catalog.windows())
        windows << name;
    for (const QString& window : windows)
        QVERIFY2(QFileInfo::exists(QDir(CREELWISE_HELP_DIR).filePath(window + ".html")),
                 qPrintable(window));
}

void TestMainMenu::startNamesMissingOrUnreadableDatabases()
{
    // A fresh environment has both databases in order: nothing to report and no message.
    QCOMPARE(checkDatabases(m_env->services()), 0);
    QVERIFY(m_env->messages.shown().isEmpty());

    QFile::remove(m_env->logDatabase());
    // The vault file is overwritten with 2048 bytes of filler, so it exists but cannot be opened
    // as a database.
    QFile vault(m_env->services().vaultDatabase());
    QVERIFY(vault.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vault.write(QByteArray(2048, 'z'));
    vault.close();
    // Both problems are reported, in order: the missing log database first, then the unreadable
    // vault.
    QCOMPARE(checkDatabases(m_env->services()), 2);
    QCOMPARE(m_env->messages.count(), 2);
    const QString missing = m_env->messages.shown()[0].text;
    const QString damaged = m_env->messages.shown()[1].text;
    QVERIFY2(missing.contains("\"creeldb3.mdb\"") && missing.contains(m_env->folder()) &&
                 missing.contains("not found"),
             qPrintable(missing));
    QVERIFY2(damaged.contains("\"pass2.mdb\"") && damaged.contains("cannot be read"),
             qPrintable(damaged));
    QVERIFY(!QFile::exists(m_env->logDatabase())); // nothing is made in its place
    QVERIFY(m_menu->isVisible());                  // and the program goes on
    // The message for a missing database also names the command line that makes new databases.
    QVERIFY2(missing.contains("creelwise --create-databases"), qPrintable(missing));
}

void TestMainMenu::startNamesAMissingField()
{
    // Dropping one column leaves a file that opens but fails the field check, and the message
    // names both the table and the field.
    testkit::execute(m_env->logDatabase(), "ALTER TABLE Tournament DROP COLUMN Lake");
    QCOMPARE(checkDatabases(m_env->services()), 1);
    const QString text = m_env->messages.last().text;
    QVERIFY2(text.contains("\"creeldb3.mdb\"") && text.contains(m_env->folder()) &&
                 text.contains("the table \"Tournament\" has no field \"Lake\"") &&
                 text.contains("creelwise --create-databases"),
             qPrintable(text));
}

void TestMainMenu::startUpgradesAFileOfAnEarlierVersion()
{
    // Writes the log database in its first file version; the check upgrades it with no message,
    // setting user_version to the current file version and adding the "Points Rules" table.
    testkit::makeFirstVersion(m_env->logDatabase());
    QCOMPARE(checkDatabases(m_env->services()), 0);
    QCOMPARE(m_env->messages.count(), 0); // quietly
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "PRAGMA user_version").toInt(),
             schema::fileVersion);
    QCOMPARE(testkit::scalar(m_env->logDatabase(),
                             "SELECT count(*) FROM sqlite_master WHERE name = 'Points Rules'")
                 .toInt(),
             1);
}

// The upgrade waits here on a file another program holds, as it would on a long copy: its
// window comes up over the menu, blocks it, and Cancel leaves the file as it was, quietly.
void TestMainMenu::aSlowUpgradeShowsItsWindowAndCancelLeavesTheFile()
{
    testkit::makeFirstVersion(m_env->logDatabase());
    // A short busy timeout keeps the wait on the locked file bounded while still long enough for
    // the upgrade window to come up.
    Connection::setBusyTimeout(1500);
    bool blocked = false;
    QString shownStep;
    QTimer poll;
    poll.setInterval(20);
    // The upgrade window runs its own event loop, so a timer polling every 20 ms is how the test
    // reaches that window: it records the step shown and presses Cancel, then stops itself.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* window = qobject_cast<QWidget*>(QApplication::activeModalWidget());
        if (!window || window->objectName() != "frmUpgrade" || !window->isVisible())
            return;
        poll.stop();
        blocked = true;
        shownStep = testkit::control<QLabel>(window, "lblTaskStep")->text();
        testkit::click(window, "cmdCancelTask");
    });
    poll.start();
    QString failure;
    {
        // The lock is held only inside this block, so it is released before the file is read back
        // below.
        testkit::ForeignLock lock(m_env->logDatabase());
        failure = upgradeAtStart(m_env->logDatabase());
    }
    // Puts the timeout at 2000 again before any check can fail, so later tests don't run with the
    // 1500 set above.
    Connection::setBusyTimeout(2000);
    QVERIFY(blocked);
    QCOMPARE(shownStep, QString("Reading your records…"));
    QCOMPARE(failure, QString()); // a cancel is no failure to tell of
    // After the cancel the file is still at version 1, no upgrade backup was left behind, and no
    // modal window remains.
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "PRAGMA user_version").toInt(), 1);
    QVERIFY(!QFile::exists(schema::upgradeBackupName(m_env->logDatabase(), 1)));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestMainMenu::startWarnsOfAFileFromANewerVersion()
{
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "PRAGMA user_version"),
             QVariant(qint64(schema::fileVersion)));
    // One version past what this build knows, plus a table it has never heard of; the file still
    // opens and the check returns 0, but a warning names the file and the newer version number.
    const int newer = schema::fileVersion + 1;
    testkit::execute(
        m_env->logDatabase(),
        QStringLiteral("PRAGMA user_version = %1; CREATE TABLE Tides (At TEXT)").arg(newer));
    QCOMPARE(checkDatabases(m_env->services()), 0); // it opens: what this version knows works
    QCOMPARE(m_env->messages.count(), 1);
    const auto& shown = m_env->messages.last();
    QCOMPARE(shown.icon, MessageService::Icon::Warning);
    QVERIFY2(shown.text.contains("\"creeldb3.mdb\"") &&
                 shown.text.contains(
                     QStringLiteral("written by a newer version of Creelwise (file version %1;")
                         .arg(newer)),
             qPrintable(shown.text));
}

void TestMainMenu::backupLineSaysWhenAndSuggestsOne_data()
{
    // Settings are written in an inner block, so the settings object is gone before the menu reads
    // them.
    QTest::addColumn<int>("daysAgo"); // -1: never
    QTest::addColumn<int>("saves");
    QTest::addColumn<QString>("line");
    QTest::newRow("never, nothing saved") << -1 << 0 << "No backup has been made yet.";
    QTest::newRow("never, ten saves")
        << -1 << 10
        << "No backup has been made yet. 10 records saved since. Time to make one: Exit and "
           "Backup Database.";
    // The rows show the suggestion coming at 30 days or at 10 saves: 29 days with 9 saves gets
    // none, while 3 days with 10 saves and 30 days with none both get it.
    QTest::newRow("today") << 0 << 0 << "Last backup: 5/14/2026 (today).";
    QTest::newRow("yesterday, one save")
        << 1 << 1 << "Last backup: 5/13/2026 (yesterday). 1 record saved since.";
    QTest::newRow("29 days, 9 saves")
        << 29 << 9 << "Last backup: 4/15/2026 (29 days ago). 9 records saved since.";
    QTest::newRow("30 days")
        << 30 << 0
        << "Last backup: 4/14/2026 (30 days ago). Time to make one: Exit and Backup Database.";
    QTest::newRow("3 days, 10 saves")
        << 3 << 10
        << "Last backup: 5/11/2026 (3 days ago). 10 records saved since. Time to make one: "
           "Exit and Backup Database.";
}

void TestMainMenu::backupLineSaysWhenAndSuggestsOne()
{
    QFETCH(int, daysAgo);
    QFETCH(int, saves);
    QFETCH(QString, line);
    // The clock is fixed at 9:00 so the last backup, set one hour earlier than whole days back,
    // still falls at 8:00 on that day and the day count is exact.
    const QDateTime now(QDate(2026, 5, 14), QTime(9, 0));
    m_env->clock.set(now);
    {
        ProgramSettings settings(m_env->folder());
        // A daysAgo of -1 writes no last-backup value, which the menu reports as never.
        if (daysAgo >= 0)
            settings.setValue("maintenance/lastBackup", now.addDays(-daysAgo).addSecs(-3600));
        settings.setValue("maintenance/savesSinceBackup", saves);
    }
    // Activating the menu is what makes it read the settings again and redraw the backup line.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_menu, &activate);
    QCOMPARE(m_menu->findChild<QLabel*>("lblBackup")->text(), line);
    QVERIFY(m_env->messages.count() == 0); // quiet: no dialog of its own
}

void TestMainMenu::savesCountTowardsTheNextBackup()
{
    m_env->clock.set(QDateTime(QDate(2026, 5, 14), QTime(9, 0)));
    // Recording a backup at the clock's time sets the save count back to zero before the records
    // below are written.
    backupreminder::backupMade(m_env->folder(), m_env->clock.now(), "/backups");
    DataSource* lakes =
        DataSource::open(this, "Data1", m_env->logDatabase(), "Lakes", RecordSet::Kind::Table);
    // Two new records each saved by update make the count 2.
    for (const char* lake : {"Pickwick", "Guntersville"}) {
        lakes->addNew();
        lakes->setField("Lake / River", QString(lake));
        lakes->update();
    }
    lakes->moveFirst();
    lakes->edit();
    // An edit begun and then cancelled writes nothing, so the count stays at 2.
    lakes->cancelUpdate(); // a cancelled edit is no save
    // The source is deleted before the menu is activated, so the line is read after it is gone.
    delete lakes;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(m_menu, &activate);
    QCOMPARE(m_menu->findChild<QLabel*>("lblBackup")->text(),
             QString("Last backup: 5/14/2026 (today). 2 records saved since."));
    // A backup starts the count again.
    backupreminder::backupMade(m_env->folder(), m_env->clock.now(), "/backups");
    // A second backup sets the count back to 0.
    QCOMPARE(backupreminder::read(m_env->folder()).saves, 0);
}

QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
