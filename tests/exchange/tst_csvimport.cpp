// SPDX-License-Identifier: GPL-3.0-or-later
// Spreadsheets coming in: RFC 4180 fields, the file's encoding, columns matched by header,
// a dry run that names every refused row and why, one transaction for the rest, and a
// season exported and imported again giving the same records.
#include "CoreKit.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "exchange/CsvImport.h"
#include "exchange/TableExport.h"

#include <QFile>
#include <QStringEncoder>
#include <QtTest>
#include <sys/stat.h>

using namespace creel;
using namespace creel::exchange;

// init replaces the ProgramFolder before every test, so each test writes its files into an empty
// folder and works against that folder's own log database.
class TestCsvImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init() { m_folder = std::make_unique<testkit::ProgramFolder>(); }

    void parsesFields_data();
    void parsesFields();
    void readsTheFilesEncoding();
    void namesTheLineOfAByteTheEncodingLacks();
    void refusesRowsItCannotReadWhole();
    void refusesWhatIsNoFileToImport_data();
    void refusesWhatIsNoFileToImport();
    void importsASpreadsheetsSeasonInOneGo();
    void matchesColumnsAndRemembersTheChoice();
    void dryRunNamesEveryRefusedRow();
    void importIsAllOrNothing();
    void anExportedSeasonComesBackTheSame();

private:
    // Writes the bytes unchanged, so each test controls the exact encoding, marks and line breaks.
    // It returns what testkit::writeFile returns, which the tests use as the file's path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        return testkit::writeFile(m_folder->folder() + "/" + name, bytes);
    }
    QString db() const { return m_folder->logDatabase(); }
    std::unique_ptr<testkit::ProgramFolder> m_folder;
};

// Each row gives the decoded text, the cells of each record and the physical line on which each
// record starts. Blank lines and line breaks inside quotes still count toward those line numbers.
void TestCsvImport::parsesFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("plain, CRLF") << "a,b\r\nc,d\r\n"
                                 << QList<QStringList>{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
    // With no final line break, the trailing comma still yields a second, empty cell.
    QTest::newRow("LF, no last break")
        << "a,b\nc," << QList<QStringList>{{"a", "b"}, {"c", ""}} << QList<int>{1, 2};
    // Inside quotes a comma is not a separator, and a doubled quote stands for one quote
    // character.
    QTest::newRow("quoted comma and quotes")
        << "\"Lake, River\",\"the \"\"big\"\" one\"\n"
        << QList<QStringList>{{"Lake, River", "the \"big\" one"}} << QList<int>{1};
    QTest::newRow("a line break inside")
        << "\"two\nlines\",x\ny,z\n"
        << QList<QStringList>{{"two\nlines", "x"}, {"y", "z"}} << QList<int>{1, 3};
    QTest::newRow("empty lines left out") << "a\n\n\nb\n"
                                          << QList<QStringList>{{"a"}, {"b"}} << QList<int>{1, 4};
    QTest::newRow("empty quoted cell") << "\"\",b\n"
                                       << QList<QStringList>{{"", "b"}} << QList<int>{1};
}

void TestCsvImport::parsesFields()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, lines);
    // parseCsv works on text that is already decoded; readCsv below starts from a file path and
    // decides the encoding itself.
    const QList<CsvRow> parsed = parseCsv(text);
    QCOMPARE(parsed.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(parsed[i].cells, rows[i]);
        QCOMPARE(parsed[i].line, lines[i]);
    }
}

void TestCsvImport::readsTheFilesEncoding()
{
    // An old spreadsheet's Windows-1252: é, curly quotes and the euro sign.
    const QString old = write("old.csv", "Lake / River\r\nCaf\xe9 \x93Pond\x94 \x80\r\n");
    CsvFile file = readCsv(old);
    QCOMPARE(file.encoding, Encoding::Windows1252);
    QCOMPARE(file.rows.first().cells.first(), QString::fromUtf8("Café “Pond” €"));
    // UTF-8 with its byte order mark; the mark is no part of the first header.
    const QString fresh = write("new.csv", "\xef\xbb\xbfLake / River\nCaf\xc3\xa9\n");
    file = readCsv(fresh);
    QCOMPARE(file.encoding, Encoding::Utf8);
    QCOMPARE(file.header, QStringList{"Lake / River"});
    QCOMPARE(file.rows.first().cells.first(), QString::fromUtf8("Café"));
    // The user's choice wins over the guess, and a semicolon file is read as one.
    file = readCsv(fresh, Encoding::Windows1252);
    // Read as Windows1252, each two-byte UTF-8 letter turns into two characters, which shows the
    // chosen encoding overrode the detected one.
    QCOMPARE(file.rows.first().cells.first(), QString::fromUtf8("CafÃ©"));
    // UTF-16 as spreadsheets save "Unicode text", either byte order, by its mark.
    const QString lakes = QString::fromUtf8("Lake / River\r\nLac Été\r\n");
    // Writes the same text in each byte order behind that order's own mark, reusing one file name.
    // The encoding must be recognised from the mark alone.
    for (const auto& [encoding, mark] :
         {std::pair{Encoding::Utf16LE, QByteArray("\xff\xfe")},
          std::pair{Encoding::Utf16BE, QByteArray("\xfe\xff")}}) {
        QStringEncoder encoder(encoding == Encoding::Utf16LE ? QStringEncoder::Utf16LE
                                                             : QStringEncoder::Utf16BE);
        file = readCsv(write("utf16.csv", mark + QByteArray(encoder.encode(lakes))));
        QCOMPARE(file.encoding, encoding);
        QCOMPARE(file.header, QStringList{"Lake / River"});
        QCOMPARE(file.rows.first().cells.first(), QString::fromUtf8("Lac Été"));
        // Lines count from 1, so 0 here means no line failed to decode.
        QCOMPARE(file.firstBadLine, 0);
    }
    // Latin-1 when chosen: its 0x80 is a control character, not the euro sign.
    file = readCsv(old, Encoding::Latin1);
    QCOMPARE(file.rows.first().cells.first(), QString::fromUtf8("Café \u0093Pond\u0094 \u0080"));
    file = readCsv(write("semi.csv", "Name;City\nAnn;Florence, AL\n"));
    // The comma in the second cell stays inside it, which shows the semicolon was taken as the
    // separator.
    QCOMPARE(file.rows.first().cells, (QStringList{"Ann", "Florence, AL"}));
    // A file that does not exist raises StoreError rather than giving an empty result.
    QVERIFY_THROWS_EXCEPTION(StoreError, readCsv(m_folder->folder() + "/none.csv"));
}

// A UTF-8 file with one bad byte is still UTF-8: the byte's line is named and its row is
// refused, never stored as Windows-1252 letters.
void TestCsvImport::namesTheLineOfAByteTheEncodingLacks()
{
    const QString path = write("lakes.csv", "Lake / River\nLac \xc3\x89t\xc3\xa9\nLac\xe9\n"
                                            "Wheeler\n");
    const CsvFile file = readCsv(path);
    QCOMPARE(file.encoding, Encoding::Utf8);
    QCOMPARE(file.firstBadLine, 3);
    const ImportTarget& target = *importTarget("Lakes");
    // planImport only plans; with no remembered mapping, guessMapping matches the single column by
    // its header.
    const ImportPlan plan = planImport(db(), target, file, guessMapping(target, file.header, {}));
    // Of the three data rows, the two that decoded cleanly are accepted and only the bad line is
    // refused.
    QCOMPARE(plan.accepted(), 2);
    QCOMPARE(plan.refused().size(), 1);
    QCOMPARE(plan.refused().first().line, 3);
    QVERIFY(plan.refused().first().refusal.contains("not UTF-8"));
    QCOMPARE(plan.rows.first().values.first(), QVariant(QString::fromUtf8("Lac Été")));
}

// A quote never closed or a row with more cells than the header is refused with its line;
// the rows around it are read as they are.
void TestCsvImport::refusesRowsItCannotReadWhole()
{
    const QString path = write("lakes.csv", "Lake / River,State\n"
                                            "Pickwick,AL,,\n"              // 2: empty cells
                                            "Wheeler,AL,extra\n"           // 3
                                            "\"Guntersville,AL\n"          // 4: never closed
                                            "Kentucky,KY\n"                // 5
                                            "\"Two\nlines\",TN\n"            // 6
                                            "Boone,\"TN\n");                 // 8: at the end
    const CsvFile file = readCsv(path);
    QStringList read;
    for (const CsvRow& row : file.rows)
        read << QString::number(row.line) + ":" + row.cells.value(0).replace('\n', ' ') +
                    (row.fault.isEmpty() ? "" : " !");
    // Rows with unpaired quotes keep no cells at all, so they show an empty first cell; the
    // over-long row keeps its cells.
    QCOMPARE(read, (QStringList{"2:Pickwick", "3:Wheeler !", "4: !", "5:Kentucky", "6:Two lines",
                                "8: !"}));
    QVERIFY(file.rows[1].fault.contains("3 cells, the header names 2 columns"));
    QVERIFY(file.rows[2].fault.contains("quotes of this row do not pair up"));
    const ImportTarget& target = *importTarget("Lakes");
    const ImportPlan plan = planImport(db(), target, file, guessMapping(target, file.header, {}));
    QCOMPARE(plan.accepted(), 3);
    QCOMPARE(plan.refused().size(), 3);
}

void TestCsvImport::refusesWhatIsNoFileToImport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "empty" << "is empty";
    // A file holding only a byte order mark and blank lines counts as empty, just like a
    // zero-length one.
    QTest::newRow("blank lines only") << "blank" << "is empty";
    QTest::newRow("a folder") << "folder" << "is not a file";
    // Opening a FIFO for reading blocks until something opens it for writing. This case can only
    // finish if readCsv refuses it by its type before reading.
    QTest::newRow("a pipe nobody writes") << "fifo" << "is not a file";
}

void TestCsvImport::refusesWhatIsNoFileToImport()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // The path is built the same way write builds it, so every kind can be checked to appear by
    // name in the message.
    const QString path = m_folder->folder() + "/" + kind;
    if (kind == "empty")
        write(kind, "");
    else if (kind == "blank")
        write(kind, "\xef\xbb\xbf\r\n\r\n");
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    try {
        readCsv(path);
        // Reached only if readCsv returns normally, which every kind here must prevent.
        QFAIL("read");
    } catch (const StoreError& e) {
        // The message must give both the reason and the path, and on failure it is printed as it
        // stands.
        QVERIFY2(e.message().contains(message) && e.message().contains(path),
                 qPrintable(e.message()));
    }
}

// What a spreadsheet saves as "Unicode text": UTF-16 with its mark, US dates and dollar
// amounts with thousands separators. It imports in one go; the same records written day
// first import after the one choice of the order.
void TestCsvImport::importsASpreadsheetsSeasonInOneGo()
{
    // Prefixes the little-endian mark, as the spreadsheet's "Unicode text" files carry it.
    const auto utf16 = [](const QString& text) {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return QByteArray("\xff\xfe") + QByteArray(encoder.encode(text));
    };
    const ImportTarget& target = *importTarget("Tournament");
    const QString us = write("us.csv", utf16("Date,Tournament,Entry Fee\r\n"
                                             "4/12/2025,BFL Spring,$150.00\r\n"
                                             "5/3/2025,Open,\"$1,200.00\"\r\n"
                                             "10/25/25,Classic,(5.00)\r\n"));
    CsvFile file = readCsv(us);
    QCOMPARE(file.encoding, Encoding::Utf16LE);
    Mapping mapping = guessMapping(target, file.header, {});
    // 25 in "10/25/25" cannot be a month, so the order is settled as month first.
    QCOMPARE(int(detectDateOrder(target, file, mapping)), int(typed::DateOrder::MonthFirst));
    ReadingRules rules;
    rules.dateOrder = detectDateOrder(target, file, mapping);
    // Pins the reading date so the result does not depend on the day the test runs; the two-digit
    // year 25 comes out as 2025.
    rules.today = QDate(2026, 12, 14);
    ImportPlan plan = planImport(db(), target, file, mapping, rules);
    QCOMPARE(plan.refused().size(), 0);
    // Money is stored as an integer of ten thousand units to the dollar: $150.00 gives 1500000,
    // $1,200.00 gives 12000000, and parentheses make (5.00) into -50000.
    QCOMPARE(plan.rows[0].values, (QVariantList{"2025-04-12", "BFL Spring", qint64(1500000)}));
    QCOMPARE(plan.rows[1].values, (QVariantList{"2025-05-03", "Open", qint64(12000000)}));
    QCOMPARE(plan.rows[2].values, (QVariantList{"2025-10-25", "Classic", qint64(-50000)}));

    // Day first, and no value above 12: it asks rather than guesses.
    const QString eu = write("eu.csv", "Date,Tournament\n4/12/2025,BFL Spring\n5/3/2025,Open\n");
    file = readCsv(eu);
    mapping = guessMapping(target, file.header, {});
    // Every day and month here is 12 or less, so no value settles the order.
    QCOMPARE(int(detectDateOrder(target, file, mapping)), int(typed::DateOrder::Unknown));
    // With default rules the order stays unknown, so every row is refused and none is guessed.
    plan = planImport(db(), target, file, mapping, {});
    QCOMPARE(plan.accepted(), 0);
    QCOMPARE(plan.refused().first().refusal,
             QString("Date: \"4/12/2025\" is April 12 or 4 December: choose the date order."));
    rules.dateOrder = typed::DateOrder::DayFirst;
    plan = planImport(db(), target, file, mapping, rules);
    QCOMPARE(plan.accepted(), 2);
    // Day first, "4/12/2025" is 4 December and "5/3/2025" is 5 March.
    QCOMPARE(plan.rows[0].values[0], QVariant("2025-12-04"));
    QCOMPARE(plan.rows[1].values[0], QVariant("2025-03-05"));
}

void TestCsvImport::matchesColumnsAndRemembersTheChoice()
{
    const ImportTarget& tournaments = *importTarget("Tournament");
    const QStringList header = {"date",      "Tournament Name", " Lake ",
                                "Entry fee", "Whatever",        "Lake"};
    // guessMapping gives one target field per header column, with "" for none. Case and
    // surrounding spaces are ignored, "Tournament Name" finds no field, and the second "Lake" gets
    // nothing because column 3 has already taken Lake.
    QCOMPARE(guessMapping(tournaments, header, {}),
             (Mapping{"Date", "", "Lake", "Entry Fee", "", ""}));
    Mapping chosen = {"Date", "Tournament", "Lake", "Entry Fee", "Notes", ""};
    // The choice is remembered per folder and per table, keyed by this header. Read back, it
    // restores the user's pairings that guessing alone could not find.
    rememberMapping(m_folder->folder(), "Tournament", header, chosen);
    QCOMPARE(guessMapping(tournaments, header, rememberedMapping(m_folder->folder(), "Tournament")),
             chosen);
    // Another table keeps its own choices.
    QVERIFY(rememberedMapping(m_folder->folder(), "Contacts").isEmpty());
}

void TestCsvImport::dryRunNamesEveryRefusedRow()
{
    // An existing record lets the plan detect rows that repeat what is already stored.
    testkit::execute(db(), "INSERT INTO Tournament (Date, Tournament, Lake) VALUES "
                           "('2026-03-07', 'BFL', 'Pickwick')");
    // Row 3 uses the locale's date form and a quoted cell whose doubled quotes open to a
    // formula-like text behind an apostrophe. Rows 4 to 9 each carry one fault: a bad date, a bad
    // number, an empty tournament, a repeat of the stored record in other letter case, a repeat of
    // row 2 in this same file, and a malformed amount.
    const QString path = write("season.csv",
                               "Date,Tournament,Lake,Entry Fee,Fish Caught,Best Lure\n"
                               "2026-04-11,BFL,Guntersville,150.00,5,Jig\n"             // 2
                               "4/25/2026,FLW,Kentucky,,3,\"'=HYPERLINK(\"\"x\"\")\"\n" // 3
                               "someday,BFL,Wheeler,,,\n"                               // 4
                               "2026-05-02,BFL,Wheeler,,five,\n"                        // 5
                               "2026-05-09,,Wheeler,,,\n"                               // 6
                               "2026-03-07,bfl,pickwick,,,\n"                           // 7
                               "2026-04-11,BFL,Guntersville,,,\n"                       // 8
                               "2026-05-16,BFL,Wheeler,$1.5.0,,@SUM(A1)\n");            // 9
    const CsvFile file = readCsv(path);
    const ImportTarget& target = *importTarget("Tournament");
    const ImportPlan plan = planImport(db(), target, file, guessMapping(target, file.header, {}));
    // plan.fields lists the target fields in the file's column order, one per mapped column.
    QCOMPARE(plan.fields,
             (QStringList{"Date", "Tournament", "Lake", "Entry Fee", "Fish Caught", "Best Lure"}));
    QCOMPARE(plan.accepted(), 2);
    QStringList refused;
    for (const PlannedRow& row : plan.refused())
        refused << QString::number(row.line) + ": " + row.refusal;
    // Rows 7 and 8 show that duplicates are found against stored records, ignoring letter case,
    // and also against earlier rows of the same file that are not written yet.
    QCOMPARE(
        refused,
        (QStringList{"4: Date: \"someday\" is not a date.",
                     "5: Fish Caught: \"five\" is not a number.", "6: Tournament is empty.",
                     "7: This tournament is there already.", "8: This tournament is there already.",
                     "9: Entry Fee: \"$1.5.0\" is not an amount of money."}));
    // Dates in the locale's form read; a formula-looking text is kept as text, our own
    // export's apostrophe taken off again.
    QCOMPARE(plan.rows[1].values[0], QVariant("2026-04-25"));
    // The leading apostrophe is removed and the doubled quotes become single ones, leaving the
    // formula-like text as plain text.
    QCOMPARE(plan.rows[1].values[5], QVariant("=HYPERLINK(\"x\")"));
    // "150.00" without a dollar sign is scaled the same way as the amounts above.
    QCOMPARE(plan.rows[0].values[3], QVariant(qint64(1500000)));
    // A dry run writes nothing.
    QCOMPARE(testkit::scalar(db(), "SELECT count(*) FROM Tournament"), QVariant(qint64(1)));

    // runImport returns how many rows it wrote, which skips the refused ones, so the count goes
    // from 1 to 3.
    QCOMPARE(runImport(db(), plan), 2);
    QCOMPARE(testkit::scalar(db(), "SELECT count(*) FROM Tournament"), QVariant(qint64(3)));
    // The formula-like text is stored exactly as text, with no apostrophe.
    QCOMPARE(testkit::scalar(db(), "SELECT [Best Lure] FROM Tournament WHERE Lake = 'Kentucky'"),
             QVariant("=HYPERLINK(\"x\")"));
}

void TestCsvImport::importIsAllOrNothing()
{
    const QString path = write("lakes.csv", "Lake / River\nPickwick\nBoom\nWheeler\n");
    const CsvFile file = readCsv(path);
    const ImportTarget& target = *importTarget("Lakes");
    const ImportPlan plan = planImport(db(), target, file, guessMapping(target, file.header, {}));
    QCOMPARE(plan.accepted(), 3);
    // A disk that fails on the second row: the first is not left behind.
    testkit::execute(db(), "CREATE TRIGGER failing BEFORE INSERT ON Lakes WHEN "
                           "NEW.[Lake / River] = 'Boom' BEGIN SELECT RAISE(ABORT, 'disk I/O "
                           "error'); END");
    // Snapshot taken after the trigger exists, so the byte comparison covers only what runImport
    // does.
    const QByteArray before = [this] {
        QFile f(db());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The abort raised by the trigger reaches the caller as StoreError.
    QVERIFY_THROWS_EXCEPTION(StoreError, runImport(db(), plan));
    // The row inserted before the failure is rolled back, and the file's bytes match the snapshot
    // exactly.
    QCOMPARE(testkit::scalar(db(), "SELECT count(*) FROM Lakes"), QVariant(qint64(0)));
    QFile after(db());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void TestCsvImport::anExportedSeasonComesBackTheSame()
{
    // The records hold values a CSV can easily spoil: accents and a comma in one cell, quotes,
    // text starting with "=" or "-", an embedded line break, integer money and NULLs next to zero
    // and filled cells.
    testkit::execute(
        db(), "INSERT INTO Tournament (Date, Tournament, Division, Lake, [Entry Fee], "
              "[Place of Finish], [Number of Contestants], Winnings, Points, [Fish Caught], "
              "[Total Pounds], [Big Fish], [Best Lure], [Lure Color], [Water Temp], Notes, "
              "Gas, Total) VALUES "
              "('2026-03-07', 'BFL', 'Boater', 'Lac Saint-Jean, Québec', 1500000, '12th', 130, "
              "250.5, 180, 5, 15.62, 4.1, '=Jig', 'Green \"Pumpkin\"', '58', 'Two lines,\nhere', "
              "400000, 1900000),"
              "('2026-04-11', 'FLW', NULL, 'Pickwick', NULL, '1st', 90, NULL, NULL, 0, NULL, "
              "NULL, '-3 worm', NULL, NULL, NULL, NULL, NULL)");
    const QString csv = m_folder->folder() + "/Tournament.csv";
    exportCsv(db(), "Tournament", csv);

    // A second, empty program folder receives the import, so the result is not mixed with the
    // records it came from.
    testkit::ProgramFolder empty;
    const CsvFile file = readCsv(csv);
    const ImportTarget& target = *importTarget("Tournament");
    const ImportPlan plan =
        planImport(empty.logDatabase(), target, file, guessMapping(target, file.header, {}));
    QCOMPARE(plan.refused().size(), 0);
    QCOMPARE(runImport(empty.logDatabase(), plan), 2);
    // Every field of every record, each as the file holds it.
    QStringList fields;
    // The fields are taken from the schema, so every field the table defines is compared, not just
    // those named above.
    for (const FieldSchema& field : schema::logDatabase().table("Tournament")->fields)
        fields << "quote([" + field.name + "])";
    // SQLite's quote() tells NULL from an empty string and a number from text, so any change of
    // type or value during the round trip makes the two strings differ.
    const QString every = "SELECT group_concat(" + fields.join(" || ',' || ") +
                          ", '|') FROM (SELECT * FROM Tournament ORDER BY rowid)";
    QCOMPARE(testkit::scalar(empty.logDatabase(), every), testkit::scalar(db(), every));
}

QTEST_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
