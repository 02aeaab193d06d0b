// SPDX-License-Identifier: GPL-3.0-or-later
// The standing window and the points window's panel: the rule set from a starting point and
// kept per trail, the big fish ticked on a tournament, computed against typed points, print.
#include "ScriptedServices.h"
#include "editor/FormScreen.h"
#include "ledger/Standing.h"
#include "ledger/ui/StandingWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace creel;

// Drives the standing window and the points window's panel through a shared screen-test harness.
// init starts the program and seeds four tournaments on two trails plus one typed points total of
// 150. The standing window opens on the first trail and applies the first rule offered. It
// recomputes the total, the per-tournament grid and the difference whenever a rule control or a
// big-fish tick changes. A rule is kept per trail only through the save button, while a tick is
// stored at once, so reopening shows the tick but not an unsaved rule. The points window rereads
// the saved rule when it is activated, and it hands its trail to the standing window.
class TestStandingWindow : public QObject, testkit::ScreenTest<StandingWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void startsFromTheFirstRuleOfferedAndKeepsWhatIsSaved();
    void tickingTheBigFishAddsItsPoints();
    void printShowsTheStanding();
    void pointsWindowShowsTheComputedStandingBesideTheTyped();

private:
    QString label(const char* name) const { return get<QLabel>(QLatin1String(name))->text(); }
    // setCurrentIndex alone does not emit activated, which Qt emits only for user interaction, so
    // the signal is emitted by hand to reach the window's handler for a pick.
    void choose(const char* combo, int index) const
    {
        auto* box = get<QComboBox>(QLatin1String(combo));
        box->setCurrentIndex(index);
        emit box->activated(index); // as the user's pick does
    }
};

void TestStandingWindow::init()
{
    startProgram();
    // Three tournaments on the first trail finish 1st of 100, 10th of 50 and DQ of 80; the fourth
    // is on another trail and never counts toward the first. The Points row gives the first trail
    // a typed total of 150, which the difference is measured against.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Tournament, Division, Lake, "
                     "[Place of Finish], [Number of Contestants]) VALUES "
                     "('2026-02-07', 'BFL', 'Boater', 'Pickwick', '1st', 100),"
                     "('2026-03-14', 'BFL', 'Boater', 'Wheeler', '10th', 50),"
                     "('2026-04-11', 'BFL', 'Boater', 'Guntersville', 'DQ', 80),"
                     "('2026-04-18', 'FLW', 'Pro', 'Eufaula', '3rd', 200);"
                     "INSERT INTO Points ([Tournment Trail], Division, Points) VALUES "
                     "('BFL', 'Boater', 150)");
}

void TestStandingWindow::startsFromTheFirstRuleOfferedAndKeepsWhatIsSaved()
{
    openScreen("frmStanding");
    // The trail with three logs comes first in the combo, and since no rule is saved for it, the
    // first starter rule is applied.
    QCOMPARE(get<QComboBox>("cboTrail")->currentText(), QString("BFL"));
    QCOMPARE(label("lblRuleState"), QString("No rule kept yet"));
    // Field size - place + 1: 100 + 41 + nothing for the DQ.
    QCOMPARE(label("lblTotal"), QString("141  (3 of 3 tournaments count)"));
    // 141 computed against 150 typed gives -9, so the difference is computed minus typed.
    QCOMPARE(label("lblTyped"), QString("150"));
    QCOMPARE(label("lblDifference"), QString("-9 computed against typed"));
    auto* grid = get<QTableWidget>("grdStanding");
    QCOMPARE(grid->rowCount(), 3);
    // The DQ row keeps its unreadable place in the note column and scores zero, rather than
    // stopping the whole total.
    QCOMPARE(grid->item(2, 7)->text(), QString("no place in \"DQ\""));

    choose("cboStarter", 3); // 200 down by 1, best 5 count
    QCOMPARE(get<QSpinBox>("spnBestOf")->value(), 5);
    QCOMPARE(label("lblTotal"), QString("391  (3 of 3 tournaments count)")); // 200 + 191 + 0
    QCOMPARE(label("lblRuleState"), QString("No rule kept yet"));
    // Best of 1 keeps only the 200 of the win; the 10th place row is marked dropped and the count
    // reads 1 of 3.
    get<QSpinBox>("spnBestOf")->setValue(1);
    QCOMPARE(label("lblTotal"), QString("200  (1 of 3 tournaments count)"));
    QCOMPARE(grid->item(1, 6)->text(), QString("dropped"));
    click("cmdSaveRule");
    QCOMPARE(label("lblRuleState"), QString("Kept for the trail"));
    // The rule state compares the current values with the saved rule rather than keeping a changed
    // flag: entering 2 shows the change, and setting it back to 0 shows it as kept again.
    get<QSpinBox>("spnEntering")->setValue(2);
    QCOMPARE(label("lblRuleState"), QString("Changed, not saved"));
    get<QSpinBox>("spnEntering")->setValue(0);
    QCOMPARE(label("lblRuleState"), QString("Kept for the trail"));

    // The saved 200-start, best-of-1 rule returns on reopen, and the place table box stays
    // disabled because this rule scores from a start value, not a table.
    reopenScreen();
    QCOMPARE(get<QSpinBox>("spnStart")->value(), 200);
    QCOMPARE(get<QSpinBox>("spnBestOf")->value(), 1);
    QVERIFY(!get<QLineEdit>("txtPlaceTable")->isEnabled()); // not a table rule
    get<QComboBox>("cboTrail")->setCurrentText("FLW");      // a trail of its own
    QCOMPARE(label("lblRuleState"), QString("No rule kept yet"));
    QCOMPARE(label("lblTyped"), QString("none typed in the points window"));
}

void TestStandingWindow::tickingTheBigFishAddsItsPoints()
{
    openScreen("frmStanding");
    choose("cboStarter", 4); // the club table: 25, 20 ... 4; 5 for entering; 3 for big fish
    QCOMPARE(label("lblTotal"), QString("44  (3 of 3 tournaments count)")); // 25 + 4 + 3 x 5
    auto* grid = get<QTableWidget>("grdStanding");
    // Column 4 of a grid row holds the big fish tick; ticking the 10th place row adds the rule's 3
    // points, taking 44 to 47.
    grid->item(1, 4)->setCheckState(Qt::Checked);
    QCOMPARE(label("lblTotal"), QString("47  (3 of 3 tournaments count)"));
    reopenScreen(); // the tick is kept, the unsaved rule is not
    QCOMPARE(get<QTableWidget>("grdStanding")->item(1, 4)->checkState(), Qt::Checked);
    // With the club rule unsaved, reopening falls back to the first starter, field size, which
    // gives 141 and scores nothing for the tick.
    QCOMPARE(label("lblTotal"), QString("141  (3 of 3 tournaments count)"));
}

void TestStandingWindow::printShowsTheStanding()
{
    openScreen("frmStanding");
    click("cmdPrint"); // no layout in the program folder: it is named
    QVERIFY(m_env->printer.documents.empty());
    QVERIFY(m_env->messages.last().text.contains("standings.rpt"));
    // Copying the layout into the program folder is what lets the second print produce exactly one
    // document.
    QVERIFY(
        QFile::copy(CREELWISE_LAYOUTS_DIR "/standings.rpt", m_env->folder() + "/standings.rpt"));
    click("cmdPrint");
    QCOMPARE(m_env->printer.documents.size(), size_t(1));
    const QString text = m_env->printer.documents.front().text();
    // The heading joins the trail, the year and the rule's description, and the body carries the
    // same -9 difference as the screen.
    QVERIFY2(text.startsWith("Standing BFL 2026: field size - place + 1\n"), qPrintable(text));
    QVERIFY(text.contains("\nDifference\t-9\n"));
}

void TestStandingWindow::pointsWindowShowsTheComputedStandingBesideTheTyped()
{
    auto* points = m_program->open<FormScreen>("frmPoints");
    QVERIFY(points);
    const auto text = [points](const char* name) {
        return testkit::control<QLabel>(points, QLatin1String(name))->text();
    };
    // Before any rule is saved for the trail, the panel sends the user to the standing window.
    QCOMPARE(text("lblStandingRule"),
             QString("No points rule for this trail yet: set one under Standing."));
    ledger::PointsRule field;
    field.byPlace = ledger::PointsRule::ByPlace::FieldSize;
    ledger::saveRule(m_env->logDatabase(), "BFL", field);
    // Saving through the ledger function does not refresh the panel by itself; a WindowActivate
    // event makes it reread the rule, as returning from the standing window does.
    QEvent activate(QEvent::WindowActivate); // back from the standing window
    QApplication::sendEvent(points, &activate);
    QCOMPARE(text("lblStandingRule"), QString("field size - place + 1"));
    // The computed 141 and the -9 against the typed 150 match what the standing window shows for
    // the same rule.
    QCOMPARE(text("lblStandingPoints"),
             QString("141 points computed for 2026 from 3 logs; -9 against the typed points."));

    // Opening the standing window from here selects the points window's trail and loads the rule
    // just saved, compared by value.
    testkit::click(points, "cmdStanding");
    auto* standing = qobject_cast<StandingWindow*>(m_program->registry.find("frmStanding"));
    QVERIFY(standing);
    QCOMPARE(testkit::control<QComboBox>(standing, "cboTrail")->currentText(), QString("BFL"));
    QCOMPARE(standing->rule(), field);
}

QTEST_MAIN(TestStandingWindow)
#include "tst_standingwindow.moc"
