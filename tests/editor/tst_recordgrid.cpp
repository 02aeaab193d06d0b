// SPDX-License-Identifier: GPL-3.0-or-later
// Grids: the current record follows the picked row, and where a screen lets the user
// change cells in place, the change reaches the file when the row is left.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/RecordGrid.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace creel;

// Each test starts from a fresh log database holding two tournaments, a DataSource over them
// sorted newest first and a RecordGrid on screen. Row 0 is therefore the June record and row 1 the
// March one, and columns 0, 1 and 2 are Date, Lake and Fish Caught.
class TestRecordGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void pickingARowMovesTheCurrentRecord();
    void readOnlyGridTakesNoEdit();
    void cellEditIsWrittenWhenTheRowIsLeft();
    void cellEditIsWrittenWhenTheWindowCloses();
    void refusedCellEditIsReportedAndNothingIsWritten();

private:
    // Queries the database file directly rather than through m_source, so it shows only what has
    // reached the file, not what the grid or the source hold in memory.
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }

    std::unique_ptr<testkit::TestEnvironment> m_env;
    // Owned here and deleted in cleanup; a test that deletes one itself sets it to nullptr, so the
    // delete in cleanup then does nothing.
    DataSource* m_source = nullptr;
    RecordGrid* m_grid = nullptr;
    // Watches every signal of the grid's model for a broken promise of the model contract.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
};

void TestRecordGrid::init()
{
    m_env = std::make_unique<testkit::TestEnvironment>();
    testkit::execute(
        m_env->logDatabase(),
        "INSERT INTO Tournament (Date, Tournament, Lake, [Fish Caught]) VALUES "
        "('2026-03-07', 'BFL', 'Pickwick', 4), ('2026-06-20', 'FLW', 'Guntersville', 5)");
    m_source = new DataSource("DatLogs");
    m_source->setDatabaseName(m_env->logDatabase());
    m_source->setRecordSource("Select * FROM Tournament Order By Date Desc");
    // Refresh comes after the insert, so both records are loaded before the grid is built on the
    // source.
    m_source->refresh();
    m_grid = new RecordGrid(m_source,
                            {{"Date", "Date"}, {"Lake", "Lake"}, {"Fish Caught", "Fish Caught"}});
    // Attached before show, so it checks every signal the model sends while the view lays out.
    m_modelTester = std::make_unique<QAbstractItemModelTester>(
        m_grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_grid->show();
    // Waits for the window to be on screen, so visualRect and the mouse click below land on
    // laid-out cells.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
}

void TestRecordGrid::cleanup()
{
    // Teardown runs in the reverse order of setup. The tester goes first because it watches the
    // grid's model, the grid goes before the source it was built on, and the environment goes last
    // because the source uses its database.
    m_modelTester.reset();
    delete m_grid;
    delete m_source;
    m_env.reset();
}

void TestRecordGrid::pickingARowMovesTheCurrentRecord()
{
    // The stored ISO date is shown in the locale's form set by fixLocale, and the grid opens on
    // the first record.
    QCOMPARE(m_grid->model()->index(0, 0).data().toString(), QString("6/20/2026"));
    QCOMPARE(m_grid->currentIndex().row(), 0);
    // Clicks the centre of row 1's Lake cell; the source's current record must follow to the March
    // record.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {},
                      m_grid->visualRect(m_grid->model()->index(1, 1)).center());
    QCOMPARE(m_source->field("Lake").toString(), QString("Pickwick"));
    // Up from row 1 returns to row 0 and the June record.
    QTest::keyClick(m_grid, Qt::Key_Up);
    QCOMPARE(m_source->field("Lake").toString(), QString("Guntersville"));
    m_source->moveNext(); // and the grid follows the record moved by code
    QCOMPARE(m_grid->currentIndex().row(), 1);
}

void TestRecordGrid::readOnlyGridTakesNoEdit()
{
    const QModelIndex cell = m_grid->model()->index(0, 1);
    // The grid starts read-only. Its cells carry no editable flag, and setData refuses, leaving
    // the stored value untouched.
    QVERIFY(!(m_grid->model()->flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!m_grid->model()->setData(cell, "Kentucky Lake", Qt::EditRole));
    QCOMPARE(stored("SELECT Lake FROM Tournament WHERE Tournament = 'FLW'"),
             QVariant("Guntersville"));
}

void TestRecordGrid::cellEditIsWrittenWhenTheRowIsLeft()
{
    m_grid->setEditable(true);
    const QModelIndex cell = m_grid->model()->index(1, 1);
    // The edit reaches the source's current record and the cell at once, but the file keeps the
    // old value until the row changes.
    QVERIFY(m_grid->model()->setData(cell, "Kentucky Lake", Qt::EditRole));
    QCOMPARE(m_source->field("Lake").toString(), QString("Kentucky Lake"));
    QCOMPARE(cell.data().toString(), QString("Kentucky Lake"));
    QCOMPARE(stored("SELECT Lake FROM Tournament WHERE Tournament = 'BFL'"), QVariant("Pickwick"));
    // Moving to row 0 leaves the edited row, and that is what writes the change.
    m_grid->setCurrentIndex(m_grid->model()->index(0, 1));
    QCOMPARE(stored("SELECT Lake FROM Tournament WHERE Tournament = 'BFL'"),
             QVariant("Kentucky Lake"));
}

void TestRecordGrid::cellEditIsWrittenWhenTheWindowCloses()
{
    m_grid->setEditable(true);
    QVERIFY(m_grid->model()->setData(m_grid->model()->index(0, 2), "7", Qt::EditRole));
    // Destroying the grid, and then its source, with an edit pending on row 0 still writes it.
    // Both are deleted before the query, so it can only see what reached the file.
    delete m_grid;
    m_grid = nullptr;
    delete m_source;
    m_source = nullptr;
    // The text "7" comes back from the database as the double 7.0.
    QCOMPARE(stored("SELECT [Fish Caught] FROM Tournament WHERE Tournament = 'FLW'"),
             QVariant(7.0));
}

void TestRecordGrid::refusedCellEditIsReportedAndNothingIsWritten()
{
    m_grid->setEditable(true);
    QSignalSpy failed(m_grid, &RecordGrid::storeFailed);
    // The text "lots" cannot be stored in Fish Caught. setData refuses, storeFailed fires once
    // with a message naming the field in quotes, and the cell still shows 5.
    QVERIFY(!m_grid->model()->setData(m_grid->model()->index(0, 2), "lots", Qt::EditRole));
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.first().first().toString().contains("\"Fish Caught\""));
    QCOMPARE(m_grid->model()->index(0, 2).data().toString(), QString("5"));
    // Leaving the row afterwards writes nothing, so the file keeps 5.
    m_grid->setCurrentIndex(m_grid->model()->index(1, 1));
    QCOMPARE(stored("SELECT [Fish Caught] FROM Tournament WHERE Tournament = 'FLW'"),
             QVariant(5.0));
}

QTEST_MAIN(TestRecordGrid)
#include "tst_recordgrid.moc"
