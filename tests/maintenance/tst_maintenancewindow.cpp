// SPDX-License-Identifier: GPL-3.0-or-later
// The database utility as a user reaches it from the main menu and works it.
#include "ScriptedServices.h"
#include "maintenance/DatabaseMaintenance.h"
#include "maintenance/ui/MaintenanceWindow.h"
#include "pictures/PictureStore.h"
#include "platform/RunningCopies.h"
#include "shell/MainMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>

using namespace creel;
using Icon = MessageService::Icon;

class TestMaintenanceWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; the date in "Last backup: 5/14/2026" and the decimal point in
    // the size texts depend on the locale.
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void theMenuCommandLeavesTheUtilityAlone();
    void tasksShowTheirPanels();
    void backupWritesIntoTheChosenFolder();
    void restoreAndItsRefusals();
    void picturesTravelWithTheBackup();
    void repairShowsTheNewSize();
    void aTaskLeavesTheWindowLiveAndCanBeCancelled_data();
    void aTaskLeavesTheWindowLiveAndCanBeCancelled();
    void anotherRunningCopyChangesNothing();
    void runningCopiesSeeEachOther();
    void sizeText_data();
    void sizeText();

private:
    // Clicks a task's button and lets the window's event loop run until the task has ended.
    static void runTask(QWidget* w, const char* button)
    {
        testkit::click(w, button);
        // QTRY spins the event loop, so the window can handle the task's end; the task is given up
        // to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!static_cast<MaintenanceWindow*>(w)->isBusy(), 20000);
    }
    MaintenanceWindow* open()
    {
        auto* w = m_program->open<MaintenanceWindow>("frmDbutility");
        // Delivers pending deferred deletions so that windows closed while the utility opened are
        // destroyed before the test inspects anything.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w;
    }
    std::unique_ptr<testkit::TestEnvironment> m_env;
    std::unique_ptr<testkit::Program> m_program;
    std::unique_ptr<QTemporaryDir> m_away;
};

void TestMaintenanceWindow::init()
{
    m_env = std::make_unique<testkit::TestEnvironment>();
    // The fixed clock produces the date in the last-backup label.
    m_env->clock.set(QDateTime(QDate(2026, 5, 14), QTime(9, 30)));
    // One tournament, the baseline count in the restore checks.
    testkit::execute(m_env->logDatabase(), "INSERT INTO Tournament (Date, Tournament) VALUES "
                                           "('2026-03-07', 'BFL')");
    m_program = std::make_unique<testkit::Program>(m_env->services());
    m_away = std::make_unique<QTemporaryDir>();
}

void TestMaintenanceWindow::cleanup()
{
    // Every window is closed and destroyed before the program, and the program before the
    // environment whose services it was built from.
    m_program->registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_program.reset();
    m_env.reset();
}

void TestMaintenanceWindow::theMenuCommandLeavesTheUtilityAlone()
{
    MainMenu menu(m_env->services(), m_program->registry);
    menu.show();
    QWidget* logs = m_program->open("frmLogs");
    // cmdDBexit closes the menu and the other open windows and leaves the utility open by itself.
    testkit::click(&menu, "cmdDBexit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* utility = m_program->registry.find("frmDbutility");
    QVERIFY(utility);
    QVERIFY(utility->isVisible());
    QCOMPARE(utility->windowTitle(), QString(" Creelwise Database Utility"));
    QVERIFY(!menu.isVisible());
    QVERIFY(!m_program->registry.find("frmLogs"));
    // logs is never dereferenced after the click, because its window is closed by then.
    Q_UNUSED(logs);
}

void TestMaintenanceWindow::tasksShowTheirPanels()
{
    QWidget* w = open();
    QVERIFY(testkit::control(w, "jcDescrip")->isVisible());
    for (const auto& [button, panel] :
         {std::pair{"cmdDbackup", "jcBackup"}, std::pair{"cmdDrestore", "jcRestore"},
          std::pair{"cmdDrepair", "jcRepair"}}) {
        testkit::click(w, button);
        QVERIFY(!testkit::control(w, "jcDescrip")->isVisible());
        // Exactly one panel is visible at a time, the one that belongs to the button clicked.
        for (const char* other : {"jcBackup", "jcRestore", "jcRepair"})
            QCOMPARE(testkit::control(w, other)->isVisible(), QLatin1String(other) == panel);
    }
    // Label9 shows "?" until a repair reports a size.
    QCOMPARE(testkit::control<QLabel>(w, "Label9")->text(), QString("?"));
}

void TestMaintenanceWindow::backupWritesIntoTheChosenFolder()
{
    QWidget* w = open();
    m_env->files.answerNext(QString()); // Cancel: nothing, no word
    runTask(w, "cmdBackup");
    QCOMPARE(m_env->messages.count(), 0);
    // The file name chosen is not kept; the backup lands as creeldb3.mdb in the chosen folder, as
    // the listing below shows.
    m_env->files.answerNext(m_away->path() + "/my other name.mdb");
    runTask(w, "cmdBackup");
    QCOMPARE(m_env->files.asked().last().title, QString("Save Database Backup"));
    // The dialog offers a folder of backups beside the records, which is there to be chosen.
    const QString backups = QDir(m_env->folder()).filePath("Backups");
    QCOMPARE(m_env->files.asked().last().presetName, backups + "/creeldb3");
    QVERIFY(QFileInfo(backups).isDir());
    QCOMPARE(m_env->messages.last().text, QString("Backup has been saved."));
    QCOMPARE(QDir(m_away->path()).entryList({"*.mdb"}), QStringList{"creeldb3.mdb"});
    QVERIFY(
        testkit::control<QLabel>(w, "lblLastBackup")->text().startsWith("Last backup: 5/14/2026"));
    // The program folder is no place for a backup.
    m_env->files.answerNext(m_env->folder() + "/creeldb3.mdb");
    runTask(w, "cmdBackup");
    // The refusal message starts with this line and adds the reason after it.
    QVERIFY(m_env->messages.last().text.startsWith("Backup has not been saved."));
}

void TestMaintenanceWindow::restoreAndItsRefusals()
{
    QWidget* w = open();
    m_env->files.answerNext(QString());
    runTask(w, "cmdRestore");
    QCOMPARE(m_env->messages.last().text, QString("Database has not been restored."));
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    // A file of plain text under the expected backup name, which the restore must refuse.
    QFile notes(m_away->path() + "/creeldb3.mdb");
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a database");
    notes.close();
    m_env->files.answerNext(notes.fileName());
    runTask(w, "cmdRestore");
    QVERIFY(m_env->messages.last().text.startsWith("Database has not been restored.\n"));
    // The refused restore left the single tournament in place.
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament"),
             QVariant(qint64(1)));

    QFile::remove(notes.fileName());
    // The backup is saved through the window, and it lands as creeldb3.mdb, the file the restore
    // then picks.
    m_env->files.answerNext(m_away->path() + "/x.mdb");
    runTask(w, "cmdBackup");
    testkit::execute(m_env->logDatabase(), "DELETE FROM Tournament");
    m_env->files.answerNext(m_away->path() + "/creeldb3.mdb");
    runTask(w, "cmdRestore");
    QCOMPARE(m_env->messages.last().text,
             QString("Your backup copy of the database has been restored !"));
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament"),
             QVariant(qint64(1)));
}

void TestMaintenanceWindow::picturesTravelWithTheBackup()
{
    QTemporaryDir elsewhere;
    const auto keep = [&](const char* name, const char* content) {
        QFile file(elsewhere.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        file.close();
        // pictures::keep copies the file into the program folder and returns a name relative to
        // that folder.
        return pictures::keep(m_env->folder(), file.fileName());
    };
    const QString kept = keep("bass.jpg", "a bass");
    const QString lost = keep("pike.jpg", "a pike");
    // The init tournament gets one kept picture; a new tournament gets the other.
    testkit::execute(m_env->logDatabase(), "UPDATE Tournament SET Picture = '" + kept +
                                               "'; INSERT INTO Tournament (Tournament, Picture) "
                                               "VALUES ('Open', '" +
                                               lost + "')");
    // A picture an older version kept by its full path is pointed out, not carried.
    const QString outside = elsewhere.filePath("walleye.jpg");
    testkit::writeFile(outside, "a walleye");
    // A third tournament points at a picture by its full path outside the program folder.
    testkit::execute(m_env->logDatabase(), "INSERT INTO Tournament (Tournament, Picture) VALUES "
                                           "('Club', '" +
                                               outside + "')");
    QWidget* w = open();
    m_env->files.answerNext(m_away->path() + "/creeldb3.mdb");
    runTask(w, "cmdBackup");
    // Two messages: the success message, then a warning about the one outside picture.
    QCOMPARE(m_env->messages.count(), 2);
    QCOMPARE(m_env->messages.shown().at(0).text, QString("Backup has been saved."));
    QCOMPARE(m_env->messages.last().text,
             QString("1 tournament's picture is kept outside the program folder, so the backup "
                     "does not carry it.\nCopy In, in the Picture Viewer, keeps them with the "
                     "records; then make the backup again."));
    // The backup carries each kept picture beside itself under the same relative name.
    QVERIFY(QFile::exists(m_away->path() + "/" + kept));

    // The program folder loses its pictures, and the backup one of them.
    QVERIFY(QDir(m_env->folder() + "/Pictures").removeRecursively());
    QVERIFY(QFile::remove(m_away->path() + "/" + lost));
    m_env->files.answerNext(m_away->path() + "/creeldb3.mdb");
    runTask(w, "cmdRestore");
    QVERIFY(QFile::exists(m_env->folder() + "/" + kept));
    // The restore adds two more messages, and the last is a warning.
    QCOMPARE(m_env->messages.count(), 4);
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    QCOMPARE(m_env->messages.last().text,
             "These pictures of the restored tournaments were in neither the backup's Pictures "
             "folder nor the program's:\n" +
                 lost.mid(9));
}

void TestMaintenanceWindow::repairShowsTheNewSize()
{
    QWidget* w = open();
    runTask(w, "cmdRepair");
    QCOMPARE(m_env->messages.last().text, QString("DataBase has been repaired !"));
    // After repair Label9 shows the formatted size of the file as it is on disk.
    QCOMPARE(testkit::control<QLabel>(w, "Label9")->text(),
             MaintenanceWindow::sizeText(QFileInfo(m_env->logDatabase()).size()));
    QCOMPARE(QDir(m_env->folder()).entryList({"creeldb3*"}), QStringList{"creeldb3.mdb"});
}

void TestMaintenanceWindow::aTaskLeavesTheWindowLiveAndCanBeCancelled_data()
{
    // The button that starts the task, and the exact final message its cancellation must produce.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("failure");
    QTest::newRow("backup") << "cmdBackup"
                            << "Backup has not been saved.\nThe work was cancelled; nothing "
                               "was changed.";
    QTest::newRow("restore") << "cmdRestore"
                             << "Database has not been restored.\nThe work was cancelled; "
                                "nothing was changed.";
    QTest::newRow("repair") << "cmdRepair"
                            << "The work was cancelled; nothing was changed.";
}

// A slow disk: the copy waits at its end until the test lets it go. Meanwhile the window's
// own thread keeps running its timers, shows the step, and takes the click on Cancel.
void TestMaintenanceWindow::aTaskLeavesTheWindowLiveAndCanBeCancelled()
{
    QFETCH(QString, button);
    QFETCH(QString, failure);
    // A backup dated a day earlier, so the restore case has a file to choose.
    const QString backup =
        maintenance::backup(m_env->logDatabase(), m_away->path(), m_env->clock.now().addDays(-1));
    auto* w = open();
    const auto bytesOf = [](const QString& folder) {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            QFile file(folder + "/" + name);
            file.open(QIODevice::ReadOnly);
            files.insert(name, file.readAll());
        }
        return files;
    };
    const auto program = bytesOf(m_env->folder());
    const auto away = bytesOf(m_away->path());
    std::atomic<bool> release{false};
    // The hook runs on the task's thread and holds it at "copied" until release is set, or at most
    // 1000 times 10 ms.
    maintenance::setStepHook([&release](const QString& step) {
        for (int i = 0; step == "copied" && i < 1000 && !release; ++i)
            QThread::msleep(10);
    });
    // Ticks that keep counting while the task is held prove the window's event loop is still
    // running.
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);

    m_env->files.answerNext(button == "cmdRestore" ? backup : m_away->path() + "/creeldb3.mdb");
    testkit::click(w, qPrintable(button));
    QVERIFY(w->isBusy());
    QTRY_VERIFY(ticks >= 10);
    QTRY_COMPARE(testkit::control<QLabel>(w, "lblTaskStep")->text(),
                 QString("Checking every page…"));
    QVERIFY(testkit::control(w, "prgTask")->isVisible());
    // While busy, the window's exit and jcFrames5 stay disabled.
    QVERIFY(!testkit::control(w, "cmdExit")->isEnabled());
    QVERIFY(!testkit::control(w, "jcFrames5")->isEnabled());
    // The cancel comes before the release, so the task finds itself cancelled as soon as it moves
    // past "copied".
    testkit::click(w, "cmdCancelTask");
    release = true;
    QTRY_VERIFY_WITH_TIMEOUT(!w->isBusy(), 20000);
    maintenance::setStepHook({});
    QCOMPARE(m_env->messages.last().text, failure);
    // Cancelled mid-task, the work left every byte of both folders as it was.
    QCOMPARE(bytesOf(m_env->folder()), program);
    QCOMPARE(bytesOf(m_away->path()), away);
    QVERIFY(!testkit::control(w, "prgTask")->isVisible());
    QVERIFY(testkit::control(w, "cmdExit")->isEnabled());
}

void TestMaintenanceWindow::anotherRunningCopyChangesNothing()
{
    QWidget* w = open();
    // With another copy reported as running, repair is refused before any file is touched.
    m_env->othersRunning = true;
    runTask(w, "cmdRepair");
    QCOMPARE(m_env->messages.last().text,
             QString("Can't find database.\nPlease make sure that Creelwise is not running."));
    QCOMPARE(m_env->messages.last().title, QString("Database not found"));
    QCOMPARE(QDir(m_env->folder()).entryList({"creeldb3*"}), QStringList{"creeldb3.mdb"});
    // Label9 keeps "?" because no repair ran.
    QCOMPARE(testkit::control<QLabel>(w, "Label9")->text(), QString("?"));
}

void TestMaintenanceWindow::runningCopiesSeeEachOther()
{
    QTemporaryDir folder;
    // Two RunningCopies on the same folder stand in for two processes; each sees the other only
    // while both exist.
    RunningCopies first(folder.path());
    QVERIFY(!first.othersRunning());
    {
        RunningCopies second(folder.path()); // as another process would
        QVERIFY(first.othersRunning());
        QVERIFY(second.othersRunning());
    }
    QVERIFY(!first.othersRunning());
}

void TestMaintenanceWindow::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // 1000000 / 1024 = 976.5625, shown with its fraction; 2097152 / 1024 = 2048 shows no decimals;
    // 0 gives "0 KB".
    QTest::newRow("a fraction") << qint64(1000000) << "976.5625 KB";
    QTest::newRow("whole") << qint64(2097152) << "2048 KB";
    QTest::newRow("empty") << qint64(0) << "0 KB";
}

void TestMaintenanceWindow::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(MaintenanceWindow::sizeText(bytes), text);
}

// QTEST_MAIN creates a full application because these tests build widgets.
QTEST_MAIN(TestMaintenanceWindow)
#include "tst_maintenancewindow.moc"
