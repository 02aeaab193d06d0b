// SPDX-License-Identifier: GPL-3.0-or-later
// The utilities panel: its counters, and the lunar calendar opened beside it.
#include "ScriptedServices.h"
#include "data/Connection.h"
#include "planning/UtilitiesPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace creel;

class TestUtilities : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot, so each test compares its label texts under the locale
    // set by testkit::fixLocale.
    void initTestCase() { testkit::fixLocale(); }
    void countersReadEveryRow();
    void countersFollowRecordsAddedElsewhere();
    void lunarCalendarOpensBesideThePanel();
    void aLastingFailureIsReportedOnce();
};

// Each test builds its own TestEnvironment and Program, so the row counts seen here come only from
// the rows this test inserts.
void TestUtilities::countersReadEveryRow()
{
    testkit::TestEnvironment env;
    // One reminder lies in the past and one in the future, yet the expected text is "2", so the
    // reminder counter counts every row whatever its date.
    testkit::execute(env.logDatabase(),
                     "INSERT INTO Reminders (Date, Reminder) VALUES ('2001-01-01', 'long past'),"
                     "('2030-01-01', 'far ahead'); INSERT INTO Contacts (Name) VALUES ('Al')");
    testkit::Program program(env.services());
    auto* panel = program.open<UtilitiesPanel>("frmUtilities");
    QCOMPARE(panel->windowTitle(), QString("Utilities"));
    QCOMPARE(panel->findChild<QLabel*>("Label4")->text(), QString("2  Reminders pending."));
    // Memberships and Lodging get no rows here, so their counters must read 0 rather than stay
    // blank.
    QCOMPARE(panel->findChild<QLabel*>("Label5")->text(), QString("0  Memberships listed."));
    QCOMPARE(panel->findChild<QLabel*>("Label6")->text(), QString("1  Contacts saved."));
    QCOMPARE(panel->findChild<QLabel*>("Label7")->text(), QString("0  Lodging Reservations."));
    // The leading blanks are part of the caption and are compared exactly.
    QCOMPARE(panel->findChild<QPushButton*>("cmdExit")->text(), QString("    Exit"));
}

void TestUtilities::countersFollowRecordsAddedElsewhere()
{
    testkit::TestEnvironment env;
    testkit::Program program(env.services());
    auto* panel = program.open<UtilitiesPanel>("frmUtilities");
    // The row is added only after the panel is shown, so the counts read when it opened still say
    // 0 Lodging.
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    testkit::execute(env.logDatabase(),
                     "INSERT INTO Lodging ([Hotel / Motel]) VALUES ('Lakeside Inn')");
    // Sending WindowActivate stands for the user coming back to the panel; Label7 moves from 0 to
    // 1 only if activation reads the counts again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(panel, &activate);
    QCOMPARE(panel->findChild<QLabel*>("Label7")->text(), QString("1  Lodging Reservations."));
}

// Closing the message box activates the panel again; a failure that lasts must not bring the
// box back each time.
void TestUtilities::aLastingFailureIsReportedOnce()
{
    Connection::setBusyTimeout(50); // the lock below is never let go while it is tried
    testkit::TestEnvironment env;
    testkit::Program program(env.services());
    auto* panel = program.open<UtilitiesPanel>("frmUtilities");
    // processEvents lets the refresh and any message box it raises run before the next activation
    // is sent.
    const auto activate = [panel] {
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(panel, &event);
        QCoreApplication::processEvents();
    };
    {
        // The lock lasts to the end of this block, so all three activations fail, yet the count
        // must settle at exactly one message.
        testkit::ForeignLock lock(env.logDatabase());
        for (int i = 0; i < 3; ++i)
            activate();
        QTRY_COMPARE(env.messages.count(), 1);
        QVERIFY(env.messages.last().text.contains("locked"));
    }
    // The lock is gone here, so this insert and the next refresh succeed.
    testkit::execute(env.logDatabase(), "INSERT INTO Contacts (Name) VALUES ('Al')");
    activate();
    QCOMPARE(panel->findChild<QLabel*>("Label6")->text(), QString("1  Contacts saved."));
    // A good refresh raises no message of its own, so the count stays at 1.
    QCOMPARE(env.messages.count(), 1);
    {
        testkit::ForeignLock lock(env.logDatabase());
        activate();
        QTRY_COMPARE(env.messages.count(), 2); // a new failure after a good refresh is told
    }
    Connection::setBusyTimeout(2000);
}

void TestUtilities::lunarCalendarOpensBesideThePanel()
{
    testkit::TestEnvironment env;
    testkit::Program program(env.services());
    auto* panel = program.open<UtilitiesPanel>("frmUtilities");
    testkit::click(panel, "cmdMoon");
    // The calendar is looked up by its registry name "frmMain", not by type.
    QWidget* moon = program.registry.find("frmMain");
    QVERIFY(moon && moon->isVisible());
    QVERIFY(!panel->isMinimized());
    // A second click must bring back the same calendar widget rather than register a new one.
    testkit::click(panel, "cmdMoon");
    QCOMPARE(program.registry.find("frmMain"), moon);
}

QTEST_MAIN(TestUtilities)
#include "tst_utilities.moc"
