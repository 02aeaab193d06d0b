// SPDX-License-Identifier: GPL-3.0-or-later
// The delivered databases: every table and field the screens name, every query text of
// the screens running as written, and files that are never overwritten.
#include "CoreKit.h"
#include "data/Connection.h"
#include "data/DeliveredDatabases.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SchemaSteps.h"
#include "data/StoreError.h"

#include <QtTest>
#include <sodium.h>

using namespace creel;

// Qt Test runs each private slot as a test case, and a slot ending in _data supplies the rows that
// the slot of the same name without the suffix then runs once per row.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void queryTextsRun_data();
    void queryTextsRun();
    void vaultTablesNeverOpenInTheRecordStore_data();
    void vaultTablesNeverOpenInTheRecordStore();
    void tablesHaveTheirFields_data();
    void tablesHaveTheirFields();
    void vaultHoldsOnlyAHash();
    void existingFilesAreNeverOverwritten();
    void missingOrUnreadableFileNamesFileAndFolder();
    void dateKeyOrdersChronologically();
    void whereDateKeepsDatedRows();
    void deliveredSchemaIsTheCheckedInOne();
    void textSortsIgnoreLetterCase();
};

// Each query text gets kind 1 and each bare table name gets kind 0. queryTextsRun casts that
// integer straight to RecordSet::Kind, so these numbers must line up with that enum's values.
// Tournament, Reminders, Contacts and Lodging are tried both ways, while Memberships, Rods, Boat
// and Equipment are tried only as kind 0.
void TestSchema::queryTextsRun_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("kind");
    const QStringList queries = {
        "Tournament",
        "Select * FROM Tournament Order By Date Desc",
        "Select * FROM Tournament Order By Lake, Date",
        "Select * FROM Tournament Order By Tournament, Date",
        "Select * FROM Tournament Order By Tournament, Date Desc",
        "Select * FROM Tournament Order By Lake",
        "Select * FROM Tournament Order By Tournament",
        "SELECT * FROM Tournament WHERE Date",
        "Trails",
        "Division",
        "Lakes",
        "Launch",
        "Points",
        "Best Tournament",
        "Select * FROM [Best Tournament] Order By Date2 Desc",
        "Select * FROM [Best Tournament] Order By Lake",
        "Select * FROM [Best Tournament] Order By Tournament",
        "Sponser",
        "Select * FROM Sponser Order By [Sponsor Name]",
        "Practise",
        "Select * FROM Practise Order By Date Desc",
        "Select * FROM Practise Order By Lake, Date",
        "Patterns",
        "Select * FROM Patterns Order By Lake",
        "Select * FROM Patterns Order By Month",
        "Reminders",
        "Select * FROM Reminders Order By Date",
        "Contacts",
        "Select * FROM Contacts Order By Name",
        "Select * FROM Contacts Order By State",
        "Lodging",
        "Select * FROM Lodging Order By Date2",
    };
    // The row name is the source text itself. The "table-kind " prefix below keeps a kind-0 row
    // from sharing its name with the kind-1 row of the same table.
    for (const QString& q : queries)
        QTest::newRow(qPrintable(q)) << q << 1;
    for (const char* table : {"Tournament", "Memberships", "Rods", "Boat", "Equipment", "Reminders",
                              "Contacts", "Lodging"})
        QTest::newRow(qPrintable(QStringLiteral("table-kind ") + table)) << QString(table) << 0;
}

void TestSchema::queryTextsRun()
{
    QFETCH(QString, source);
    QFETCH(int, kind);
    // A fresh testkit::ProgramFolder is built for each row, so one row's added record never
    // reaches the next. The count of 0 below relies on the delivered tables starting out empty.
    testkit::ProgramFolder env;
    RecordSet set(Connection::open(env.logDatabase()), source, RecordSet::Kind(kind));
    QCOMPARE(set.recordCount(), 0);
    // An empty set must report both bof and eof, since there is no current record on either side.
    QVERIFY(set.bof());
    QVERIFY(set.eof());
    // A row can be added through every source and is read back through it.
    set.addNew();
    // The value follows the kind of the first field. A date column gets 2 January 2026, and any
    // other column gets the text "1".
    set.setField(set.fieldNames().first(), set.fieldKind(0) == FieldKind::Date
                                               ? QVariant(QDate(2026, 1, 2))
                                               : QVariant(QStringLiteral("1")));
    set.update();
    // requery runs the source again, so the count of 1 comes from what was stored in the file and
    // not from the buffer that update wrote from.
    set.requery();
    QCOMPARE(set.recordCount(), 1);
}

// The card row uses lower case, brackets and an ORDER BY. A vault table must therefore be refused
// however a query names it, not only when the name matches exactly.
void TestSchema::vaultTablesNeverOpenInTheRecordStore_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("persons") << "Personal";
    QTest::newRow("cards, another case") << "select * from [credit card] order by Month";
    QTest::newRow("the wrapped key") << "Vault Key";
}

void TestSchema::vaultTablesNeverOpenInTheRecordStore()
{
    QFETCH(QString, source);
    testkit::ProgramFolder env;
    // A refusal is a StoreError whose message mentions the vault. If the constructor returns
    // instead, QFAIL ends the case. Any other exception type leaves the test uncaught.
    try {
        RecordSet set(Connection::open(env.logDatabase()), source, RecordSet::Kind::Query);
        QFAIL("the vault's table opened");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("vault"), qPrintable(e.message()));
    }
}

// Each list gives the columns in declared order, spelled exactly as the file keeps them. A
// renamed, reordered, added or missing column therefore fails its row.
void TestSchema::tablesHaveTheirFields_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("Tournament") << "Tournament"
                                << QStringList{"Date",
                                               "Tournament",
                                               "Division",
                                               "Lake",
                                               "Ramp",
                                               "Days",
                                               "Entry Fee",
                                               "Notes",
                                               "Place of Finish",
                                               "Number of Contestants",
                                               "Winnings",
                                               "Points",
                                               "Fish Caught",
                                               "Fish Weighed",
                                               "Total Pounds",
                                               "Big Fish",
                                               "Weather",
                                               "Wind Direction",
                                               "Wind Speed",
                                               "Air Temp",
                                               "Water Temp",
                                               "Water Color",
                                               "Structure",
                                               "Best Depth",
                                               "Best Lure",
                                               "Lure Color",
                                               "Moon Phase",
                                               "Memo",
                                               "Notebook",
                                               "Picture",
                                               "Big Fish Pot",
                                               "Meals",
                                               "Launch Fee",
                                               "Tackle",
                                               "Lodging",
                                               "Gas",
                                               "Licenses",
                                               "Tips",
                                               "Other",
                                               "Total",
                                               "Explist",
                                               "Type",
                                               "Winotes"};
    QTest::newRow("Trails") << "Trails" << QStringList{"Tournament Trail"};
    QTest::newRow("Division") << "Division" << QStringList{"Division"};
    QTest::newRow("Lakes") << "Lakes" << QStringList{"Lake / River"};
    QTest::newRow("Launch") << "Launch" << QStringList{"Launch"};
    QTest::newRow("Points") << "Points"
                            << QStringList{"Tournment Trail", "Division",   "Points", "Ranking",
                                           "Total Weight",    "Total Fish", "Remarks"};
    QTest::newRow("Best Tournament")
        << "Best Tournament"
        << QStringList{"Tournament", "Date",     "Lake",    "Fish Weighed", "Total Weight",
                       "Big Fish",   "Winnings", "Remarks", "Date2"};
    QTest::newRow("Sponser") << "Sponser"
                             << QStringList{"Sponsor Name",  "Sponsor Phone", "Full Address",
                                            "Items Donated", "Total Value",   "Notes"};
    QTest::newRow("Practise") << "Practise"
                              << QStringList{"Date",        "Lake",           "Ramp",
                                             "Fish Caught", "Total Pounds",   "Big Fish",
                                             "Weather",     "Wind Direction", "Wind Speed",
                                             "Air Temp",    "Water Temp",     "Water Color",
                                             "Structure",   "Best Depth",     "Best Lure",
                                             "Lure Color",  "Moon Phase",     "Notes"};
    QTest::newRow("Patterns") << "Patterns"
                              << QStringList{"Lake",       "Month",      "Air Temp",   "Lure",
                                             "Structure",  "Moon Phase", "Water Temp", "Lure Color",
                                             "Best Depth", "Pattern",    "Remarks"};
    QTest::newRow("Reminders") << "Reminders" << QStringList{"Date", "Reminder"};
    QTest::newRow("Contacts") << "Contacts"
                              << QStringList{"Name",     "Address",    "City",       "State",
                                             "Zip Code", "Home Phone", "Work Phone", "Mobile Phone",
                                             "Email",    "Remarks"};
    QTest::newRow("Memberships") << "Memberships"
                                 << QStringList{"Organization", "Member Number", "Expires On",
                                                "Dues", "Remarks"};
    QTest::newRow("Lodging") << "Lodging"
                             << QStringList{"Hotel / Motel", "Address",   "City",    "State",
                                            "Zip Code",      "Telephone", "Website", "Notes",
                                            "From Date",     "To Date",   "Date2",   "Confirmation",
                                            "Room Rate"};
    QTest::newRow("Rods") << "Rods"
                          << QStringList{"Reel Make", "Reel Model", "Reel Type",  "Reel Note",
                                         "Rod Make",  "Rod Model",  "Rod Length", "Rod Note"};
    QTest::newRow("Boat") << "Boat"
                          << QStringList{"Boat", "Serial", "Maint", "Motor", "SerialM", "MaintM"};
    QTest::newRow("Equipment") << "Equipment" << QStringList{"Item",      "Make",  "Model",
                                                             "Serial No", "Price", "Remarks"};
    QTest::newRow("Personal") << "Personal"
                              << QStringList{"Full Name", "Address", "Address1", "City",
                                             "State",     "Zip",     "Email"};
    QTest::newRow("Credit Card") << "Credit Card"
                                 << QStringList{"Type Card", "Card Number", "Month", "Year",
                                                "Security Code"};
}

// The vault rows Personal and Credit Card are read from the log database too, so those tables live
// in that file and not in pass2.mdb.
void TestSchema::tablesHaveTheirFields()
{
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    testkit::ProgramFolder env;
    // Read from the file itself: the vault's tables do not open in the record store.
    auto columns = Connection::open(env.logDatabase())
                       ->prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    columns->bind(1, table);
    QStringList names;
    while (columns->step())
        names << columns->value(0).toString();
    QCOMPARE(names, fields);
}

// The vault is created in an empty temporary folder with a known password, so the check can
// confirm that only a hash of it was stored.
void TestSchema::vaultHoldsOnlyAHash()
{
    QTemporaryDir dir;
    delivered::create(dir.path(), QStringLiteral("spinnerbait"));
    RecordSet pass(Connection::open(dir.filePath("pass2.mdb")), "Pass", RecordSet::Kind::Table);
    QCOMPARE(pass.fieldNames(), QStringList{"Password"});
    QCOMPARE(pass.recordCount(), 1);
    // The Pass table holds exactly one field and one row. That value must be an Argon2id encoded
    // string and must not contain the password in clear.
    const QByteArray stored = pass.field("Password").toString().toLatin1();
    QVERIFY(stored.startsWith("$argon2id$"));
    QVERIFY(!stored.contains("spinnerbait"));
    // libsodium has to be initialised before its hashing calls. sodium_init returns 0, or 1 when
    // it is already initialised, and -1 on failure.
    QVERIFY(sodium_init() >= 0);
    // The third argument is the password length in bytes: 11 for "spinnerbait" and 4 for "kelp".
    // crypto_pwhash_str_verify returns 0 only on a match.
    QCOMPARE(crypto_pwhash_str_verify(stored.constData(), "spinnerbait", 11), 0);
    QVERIFY(crypto_pwhash_str_verify(stored.constData(), "kelp", 4) != 0);
    // The vault file has no other table, and the log file has no Pass table.
    QCOMPARE(testkit::scalar(dir.filePath("pass2.mdb"),
                             "SELECT count(*) FROM sqlite_master WHERE type='table'")
                 .toInt(),
             1);
    QCOMPARE(testkit::scalar(dir.filePath("creeldb3.mdb"),
                             "SELECT count(*) FROM sqlite_master WHERE name='Pass'")
                 .toInt(),
             0);
}

// A first create without a password makes both files. A row and the stored hash are then recorded
// so that a second create can be shown to leave both untouched.
void TestSchema::existingFilesAreNeverOverwritten()
{
    QTemporaryDir dir;
    auto first = delivered::create(dir.path());
    QCOMPARE(first.created.size(), 2);
    testkit::execute(dir.filePath("creeldb3.mdb"),
                     "INSERT INTO Tournament (Tournament) VALUES ('Spring Classic')");
    const QString hash =
        testkit::scalar(dir.filePath("pass2.mdb"), "SELECT Password FROM Pass").toString();

    // The second call passes a different password. It must report both files as kept and none as
    // created, and the earlier row and hash must read back unchanged.
    auto second = delivered::create(dir.path(), QStringLiteral("other"));
    QCOMPARE(second.created.size(), 0);
    QCOMPARE(second.kept.size(), 2);
    QCOMPARE(testkit::scalar(dir.filePath("creeldb3.mdb"), "SELECT Tournament FROM Tournament"),
             QVariant("Spring Classic"));
    QCOMPARE(testkit::scalar(dir.filePath("pass2.mdb"), "SELECT Password FROM Pass").toString(),
             hash);
    // No creeldb3.mdb.new may be left next to the kept file.
    QVERIFY(!QFile::exists(dir.filePath("creeldb3.mdb.new")));
}

// Connection::open on a missing file must throw rather than create one. The message must name the
// file in quotes, its folder and the words "not found", so the user can tell which file and where.
void TestSchema::missingOrUnreadableFileNamesFileAndFolder()
{
    QTemporaryDir dir;
    try {
        Connection::open(dir.filePath("creeldb3.mdb"));
        QFAIL("a missing file opened");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("\"creeldb3.mdb\""), qPrintable(e.message()));
        QVERIFY2(e.message().contains(dir.path()), qPrintable(e.message()));
        QVERIFY(e.message().contains("not found"));
    }
    QVERIFY(!QFile::exists(dir.filePath("creeldb3.mdb"))); // nothing made silently

    // Writing 4096 bytes of 'x' gives a file that exists but lacks the SQLite header. This case
    // must be reported as "cannot be read" instead of "not found", still with the folder named.
    QFile junk(dir.filePath("creeldb3.mdb"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        Connection::open(dir.filePath("creeldb3.mdb"));
        QFAIL("a damaged file opened");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("cannot be read"), qPrintable(e.message()));
        QVERIFY(e.message().contains(dir.path()));
    }
}

// Date2 holds dates as yyyymmdd text, so comparing equal-length digit strings follows the
// calendar. Descending gives 20260115 (b), then 20251103 (a), then 20250930 (c).
void TestSchema::dateKeyOrdersChronologically()
{
    testkit::ProgramFolder env;
    testkit::execute(env.logDatabase(), "INSERT INTO [Best Tournament] (Tournament, Date2) VALUES "
                                        "('a', '20251103'), ('b', '20260115'), ('c', '20250930')");
    RecordSet set(Connection::open(env.logDatabase()),
                  "Select * FROM [Best Tournament] Order By Date2 Desc", RecordSet::Kind::Query);
    QStringList order;
    for (int row = 0; row < set.recordCount(); ++row)
        order << set.valueAt(row, 0).toString();
    QCOMPARE(order, (QStringList{"b", "a", "c"}));
}

// WHERE Date treats the column as a condition. The NULL row is not true and drops out, so only the
// dated row remains.
void TestSchema::whereDateKeepsDatedRows()
{
    testkit::ProgramFolder env;
    testkit::execute(env.logDatabase(), "INSERT INTO Tournament (Date, Tournament) VALUES "
                                        "('2026-04-01', 'dated'), (NULL, 'undated')");
    RecordSet set(Connection::open(env.logDatabase()), "SELECT * FROM Tournament WHERE Date",
                  RecordSet::Kind::Query);
    QCOMPARE(set.recordCount(), 1);
    QCOMPARE(set.field("Tournament").toString(), QString("dated"));
}

// The delivered tables as SQLite keeps them, STRICT, CHECKs and collations included: a
// change to the schema shows up here as a change to the checked-in text.
void TestSchema::deliveredSchemaIsTheCheckedInOne()
{
    testkit::ProgramFolder env;
    QString created;
    // Both files are opened read-only, so producing the text cannot change them. Rows are read in
    // rowid order, and each stored statement is joined with ";\n". Objects whose tbl_name
    // schema::stepOf recognises are skipped, together with any index on those tables.
    for (const QString& file : {env.logDatabase(), env.vaultDatabase()}) {
        RecordSet tables(Connection::open(file, Connection::Mode::ReadOnly),
                         "SELECT * FROM sqlite_master ORDER BY rowid", RecordSet::Kind::Query);
        // Looking up the sql and tbl_name indexes by name keeps the loop independent of
        // sqlite_master's column order.
        const int sql = tables.fieldIndex("sql");
        const int table = tables.fieldIndex("tbl_name");
        // The tables added since come from their own steps, checked apart.
        for (int row = 0; row < tables.recordCount(); ++row)
            if (!schema::stepOf(tables.valueAt(row, table).toString()))
                created += tables.valueAt(row, sql).toString() + ";\n";
    }
    // CREELWISE_TEST_DATA_DIR is joined to the file name as adjacent string literals at compile
    // time. Opening in Text mode turns CRLF into LF, so only the statements and their spacing have
    // to match.
    QFile expected(QStringLiteral(CREELWISE_TEST_DATA_DIR "/delivered-schema.sql"));
    QVERIFY(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(created, QString::fromUtf8(expected.readAll()));
}

// Mixed case is inserted so that a binary collation would visibly fail. Binary order would give
// BFL, Toyota, american Bass, bass Nation, because capitals sort first. Ignoring case gives
// american, bass, bfl, toyota.
void TestSchema::textSortsIgnoreLetterCase()
{
    testkit::ProgramFolder env;
    testkit::execute(env.logDatabase(), "INSERT INTO Trails VALUES ('Toyota'), ('bass Nation'), "
                                        "('BFL'), ('american Bass')");
    RecordSet set(Connection::open(env.logDatabase()),
                  "Select * FROM Trails Order By [Tournament Trail]", RecordSet::Kind::Query);
    QStringList order;
    for (int row = 0; row < set.recordCount(); ++row)
        order << set.valueAt(row, 0).toString();
    QCOMPARE(order, (QStringList{"american Bass", "bass Nation", "BFL", "Toyota"}));
}

// This macro supplies main with a QCoreApplication, so the tests run without a GUI. The included
// moc file is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
