// SPDX-License-Identifier: GPL-3.0-or-later
// Tables as spreadsheets: CSV as RFC 4180 with the formula-looking texts defused, money and
// numbers as numbers, the vault's tables never written, a workbook written whole or not at
// all.
#include "CoreKit.h"
#include "data/CsvText.h"
#include "data/StoreError.h"
#include "exchange/SharedCopy.h"
#include "exchange/TableExport.h"
#include "tasks/TaskProgress.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace creel;

// No window is opened here, so the test runs without a GUI; each test gets a fresh program folder
// and its own rows.
class TestTableExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();

    void csvText_data();
    void csvText();
    void tableAsCsv();
    void vaultTablesNeverLeave();
    void workbookWholeOrNotAtAll();
    void aFileThatCannotBeWrittenIsNamed();
    void gridRowsInTheGridsOrder();
    void cancelledExportLeavesNoFile();
    void vaultRowsAsText();
    void sharedCopyHoldsNoPrivateByte();
    void aFullDiskIsNamedAndLeavesNothing_data();
    void aFullDiskIsNamedAndLeavesNothing();

private:
    // Assigning a new folder in init destroys the one from the test before.
    std::unique_ptr<testkit::ProgramFolder> m_folder;
    QString db() const { return m_folder->logDatabase(); }
    QString out(const QString& name) const { return m_folder->folder() + '/' + name; }
};

void TestTableExport::init()
{
    m_folder = std::make_unique<testkit::ProgramFolder>();
    // The first row carries a fee stored as 1500000, a decimal weight, a formula-looking lure and
    // a memo holding a comma, a line feed and quotes; the second has NULLs and a lure that starts
    // with a minus sign.
    testkit::execute(db(), "INSERT INTO Tournament (Date, Tournament, Lake, [Entry Fee], "
                           "[Total Pounds], [Best Lure], Memo) VALUES "
                           "('2026-03-07', 'BFL', 'Lac Saint-Jean, Québec', 1500000, 15.62, "
                           "'=HYPERLINK(\"http://x\")', 'Two lines,\nwith \"quotes\"'),"
                           "('2026-04-11', 'BFL', 'Pickwick', NULL, NULL, '-3 worm', NULL)");
    // One vault row whose card text must never appear in an export or a shared copy.
    testkit::execute(db(), "INSERT INTO [Credit Card] ([Type Card], [Card Number]) VALUES "
                           "('Visa', 'sealed')");
}

void TestTableExport::csvText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // A field with no comma, quote or line break is written as it is.
    QTest::newRow("plain") << "Pickwick"
                           << "Pickwick";
    // A comma, a quote or a line break makes the field quoted, and each quote inside is doubled.
    QTest::newRow("comma") << "Lake, River"
                           << "\"Lake, River\"";
    QTest::newRow("quote") << "the \"big\" one"
                           << "\"the \"\"big\"\" one\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    // A field opening with =, +, -, @ or a tab gets an apostrophe in front, and the whole field is
    // then quoted.
    QTest::newRow("a formula") << "=SUM(A1:A9)"
                               << "\"'=SUM(A1:A9)\"";
    QTest::newRow("plus") << "+1"
                          << "\"'+1\"";
    QTest::newRow("minus") << "-3 worm"
                           << "\"'-3 worm\"";
    QTest::newRow("at") << "@cmd"
                        << "\"'@cmd\"";
    QTest::newRow("tab") << "\tx"
                         << "\"'\tx\"";
    // The same characters anywhere but first are left untouched.
    QTest::newRow("inside is harmless") << "a=b"
                                        << "a=b";
}

void TestTableExport::csvText()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    // csv::text handles one field; the table exports below show the same rules inside whole rows.
    QCOMPARE(csv::text(text), written);
}

void TestTableExport::tableAsCsv()
{
    // Every column of the table is written, in the table's own order, under a header line.
    exchange::exportCsv(db(), "Tournament", out("t.csv"));
    QFile file(out("t.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split("\r\n");
    QVERIFY(lines.first().startsWith("Date,Tournament,Division,Lake,Ramp,Days,Entry Fee,"));
    QVERIFY(lines.first().contains(",Place of Finish,Number of Contestants,"));
    // Money exact with its cents, numbers as numbers, text quoted and defused, UTF-8 kept.
    QVERIFY2(lines[1].startsWith("2026-03-07,BFL,,\"Lac Saint-Jean, Québec\",,,150.00,"),
             qPrintable(lines[1]));
    // Numbers are written unquoted, as numbers.
    QVERIFY(lines[1].contains(",15.62,"));
    // The defused lure is both prefixed and quoted, its inner quotes doubled.
    QVERIFY(lines[1].contains(",\"'=HYPERLINK(\"\"http://x\"\")\","));
    // The memo's line break is a bare LF, so splitting on CRLF still keeps the first record whole
    // in lines[1]; the memo is checked against the whole text instead.
    QVERIFY(text.contains("\"Two lines,\nwith \"\"quotes\"\"\""));
    // NULLs come out as empty fields, and the minus-led lure is defused like a formula.
    QVERIFY(lines[2].startsWith("2026-04-11,BFL,,Pickwick,,,,"));
    QVERIFY(lines[2].contains(",\"'-3 worm\","));
    QCOMPARE(lines.last(), QString()); // every line ends with CRLF
}

void TestTableExport::vaultTablesNeverLeave()
{
    // exportableTables lists what may leave the database, and the vault tables are not in it.
    const QStringList tables = exchange::exportableTables(db());
    QVERIFY(tables.contains("Tournament"));
    QVERIFY(tables.contains("Practise"));
    for (const char* vault : {"Personal", "Credit Card", "Vault Key"})
        QVERIFY2(!tables.contains(vault), vault);
    // Asking for a vault table anyway throws, and no file is created.
    QVERIFY_THROWS_EXCEPTION(StoreError, exchange::exportCsv(db(), "Credit Card", out("c.csv")));
    QVERIFY(!QFile::exists(out("c.csv")));
    // One vault table among allowed ones refuses the whole workbook.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             exchange::exportXlsx(db(), {"Tournament", "Personal"}, out("v.xlsx")));
    QVERIFY(!QFile::exists(out("v.xlsx")));
    // A table named to reach elsewhere is no table.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             exchange::exportCsv(db(), "Tournament; DROP TABLE Lakes", out("x")));
}

void TestTableExport::workbookWholeOrNotAtAll()
{
    // A workbook holding every exportable table is written first, as the earlier file a failed
    // export must leave alone.
    exchange::exportXlsx(db(), exchange::exportableTables(db()), out("all.xlsx"));
    QFile book(out("all.xlsx"));
    QVERIFY(book.open(QIODevice::ReadOnly));
    const QByteArray bytes = book.readAll();
    QVERIFY(bytes.startsWith("PK\x03\x04")); // a zip, as a workbook is
    book.close();
    // A failure halfway leaves the earlier workbook as it was, and nothing beside it.
    QVERIFY_THROWS_EXCEPTION(
        StoreError, exchange::exportXlsx(db(), {"Tournament", "No Such"}, out("all.xlsx")));
    // After the failed second export, the workbook reads back byte for byte as before.
    QVERIFY(book.open(QIODevice::ReadOnly));
    QCOMPARE(book.readAll(), bytes);
    // No file matching .export-* is left in the folder, hidden ones included.
    QCOMPARE(QDir(m_folder->folder()).entryList({".export-*"}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestTableExport::aFileThatCannotBeWrittenIsNamed()
{
    // Both formats are aimed at a folder that does not exist; each must throw a StoreError whose
    // message opens with the same words, or QFAIL ends the test.
    for (const QString& path : {out("missing/t.csv"), out("missing/t.xlsx")}) {
        try {
            if (path.endsWith(".csv"))
                exchange::exportCsv(db(), "Lakes", path);
            else
                exchange::exportXlsx(db(), {"Lakes"}, path);
            QFAIL("written into a folder that does not exist");
        } catch (const StoreError& e) {
            QVERIFY2(e.message().startsWith("The export was not saved to"),
                     qPrintable(e.message()));
        }
    }
}

void TestTableExport::gridRowsInTheGridsOrder()
{
    // The grid's captions, its columns only, its order; a row deleted meanwhile left out.
    const QList<exchange::ExportColumn> columns = {
        {"Tournament Date", "Date"}, {"Lake", "Lake"}, {"Fee", "Entry Fee"}};
    // Rows are written in the order given, 2 then 1; id 999 matches no row and is left out, and
    // each column pairs a caption with its field.
    exchange::exportRows(db(), "Tournament", columns, {2, 999, 1}, exchange::Format::Csv,
                         out("grid.csv"), "Tournament");
    QFile file(out("grid.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Row 2's NULL fee is an empty field, and row 1's 1500000 is written as 150.00.
    QCOMPARE(QString::fromUtf8(file.readAll()), "Tournament Date,Lake,Fee\r\n"
                                                "2026-04-11,Pickwick,\r\n"
                                                "2026-03-07,\"Lac Saint-Jean, Québec\",150.00\r\n");
    exchange::exportRows(db(), "Tournament", columns, {2, 1}, exchange::Format::Xlsx,
                         out("grid.xlsx"), "Tournament");
    QVERIFY(QFile::exists(out("grid.xlsx")));
    // Grid rows of a vault table are refused as well, with no file left behind.
    QVERIFY_THROWS_EXCEPTION(
        StoreError, exchange::exportRows(db(), "Credit Card", {{"Number", "Card Number"}}, {1},
                                         exchange::Format::Csv, out("card.csv"), "Cards"));
    QVERIFY(!QFile::exists(out("card.csv")));
}

void TestTableExport::cancelledExportLeavesNoFile()
{
    TaskProgress progress;
    // Progress is cancelled before the export starts; each format must throw a Cancelled error and
    // leave neither the target nor any .export-* file.
    progress.cancel();
    for (const auto format : {exchange::Format::Csv, exchange::Format::Xlsx}) {
        try {
            exchange::exportRows(db(), "Tournament", {{"Lake", "Lake"}}, {1, 2}, format,
                                 out("stopped"), "Tournament", &progress);
            QFAIL("a cancelled export went on");
        } catch (const StoreError& e) {
            QCOMPARE(e.kind(), StoreError::Kind::Cancelled);
        }
        QVERIFY(!QFile::exists(out("stopped")));
    }
    QCOMPARE(QDir(m_folder->folder()).entryList({".export-*"}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestTableExport::vaultRowsAsText()
{
    // The given texts are written as they are, with only the CSV rules applied: =cmd is defused
    // and the empty text becomes an empty field.
    exchange::exportTexts({"Name", "Card Number"}, {{"Ann", "4111 1111"}, {"=cmd", ""}},
                          exchange::Format::Csv, out("vault.csv"), "Vault");
    QFile file(out("vault.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing exact bytes shows the file opens straight with the header, with no byte order mark
    // in front.
    QCOMPARE(file.readAll(), QByteArray("Name,Card Number\r\nAnn,4111 1111\r\n\"'=cmd\",\r\n"));
}

void TestTableExport::sharedCopyHoldsNoPrivateByte()
{
    // Private rows go into three tables; none of their texts may appear in the shared copy.
    testkit::execute(db(), "INSERT INTO Contacts (Name, [Mobile Phone]) VALUES "
                           "('Ann Hooker', '(256) 555-0199');"
                           "INSERT INTO Memberships (Organization, [Member Number]) VALUES "
                           "('Bass Nation', 'BN-98765');"
                           "INSERT INTO Personal ([Full Name]) VALUES ('Pat Angler Private')");
    // A snapshot of the database file's bytes, empty if it cannot be opened, to prove later that
    // making the copy only read it.
    const QByteArray before = [this] {
        QFile file(db());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    exchange::writeSharedCopy(db(), out("shared.mdb"));
    QFile copy(out("shared.mdb"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    // Not one byte of the private records, in any page, used or free.
    for (const char* secret :
         {"Ann Hooker", "555-0199", "BN-98765", "Pat Angler Private", "sealed"})
        QVERIFY2(!bytes.contains(secret), secret);
    // A public row is there, so the absence checks above are not passing on an empty file.
    QVERIFY(bytes.contains("Pickwick"));
    // The copy opens as a log database does, its private tables there and empty.
    QCOMPARE(testkit::scalar(out("shared.mdb"), "SELECT COUNT(*) FROM Tournament").toInt(), 2);
    // Private tables exist in the copy but hold no rows.
    QCOMPARE(testkit::scalar(out("shared.mdb"), "SELECT COUNT(*) FROM Contacts").toInt(), 0);
    QCOMPARE(testkit::scalar(out("shared.mdb"), "SELECT COUNT(*) FROM [Credit Card]").toInt(), 0);
    // The log database itself is only read.
    QFile original(db());
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The database file is unchanged byte for byte, and its private row is still there.
    QCOMPARE(original.readAll(), before);
    QCOMPARE(testkit::scalar(db(), "SELECT COUNT(*) FROM Contacts").toInt(), 1);
}

void TestTableExport::aFullDiskIsNamedAndLeavesNothing_data()
{
    // One row per writer: CSV, workbook and the copy to share.
    QTest::addColumn<QString>("kind");
    QTest::newRow("CSV") << "csv";
    QTest::newRow("workbook") << "xlsx";
    QTest::newRow("copy to share") << "mdb";
}

// A disk with no room: the file written is named, the words say the disk is full, and
// nothing is left on it, no part of the file and no journal.
void TestTableExport::aFullDiskIsNamedAndLeavesNothing()
{
    QFETCH(QString, kind);
    // Declared before the guard, the temporary directory is destroyed after it, so the disk is
    // unmounted before the directory is removed.
    QTemporaryDir mountPoint;
    // A small disk of its own takes root; elsewhere the case cannot be made.
    if (::geteuid() != 0 ||
        QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint.path()}) != 0)
        QSKIP("A small disk needs root to be mounted");
    // The guard unmounts on every way out of the test, a failed check included.
    const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mountPoint.path()}); });
    // Rows that no compression brings within the disk.
    testkit::execute(db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 3000) INSERT INTO Tournament (Date, Tournament, Notes) SELECT "
                           "'2026-04-01', 'Bass Nation ' || i, hex(randomblob(60)) FROM n");
    // The target file sits on the small disk.
    const QString path = mountPoint.path() + "/season." + kind;
    try {
        if (kind == "csv")
            exchange::exportCsv(db(), "Tournament", path);
        else if (kind == "xlsx")
            exchange::exportXlsx(db(), {"Tournament"}, path);
        else
            exchange::writeSharedCopy(db(), path);
        QFAIL("written to a full disk");
    } catch (const StoreError& e) {
        // The message must name the target in native separators, say the disk is full, and not
        // contain "creeldb3.mdb".
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)) &&
                     e.message().contains("The disk is full.") &&
                     !e.message().contains("creeldb3.mdb"),
                 qPrintable(e.message()));
    }
    // The mount point is left empty: no partial file and no journal, hidden ones included.
    QCOMPARE(QDir(mountPoint.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_GUILESS_MAIN(TestTableExport)
#include "tst_tableexport.moc"
