// SPDX-License-Identifier: GPL-3.0-or-later
// Fishing patterns: the count in the title, the month list and its text order, Delete.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/BoundComboBox.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace creel;

// ScreenTest provides startProgram, openScreen, get, click, endProgram and the m_env and m_window
// members used below.
class TestPatterns : public QObject, testkit::ScreenTest<FormScreen> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    // Runs before each test: a new program with three patterns inserted in a known order, then the
    // screen is opened; cleanup ends the program so no test sees another's changes.
    void init();
    void cleanup() { endProgram(); }

    void countStandsInTheTitle();
    void listsOfferTheirEntriesAndKeepTypedText();
    void monthSortIsTheTextOrder();
    void requiredLakeAndDelete();
    void tabOrderFollowsTheForm();

private:
    // Reads one value from the log database, so a test can check what Save actually wrote.
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    // The title count is refreshed on activation, so tests send this before reading the title.
    void activate()
    {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m_window, &activation);
    }
    // Reads column c of the grid's model row by row, in the order the grid holds it after any
    // sort.
    QStringList column(int c)
    {
        auto* grid = get<QTableView>("DBGrid1");
        QStringList out;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            out << grid->model()->index(row, c).data().toString();
        return out;
    }
};

void TestPatterns::init()
{
    startProgram();
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Patterns (Lake, Month) VALUES ('Pickwick', 'March'),"
                     "('Guntersville', 'April'), ('Wheeler', 'December')");
    openScreen("frmPatterns");
}

void TestPatterns::countStandsInTheTitle()
{
    activate();
    QCOMPARE(m_window->windowTitle(), QString("  3 Fishing Patterns Saved"));
    click("cmdNew");
    get<QLineEdit>("Text1")->setText("Eufaula"); // a lake alone is a pattern
    click("cmdSave");
    // No activation comes between Save and this check, so saving must update the title count
    // itself.
    QCOMPARE(m_window->windowTitle(), QString("  4 Fishing Patterns Saved"));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestPatterns::listsOfferTheirEntriesAndKeepTypedText()
{
    auto* month = get<BoundComboBox>("Combo1");
    QCOMPARE(month->count(), 12);
    QCOMPARE(month->itemText(0), QString("January"));
    QCOMPARE(month->itemText(11), QString("December"));
    QCOMPARE(get<BoundComboBox>("Combo3")->itemText(0), QString("Crankbait")); // best lures
    click("cmdEdit");
    // "Sept" is not one of the twelve list entries, yet it is stored exactly as typed.
    month->setText("Sept");
    get<BoundComboBox>("Combo7")->setText("Watermelon red");
    click("cmdSave");
    QCOMPARE(stored("SELECT Month || '/' || [Lure Color] FROM Patterns WHERE Lake = 'Pickwick'"),
             QVariant("Sept/Watermelon red"));
}

void TestPatterns::monthSortIsTheTextOrder()
{
    QCOMPARE(column(0), (QStringList{"Pickwick", "Guntersville", "Wheeler"})); // stored order
    click("cmdMonth");
    // Sorting by month is alphabetical, so April, December, March, not calendar order.
    QCOMPARE(column(1), (QStringList{"April", "December", "March"}));
    click("cmdLake");
    QCOMPARE(column(0), (QStringList{"Guntersville", "Pickwick", "Wheeler"}));
    QCOMPARE(get("cmdMonth")->toolTip(), QString(" Sort by Month  "));
}

void TestPatterns::requiredLakeAndDelete()
{
    click("cmdNew");
    click("cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please enter a Lake or click Cancel."));
    // Saving without a Lake leaves the editor in edit mode, which Cancel then ends.
    QVERIFY(m_window->editor()->isEditing());
    click("cmdCancel");
    // The answer is queued before the click, because the confirmation appears during it.
    m_env->messages.answerNext(true);
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text,
             QString("Are you sure you want to delete this Pattern for Pickwick ?"));
    // count(*) comes back as qint64, so the expected QVariant uses that type.
    QCOMPARE(stored("SELECT count(*) FROM Patterns"), QVariant(qint64(2)));
    QCOMPARE(m_window->windowTitle(), QString("  2 Fishing Patterns Saved"));
}

void TestPatterns::tabOrderFollowsTheForm()
{
    click("cmdEdit");
    QStringList order{m_window->focusWidget()->objectName()};
    // Ten Tab presses from the first focused field give the eleven names expected below.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(m_window->focusWidget(), Qt::Key_Tab);
        order << m_window->focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"Text1", "Combo1", "Combo5", "Combo2", "Combo6", "Combo3",
                                 "Combo7", "Combo4", "Combo8", "Text2", "Text3"}));
}

QTEST_MAIN(TestPatterns)
#include "tst_patterns.moc"
