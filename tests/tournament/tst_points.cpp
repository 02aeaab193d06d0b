// SPDX-License-Identifier: GPL-3.0-or-later
// Points and standings: lookup drop-downs, typed values, the required trail and Delete.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/BoundComboBox.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// Each test starts a program holding two trails and two divisions and opens the points window on
// it; cleanup ends that program, so no record or message carries over from one test to the next.
class TestPoints : public QObject, testkit::ScreenTest<FormScreen> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void listsAreReadWhenTheWindowOpens();
    void newRecordTakesTypedTextAndNeedsATrail();
    void aValueTheFieldCannotHoldKeepsEditMode();
    void deleteAsksByTrailAndKeepsTheLastRecord();

private:
    // Reads one value from the log database by SQL, so a test checks what was written and not only
    // what the window shows.
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    QStringList items(const char* name);
};

void TestPoints::init()
{
    startProgram();
    // The lists are filled before the window opens, because the drop-downs read them at that
    // moment and not afterwards, as the first test shows.
    testkit::execute(m_env->logDatabase(), "INSERT INTO Trails VALUES ('BFL'), ('FLW');"
                                           "INSERT INTO Division VALUES ('Boater'), ('Co-angler')");
    openScreen("frmPoints");
}

QStringList TestPoints::items(const char* name)
{
    auto* combo = get<BoundComboBox>(name);
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

void TestPoints::listsAreReadWhenTheWindowOpens()
{
    QCOMPARE(m_window->windowTitle(), QString("Tournament Rankings"));
    QCOMPARE(get<QTableView>("DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(),
             QString("Tournment Trail"));
    // This trail is added while the window is open. The drop-downs keep the two trails they
    // already read until the window is reopened. After that, the new trail comes after FLW, so the
    // list is not sorted by name.
    testkit::execute(m_env->logDatabase(), "INSERT INTO Trails VALUES ('Bass Nation')");
    QCOMPARE(items("DBCombo1"), (QStringList{"BFL", "FLW"}));
    QCOMPARE(items("DBCombo2"), (QStringList{"Boater", "Co-angler"}));
    reopenScreen();
    QCOMPARE(items("DBCombo1"), (QStringList{"BFL", "FLW", "Bass Nation"}));
}

void TestPoints::newRecordTakesTypedTextAndNeedsATrail()
{
    click("cmdNew");
    QVERIFY(get("DBCombo1")->hasFocus());
    for (const char* name : {"DBGrid1", "cmdExit", "cmdMinimize"})
        QVERIFY2(!get(name)->isEnabled(), name);
    // Saving with no trail is refused with a warning, and the record stays in edit mode.
    click("cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please enter a Trail or click Cancel."));
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    QVERIFY(m_window->editor()->isEditing());

    get<BoundComboBox>("DBCombo1")->setText("Toyota Series"); // not in the list
    get<BoundComboBox>("DBCombo2")->setText("Boater");
    get<QLineEdit>("Text2")->setText("812");
    click("cmdSave");
    QVERIFY(!m_window->editor()->isEditing());
    // The three fields are joined into one string so that a single read checks them all. The typed
    // 812 comes back as 812.0 when the stored number is turned into text.
    QCOMPARE(stored("SELECT [Tournment Trail] || '/' || Division || '/' || Points FROM Points"),
             QVariant("Toyota Series/Boater/812.0")); // a number field
    QVERIFY(get("DBCombo1")->hasFocus());
    click("cmdPrint");
    QCOMPARE(m_env->printer.reports, QStringList{m_env->services().programFile("points.rpt")});
}

void TestPoints::aValueTheFieldCannotHoldKeepsEditMode()
{
    click("cmdNew");
    get<BoundComboBox>("DBCombo1")->setText("BFL");
    // A word in the ranking box cannot be stored. Exactly one message naming Ranking appears, the
    // typed word stays in the box, and no row is written.
    get<QLineEdit>("Text3")->setText("fourth");
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY2(m_env->messages.last().text.contains("Ranking"),
             qPrintable(m_env->messages.last().text));
    QVERIFY(m_window->editor()->isEditing());
    QCOMPARE(get<QLineEdit>("Text3")->text(), QString("fourth"));
    QCOMPARE(stored("SELECT count(*) FROM Points"), QVariant(qint64(0)));
}

void TestPoints::deleteAsksByTrailAndKeepsTheLastRecord()
{
    // The same refusal text serves both the empty table and the table with one record left.
    const QString refusal = "This Trail can not be deleted.\nYou can edit this Trail.\n"
                            "At least one record has to be present at all times.";
    click("cmdDelete"); // none at all
    QCOMPARE(m_env->messages.last().text, refusal);
    // Two records are written behind the window, and the window is reopened so that it reads them.
    // BFL comes first, which is why the delete question names it.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Points ([Tournment Trail], Division) VALUES "
                     "('BFL', 'Boater'), ('FLW', 'Co-angler')");
    reopenScreen();
    // The queued Yes answers the delete question that follows.
    m_env->messages.answerNext(true);
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text, QString("Are you sure you want to delete BFL ?"));
    QCOMPARE(m_env->messages.last().title, QString("Delete Information"));
    QCOMPARE(m_env->messages.last().icon, Icon::Question);
    QCOMPARE(stored("SELECT group_concat([Tournment Trail]) FROM Points"), QVariant("FLW"));
    QCOMPARE(get<BoundComboBox>("DBCombo1")->text(), QString("FLW"));
    // With one record left, the same refusal comes back and the count stays at 1.
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text, refusal);
    QCOMPARE(stored("SELECT count(*) FROM Points"), QVariant(qint64(1)));
}

QTEST_MAIN(TestPoints)
#include "tst_points.moc"
