// Spreadsheets coming in: RFC 4180 fields, the file's encoding, columns matched by header,
// a dry run that names every refused row and why, one transaction for the rest, and a
// season exported and imported again giving the same records.
#include "CoreKit.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "exchange/CsvImport.h"
#include "exchange/TableExport.h"

#include <QFile>
#include <QtTest>

using namespace creel;
using namespace creel::exchange;

class TestCsvImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init() { m_folder = std::make_unique<testkit::ProgramFolder>(); }

    void parsesFields_data();
    void parsesFields();
    void readsTheFilesEncoding();
    void matchesColumnsAndRemembersTheChoice();
    void dryRunNamesEveryRefusedRow();
    void importIsAllOrNothing();
    void anExportedSeasonComesBackTheSame();

private:
    QString write(const QString& name, const QByteArray& bytes)
    {
        return testkit::writeFile(m_folder->folder() + "/" + name, bytes);
    }
    QString db() const { return m_folder->logDatabase(); }
    std::unique_ptr<testkit::ProgramFolder> m_folder;
};

void TestCsvImport::parsesFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("plain, CRLF") << "a,b\r\nc,d\r\n"
                                 << QList<QStringList>{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
    QTest::newRow("LF, no last break")
        << "a,b\nc," << QList<QStringList>{{"a", "b"}, {"c", ""}} << QList<int>{1, 2};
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
    QCOMPARE(file.rows.first().cells.first(), QString::fromUtf8("CafÃ©"));
    file = readCsv(write("semi.csv", "Name;City\nAnn;Florence, AL\n"));
    QCOMPARE(file.rows.first().cells, (QStringList{"Ann", "Florence, AL"}));
    QVERIFY_THROWS_EXCEPTION(StoreError, readCsv(m_folder->folder() + "/none.csv"));
}

void TestCsvImport::matchesColumnsAndRemembersTheChoice()
{
    const ImportTarget& tournaments = *importTarget("Tournament");
    const QStringList header = {"date",      "Tournament Name", " Lake ",
                                "Entry fee", "Whatever",        "Lake"};
    QCOMPARE(guessMapping(tournaments, header, {}),
             (Mapping{"Date", "", "Lake", "Entry Fee", "", ""}));
    Mapping chosen = {"Date", "Tournament", "Lake", "Entry Fee", "Notes", ""};
    rememberMapping(m_folder->folder(), "Tournament", header, chosen);
    QCOMPARE(guessMapping(tournaments, header, rememberedMapping(m_folder->folder(), "Tournament")),
             chosen);
    // Another table keeps its own choices.
    QVERIFY(rememberedMapping(m_folder->folder(), "Contacts").isEmpty());
}

void TestCsvImport::dryRunNamesEveryRefusedRow()
{
    testkit::execute(db(), "INSERT INTO Tournament (Date, Tournament, Lake) VALUES "
                           "('2026-03-07', 'BFL', 'Pickwick')");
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
    QCOMPARE(plan.fields,
             (QStringList{"Date", "Tournament", "Lake", "Entry Fee", "Fish Caught", "Best Lure"}));
    QCOMPARE(plan.accepted(), 2);
    QStringList refused;
    for (const PlannedRow& row : plan.refused())
        refused << QString::number(row.line) + ": " + row.refusal;
    QCOMPARE(
        refused,
        (QStringList{"4: Date: \"someday\" is not a date.",
                     "5: Fish Caught: \"five\" is not a number.", "6: Tournament is empty.",
                     "7: This tournament is there already.", "8: This tournament is there already.",
                     "9: Entry Fee: \"$1.5.0\" is not an amount of money."}));
    // Dates in the locale's form read; a formula-looking text is kept as text, our own
    // export's apostrophe taken off again.
    QCOMPARE(plan.rows[1].values[0], QVariant("2026-04-25"));
    QCOMPARE(plan.rows[1].values[5], QVariant("=HYPERLINK(\"x\")"));
    QCOMPARE(plan.rows[0].values[3], QVariant(qint64(1500000)));
    // A dry run writes nothing.
    QCOMPARE(testkit::scalar(db(), "SELECT count(*) FROM Tournament"), QVariant(qint64(1)));

    QCOMPARE(runImport(db(), plan), 2);
    QCOMPARE(testkit::scalar(db(), "SELECT count(*) FROM Tournament"), QVariant(qint64(3)));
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
    const QByteArray before = [this] {
        QFile f(db());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QVERIFY_THROWS_EXCEPTION(StoreError, runImport(db(), plan));
    QCOMPARE(testkit::scalar(db(), "SELECT count(*) FROM Lakes"), QVariant(qint64(0)));
    QFile after(db());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void TestCsvImport::anExportedSeasonComesBackTheSame()
{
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

    testkit::ProgramFolder empty;
    const CsvFile file = readCsv(csv);
    const ImportTarget& target = *importTarget("Tournament");
    const ImportPlan plan =
        planImport(empty.logDatabase(), target, file, guessMapping(target, file.header, {}));
    QCOMPARE(plan.refused().size(), 0);
    QCOMPARE(runImport(empty.logDatabase(), plan), 2);
    // Every field of every record, each as the file holds it.
    QStringList fields;
    for (const FieldSchema& field : schema::logDatabase().table("Tournament")->fields)
        fields << "quote([" + field.name + "])";
    const QString every = "SELECT group_concat(" + fields.join(" || ',' || ") +
                          ", '|') FROM (SELECT * FROM Tournament ORDER BY rowid)";
    QCOMPARE(testkit::scalar(empty.logDatabase(), every), testkit::scalar(db(), every));
}

QTEST_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
