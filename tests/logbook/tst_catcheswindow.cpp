// SPDX-License-Identifier: GPL-3.0-or-later
// The catches of a log day: fish typed key by key as they are weighed, the live limit and the
// fish to cull, the log's figures filled from them, refusals, and a window that follows the
// log and rests while it is written.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/RecordEditor.h"
#include "logbook/CatchesWindow.h"
#include "tournament/LogsWindow.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace creel;

// Tests the catches window opened from the logs window, which lists the fish of the current log
// day in a grid and stores each one on Return. init seeds two logs, a trail limit of three fish
// and one spot per lake, then moves the logs window to the one-day log that has that limit. Each
// test reaches the window through catches(), types into its boxes key by key, and reads back the
// grid, the labels and the database. The window follows the log chosen in the logs window, is
// disabled while that log is edited, and writes its totals into the log only after a confirmation.
class TestCatchesWindow : public QObject, testkit::ScreenTest<LogsWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void fishTypedAsWeighedMakeTheLimit();
    void aValueNoFishHasIsRefusedAndNothingIsStored_data();
    void aValueNoFishHasIsRefusedAndNothingIsStored();
    void theLogIsFilledFromItsFishAfterSayingWhatIsReplaced();
    void editAndDeleteAFish();
    void followsTheLogAndRestsWhileItIsWritten();
    void weightsAreShownInTheUnitsChosen();

private:
    // Opens the catches window and returns the first visible one, or null; it is made active and
    // waited for because the focus checks read the application's focus widget.
    CatchesWindow* catches()
    {
        click("cmdCatches");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<CatchesWindow*>(w); found && found->isVisible()) {
                found->activateWindow();
                if (!QTest::qWaitForWindowActive(found))
                    qWarning("the catches did not become the active window");
                return found;
            }
        return nullptr;
    }
    // Types into the box key by key, as the user does, and presses Tab.
    void type(QWidget* window, const char* box, const QString& text)
    {
        auto* line = testkit::control<QLineEdit>(window, box);
        // Focus first, so the keystrokes go to this box; clear then drops any text already in it.
        line->setFocus();
        line->clear();
        QTest::keyClicks(line, text);
    }
    void enterFish(QWidget* window, const QString& time, const QString& weight)
    {
        // Return is pressed in the weight box once both the time and the weight are in, and that
        // is what stores the fish.
        type(window, "txtTime", time);
        type(window, "txtWeight", weight);
        QTest::keyClick(testkit::control<QLineEdit>(window, "txtWeight"), Qt::Key_Return);
    }
    QStringList column(QWidget* window, int column)
    {
        auto* grid = testkit::control<QTableWidget>(window, "grdCatches");
        QStringList cells;
        for (int row = 0; row < grid->rowCount(); ++row)
            cells << grid->item(row, column)->text();
        return cells;
    }
    static QString focused()
    {
        // Gives an empty name when nothing has focus, so a comparison fails instead of
        // dereferencing null.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QVariant stored(const QString& sql) { return testkit::scalar(m_env->logDatabase(), sql); }
};

void TestCatchesWindow::init()
{
    startProgram();
    // Only the first log's trail has a limit, of three; the second log runs two days on another
    // trail and has NULL totals. Each lake gets one waypoint, so the spot completer can be checked
    // per lake.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Tournament, Lake, Days, [Fish Caught], "
                     "[Total Pounds]) VALUES "
                     "('2026-03-07', 'BFL', 'Pickwick', '1', 4, 11.5),"
                     "('2026-06-20', 'FLW', 'Guntersville', '2', NULL, NULL);"
                     "INSERT INTO [Trail Limits] (Trail, Fish) VALUES ('BFL', 3);"
                     "INSERT INTO Waypoints (Lake, Name, Latitude, Longitude) VALUES "
                     "('Pickwick', 'Ledge', 35.05, -88.25), ('Guntersville', 'Hump', 34.4, -86.2)");
    openScreen("frmLogs");
    m_window->logs()->moveTo(1); // the BFL day, with its limit of three
}

void TestCatchesWindow::fishTypedAsWeighedMakeTheLimit()
{
    CatchesWindow* w = catches();
    QVERIFY(w);
    // QTRY_COMPARE polls, because focus reaches the time box only after the window has been shown.
    QTRY_COMPARE(focused(), QString("txtTime")); // ready for a fish
    QCOMPARE(testkit::control<QLabel>(w, "lblCatchDay")->text(),
             QString("BFL · 3/7/2026 · Pickwick"));
    QCOMPARE(testkit::control<QSpinBox>(w, "spnLimit")->value(), 3);
    // The spots of the day's lake are offered as the spot is typed.
    QAbstractItemModel* spots = testkit::control<QLineEdit>(w, "txtSpot")->completer()->model();
    // Only the spot of the log's own lake is offered.
    QCOMPARE(spots->rowCount(), 1);
    QCOMPARE(spots->index(0, 0).data().toString(), QString("Ledge"));
    // 3-04 is 3 lb 4 oz, or 3.25 lb; one fish toward a limit of three leaves two still needed.
    enterFish(w, "6:40", "3-04");
    QCOMPARE(testkit::control<QLabel>(w, "lblCull")->text(), QString("2 more to fill the limit."));
    // Enter stored the fish and made ready for the next, on the time box.
    QTRY_COMPARE(focused(), QString("txtTime"));
    QCOMPARE(testkit::control<QLineEdit>(w, "txtWeight")->text(), QString());
    enterFish(w, "7:15", "2.5");
    enterFish(w, "8:02", "4 lb 2 oz");
    // 3.25 + 2.5 + 4.125 = 9.875, shown as 9.88, and the lightest fish, 2.50, is named as the one
    // to cull next.
    QCOMPARE(testkit::control<QLabel>(w, "lblLimit")->text(),
             QString("Limit of 3: 3 in it, 9.88 lb"));
    QCOMPARE(testkit::control<QLabel>(w, "lblCull")->text(),
             QString("The one to cull when a heavier fish comes: 2.50 lb (07:15)"));
    enterFish(w, "9:30", "3.1");
    // A fourth fish keeps the three heaviest in the limit, 3.25 + 4.125 + 3.1 = 10.475 shown as
    // 10.48, and marks the 2.50 fish Cull.
    QCOMPARE(testkit::control<QLabel>(w, "lblLimit")->text(),
             QString("Limit of 3: 3 in it, 10.48 lb"));
    QCOMPARE(testkit::control<QLabel>(w, "lblCull")->text(), QString("Cull now: 2.50 lb (07:15)"));
    QCOMPARE(column(w, 0), QStringList({"06:40", "07:15", "08:02", "09:30"}));
    QCOMPARE(column(w, 10), QStringList({"In the limit", "Cull", "In the limit", "In the limit"}));
    // Weights are stored as integers at 1600 per pound: 3.25 gives 5200 and 3.1 gives 4960.
    QCOMPARE(stored("SELECT group_concat(Weight, ' ') FROM Catches ORDER BY Time"),
             QVariant("5200 4000 6600 4960"));
}

void TestCatchesWindow::aValueNoFishHasIsRefusedAndNothingIsStored_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("17 ounces") << "txtWeight"
                               << "3-17"
                               << "\"3-17\" has 17 ounces, and a pound has 16.";
    QTest::newRow("no hour") << "txtTime"
                             << "25:00"
                             << "\"25:00\" is no time of day. Type it as 6:45 or 18:45.";
    QTest::newRow("negative length") << "txtLength"
                                     << "-4"
                                     << "\"-4\" is no length: a fish is longer than nothing.";
}

void TestCatchesWindow::aValueNoFishHasIsRefusedAndNothingIsStored()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    CatchesWindow* w = catches();
    // A valid weight goes in first, so that only the box under test is wrong.
    type(w, "txtWeight", "3.5");
    type(w, qPrintable(box), typed);
    QTest::keyClick(testkit::control<QLineEdit>(w, qPrintable(box)), Qt::Key_Return);
    QTEST(m_env->messages.last().text, "message");
    QTRY_COMPARE(focused(), box); // back where the fault is
    QCOMPARE(testkit::control<QLineEdit>(w, qPrintable(box))->text(), typed); // nothing lost
    // The Catches table may not exist yet, so either its absence or an empty table shows that
    // nothing was stored.
    QCOMPARE(stored("SELECT count(*) FROM sqlite_master WHERE name = 'Catches'").toInt() == 0 ||
                 stored("SELECT count(*) FROM Catches").toInt() == 0,
             true);
}

void TestCatchesWindow::theLogIsFilledFromItsFishAfterSayingWhatIsReplaced()
{
    CatchesWindow* w = catches();
    enterFish(w, "6:40", "3-04");
    enterFish(w, "7:15", "2.5");
    // This third fish is released, so it counts as caught and can be the big fish, but it is
    // neither weighed nor added to the total.
    type(w, "txtWeight", "6.25");
    testkit::control<QComboBox>(w, "cboFate")->setCurrentText("Released");
    QTest::keyClick(testkit::control<QLineEdit>(w, "txtWeight"), Qt::Key_Return);

    // Declining the question leaves the log's typed 4 fish as they were.
    m_env->messages.answerNext(false);
    testkit::click(w, "cmdFillLog");
    const QString question = m_env->messages.last().text;
    // 3 caught, 2 weighed, 3.25 + 2.5 = 5.75 pounds, and 6.25 for the big fish, which comes from
    // the released one.
    QVERIFY2(
        question.contains("Fish Caught: 3\nFish Weighed: 2\nTotal Pounds: 5.75\nBig Fish: 6.25"),
        qPrintable(question));
    // The values the user typed in the log are named before they go.
    QVERIFY2(question.contains("These values typed in the log are replaced:\nFish Caught: 4 "
                               "becomes 3\nTotal Pounds: 11.5 becomes 5.75"),
             qPrintable(question));
    QCOMPARE(stored("SELECT [Fish Caught] FROM Tournament WHERE Tournament = 'BFL'").toInt(), 4);

    m_env->messages.answerNext(true);
    testkit::click(w, "cmdFillLog");
    // The joined log columns come back as 3.0 and 2.0 for the counts.
    QCOMPARE(stored("SELECT [Fish Caught] || ' ' || [Fish Weighed] || ' ' || [Total Pounds] || "
                    "' ' || [Big Fish] FROM Tournament WHERE Tournament = 'BFL'"),
             QVariant("3.0 2.0 5.75 6.25"));
    QCOMPARE(get<QLabel>("lblTotalPounds")->text(), QString("5.75")); // the log shows it at once
}

void TestCatchesWindow::editAndDeleteAFish()
{
    CatchesWindow* w = catches();
    enterFish(w, "6:40", "3-04");
    enterFish(w, "7:15", "2.5");
    auto* grid = testkit::control<QTableWidget>(w, "grdCatches");
    grid->selectRow(1);
    testkit::click(w, "cmdEditCatch");
    // Edit loads the selected fish back into the boxes, with its weight written with its unit.
    QCOMPARE(testkit::control<QLineEdit>(w, "txtWeight")->text(), QString("2.50 lb"));
    type(w, "txtWeight", "2-09");
    QTest::keyClick(testkit::control<QLineEdit>(w, "txtWeight"), Qt::Key_Return);
    // 2-09 is 2 + 9/16 = 2.5625, shown as 2.56 lb; saving an edited fish rewrites its row instead
    // of adding one.
    QCOMPARE(stored("SELECT count(*) FROM Catches").toInt(), 2); // the same fish, rewritten
    QCOMPARE(column(w, 2), QStringList({"3.25 lb", "2.56 lb"}));

    grid->selectRow(0);
    m_env->messages.answerNext(true);
    testkit::click(w, "cmdDeleteCatch");
    // The confirmation names the fish by its weight and its time.
    QCOMPARE(m_env->messages.last().text,
             QString("Are you sure you want to delete the fish of 3.25 lb caught at 06:40 ?"));
    QCOMPARE(column(w, 0), QStringList({"07:15"}));
    // The last fish of a day may go too: a day can have none.
    m_env->messages.answerNext(true);
    testkit::click(w, "cmdDeleteCatch");
    QCOMPARE(grid->rowCount(), 0);
}

void TestCatchesWindow::followsTheLogAndRestsWhileItIsWritten()
{
    CatchesWindow* w = catches();
    enterFish(w, "6:40", "3-04");
    m_window->logs()->moveTo(0); // the FLW tournament of two days
    QCOMPARE(testkit::control<QLabel>(w, "lblCatchDay")->text(),
             QString("FLW · 6/20/2026 · Guntersville"));
    // The second log has no fish yet, and as a two-day log it shows the day box.
    QCOMPARE(w->day().size(), 0);
    auto* day = testkit::control<QSpinBox>(w, "spnDay");
    QVERIFY(!day->isHidden());
    QCOMPARE(testkit::control<QSpinBox>(w, "spnLimit")->value(), 5); // unless set
    day->setValue(2);
    enterFish(w, "10:00", "4");
    // 4 lb is stored as 6400, and the fish goes to day 2, as chosen in the day box.
    QCOMPARE(stored("SELECT Day FROM Catches WHERE Weight = 6400").toInt(), 2);

    // Editing the log disables the catches window until the edit is cancelled.
    click("cmdEdit");
    QVERIFY(!w->isEnabled());
    click("cmdCancel");
    QVERIFY(w->isEnabled());
    m_window->logs()->moveTo(1);
    // Moving back to the first log shows the fish stored there before the move.
    QCOMPARE(w->day().size(), 1);
}

void TestCatchesWindow::weightsAreShownInTheUnitsChosen()
{
    CatchesWindow* w = catches();
    enterFish(w, "6:40", "3-12");
    auto* units = testkit::control<QComboBox>(w, "cboUnits");
    // 3-12 is 3.75 lb, shown as 3 lb 12 oz and as 1.701 kg.
    units->setCurrentIndex(units->findData("lb-oz"));
    QCOMPARE(column(w, 2), QStringList({"3 lb 12 oz"}));
    units->setCurrentIndex(units->findData("kg"));
    QCOMPARE(column(w, 2), QStringList({"1.701 kg"}));
    enterFish(w, "7:00", "1.2"); // kilograms now
    // Weight and Metric joined read 12001: the 1.2 kg fish gives 1200 followed by a Metric of 1.
    QCOMPARE(stored("SELECT Weight || Metric FROM Catches WHERE Time = '07:00'"),
             QVariant("12001"));
    // The choice is kept for the next time.
    w->close();
    // The reopened window still shows kilograms, so the unit choice outlives the close.
    CatchesWindow* again = catches();
    QCOMPARE(testkit::control<QComboBox>(again, "cboUnits")->currentData().toString(),
             QString("kg"));
}

QTEST_MAIN(TestCatchesWindow)
#include "tst_catcheswindow.moc"
