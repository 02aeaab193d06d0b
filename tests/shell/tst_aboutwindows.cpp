// SPDX-License-Identifier: GPL-3.0-or-later
// The about box, the update window and the picture credits, opened beside the main menu.
#include "ScriptedServices.h"
#include "platform/HelpViewer.h"
#include "platform/QtServices.h"
#include "shell/AboutWindows.h"
#include "shell/MainMenu.h"

#include <QDir>
#include <QLabel>
#include <QTextBrowser>
#include <QtTest>

using namespace creel;

class TestAboutWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void menuCommandsOpenThemBeside_data();
    void menuCommandsOpenThemBeside();
    void aboutAndUpdateCloseByTheirOwnButtons_data();
    void aboutAndUpdateCloseByTheirOwnButtons();
    void checkNowOpensTheUpdatesPage();
    void creditsAreTruthfulAndOpenFromBothPictures();
    void helpPagesShowInsideTheProgram();
    void escapeClosesTheSideWindows_data();
    void escapeClosesTheSideWindows();

private:
    std::unique_ptr<testkit::TestEnvironment> m_env;
    std::unique_ptr<testkit::Program> m_program;
    std::unique_ptr<MainMenu> m_menu;
};

// Builds the fixture in dependency order: the program takes the environment's services, and the
// menu takes those services and the program's registry, so each line needs the one before it.
void TestAboutWindows::init()
{
    m_env = std::make_unique<testkit::TestEnvironment>();
    m_program = std::make_unique<testkit::Program>(m_env->services());
    m_menu = std::make_unique<MainMenu>(m_env->services(), m_program->registry);
    m_menu->show();
}

void TestAboutWindows::cleanup()
{
    // Windows closed here leave the registry only after the posted deferred deletes run, so that
    // flush comes before the menu, program and environment are reset, in the reverse order of
    // their creation.
    m_program->registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_menu.reset();
    m_program.reset();
    m_env.reset();
}

// Each row pairs a menu command with the registry name and title of the window it should open.
void TestAboutWindows::menuCommandsOpenThemBeside_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("about") << "cmdAbout"
                           << "frmAbout"
                           << "About";
    QTest::newRow("update") << "cmdUpdate"
                            << "frmUpdate"
                            << "Check for Update";
}

void TestAboutWindows::menuCommandsOpenThemBeside()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, title);
    testkit::click(m_menu.get(), command);
    QWidget* opened = m_program->registry.find(window);
    QVERIFY(opened);
    QCOMPARE(opened->windowTitle(), title);
    // Opening beside means the menu stays as it was and is not minimized.
    QVERIFY(!m_menu->isMinimized());
    if (window == "frmAbout") {
        QCOMPARE(testkit::control<QLabel>(opened, "Label7")->text(), QString("Version: 3.0"));
        QCOMPARE(testkit::control<QLabel>(opened, "Label5")->text(),
                 QString("Software for the Fisherman"));
        // The data folder label must name the environment's folder as an absolute path with the
        // platform's separators, so a relative or slash-only form fails.
        QVERIFY(testkit::control<QLabel>(opened, "lblDataFolder")
                    ->text()
                    .contains(QDir::toNativeSeparators(QDir(m_env->folder()).absolutePath())));
    }
}

void TestAboutWindows::aboutAndUpdateCloseByTheirOwnButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("about") << "frmAbout"
                           << "cmdExit";
    QTest::newRow("update") << "frmUpdate"
                            << "cmdCancel";
}

void TestAboutWindows::aboutAndUpdateCloseByTheirOwnButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QWidget* w = m_program->open(window);
    // close() returning false shows the frame's close request is refused and the window stays
    // open, unlike the picture credits.
    QVERIFY(!w->close()); // the window frame does nothing
    testkit::click(w, button);
    // The window leaves the registry only once the deferred deletes posted by its button have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_program->registry.find(window));
    // The program's end closes them too.
    m_program->open(window);
    // Ending the program closes even a window that refuses its frame's close.
    m_program->registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_program->registry.find(window));
}

void TestAboutWindows::checkNowOpensTheUpdatesPage()
{
    QWidget* w = m_program->open("frmUpdate");
    testkit::click(w, "cmdUpdate");
    // The scripted shell records each request, so exactly one URL request for the updates address
    // is expected.
    QCOMPARE(m_env->shell.calls, QStringList{"url " + updatesAddress});
    // With the shell reporting failure, a second click must add exactly one message; the earlier
    // successful click added none.
    m_env->shell.result = false; // no browser: said, and nothing waits
    testkit::click(w, "cmdUpdate");
    QCOMPARE(m_env->messages.count(), 1);
}

void TestAboutWindows::creditsAreTruthfulAndOpenFromBothPictures()
{
    // The menu's picture opens the credits, which are then found by name in the registry.
    QTest::mouseClick(testkit::control(m_menu.get(), "Image1"), Qt::LeftButton);
    QWidget* credits = m_program->registry.find("frmCredit");
    QVERIFY(credits);
    QCOMPARE(credits->windowTitle(), QString("Picture Credit"));
    QVERIFY(testkit::control<QLabel>(credits, "Label1")->text().contains("drawn by the program"));
    QVERIFY(credits->close()); // closed with the window frame
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same credits window must also open from the utilities panel's picture, with that panel
    // left unminimized.
    QWidget* panel = m_program->open("frmUtilities");
    QTest::mouseClick(testkit::control(panel, "Image1"), Qt::LeftButton);
    QVERIFY(m_program->registry.find("frmCredit"));
    QVERIFY(!panel->isMinimized());
}

void TestAboutWindows::helpPagesShowInsideTheProgram()
{
    // The real shell service is used here, and openHelp reports false for a page that does not
    // exist.
    QtShellService shell;
    const QString pages = CREELWISE_HELP_DIR;
    QVERIFY(!shell.openHelp(pages + "/no such page.html"));
    QVERIFY(shell.openHelp(pages + "/frmCcard.html"));
    // The viewer reports the page it shows, and its contents button replaces the text with the
    // contents page.
    HelpViewer* viewer = HelpViewer::show(pages + "/frmCcard.html");
    QCOMPARE(viewer->page(), pages + "/frmCcard.html");
    auto* text = testkit::control<QTextBrowser>(viewer, "txtHelp");
    QVERIFY(text->toPlainText().contains("The initial password is kelp."));
    testkit::click(viewer, "cmdContents");
    QVERIFY(text->toPlainText().contains("First steps"));
    viewer->close();
}

void TestAboutWindows::escapeClosesTheSideWindows_data()
{
    QTest::addColumn<QString>("window");
    // Every one of these six windows, the main one included, is expected to close on Escape.
    for (const char* name :
         {"frmFind", "frmReports", "frmMain", "frmAbout", "frmUpdate", "frmCredit"})
        QTest::newRow(name) << QString(name);
}

void TestAboutWindows::escapeClosesTheSideWindows()
{
    QFETCH(QString, window);
    QWidget* w = m_program->open(window);
    // Waiting until the window is active makes sure the window is shown and ready before Escape is
    // sent to it.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Escape);
    // The deferred deletes are flushed so that a window closed by Escape is already gone from the
    // registry when it is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_program->registry.find(window));
}

QTEST_MAIN(TestAboutWindows)
#include "tst_aboutwindows.moc"
