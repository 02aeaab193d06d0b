// SPDX-License-Identifier: GPL-3.0-or-later
// The record store: moves, edits, finds and the failures that must leave the file and the
// pending record as they were.
#include "CoreKit.h"
#include "data/Compaction.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/RecordSet.h"
#include "data/StoreError.h"

#include <QtTest>
#include <functional>

using namespace creel;

namespace {

// The default source for open(): a query whose order, newest date first, differs from the table's
// own.
const QString byDate = QStringLiteral("Select * FROM Tournament Order By Date Desc");

// Four tournaments, stored oldest first, so that the date order differs from the table's.
void fillFixture(const QString& db)
{
    // In the table these sit Spring, Summer, Fall, Winter, while by date descending Winter Cup
    // comes first. Fees are in ten-thousandths, so 1500000 shows as 150.00 and 500000 as 50.00,
    // and Fall Classic has none.
    testkit::execute(db, "INSERT INTO Tournament (Date, Tournament, Lake, [Entry Fee]) VALUES "
                         "('2025-03-01', 'Spring Open', 'Guntersville', 1500000),"
                         "('2025-06-14', 'Summer Slam', 'Kentucky Lake', 2000000),"
                         "('2025-09-20', 'Fall Classic', 'Pickwick', NULL),"
                         "('2026-01-10', 'Winter Cup', NULL, 500000)");
}

// Reads the Tournament column of every row by index through valueAt, without moving the current
// record.
QStringList names(const RecordSet& set)
{
    QStringList out;
    const int column = set.fieldIndex("Tournament");
    for (int row = 0; row < set.recordCount(); ++row)
        out << set.valueAt(row, column).toString();
    return out;
}

// Counts the rows straight from the file, apart from any open set.
int rowsIn(const QString& db)
{
    return testkit::scalar(db, "SELECT count(*) FROM Tournament").toInt();
}

} // namespace

class TestRecordSet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptySetIsAtBofAndEof();
    void opensInTheSourceOrder_data();
    void opensInTheSourceOrder();
    void movesAndTheirEnds();
    void addNewUpdateAndBookmarkMakeTheNewRowCurrent();
    void cancelUpdateAddsNothing();
    void editWritesOnlyWhatChanged();
    void deleteLeavesNoCurrentUntilTheNextMove();
    void failuresLeaveFileAndPendingRecord_data();
    void failuresLeaveFileAndPendingRecord();
    void refusedSaveCanBeMendedAndSaved();
    void writeBackWaitsForTheMove();
    void writeBackHappensWhenTheSourceCloses();
    void findFirstAndNext();
    void findNeverRunsTheWordAsSql();
    void readsLazilyAcrossChunks();
    void everyStoredFormReads_data();
    void everyStoredFormReads();
    void compactDatabase();
    void dataSourceTellsItsViews();

private:
    std::unique_ptr<testkit::ProgramFolder> m_env;
    std::unique_ptr<RecordSet> m_set;
    QString m_db;
    RecordSet& open(const QString& source = byDate, RecordSet::Kind kind = RecordSet::Kind::Query)
    {
        // Each call replaces m_set with a set on a new connection to m_db, so a test may reopen
        // after changing the file.
        m_set = std::make_unique<RecordSet>(Connection::open(m_db), source, kind);
        return *m_set;
    }
};

void TestRecordSet::init()
{
    testkit::fixLocale();
    // Each test gets a new program folder whose log database holds the four tournaments.
    m_env = std::make_unique<testkit::ProgramFolder>();
    m_db = m_env->logDatabase();
    fillFixture(m_db);
}

void TestRecordSet::cleanup()
{
    // The set goes first, so it is dropped before the folder that holds its file.
    m_set.reset();
    m_env.reset();
}

void TestRecordSet::emptySetIsAtBofAndEof()
{
    // Only Tournament is filled, so Trails opens with no rows.
    RecordSet& set = open("Trails");
    QCOMPARE(set.recordCount(), 0);
    QVERIFY(set.bof() && set.eof());
    QVERIFY(!set.hasCurrent());
    // With no current record, reading a field, deleting and editing each throw.
    QVERIFY_THROWS_EXCEPTION(StoreError, set.field("Tournament Trail"));
    QVERIFY_THROWS_EXCEPTION(StoreError, set.deleteCurrent());
    QVERIFY_THROWS_EXCEPTION(StoreError, set.edit());
    // moveFirst on an empty set does not throw; it leaves the set at BOF.
    set.moveFirst();
    QVERIFY(set.bof());
}

void TestRecordSet::opensInTheSourceOrder_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("order");
    // The int is cast to RecordSet::Kind: 0 for the table row, 1 for the two queries.
    QTest::newRow("table") << "Tournament" << 0
                           << QStringList{"Spring Open", "Summer Slam", "Fall Classic",
                                          "Winter Cup"};
    QTest::newRow("newest first") << byDate << 1
                                  << QStringList{"Winter Cup", "Fall Classic", "Summer Slam",
                                                 "Spring Open"};
    // A NULL lake sorts before any text, so Winter Cup leads, and the rest follow Guntersville,
    // Kentucky Lake, Pickwick.
    QTest::newRow("by lake, empty lake first")
        << "Select * FROM Tournament Order By Lake, Date" << 1
        << QStringList{"Winter Cup", "Spring Open", "Summer Slam", "Fall Classic"};
}

void TestRecordSet::opensInTheSourceOrder()
{
    QFETCH(QString, source);
    QFETCH(int, kind);
    QFETCH(QStringList, order);
    RecordSet& set = open(source, RecordSet::Kind(kind));
    QCOMPARE(names(set), order);
    // Opening makes the first row current, at position 0.
    QCOMPARE(set.position(), 0);
    QCOMPARE(set.field("Tournament").toString(), order.first());
}

void TestRecordSet::movesAndTheirEnds()
{
    RecordSet& set = open();
    QCOMPARE(set.field("Date").toDate(), QDate(2026, 1, 10));
    // Money reads as text with two decimals: 500000 shows as 50.00.
    QCOMPARE(set.field("Entry Fee").toString(), QString("50.00"));
    set.moveNext();
    QVERIFY(!set.field("Entry Fee").isValid()); // an empty field is empty, not zero
    // The last row by date is Spring Open, whose 1500000 shows as 150.00.
    set.moveLast();
    QCOMPARE(set.field("Entry Fee").toString(), QString("150.00"));
    set.moveNext();
    QVERIFY(set.eof());
    // The first move onto EOF is allowed; only a move beyond it throws, and there is then no field
    // to read.
    QVERIFY_THROWS_EXCEPTION(StoreError, set.moveNext()); // a move past EOF fails
    QVERIFY_THROWS_EXCEPTION(StoreError, set.field("Tournament"));
    set.moveFirst();
    // A step back from the first row onto BOF is allowed; another step back throws.
    set.movePrevious();
    QVERIFY(set.bof());
    QVERIFY_THROWS_EXCEPTION(StoreError, set.movePrevious());
    // Positions run 0 to 3 for four rows, so 4 is refused.
    QVERIFY_THROWS_EXCEPTION(StoreError, set.moveTo(4));
}

void TestRecordSet::addNewUpdateAndBookmarkMakeTheNewRowCurrent()
{
    // By name the rows are Fall Classic, Spring Open, Summer Slam, Winter Cup, so position 2 is
    // Summer Slam.
    RecordSet& set = open("Select * FROM Tournament Order By Tournament, Date Desc");
    set.moveTo(2);
    const auto before = set.bookmark();
    set.addNew();
    // The new record starts with its fields empty.
    QVERIFY(!set.field("Tournament").isValid());
    set.setField("Tournament", "Bassmaster Open");
    set.setField("Date", QDate(2026, 7, 4));
    // Money may be set as text; 12.50 is stored as 125000.
    set.setField("Entry Fee", "12.50");
    set.update();
    QCOMPARE(set.editMode(), RecordSet::EditMode::Idle);
    // update leaves the record that was current before addNew current, not the new one;
    // lastModified leads to the new one.
    QCOMPARE(set.bookmark(), before); // the record that was current stays so
    // The new row joins the set at once, making five.
    QCOMPARE(set.recordCount(), 5);
    set.setBookmark(set.lastModified());
    QCOMPARE(set.field("Tournament").toString(), QString("Bassmaster Open"));
    QCOMPARE(set.field("Entry Fee").toString(), QString("12.50"));
    QCOMPARE(testkit::scalar(
                 m_db, "SELECT [Entry Fee] FROM Tournament WHERE Tournament='Bassmaster Open'"),
             QVariant(qint64(125000)));
    // A date is stored as ISO text.
    QCOMPARE(
        testkit::scalar(m_db, "SELECT Date FROM Tournament WHERE Tournament='Bassmaster Open'"),
        QVariant("2026-07-04"));
}

void TestRecordSet::cancelUpdateAddsNothing()
{
    RecordSet& set = open();
    set.moveTo(1);
    set.addNew();
    set.setField("Tournament", "Never Saved");
    set.cancelUpdate();
    // Cancelling an addition puts the set back on the row it was on, position 1, which by date is
    // Fall Classic.
    QCOMPARE(set.position(), 1);
    QCOMPARE(set.field("Tournament").toString(), QString("Fall Classic"));
    QCOMPARE(rowsIn(m_db), 4);

    set.edit();
    set.setField("Tournament", "Changed");
    // Cancelling an edit throws the change away, in the set and in the file.
    set.cancelUpdate();
    QCOMPARE(set.field("Tournament").toString(), QString("Fall Classic"));
    QCOMPARE(
        testkit::scalar(m_db, "SELECT count(*) FROM Tournament WHERE Tournament='Changed'").toInt(),
        0);
}

void TestRecordSet::editWritesOnlyWhatChanged()
{
    // Notes is set outside the set, so it shows whether update rewrites fields that were not
    // touched.
    testkit::execute(m_db, "UPDATE Tournament SET Notes='keep me' WHERE Tournament='Winter Cup'");
    RecordSet& set = open();
    set.edit();
    QCOMPARE(set.field("Notes").toString(), QString("keep me"));
    set.setField("Lake", "Lake Fork");
    set.update();
    // After an edit the edited row is both current and the last modified.
    QCOMPARE(set.lastModified(), set.bookmark());
    QCOMPARE(set.field("Lake").toString(), QString("Lake Fork"));
    // Notes and the fee are as before, and only Lake holds the new value.
    QCOMPARE(testkit::scalar(m_db,
                             "SELECT Notes || '|' || [Entry Fee] || '|' || Lake FROM Tournament "
                             "WHERE Tournament='Winter Cup'"),
             QVariant("keep me|500000|Lake Fork"));
}

void TestRecordSet::deleteLeavesNoCurrentUntilTheNextMove()
{
    RecordSet& set = open();
    set.moveTo(1);
    // By date, position 1 is Fall Classic.
    set.deleteCurrent();
    QVERIFY(!set.hasCurrent());
    QVERIFY_THROWS_EXCEPTION(StoreError, set.field("Tournament"));
    QVERIFY_THROWS_EXCEPTION(StoreError, set.deleteCurrent());
    set.moveNext(); // the row that followed the deleted one
    QCOMPARE(set.field("Tournament").toString(), QString("Summer Slam"));
    set.moveFirst();
    // Winter Cup stays first, and three rows are left in the file.
    QCOMPARE(set.field("Tournament").toString(), QString("Winter Cup"));
    QCOMPARE(rowsIn(m_db), 3);

    // moveFirst must come before each delete, since a delete leaves no current record.
    while (set.recordCount() > 0) {
        set.moveFirst();
        set.deleteCurrent();
    }
    set.moveFirst();
    // An emptied set ends at BOF and EOF like one opened empty.
    QVERIFY(set.bof() && set.eof());
}

void TestRecordSet::failuresLeaveFileAndPendingRecord_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // Each row names a field, a value it cannot take and words the error must contain: the quoted
    // field name, or the trigger's message.
    QTest::newRow("money given text") << "Entry Fee"
                                      << "abc"
                                      << "\"Entry Fee\"";
    QTest::newRow("money given a fraction") << "Entry Fee"
                                            << "1/2"
                                            << "\"Entry Fee\"";
    QTest::newRow("number given text") << "Fish Caught"
                                       << "five"
                                       << "\"Fish Caught\"";
    QTest::newRow("date given text") << "Date"
                                     << "next friday"
                                     << "\"Date\"";
    // A field that does not exist is refused by setField itself, which also sits inside the try.
    QTest::newRow("no such field") << "Entry Fees"
                                   << "1"
                                   << "no field";
    // A trigger stands in for a failure of the disk in the middle of the write.
    QTest::newRow("write fails") << "Tournament"
                                 << "explode"
                                 << "the disk is full";
}

void TestRecordSet::failuresLeaveFileAndPendingRecord()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // Both triggers abort a write that sets Tournament to explode, one on insert for addNew and
    // one on update for edit.
    testkit::execute(m_db, "CREATE TRIGGER fail BEFORE INSERT ON Tournament WHEN NEW.Tournament = "
                           "'explode' BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;"
                           "CREATE TRIGGER fail2 BEFORE UPDATE ON Tournament WHEN NEW.Tournament = "
                           "'explode' BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;");
    // One string built from every row's name, date and fee, to show afterwards that no failed
    // write changed the file.
    const QVariant fileBefore = testkit::scalar(m_db, "SELECT group_concat(Tournament || Date || "
                                                      "ifnull([Entry Fee], '-')) FROM Tournament");
    // The same failure is tried once while adding and once while editing the current record, each
    // time on a newly opened set.
    for (bool adding : {true, false}) {
        RecordSet& set = open();
        const auto current = set.bookmark();
        if (adding)
            set.addNew();
        else
            set.edit();
        // A value the set takes before the failing one; it must still be pending after the
        // failure.
        set.setField("Lake", "Lake Fork");
        try {
            set.setField(field, value);
            set.update();
            QFAIL("the update went through");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // A failed update keeps the set in its edit mode with the pending values, and adds no row
        // to it.
        QCOMPARE(set.editMode(),
                 adding ? RecordSet::EditMode::Adding : RecordSet::EditMode::Editing);
        QCOMPARE(set.field("Lake").toString(), QString("Lake Fork"));
        QCOMPARE(set.recordCount(), 4);
        // Only cancelUpdate ends the pending record, and the record current before it is current
        // again.
        set.cancelUpdate();
        QCOMPARE(set.bookmark(), current);
        QCOMPARE(testkit::scalar(m_db, "SELECT group_concat(Tournament || Date || "
                                       "ifnull([Entry Fee], '-')) FROM Tournament"),
                 fileBefore);
        // Lake Fork was never written, neither by an insert nor by an update.
        QCOMPARE(
            testkit::scalar(m_db, "SELECT count(*) FROM Tournament WHERE Lake='Lake Fork'").toInt(),
            0);
    }
}

void TestRecordSet::refusedSaveCanBeMendedAndSaved()
{
    RecordSet& set = open();
    set.addNew();
    set.setField("Tournament", "Mended");
    set.setField("Entry Fee", "12/5");
    // In an addition a value the field cannot hold is kept until update refuses it, and the record
    // stays pending.
    QVERIFY_THROWS_EXCEPTION(StoreError, set.update());
    QVERIFY_THROWS_EXCEPTION(StoreError, set.moveNext()); // no move while a record is pending
    // Setting a good value over the refused one lets the same pending record be saved; 12.5 is
    // stored as 125000.
    set.setField("Entry Fee", "12.5");
    set.update();
    QCOMPARE(testkit::scalar(m_db, "SELECT [Entry Fee] FROM Tournament WHERE Tournament='Mended'"),
             QVariant(qint64(125000)));
}

void TestRecordSet::writeBackWaitsForTheMove()
{
    RecordSet& set = open();
    // setField outside edit or addNew changes the current row in the set at once but not yet in
    // the file.
    set.setField("Lake", "Toledo Bend");
    QCOMPARE(set.field("Lake").toString(), QString("Toledo Bend"));
    QVERIFY(!testkit::scalar(m_db, "SELECT Lake FROM Tournament WHERE Tournament='Winter Cup'")
                 .isValid());
    // Moving off the row writes the pending value back.
    set.moveNext();
    QCOMPARE(testkit::scalar(m_db, "SELECT Lake FROM Tournament WHERE Tournament='Winter Cup'"),
             QVariant("Toledo Bend"));
    // A value the field cannot hold is refused at once, and nothing is kept to write.
    QVERIFY_THROWS_EXCEPTION(StoreError, set.setField("Fish Caught", "lots"));
    QVERIFY(!set.hasWriteBack());
}

void TestRecordSet::writeBackHappensWhenTheSourceCloses()
{
    {
        // The source is opened with refresh and changed, but never moved or updated.
        DataSource source("Data1");
        source.setDatabaseName(m_db);
        source.setRecordSource(byDate);
        source.refresh();
        source.setField("Memo", "written on close");
    }
    // Leaving the block destroys the source, and by then the value is in the file.
    QCOMPARE(testkit::scalar(m_db, "SELECT Memo FROM Tournament WHERE Tournament='Winter Cup'"),
             QVariant("written on close"));
}

void TestRecordSet::findFirstAndNext()
{
    testkit::execute(
        m_db, "UPDATE Tournament SET Lake='Lake Guntersville North' WHERE Tournament='Winter Cup'");
    RecordSet& set = open();
    // findFirst searches from the first row whatever the current one: from the last row it still
    // finds Winter Cup, not Spring Open.
    set.moveLast();
    // The field name and the word both match regardless of case.
    set.findFirst("LAKE LIKE '*GUNTERSVILLE*'");
    QVERIFY(!set.noMatch());
    QCOMPARE(set.field("Tournament").toString(), QString("Winter Cup"));
    // findNext looks past the current row, so it skips Winter Cup and reaches Spring Open, the
    // last row.
    set.findNext("LAKE LIKE '*guntersville*'");
    QCOMPARE(set.field("Tournament").toString(), QString("Spring Open"));
    set.findNext("LAKE LIKE '*guntersville*'");
    // With no further match, noMatch is set and the current row stays where it was.
    QVERIFY(set.noMatch());
    QCOMPARE(set.field("Tournament").toString(), QString("Spring Open"));

    set.findFirst("[Best Lure] LIKE '*jig*'"); // every Best Lure is empty: no match
    QVERIFY(set.noMatch());

    set.moveTo(1);
    // A criterion that parse refuses throws before any move, so the position stays 1.
    QVERIFY_THROWS_EXCEPTION(StoreError, set.findFirst("LAKE LIKE '*O'Neil*'"));
    QCOMPARE(set.position(), 1);
    // A field the source lacks is refused too.
    QVERIFY_THROWS_EXCEPTION(StoreError, set.findFirst("Nowhere LIKE '*x*'"));
}

void TestRecordSet::findNeverRunsTheWordAsSql()
{
    RecordSet& set = open();
    // The doubled apostrophe makes the word *'; DROP TABLE Tournament; --*, which is only matched
    // as text against each Lake.
    set.findFirst("Lake LIKE '*''; DROP TABLE Tournament; --*'");
    QVERIFY(set.noMatch());
    set.findFirst("Lake LIKE '*%*'"); // SQL's own wildcard means nothing here
    QVERIFY(set.noMatch());
    // The table is still whole.
    QCOMPARE(rowsIn(m_db), 4);
}

void TestRecordSet::readsLazilyAcrossChunks()
{
    // Adds rows T1 to T20000, each a day later than the one before from 2000-01-02, with lake Lake
    // 0 to Lake 6 by i mod 7 and a fee of 0, 10000 or 20000 by i mod 3.
    testkit::execute(
        m_db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO Tournament (Date, Tournament, Lake, [Entry Fee]) SELECT date('2000-01-01', "
        "'+' || i || ' days'), 'T' || i, 'Lake ' || (i % 7), (i % 3) * 10000 FROM n");
    RecordSet& set = open();
    // The four fixture rows plus the 20000 added.
    QCOMPARE(set.recordCount(), 20004);
    const int column = set.fieldIndex("Tournament");
    // Texts and amounts that repeat from row to row are read once and shared; each row
    // still shows its own.
    const int lake = set.fieldIndex("Lake");
    const int fee = set.fieldIndex("Entry Fee");
    // Two passes, so the second reads the shared values once more.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row : {0, 1, 2, 7, 8, 130, 131, 5000}) {
            const int i = 20000 - row; // newest first, and all newer than the file's own
            QCOMPARE(set.valueAt(row, lake).toString(), QString("Lake %1").arg(i % 7));
            // A fee of (i mod 3) × 10000 shows as 0.00, 1.00 or 2.00; row 7 is i = 19993, and
            // 19993 mod 3 = 1 gives 1.00, as 19993 mod 7 = 1 gives Lake 1.
            QCOMPARE(set.valueAt(row, fee).toString(),
                     QStringList({"0.00", "1.00", "2.00"})[i % 3]);
        }
    }
    // Rows far apart, so that more chunks are read than are kept.
    for (int row : {0, 127, 128, 19999, 5000, 12345, 20003, 3}) {
        // Each value read by index must agree with the field read once that row is current.
        const QString name = set.valueAt(row, column).toString();
        set.moveTo(row);
        QCOMPARE(set.field("Tournament").toString(), name);
    }
    // The newest, T20000, is on row 0 and the oldest, T1, on the last row, 20003.
    QCOMPARE(set.valueAt(0, column).toString(), QString("T20000"));
    QCOMPARE(set.valueAt(20003, column).toString(), QString("T1"));
    // Every row across every chunk has a name.
    int seen = 0;
    for (int row = 0; row < set.recordCount(); ++row)
        seen += set.valueAt(row, column).toString().isEmpty() ? 0 : 1;
    QCOMPARE(seen, 20004);

    // A row another program deletes shows nothing once its chunk is read again, and its
    // neighbours stay in their places; a Refresh leaves it out.
    testkit::execute(m_db, "DELETE FROM Tournament WHERE Tournament = 'T19990'");
    for (int row = 0; row < set.recordCount(); ++row)
        set.valueAt(row, column); // more chunks than are kept: the first is read again
    // T19990 sat on row 10, since i = 20000 − 10; its slot is now empty while rows 9 and 11 keep
    // their names.
    QVERIFY(!set.valueAt(10, column).isValid());
    QCOMPARE(set.valueAt(9, column).toString(), QString("T19991"));
    QCOMPARE(set.valueAt(11, column).toString(), QString("T19989"));
    // requery reads the set anew, so the count drops by one and T19989 moves up to row 10.
    set.requery();
    QCOMPARE(set.recordCount(), 20003);
    QCOMPARE(set.valueAt(10, column).toString(), QString("T19989"));
}

void TestRecordSet::everyStoredFormReads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored"); // as SQL writes it
    QTest::addColumn<QVariant>("read");
    // An ISO date that exists reads as a QDate.
    QTest::newRow("date") << "Date"
                          << "'2026-05-14'" << QVariant(QDate(2026, 5, 14));
    // A date in another form, or one with no such day, reads back as the text stored.
    QTest::newRow("date not in ISO form") << "Date"
                                          << "'14.5.2026'" << QVariant("14.5.2026");
    QTest::newRow("date no day") << "Date"
                                 << "'2026-02-30'" << QVariant("2026-02-30");
    // Numbers read as doubles, whether stored whole, real or as text.
    QTest::newRow("number, whole") << "Total Pounds"
                                   << "12" << QVariant(12.0);
    QTest::newRow("number, real") << "Total Pounds"
                                  << "12.5" << QVariant(12.5);
    QTest::newRow("number as text") << "Total Pounds"
                                    << "'7.25'" << QVariant(7.25);
    // An integer in a money field counts ten-thousandths, so 1251 reads as 0.1251 and −125000 as
    // −12.50.
    QTest::newRow("money") << "Entry Fee"
                           << "1251" << QVariant("0.1251");
    QTest::newRow("money, negative") << "Entry Fee"
                                     << "-125000" << QVariant("-12.50");
    // A real in a money field reads as 12.5, not scaled by ten thousand.
    QTest::newRow("money as real") << "Entry Fee"
                                   << "12.5" << QVariant("12.5");
    // Winnings is an amount kept as a plain number: it shows with two decimals at least, and a
    // third when the value has one.
    QTest::newRow("amount") << "Winnings"
                            << "15.5" << QVariant("15.50");
    QTest::newRow("amount, whole") << "Winnings"
                                   << "500" << QVariant("500.00");
    QTest::newRow("amount finer than a cent") << "Winnings"
                                              << "0.125" << QVariant("0.125");
    QTest::newRow("text") << "Lake"
                          << "'Lac Saint-Jean \u00e9'" << QVariant("Lac Saint-Jean \u00e9");
    // A whole number in a text field reads as its text.
    QTest::newRow("text, whole number") << "Lake"
                                        << "42" << QVariant("42");
    // NULL reads as an invalid QVariant.
    QTest::newRow("empty") << "Lake"
                           << "NULL" << QVariant();
}

// Files written by other tools or by the first versions hold values in other forms than
// ours: each reads as it always did, whatever way the read takes.
void TestRecordSet::everyStoredFormReads()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QVariant, read);
    // A table without declared types keeps any form as it is given.
    const QString loose = testkit::writeFile(m_env->folder() + "/loose.mdb", QByteArray());
    // Field names are bracketed since some hold blanks, and the stored form goes into the SQL as
    // it is.
    testkit::execute(loose, "CREATE TABLE Tournament (Date, Lake, [Total Pounds], [Entry Fee], "
                            "Winnings); INSERT INTO Tournament ([" +
                                field + "]) VALUES (" + stored + ")");
    RecordSet set(Connection::open(loose), "Tournament", RecordSet::Kind::Table);
    set.moveFirst();
    QCOMPARE(set.field(field), read);
}

void TestRecordSet::compactDatabase()
{
    const QString target = m_env->folder() + "/creeldb31.mdb";
    {
        RecordSet& set = open();
        // With a set open on m_db, compaction is refused.
        QVERIFY_THROWS_EXCEPTION(StoreError, creel::compactDatabase(m_db, target));
        Q_UNUSED(set);
    }
    // Once the set is dropped, the same compaction goes through and the copy holds all four rows.
    m_set.reset();
    creel::compactDatabase(m_db, target);
    QCOMPARE(rowsIn(target), 4);
    // A file already standing at the next target.
    QFile marker(m_env->folder() + "/taken.mdb");
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.write("keep");
    marker.close();
    try {
        // Compacting onto an existing file is refused, and that file keeps its content.
        creel::compactDatabase(m_db, marker.fileName());
        QFAIL("an existing file was overwritten");
    } catch (const StoreError& e) {
        QVERIFY(e.message().contains("already exists"));
    }
    QVERIFY(marker.open(QIODevice::ReadOnly));
    QCOMPARE(marker.readAll(), QByteArray("keep"));
}

void TestRecordSet::dataSourceTellsItsViews()
{
    DataSource source("Data1");
    source.setDatabaseName(m_db);
    source.setRecordSource(byDate);
    // The spies are set before refresh, so they count its signals too.
    QSignalSpy resets(&source, &DataSource::reset);
    QSignalSpy moves(&source, &DataSource::currentChanged);
    source.refresh();
    // refresh sends reset once.
    QCOMPARE(resets.count(), 1);
    source.moveNext();
    // By the end of one move two currentChanged signals have come, from the refresh and the move
    // between them.
    QCOMPARE(moves.count(), 2);
    source.addNew();
    source.setField("Tournament", "Signals");
    source.update();
    QCOMPARE(resets.count(), 2); // a new row joins the set
    // A source given no database or record source has no recordset to hand out.
    QVERIFY_THROWS_EXCEPTION(StoreError, DataSource("Data9").recordset());

    DataSource missing("Data2");
    missing.setDatabaseName(m_env->folder() + "/nothing.mdb");
    missing.setRecordSource("Tournament");
    // A database file that does not exist makes refresh throw, and the source stays closed.
    QVERIFY_THROWS_EXCEPTION(StoreError, missing.refresh());
    QVERIFY(!missing.isOpen());
}

QTEST_GUILESS_MAIN(TestRecordSet)
#include "tst_recordset.moc"
