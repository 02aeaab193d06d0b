// SPDX-License-Identifier: GPL-3.0-or-later
// Best tournaments: the sortable date key written on every Save and on a grid edit.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"
#include "widgets/DatePicker.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// Each test function gets its own program: init starts it and seeds two tournaments, and cleanup
// ends it. ScreenTest<FormScreen> supplies startProgram, openScreen, get, click, m_window and
// m_env.
class TestBest : public QObject, testkit::ScreenTest<FormScreen> {
    Q_OBJECT
private slots:
    // Runs once for the whole class, before the first init opens any screen.
    void initTestCase() { testkit::fixLocale(); }
    void init();
    // Pairs with startProgram in init, so no window, row or recorded message carries over into the
    // next test.
    void cleanup() { endProgram(); }

    void dateKeyComesFromTheDateValue_data();
    void dateKeyComesFromTheDateValue();
    void newStartsTodayAndSaveWritesTheKey();
    void editingTheDateMovesTheRecordInTheDateOrder();
    void aDateChangedInTheGridRewritesTheKey();
    void requiredNameAndTheLastRecord();
    void sortsAndPrint();

private:
    // Reads one value straight from the log database, so a check sees what was written and not
    // what the widgets display.
    QVariant stored(const QString& sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    QStringList names();
};

void TestBest::init()
{
    startProgram();
    // The clock is pinned to 4 May 2026, so New's default date and the key Save derives from it
    // are known in advance ("20260504").
    m_env->clock.set(QDateTime(QDate(2026, 5, 4), QTime(7, 0)));
    // Both seeded rows carry a Date2 already in step with their Date. The rows go in before
    // openScreen, so the grid lists them from the start.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO [Best Tournament] (Tournament, Date, Lake, Date2) VALUES "
                     "('Fall Classic', '2024-12-05', 'Pickwick', '20241205'),"
                     "('Spring Open', '2025-03-22', 'Guntersville', '20250322')");
    openScreen("frmBest");
}

QStringList TestBest::names()
{
    // Reads column 1 of every grid row from top to bottom. That column holds the tournament name,
    // so the list shows the current sort order.
    auto* grid = get<QTableView>("DBGrid1");
    QStringList out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, 1).data().toString();
    return out;
}

void TestBest::dateKeyComesFromTheDateValue_data()
{
    // A QDate or ISO text gives eight digits, year, month and day, zero-padded, so year 999
    // becomes "09990102" and text order matches date order. No date and an invalid QDate both give
    // a null QVariant, not an empty string.
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<QVariant>("key");
    QTest::newRow("a date") << QVariant(QDate(2026, 3, 7)) << QVariant("20260307");
    QTest::newRow("ISO text") << QVariant("2025-12-31") << QVariant("20251231");
    QTest::newRow("a year before 1000") << QVariant(QDate(999, 1, 2)) << QVariant("09990102");
    QTest::newRow("no date") << QVariant() << QVariant();
    QTest::newRow("an invalid date") << QVariant(QDate()) << QVariant();
}

void TestBest::dateKeyComesFromTheDateValue()
{
    QFETCH(QVariant, date);
    QFETCH(QVariant, key);
    // QVariant comparison keeps the null rows strict: an empty-string result would not equal
    // QVariant().
    QCOMPARE(fieldvalue::dateKey(date), key);
}

void TestBest::newStartsTodayAndSaveWritesTheKey()
{
    QCOMPARE(m_window->windowTitle(), QString(" Best Tournaments"));
    // The seeded 2025 record lists above the 2024 one, so the screen opens newest first.
    QCOMPARE(names(), (QStringList{"Spring Open", "Fall Classic"}));
    // The date picker is locked in browse mode and unlocked only by New.
    QVERIFY(!get("DTPicker1")->isEnabled());
    click("cmdNew");
    QVERIFY(get("DTPicker1")->isEnabled());
    QVERIFY(get("Text1")->hasFocus());
    // New fills the picker from the pinned clock, not from the system date.
    QCOMPARE(get<DatePicker>("DTPicker1")->date(), QDate(2026, 5, 4));
    get<QLineEdit>("Text1")->setText("Bass Nation Regional");
    get<QLineEdit>("Text6")->setText("$1,200");
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 0);
    // Concatenating the two columns checks the key and the money text in one query; Winnings keeps
    // the text as typed, "$1,200".
    QCOMPARE(stored("SELECT Date2 || ' ' || Winnings FROM [Best Tournament] WHERE Tournament = "
                    "'Bass Nation Regional'"),
             QVariant("20260504 $1,200"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString("Bass Nation Regional"));

    // A record without a date keeps no key either.
    click("cmdNew");
    get<QLineEdit>("Text1")->setText("Undated");
    // Clearing the picker leaves no date, so dateKey returns null and the column must stay NULL
    // rather than hold an empty string.
    get<DatePicker>("DTPicker1")->clear();
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 0);
    QVERIFY(stored("SELECT Date2 FROM [Best Tournament] WHERE Tournament = 'Undated'").isNull());
}

void TestBest::editingTheDateMovesTheRecordInTheDateOrder()
{
    // Fall Classic moves from December 2024 to March 2026: ahead of Spring Open 2025.
    auto* grid = get<QTableView>("DBGrid1");
    // Under newest-first order, row 1 is the 2024 record.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    click("cmdEdit");
    get<DatePicker>("DTPicker1")->setDate(QDate(2026, 3, 1));
    click("cmdSave");
    QCOMPARE(stored("SELECT Date2 FROM [Best Tournament] WHERE Tournament = 'Fall Classic'"),
             QVariant("20260301"));
    // The re-sort has to pick up the saved date: "20260301" now sorts ahead of "20250322".
    click("cmdDate");
    QCOMPARE(names(), (QStringList{"Fall Classic", "Spring Open"}));
}

void TestBest::aDateChangedInTheGridRewritesTheKey()
{
    auto* grid = get<QTableView>("DBGrid1");
    // Writes the Date column of row 0 through the model, as a grid edit does, without going
    // through the form's Save.
    QVERIFY(grid->model()->setData(grid->model()->index(0, 0), QDate(2023, 7, 9), Qt::EditRole));
    grid->setCurrentIndex(grid->model()->index(1, 0)); // leaving the row writes it
    // Both the ISO Date and the Date2 key change together, so a grid edit keeps the key in step
    // just as Save does.
    QCOMPARE(stored("SELECT Date || ' ' || Date2 FROM [Best Tournament] WHERE Tournament = "
                    "'Spring Open'"),
             QVariant("2023-07-09 20230709"));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestBest::requiredNameAndTheLastRecord()
{
    // Edit opens on the current, newest record.
    click("cmdEdit");
    get<QLineEdit>("Text1")->clear();
    click("cmdSave");
    QCOMPARE(m_env->messages.last().text,
             QString("Please enter a Tournament Name or click Cancel."));
    // A blank name makes Save show its message and stay in edit mode; Cancel then restores the
    // stored name.
    QVERIFY(m_window->editor()->isEditing());
    click("cmdCancel");

    // Answers yes in advance to the confirmation that Delete asks next.
    m_env->messages.answerNext(true);
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text, QString("Are you sure you want to delete Spring Open ?"));
    QCOMPARE(names(), QStringList{"Fall Classic"});
    // With one record left, Delete refuses, and the count query confirms the row is still stored.
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text,
             QString("This Tournament can not be deleted.\nYou can edit this Tournament.\n"
                     "At least one record has to be present at all times."));
    QCOMPARE(stored("SELECT count(*) FROM [Best Tournament]"), QVariant(qint64(1)));
}

void TestBest::sortsAndPrint()
{
    // The name sort puts "Fall…" ahead of "Spring…". The lake sort then reverses the pair, because
    // Guntersville comes before Pickwick.
    click("cmdTrail");
    QCOMPARE(names(), (QStringList{"Fall Classic", "Spring Open"}));
    click("cmdLake");
    QCOMPARE(names(), (QStringList{"Spring Open", "Fall Classic"}));
    click("cmdPrint");
    // Print hands the printer service a single layout path, mybest.rpt resolved through
    // programFile.
    QCOMPARE(m_env->printer.reports, QStringList{m_env->services().programFile("mybest.rpt")});
}

QTEST_MAIN(TestBest)
#include "tst_best.moc"
