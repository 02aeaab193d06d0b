// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows of a tournament's other records are reached: the log window's commands
// and the utilities panel's, who is minimized meanwhile and who comes back on close.
#include "ScriptedServices.h"

#include <QPushButton>
#include <QtTest>

using namespace creel;

using testkit::closeWindow;

class TestRecordRoutes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
    void closingRestoresBothOpenersWhenMinimized_data();
    void closingRestoresBothOpenersWhenMinimized();
    void theNotebookRestoresTheLogWindowWhateverItsState();
};

// Each row pairs an opener and its command with the expected window, its exact title (leading
// blank included) and whether the opener minimizes itself. Every log-window command except Picture
// minimizes. The panel rows use the panel's own button names.
void TestRecordRoutes::commandsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("minimizes");
    QTest::newRow("log notebook") << "frmLogs"
                                  << "cmdNotebook"
                                  << "frmNotebook"
                                  << "Tournament Notebook" << true;
    QTest::newRow("log expenses") << "frmLogs"
                                  << "cmdExpenses"
                                  << "frmExpenses"
                                  << "Tournament Expenses" << true;
    QTest::newRow("log winnings") << "frmLogs"
                                  << "cmdWinnings"
                                  << "frmWinnings"
                                  << "Winnings and Sponsorships" << true;
    QTest::newRow("log points") << "frmLogs"
                                << "cmdPoints"
                                << "frmPoints"
                                << "Tournament Rankings" << true;
    QTest::newRow("log best") << "frmLogs"
                              << "cmdBest"
                              << "frmBest"
                              << " Best Tournaments" << true;
    QTest::newRow("log picture") << "frmLogs"
                                 << "cmdPicture"
                                 << "frmPicture"
                                 << "Picture Viewer" << false;
    QTest::newRow("panel winnings") << "frmUtilities"
                                    << "cmdWinings"
                                    << "frmWinnings"
                                    << "Winnings and Sponsorships" << true;
    QTest::newRow("panel best") << "frmUtilities"
                                << "cmdBest"
                                << "frmBest"
                                << " Best Tournaments" << true;
    QTest::newRow("panel points") << "frmUtilities"
                                  << "cmdPoints"
                                  << "frmPoints"
                                  << "Tournament Rankings" << true;
    QTest::newRow("panel expenses") << "frmUtilities"
                                    << "cmdExpenses"
                                    << "frmExpenses"
                                    << "Tournament Expenses" << true;
}

void TestRecordRoutes::commandsOpenTheirWindows()
{
    QFETCH(QString, opener);
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(bool, minimizes);
    // A fresh environment and program for each row, so no window state passes from one row to the
    // next.
    testkit::TestEnvironment env;
    testkit::Program program(env.services());
    QWidget* from = program.open(opener);
    auto* button = testkit::control<QPushButton>(from, command);
    // The command must be usable as soon as its opener is open.
    QVERIFY(button->isEnabled());
    button->click();
    QWidget* opened = program.registry.find(window);
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->windowTitle(), title);
    QCOMPARE(from->isMinimized(), minimizes);
    // No message box is expected anywhere on the way.
    QCOMPARE(env.messages.count(), 0);
    // A second press brings the same window up again.
    from->showNormal();
    button->click();
    // The registry gives back the same widget, so a second press raises the existing window
    // instead of building another one.
    QCOMPARE(program.registry.find(window), opened);
}

// Picture is the only window whose closing leaves its openers minimized.
void TestRecordRoutes::closingRestoresBothOpenersWhenMinimized_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("restores");
    QTest::newRow("expenses") << "frmExpenses" << true;
    QTest::newRow("winnings") << "frmWinnings" << true;
    QTest::newRow("points") << "frmPoints" << true;
    QTest::newRow("best") << "frmBest" << true;
    QTest::newRow("picture") << "frmPicture" << false;
}

void TestRecordRoutes::closingRestoresBothOpenersWhenMinimized()
{
    QFETCH(QString, window);
    QFETCH(bool, restores);
    testkit::TestEnvironment env;
    testkit::Program program(env.services());
    QWidget* logs = program.open("frmLogs");
    QWidget* panel = program.open("frmUtilities");
    // The record window is opened directly and not through a command, so the restore on close does
    // not depend on which opener launched it.
    QWidget* opened = program.open(window);
    logs->showMinimized();
    panel->showMinimized();
    QVERIFY(closeWindow(opened));
    // The log window and the panel come back together, or, for Picture, neither does.
    QCOMPARE(!logs->isMinimized(), restores);
    QCOMPARE(!panel->isMinimized(), restores);

    // A window not minimized at that moment is left as it is.
    opened = program.open(window);
    // The panel is left as the first half put it. Only the maximized log window is checked, and
    // closing must not drop it back to normal.
    logs->showMaximized();
    QVERIFY(closeWindow(opened));
    QVERIFY(logs->isMaximized());
}

void TestRecordRoutes::theNotebookRestoresTheLogWindowWhateverItsState()
{
    testkit::TestEnvironment env;
    testkit::Program program(env.services());
    QWidget* logs = program.open("frmLogs");
    QWidget* panel = program.open("frmUtilities");
    // The notebook is reached through the log window's command, which minimizes that window.
    testkit::click(logs, "cmdNotebook");
    QVERIFY(logs->isMinimized());
    // The panel is minimized by hand so that the close can show the notebook leaves it alone.
    panel->showMinimized();
    QVERIFY(closeWindow(program.registry.find("frmNotebook")));
    QVERIFY(!logs->isMinimized());
    QVERIFY(panel->isMinimized()); // the notebook is the log window's alone

    testkit::click(logs, "cmdNotebook");
    // The log window is maximized after the notebook opened. Closing the notebook still brings it
    // back to its normal state, unlike the other record windows, which leave a window that is not
    // minimized as it is.
    logs->showMaximized();
    QVERIFY(closeWindow(program.registry.find("frmNotebook")));
    QVERIFY(!logs->isMaximized());
    // The log window is restored, not hidden: it stays on screen.
    QVERIFY(logs->isVisible());
}

QTEST_MAIN(TestRecordRoutes)
#include "tst_recordroutes.moc"
