// The database utility as a user reaches it from the main menu and works it.
#include "ScriptedServices.h"
#include "maintenance/MaintenanceWindow.h"
#include "platform/RunningCopies.h"
#include "shell/MainMenu.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

class TestMaintenanceWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void theMenuCommandLeavesTheUtilityAlone();
    void tasksShowTheirPanels();
    void backupWritesIntoTheChosenFolder();
    void restoreAndItsRefusals();
    void repairShowsTheNewSize();
    void anotherRunningCopyChangesNothing();
    void runningCopiesSeeEachOther();
    void sizeText_data();
    void sizeText();

private:
    MaintenanceWindow* open()
    {
        auto* w = m_program->open<MaintenanceWindow>("frmDbutility");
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
    m_env->clock.set(QDateTime(QDate(2026, 5, 14), QTime(9, 30)));
    testkit::execute(m_env->logDatabase(), "INSERT INTO Tournament (Date, Tournament) VALUES "
                                           "('2026-03-07', 'BFL')");
    m_program = std::make_unique<testkit::Program>(m_env->services());
    m_away = std::make_unique<QTemporaryDir>();
}

void TestMaintenanceWindow::cleanup()
{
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
    testkit::click(&menu, "cmdDBexit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* utility = m_program->registry.find("frmDbutility");
    QVERIFY(utility);
    QVERIFY(utility->isVisible());
    QCOMPARE(utility->windowTitle(), QString(" Creelwise Database Utility"));
    QVERIFY(!menu.isVisible());
    QVERIFY(!m_program->registry.find("frmLogs"));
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
        for (const char* other : {"jcBackup", "jcRestore", "jcRepair"})
            QCOMPARE(testkit::control(w, other)->isVisible(), QLatin1String(other) == panel);
    }
    QCOMPARE(testkit::control<QLabel>(w, "Label9")->text(), QString("?"));
}

void TestMaintenanceWindow::backupWritesIntoTheChosenFolder()
{
    QWidget* w = open();
    m_env->files.answerNext(QString()); // Cancel: nothing, no word
    testkit::click(w, "cmdBackup");
    QCOMPARE(m_env->messages.count(), 0);
    m_env->files.answerNext(m_away->path() + "/my other name.mdb");
    testkit::click(w, "cmdBackup");
    QCOMPARE(m_env->files.asked().last().title, QString("Save Database Backup"));
    QCOMPARE(m_env->files.asked().last().presetName, QString("creeldb3"));
    QCOMPARE(m_env->messages.last().text, QString("Backup has been saved."));
    QCOMPARE(QDir(m_away->path()).entryList({"*.mdb"}), QStringList{"creeldb3.mdb"});
    QVERIFY(
        testkit::control<QLabel>(w, "lblLastBackup")->text().startsWith("Last backup: 5/14/2026"));
    // The program folder is no place for a backup.
    m_env->files.answerNext(m_env->folder() + "/creeldb3.mdb");
    testkit::click(w, "cmdBackup");
    QVERIFY(m_env->messages.last().text.startsWith("Backup has not been saved."));
}

void TestMaintenanceWindow::restoreAndItsRefusals()
{
    QWidget* w = open();
    m_env->files.answerNext(QString());
    testkit::click(w, "cmdRestore");
    QCOMPARE(m_env->messages.last().text, QString("Database has not been restored."));
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    QFile notes(m_away->path() + "/creeldb3.mdb");
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a database");
    notes.close();
    m_env->files.answerNext(notes.fileName());
    testkit::click(w, "cmdRestore");
    QVERIFY(m_env->messages.last().text.startsWith("Database has not been restored.\n"));
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament"),
             QVariant(qint64(1)));

    QFile::remove(notes.fileName());
    m_env->files.answerNext(m_away->path() + "/x.mdb");
    testkit::click(w, "cmdBackup");
    testkit::execute(m_env->logDatabase(), "DELETE FROM Tournament");
    m_env->files.answerNext(m_away->path() + "/creeldb3.mdb");
    testkit::click(w, "cmdRestore");
    QCOMPARE(m_env->messages.last().text,
             QString("Your backup copy of the database has been restored !"));
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament"),
             QVariant(qint64(1)));
}

void TestMaintenanceWindow::repairShowsTheNewSize()
{
    QWidget* w = open();
    testkit::click(w, "cmdRepair");
    QCOMPARE(m_env->messages.last().text, QString("DataBase has been repaired !"));
    QCOMPARE(testkit::control<QLabel>(w, "Label9")->text(),
             MaintenanceWindow::sizeText(QFileInfo(m_env->logDatabase()).size()));
    QCOMPARE(QDir(m_env->folder()).entryList({"creeldb3*"}), QStringList{"creeldb3.mdb"});
}

void TestMaintenanceWindow::anotherRunningCopyChangesNothing()
{
    QWidget* w = open();
    m_env->othersRunning = true;
    testkit::click(w, "cmdRepair");
    QCOMPARE(m_env->messages.last().text,
             QString("Can't find database.\nPlease make sure that Creelwise is not running."));
    QCOMPARE(m_env->messages.last().title, QString("Database not found"));
    QCOMPARE(QDir(m_env->folder()).entryList({"creeldb3*"}), QStringList{"creeldb3.mdb"});
    QCOMPARE(testkit::control<QLabel>(w, "Label9")->text(), QString("?"));
}

void TestMaintenanceWindow::runningCopiesSeeEachOther()
{
    QTemporaryDir folder;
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

QTEST_MAIN(TestMaintenanceWindow)
#include "tst_maintenancewindow.moc"
