// SPDX-License-Identifier: GPL-3.0-or-later
// The window registry over a catalog: each window once, and on closing, the closing
// window's own rule decides who comes back from minimized.
#include "ScriptedServices.h"
#include "data/StoreError.h"
#include "shell/ScreenCatalog.h"
#include "shell/WindowRegistry.h"

#include <QtTest>

using namespace creel;
using When = RestoreRule::When;

// Tests the window registry over a small catalog of plain windows built afresh in init, each with
// its own restore rule. The registry opens each catalog window at most once, can minimize the
// window that opened it, and returns null for unknown names or a factory that throws. When a
// window closes, its rule alone picks which windows come back from minimized;
// closeWithoutRestoring and closeAll restore nothing. Deletion is deferred, so each test runs
// posted deferred deletes before checking what is left.
class TestWindowRegistry : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensEachWindowOnce();
    void restoresWhatTheClosingWindowsRuleNames_data();
    void restoresWhatTheClosingWindowsRuleNames();
    void closingWithoutRestoringRestoresNothing();
    void closingAllRestoresNothing();
    void failureWhileMakingIsShownAndNothingOpens();

private:
    // Passes through to the registry with no opener and no minimizing unless asked.
    QWidget* open(const QString& name, QWidget* opener = nullptr, bool minimize = false)
    {
        return m_registry->open(name, opener, minimize);
    }

    std::unique_ptr<testkit::TestEnvironment> m_env;
    ScreenCatalog m_catalog;
    std::unique_ptr<WindowRegistry> m_registry;
};

void TestWindowRegistry::init()
{
    m_env = std::make_unique<testkit::TestEnvironment>();
    // A new catalog each test, so no window or rule from an earlier test carries over.
    m_catalog = ScreenCatalog();
    const auto plain = [](const Services&, WindowRegistry&) { return new QWidget; };
    m_catalog.add("frmStart", plain, RestoreRule::none());
    m_catalog.add("frmLogs", plain, RestoreRule::ifMinimized({"frmStart"}));
    m_catalog.add("frmUtilities", plain, RestoreRule::ifMinimized({"frmStart"}));
    m_catalog.add("frmExpenses", plain, RestoreRule::ifMinimized({"frmLogs", "frmUtilities"}));
    // The notebook restores frmLogs whether or not it is minimized and names no fallback; practice
    // restores frmUtilities only when minimized, else frmStart.
    m_catalog.add("frmNotebook", plain, {{{"frmLogs", When::Always}}, {}});
    m_catalog.add("frmPractise", plain, {{{"frmUtilities", When::IfMinimized}}, "frmStart"});
    m_catalog.add(
        "frmBroken",
        [](const Services&, WindowRegistry&) -> QWidget* {
            // The factory throws instead of returning a window, to check that the registry shows
            // the error and registers nothing.
            throw StoreError("The database file \"creeldb3.mdb\" is locked by another program.");
        },
        RestoreRule::none());
    m_registry = std::make_unique<WindowRegistry>(m_env->services(), m_catalog);
}

void TestWindowRegistry::cleanup()
{
    m_registry->closeAll();
    // Closed windows are only deleted later, so their deletion runs before the registry goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_registry.reset();
    m_env.reset();
}

void TestWindowRegistry::opensEachWindowOnce()
{
    QWidget* menu = open("frmStart");
    // Opening with an opener and minimize set minimizes the opener.
    QWidget* logs = open("frmLogs", menu, true);
    QVERIFY(menu->isMinimized());
    QCOMPARE(open("frmLogs", menu, true), logs);
    QCOMPARE(m_registry->find("frmLogs"), logs);
    // A name the catalog lacks opens nothing and gives null.
    QVERIFY(!open("frmNoSuchWindow"));
}

void TestWindowRegistry::restoresWhatTheClosingWindowsRuleNames_data()
{
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QStringList>("minimizedBefore"); // of frmLogs, frmUtilities, frmStart
    QTest::addColumn<QStringList>("normalAfter");
    QTest::addColumn<QStringList>("minimizedAfter");
    QTest::newRow("expenses: both minimized come back")
        << "frmExpenses" << QStringList{"frmLogs", "frmUtilities"}
        << QStringList{"frmLogs", "frmUtilities"} << QStringList{};
    // Expenses restores frmLogs and frmUtilities only if minimized: here frmUtilities comes back,
    // frmLogs was never minimized, and frmStart, not in the rule, stays minimized.
    QTest::newRow("expenses: only what is minimized")
        << "frmExpenses" << QStringList{"frmUtilities", "frmStart"}
        << QStringList{"frmUtilities", "frmLogs"} << QStringList{"frmStart"};
    QTest::newRow("notebook: the log window whatever its state")
        << "frmNotebook" << QStringList{"frmLogs", "frmUtilities"} << QStringList{"frmLogs"}
        << QStringList{"frmUtilities"};
    QTest::newRow("practice: the panel when minimized")
        << "frmPractise" << QStringList{"frmUtilities", "frmStart"} << QStringList{"frmUtilities"}
        << QStringList{"frmStart"};
    QTest::newRow("practice: else the menu")
        << "frmPractise" << QStringList{"frmStart"} << QStringList{"frmStart"} << QStringList{};
}

void TestWindowRegistry::restoresWhatTheClosingWindowsRuleNames()
{
    QFETCH(QString, closing);
    QFETCH(QStringList, minimizedBefore);
    QFETCH(QStringList, normalAfter);
    QFETCH(QStringList, minimizedAfter);
    for (const char* name : {"frmStart", "frmLogs", "frmUtilities"})
        open(name);
    // The opener is frmLogs but the restore follows the closing window's rule, not the opener.
    QWidget* window = open(closing, m_registry->find("frmLogs"), false);
    for (const QString& name : minimizedBefore)
        m_registry->find(name)->showMinimized();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_registry->find(closing));
    for (const QString& name : normalAfter)
        QVERIFY2(!m_registry->find(name)->isMinimized(), qPrintable(name));
    for (const QString& name : minimizedAfter)
        QVERIFY2(m_registry->find(name)->isMinimized(), qPrintable(name));
}

void TestWindowRegistry::closingWithoutRestoringRestoresNothing()
{
    QWidget* menu = open("frmStart");
    QWidget* logs = open("frmLogs", menu, true);
    // Returns true and leaves the opener, the menu, minimized.
    QVERIFY(m_registry->closeWithoutRestoring(logs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(menu->isMinimized());
    // A window whose opener is gone still follows its own rule.
    QWidget* practice = open("frmPractise", nullptr, false);
    practice->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!menu->isMinimized());
}

void TestWindowRegistry::closingAllRestoresNothing()
{
    QWidget* menu = open("frmStart");
    open("frmLogs", menu, true);
    // A QPointer becomes null when its widget is deleted, which shows closeAll destroyed the
    // window.
    QPointer<QWidget> logs = m_registry->find("frmLogs");
    m_registry->closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!logs);
}

void TestWindowRegistry::failureWhileMakingIsShownAndNothingOpens()
{
    // The thrown error becomes one message with its text, and no window is left registered under
    // that name.
    QVERIFY(!open("frmBroken"));
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY(m_env->messages.last().text.contains("locked by another program"));
    QVERIFY(!m_registry->find("frmBroken"));
}

QTEST_MAIN(TestWindowRegistry)
#include "tst_windowregistry.moc"
