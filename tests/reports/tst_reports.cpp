// SPDX-License-Identifier: GPL-3.0-or-later
// The report engine: every shipped layout from a small filled database, the values and
// totals it prints, long lists and long texts, and the layouts and queries it refuses.
#include "ScriptedServices.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "platform/QtServices.h"
#include "reports/ReportChart.h"
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ui/ReportPreview.h"

#include <QLabel>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QtTest>

using namespace creel;
using namespace creel::reports;

namespace {

const QDate printed(2026, 12, 12);

QString layoutsDir()
{
    // The layouts folder is set at build time by the CREELWISE_LAYOUTS_DIR macro.
    return QStringLiteral(CREELWISE_LAYOUTS_DIR);
}

void fill(const QString& db)
{
    // Seeds each table a shipped layout reads with the row the matching everyLayoutRenders text
    // needs. Money columns are stored scaled by 10000: 1500000 prints as 150.00, and the FLW total
    // 2420000 as 242.00. Some fields are NULL to check empty handling. Sponsor values are stored
    // as text such as '$150' and '1,200.50', yet sponsor.rpt totals them to 1350.50.
    testkit::execute(
        db,
        "INSERT INTO Tournament (Date, Tournament, Lake, [Entry Fee], [Big Fish Pot], Meals, "
        "Gas, Total, [Place of Finish], [Number of Contestants], [Fish Weighed], [Total Pounds], "
        "[Big Fish], Winnings, Type, Memo, Notebook) VALUES "
        "('2025-10-11', 'BFL', 'Guntersville', 1500000, 100000, 255000, 400000, 2255000, '3rd', "
        "180,"
        " 5, 17.25, 5.1, 500, 'Money', 'Docks at noon', 'Windy all day'),"
        "('2026-03-07', 'FLW', 'Pickwick', 2000000, NULL, 120000, 300000, 2420000, '41st', 150,"
        " 3, 8.5, 3.2, NULL, NULL, NULL, NULL),"
        "('2026-06-20', 'BFL', 'Pickwick', 1500000, 100000, NULL, NULL, 1600000, '1st', 200, 5,"
        " 21.75, 6.8, 2500, 'Boat and Motor', NULL, NULL);"
        "INSERT INTO Points VALUES ('BFL', 'Boater', 188, 3, 38.9, 10, NULL),"
        " ('BFL', 'Co-angler', 150, 12, 20, 6, NULL), ('FLW', 'Boater', 90, 40, 8.5, 3, NULL);"
        "INSERT INTO Sponser ([Sponsor Name], [Total Value], [Items Donated]) VALUES "
        " ('Bait Shop', '$150', 'Jigs'), ('Marine', '1,200.50', 'Prop');"
        "INSERT INTO [Best Tournament] (Tournament, Date, Date2) VALUES ('BFL', '2026-06-20', "
        "'20260620');"
        "INSERT INTO Practise (Date, Lake, Notes) VALUES ('2026-02-01', 'Pickwick', 'Scouting');"
        "INSERT INTO Patterns (Lake, Month, Pattern) VALUES ('Pickwick', 'March', 'Jerkbait');"
        "INSERT INTO Reminders VALUES ('2026-02-01', 'Renew license');"
        "INSERT INTO Contacts (Name, City) VALUES ('Al', 'Florence');"
        "INSERT INTO Memberships (Organization) VALUES ('Bass Club');"
        "INSERT INTO Lodging ([Hotel / Motel], [From Date], [To Date], Date2) VALUES "
        " ('Lakeside Inn', '2026-06-18', '2026-06-21', '20260618');"
        "INSERT INTO Rods ([Reel Make]) VALUES ('Shimano');"
        "INSERT INTO Boat (Boat, Motor) VALUES ('Ranger', 'Mercury');"
        "INSERT INTO Equipment (Item) VALUES ('Trolling motor');"
        "INSERT INTO Personal ([Full Name]) VALUES ('Pat Angler');"
        "INSERT INTO [Credit Card] ([Type Card], [Card Number], [Security Code]) VALUES "
        " ('Visa', '4111 1111 1111 1111', '737');");
}

// The longest values a careful angler really types, field by field; fields not named take
// the value of their kind.
QVariant longValue(const FieldSchema& field)
{
    // Built once on first call. Values are looked up by field name, so the same name gets the same
    // value in every table.
    static const QHash<QString, QVariant> named = {
        {"Tournament", "Bass Nation Southern Divisional Championship"},
        {"Tournament Trail", "Bass Nation Southern Divisional"},
        {"Tournment Trail", "Bass Nation Southern Divisional"},
        {"Lake", "Lake Guntersville / Tennessee River"},
        {"Ramp", "Guntersville City Harbor"},
        {"Division", "Co-angler"},
        {"Days", "3 Days"},
        {"Place of Finish", "112th"},
        {"Type", "Boat and Motor"},
        {"Number of Contestants", 250.0},
        {"Winnings", 12500.5},
        {"Points", 1188.0},
        {"Ranking", 112.0},
        {"Fish Caught", 15.0},
        {"Fish Weighed", 10.0},
        {"Total Fish", 110.0},
        {"Total Pounds", 124.37},
        {"Total Weight", 124.37},
        {"Big Fish", 11.82},
        {"Name", "Ann Hooker-Whitfield"},
        {"Sponsor Name", "Tackle Barn of North Alabama"},
        {"Hotel / Motel", "Lakeside Inn & Suites Guntersville"},
        {"City", "Guntersville"},
        {"State", "AL"},
        {"Zip Code", "35976-1234"},
        {"Home Phone", "(256) 555-0147"},
        {"Work Phone", "(256) 555-0148"},
        {"Mobile Phone", "(256) 555-0199"},
        {"Sponsor Phone", "(256) 555-0101"},
        {"Telephone", "(256) 555-0120"},
        {"Email", "ann.hooker.tournaments@example.com"},
        {"Website", "www.lakesideinn-guntersville.com"},
        {"Confirmation", "GUN-4471-2938"},
        {"Room Rate", "$129.99"},
        {"Total Value", "$1,250.00"},
        {"Organization", "Bass Anglers Sportsman Society"},
        {"Member Number", "BASS-00471129"},
        {"Dues", "$49.95"},
        {"Month", "September"},
        {"Full Name", "Patricia Anne Whitfield-Angler"},
        {"Type Card", "American Express"},
        {"Card Number", "3714 496353 98431"},
        {"Year", "2027"},
    };
    // A field's own entry comes first; only unnamed fields fall back to a value chosen by their
    // kind.
    const auto it = named.constFind(field.name);
    if (it != named.constEnd())
        return *it;
    switch (field.kind) {
    case FieldKind::Date:
        return "2026-12-28";
    case FieldKind::DateKey:
        return "20261228";
    case FieldKind::Number:
        return 1234.5;
    case FieldKind::Money:
        // Money uses the same 10000 scaling as fill: 125000000 stored units print as 12500.00.
        return qint64(12500) * 10000; // 12500.00
    default:
        return "Spinnerbait over grass flats";
    }
}

// Inserts three identical rows of long values into every table except the vault's. Vault layouts
// get their rows handed in by nothingIsCut instead.
void fillWithLongValues(const QString& db)
{
    auto connection = Connection::open(db);
    for (const TableSchema& table : schema::logDatabase().tables) {
        if (schema::isVaultTable(table.name))
            continue;
        QStringList names, marks;
        for (const FieldSchema& field : table.fields) {
            names << schema::sqlIdentifier(field.name);
            marks << "?";
        }
        auto insert = connection->prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(schema::sqlIdentifier(table.name), names.join(", "), marks.join(", ")));
        // Parameters bind from 1 in field order, matching the names list. reset after each step
        // lets the same statement run for the next row.
        for (int row = 0; row < 3; ++row) {
            int i = 1;
            for (const FieldSchema& field : table.fields)
                insert->bind(i++, longValue(field));
            insert->step();
            insert->reset();
        }
    }
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void everyLayoutRenders_data();
    void everyLayoutRenders();
    void vaultLayoutsNeverReadTheFile_data();
    void vaultLayoutsNeverReadTheFile();
    void scheduleValuesAndTotals();
    void expenseSumsAreExact();
    void expenseRowsTotalTheirOwnAmountsByYear();
    void expenseLayoutsNameEveryAmount();
    void groupsCarrySubtotals();
    void longListRunsOverPages();
    void longTextWraps();
    void nothingIsCut_data();
    void nothingIsCut();
    void damagedLayoutsNameFileAndLine_data();
    void damagedLayoutsNameFileAndLine();
    void refusedQueries_data();
    void refusedQueries();
    void missingLayoutOrDatabase();
    void pdfIsWrittenWhole();
    void streamedPagesAreThePagesOfTheDocument_data();
    void streamedPagesAreThePagesOfTheDocument();
    void failedExportKeepsTheOldFile();
    void exportTakesTheEngineWhenAnyPageNeedsIt();
    void chartLabelsNeverRunIntoEachOther_data();
    void chartLabelsNeverRunIntoEachOther();
    void printServiceOpensTheNonModalPreview();
    void aLongPreviewStaysLiveAndCanBeCancelled();
    void aDocumentThatFailsIsOneMessage_data();
    void aDocumentThatFailsIsOneMessage();

private:
    // Ignores hidden dialogs, so a closed preview does not count as shown.
    static QPrintPreviewDialog* shownPreview()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QPrintPreviewDialog*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }
    static QWidget* findWindow(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name)
                return w;
        return nullptr;
    }
    // Runs the same steps as ReportEngine::make (parse, query, lay out) but from layout text in
    // memory; name is the file name that errors quote.
    ReportDocument render(const QString& layoutText, const QString& name = "test.rpt")
    {
        const ReportLayout layout = ReportLayout::parse(layoutText, name);
        return ReportEngine::layOut(layout, ReportEngine::query(layout, m_env->logDatabase()),
                                    printed);
    }
    ReportDocument shipped(const QString& file)
    {
        return ReportEngine::make(layoutsDir() + "/" + file, m_env->logDatabase(), printed);
    }

    std::unique_ptr<testkit::TestEnvironment> m_env;
};

void TestReports::init()
{
    // Each test gets its own environment and freshly filled database; cleanup destroys it.
    m_env = std::make_unique<testkit::TestEnvironment>();
    fill(m_env->logDatabase());
}

void TestReports::cleanup()
{
    m_env.reset();
}

void TestReports::everyLayoutRenders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected"); // a text the report must show
    const QList<QPair<QString, QString>> layouts = {
        {"tournament schedule.rpt", "Tournament Schedule"},
        {"pof.rpt", "41st"},
        {"fish.rpt", "Guntersville\t5\t17.25\t5.10\n"},
        {"log.rpt", "Docks at noon"},
        {"notebook.rpt", "Windy all day"},
        {"totalexpenses.rpt", "Entry Fees"},
        {"expenses.rpt", "242.00"},
        {"totalwins.rpt", "Boat and Motor"},
        {"winnings.rpt", "2500.00"},
        {"sponsor.rpt", "Grand Total (2 records)\t1350.50"},
        {"sponsorgt.rpt", "1350.50"},
        {"points.rpt", "Co-angler"},
        {"mybest.rpt", "6/20/2026"},
        {"practise.rpt", "Scouting"},
        {"patterns.rpt", "Jerkbait"},
        {"reminders.rpt", "Renew license"},
        {"contacts.rpt", "Florence"},
        {"memberships.rpt", "Bass Club"},
        {"lodging.rpt", "Lakeside Inn"},
        {"rods.rpt", "Shimano"},
        {"boat.rpt", "Mercury"},
        {"equipment.rpt", "Trolling motor"},
        // The program fills these from the ledger and the lake's position; from the file they
        // still run.
        {"season.rpt", "Season Book"},
        {"seasonkinds.rpt", "Season Totals"},
        {"standings.rpt", "Standing"},
        {"solunar.rpt", "Solunar Table"},
        {"stats.rpt", "Statistics"},
    };
    // The vault's two layouts are filled by the open vault, never from the file.
    QCOMPARE(QDir(layoutsDir()).entryList({"*.rpt"}).size(), layouts.size() + 2);
    for (const auto& [file, text] : layouts)
        QTest::newRow(qPrintable(file)) << file << text;
}

// text() joins a row's cells with tabs and ends each row with a newline. For fish.rpt, Big Fish
// 5.1 is expected as 5.10.
void TestReports::everyLayoutRenders()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const ReportDocument document = shipped(file);
    QVERIFY(!document.pages.empty());
    const QString text = document.text();
    QVERIFY2(text.contains(expected), qPrintable(text));
    QVERIFY(text.contains("Printed 12/12/2026"));
    QVERIFY(text.contains("Page 1 of "));
}

void TestReports::vaultLayoutsNeverReadTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("persons") << "personal.rpt";
    QTest::newRow("cards") << "creditcard.rpt";
}

void TestReports::vaultLayoutsNeverReadTheFile()
{
    QFETCH(QString, file);
    // Making a vault layout from the file must throw a ReportError mentioning the vault; returning
    // at all fails the test.
    try {
        shipped(file);
        QFAIL("a vault layout read the file");
    } catch (const ReportError& e) {
        QVERIFY2(e.message().contains("vault"), qPrintable(e.message()));
    }
}

void TestReports::scheduleValuesAndTotals()
{
    const QString text = shipped("tournament schedule.rpt").text();
    // Entry Fee 1500000 prints as 150.00. The grand total is 150.00 + 200.00 + 150.00 = 500.00
    // over 3 records.
    QVERIFY2(text.contains("10/11/2025\tBFL\tGuntersville\t150.00"), qPrintable(text));
    QVERIFY(text.contains("3/7/2026\tFLW\tPickwick\t200.00"));
    QVERIFY(text.contains("Grand Total (3 records)\t500.00"));
    // Oldest first, as a schedule reads.
    QVERIFY(text.indexOf("10/11/2025") < text.indexOf("6/20/2026"));
}

void TestReports::expenseSumsAreExact()
{
    // Amounts that doubles cannot add exactly: ten times 0.1.
    testkit::execute(m_env->logDatabase(),
                     "DELETE FROM Tournament;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                     "FROM n WHERE i < 10) INSERT INTO Tournament (Date, Tips, "
                     "Total) SELECT '2026-01-01', 1000, 1000 FROM n");
    const QString text = shipped("totalexpenses.rpt").text();
    QVERIFY2(text.contains("Tips\t1.00"), qPrintable(text));
    QVERIFY(text.contains("Entry Fees\t0.00")); // a category nobody paid reads 0.00
    QVERIFY(text.contains("Grand Total (10 records)\t1.00"));
    const QString per = shipped("expenses.rpt").text();
    // In the list's grand-total line, Tips is the ninth amount and the row total the last.
    QVERIFY2(
        per.contains("Grand Total (10 "
                     "records)\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t1.00\t0.00\t1.00"),
        qPrintable(per));
}

void TestReports::expenseRowsTotalTheirOwnAmountsByYear()
{
    // The fee was raised on the schedule after Save stored 150: the row adds what it holds.
    testkit::execute(m_env->logDatabase(),
                     "DELETE FROM Tournament;"
                     "INSERT INTO Tournament (Date, Tournament, [Entry Fee], Gas, Total, Winnings)"
                     " VALUES ('2025-10-11', 'BFL', 2000000, 500000, 1500000, 300),"
                     "('2026-03-07', 'FLW', 1000000, NULL, 1000000, NULL),"
                     "('2026-06-20', 'FLW', 250000, 250000, NULL, 120)");
    const QString text = shipped("expenses.rpt").text();
    QVERIFY2(text.contains("10/11/2025\tBFL\t200.00\t50.00\t250.00\n"), qPrintable(text));
    QVERIFY(text.contains("3/7/2026\tFLW\t100.00\t100.00\n"));
    QVERIFY(text.contains("Total 2025 (1 record)\t200.00\t"));
    QVERIFY(text.contains("Total 2026 (2 records)\t125.00\t"));
    QVERIFY(text.contains("\t75.00\t0.00\t0.00\t0.00\t400.00\n"));
    // Winnings are not scaled: 300 prints as 300. The 2026 subtotal counts 1 record because the
    // row with NULL Winnings is left out.
    const QString wins = shipped("winnings.rpt").text();
    QVERIFY2(wins.contains("Total 2025 (1 record)\t300"), qPrintable(wins));
    QVERIFY(wins.contains("Total 2026 (1 record)\t120"));
}

void TestReports::groupsCarrySubtotals()
{
    // The 2025 group is Guntersville alone: 5 fish, 17.25 lb. 2026 has 3 + 5 = 8 fish and 8.5 +
    // 21.75 = 30.25 lb. The grand total is 13 fish and 47.5 lb.
    const QString fish = shipped("fish.rpt").text();
    QVERIFY2(fish.contains("2025\n"), qPrintable(fish));
    QVERIFY2(fish.contains("Total 2025 (1 record)\t5\t17.25"), qPrintable(fish));
    QVERIFY(fish.contains("Total 2026 (2 records)\t8\t30.25"));
    QVERIFY(fish.contains("Grand Total (3 records)\t13\t47.5"));
    // The BFL subtotal adds the Boater and Co-angler rows: 188 + 150 = 338, 38.9 + 20 = 58.90, 10
    // + 6 = 16.
    const QString points = shipped("points.rpt").text();
    // The trail's label is wider than the division column: it stands above its sums.
    QVERIFY2(points.contains("Total BFL (2 records)\n338\t58.90\t16"), qPrintable(points));
}

void TestReports::longListRunsOverPages()
{
    // 300 added rows plus the 3 seeded ones make 303. Entry fees are 300 × 1.00 + 500.00 = 800.00.
    testkit::execute(
        m_env->logDatabase(),
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "INSERT INTO Tournament (Date, Tournament, [Entry Fee]) "
        "SELECT date('2020-01-01', '+' || i || ' days'), 'T' || i, 10000 FROM n");
    const ReportDocument document = shipped("tournament schedule.rpt");
    const int pages = int(document.pages.size());
    QVERIFY(pages > 3);
    // "Page 1 of N" on the first page means the page count is known before the first page is laid
    // out.
    QVERIFY(document.pageText(0).contains(QStringLiteral("Page 1 of %1").arg(pages)));
    QVERIFY(document.pageText(pages - 1).contains(QStringLiteral("Page %1 of %1").arg(pages)));
    for (int p = 0; p < pages; ++p) // every page has its title and column captions
        QVERIFY(document.pageText(p).startsWith("Tournament Schedule\nDate\tTournament"));
    QVERIFY(document.pageText(pages - 1).contains("Grand Total (303 records)\t800.00"));
    // Every placed text must end within the page's height.
    for (const ReportPage& page : document.pages)
        for (const PlacedText& t : page.texts)
            QVERIFY(t.rect.bottom() <= document.pageSize.height());
}

void TestReports::longTextWraps()
{
    // Forty words repeated in the memo of the FLW row, far too long for one line.
    const QString words = QString("spinnerbait ").repeated(40).trimmed();
    testkit::execute(m_env->logDatabase(), "UPDATE Tournament SET Memo = '" + words +
                                               "' WHERE [Place of Finish] = '41st'");
    const QString text = shipped("log.rpt").text();
    QVERIFY(text.contains("Remarks:\tspinnerbait spinnerbait"));
    // Forty words do not fit on one line: they go on over several, and none is lost.
    QVERIFY(text.count("spinnerbait") == 40);
    const int start = text.indexOf("Remarks:\tspinnerbait");
    // Within 400 characters of the Remarks start there must be at least two line breaks, proof
    // that the text wrapped.
    QVERIFY(text.mid(start, 400).count('\n') >= 2);
}

void TestReports::nothingIsCut_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("locale");
    // Every layout in the folder, the vault's included, is tried in three locales.
    const QStringList files = QDir(layoutsDir()).entryList({"*.rpt"});
    for (const QString& file : files) {
        for (const char* locale : {"en_US", "de_DE", "en_GB"})
            QTest::newRow(qPrintable(file + " " + locale)) << file << QString(locale);
    }
}

// With the longest realistic values in every field, each column is wide enough for its
// values, or wraps them between words: no text is cut, runs past its place, or is broken
// inside a word.
void TestReports::nothingIsCut()
{
    QFETCH(QString, file);
    QFETCH(QString, locale);
    // Uses its own environment, so the long values are not mixed with the short rows that init's
    // fill stored.
    testkit::TestEnvironment env;
    fillWithLongValues(env.logDatabase());
    const ReportLayout layout = ReportLayout::load(layoutsDir() + "/" + file);
    ReportData data;
    // The vault layouts get three rows built here from their column fields, each looked up as
    // text.
    if (file == "personal.rpt" || file == "creditcard.rpt") {
        // The open vault hands these their rows; the file is never read for them.
        for (int row = 0; row < 3; ++row) {
            std::vector<QVariant> values;
            for (const ReportColumn& column : layout.columns)
                values.push_back(longValue({column.field, FieldKind::Text}));
            data.rows.push_back(values);
        }
    } else {
        data = ReportEngine::query(layout, env.logDatabase());
    }
    QLocale::setDefault(QLocale(locale));
    const ReportDocument document = ReportEngine::layOut(layout, data, printed);
    testkit::fixLocale();

    QSet<QString> words; // every word placed on the pages
    for (const ReportPage& page : document.pages) {
        for (const PlacedText& t : page.texts) {
            QVERIFY2(!t.text.contains(QChar(0x2026)), qPrintable(t.text));
            // Each text is measured in Sans Serif at its own pixel size and weight, and must fit
            // its rectangle within 0.01.
            QFont font(QStringLiteral("Sans Serif"));
            font.setPixelSize(t.size);
            font.setBold(t.bold);
            const double width = QFontMetricsF(font).horizontalAdvance(t.text);
            QVERIFY2(width <= t.rect.width() + 0.01,
                     qPrintable(QString("\"%1\" needs %2 but has %3")
                                    .arg(t.text)
                                    .arg(width)
                                    .arg(t.rect.width())));
            for (const QString& w : t.text.split(' ', Qt::SkipEmptyParts))
                words.insert(w);
        }
    }
    // Each word of every caption and value shows whole somewhere.
    QLocale::setDefault(QLocale(locale));
    QStringList broken;
    // row[c] matches column c only because query rows keep the layout's column order.
    for (size_t c = 0; c < layout.columns.size(); ++c) { // rows come in the layout's order
        const ReportColumn& column = layout.columns[c];
        QStringList expected = column.caption.split(' ', Qt::SkipEmptyParts);
        for (const auto& row : data.rows)
            expected << ReportEngine::format(row[c], column).split(' ', Qt::SkipEmptyParts);
        for (const QString& word : expected) {
            // A word followed by a colon also counts, since captions can be printed with one.
            if (!words.contains(word) && !words.contains(word + ':'))
                broken << column.caption + ": " + word;
        }
    }
    testkit::fixLocale();
    // The three rows are identical, so each missing word would otherwise be listed three times.
    broken.removeDuplicates();
    QVERIFY2(broken.isEmpty(), qPrintable("broken or missing: " + broken.join(", ")));
}

void TestReports::damagedLayoutsNameFileAndLine_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("message");
    const QString head = "title: T\nquery: SELECT Date FROM Tournament\n";
    QTest::newRow("no colon") << head + "column Date | Date | 1 | left | date\n"
                              << "line 3";
    QTest::newRow("unknown key") << head + "colour: red\n"
                                 << "line 3";
    QTest::newRow("bad kind") << head + "column: D | Date | 1 | left | calendar\n"
                              << "line 3";
    QTest::newRow("bad width") << head + "column: D | Date | wide | left | date\n"
                               << "line 3";
    QTest::newRow("too few parts") << head + "column: D | Date\n"
                                   << "line 3";
    QTest::newRow("summed text") << head + "column: D | Date | 1 | left | text | sum\n"
                                 << "line 3";
    QTest::newRow("decimals on a date") << head + "column: D | Date | 1 | left | date 2\n"
                                        << "line 3";
    QTest::newRow("decimals not a number") << head + "column: D | Date | 1 | left | number two\n"
                                           << "line 3";
    QTest::newRow("bad alignment") << head + "column: D | Date | 1 | middle | date\n"
                                   << "line 3";
    QTest::newRow("no title")
        << "query: SELECT Date FROM Tournament\ncolumn: D | Date | 1 | left | date\n"
        << "no title";
    QTest::newRow("no column") << head << "no column";
}

void TestReports::damagedLayoutsNameFileAndLine()
{
    QFETCH(QString, layout);
    QFETCH(QString, message);
    // A damaged layout must throw a ReportError quoting the file name and the line or reason.
    try {
        ReportLayout::parse(layout, "broken.rpt");
        QFAIL("a damaged layout was taken");
    } catch (const ReportError& e) {
        QVERIFY2(e.message().contains("\"broken.rpt\""), qPrintable(e.message()));
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestReports::refusedQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("message");
    QTest::newRow("delete") << "DELETE FROM Tournament"
                            << "one SELECT";
    QTest::newRow("select then delete") << "SELECT Date FROM Tournament; DELETE FROM Tournament"
                                        << "one SELECT";
    QTest::newRow("update") << "UPDATE Tournament SET Lake = 'x'"
                            << "one SELECT";
    QTest::newRow("pragma") << "PRAGMA writable_schema = 1"
                            << "one SELECT";
    QTest::newRow("attach") << "ATTACH DATABASE '/tmp/x.db' AS x"
                            << "one SELECT";
    QTest::newRow("unknown table") << "SELECT Date FROM Tournaments"
                                   << "no such table";
    QTest::newRow("unknown field") << "SELECT Dat FROM Tournament"
                                   << "no such column";
    // This query is valid SQL but lacks the Date field that the column line needs, so the refusal
    // must name "Date".
    QTest::newRow("field not in the query") << "SELECT Lake FROM Tournament"
                                            << "\"Date\"";
}

void TestReports::refusedQueries()
{
    QFETCH(QString, query);
    QFETCH(QString, message);
    // The Lake list and the row count are taken before the attempt and checked after it, proving
    // no refused statement changed the database.
    const QString before =
        testkit::scalar(m_env->logDatabase(), "SELECT group_concat(Lake) FROM Tournament")
            .toString();
    try {
        // Every query here must be refused before any rows are read, with a message quoting
        // "bad.rpt".
        render("title: T\nquery: " + query + "\ncolumn: D | Date | 1 | left | date\n", "bad.rpt");
        QFAIL("the query ran");
    } catch (const ReportError& e) {
        QVERIFY2(e.message().contains("\"bad.rpt\""), qPrintable(e.message()));
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT group_concat(Lake) FROM Tournament")
                 .toString(),
             before);
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament").toInt(), 3);
}

void TestReports::missingLayoutOrDatabase()
{
    try {
        ReportEngine::make(m_env->folder() + "/nothing.rpt", m_env->logDatabase(), printed);
        QFAIL("a missing layout rendered");
    } catch (const ReportError& e) {
        QVERIFY(e.message().contains("\"nothing.rpt\" was not found"));
    }
    try {
        ReportEngine::make(layoutsDir() + "/pof.rpt", m_env->folder() + "/gone.mdb", printed);
        QFAIL("a missing database was read");
    } catch (const ReportError& e) {
        QVERIFY(e.message().contains("\"gone.mdb\""));
    }
    QVERIFY(!QFile::exists(m_env->folder() + "/gone.mdb"));
}

void TestReports::pdfIsWrittenWhole()
{
    const QString pdf = m_env->folder() + "/schedule.pdf";
    ReportEngine::writePdf(shipped("tournament schedule.rpt"), pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A whole file starts with the "%PDF-" header and is more than 1000 bytes long.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
    QVERIFY_THROWS_EXCEPTION(
        ReportError,
        ReportEngine::writePdf(shipped("pof.rpt"), m_env->folder() + "/no/such/dir/x.pdf"));
}

// An export reads and paints one page at a time; what it paints must be page for page what
// the preview shows, "Page X of Y" included, for table, grouped and record layouts.
void TestReports::streamedPagesAreThePagesOfTheDocument_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("table") << "tournament schedule.rpt";
    QTest::newRow("grouped") << "points.rpt";
    QTest::newRow("records") << "log.rpt";
}

void TestReports::streamedPagesAreThePagesOfTheDocument()
{
    QFETCH(QString, layout);
    // 200 extra tournaments and points rows give each layout more than two pages.
    testkit::execute(
        m_env->logDatabase(),
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO Tournament (Date, Tournament, Lake, [Entry Fee], Memo) "
        "SELECT date('2020-01-01', '+' || i || ' days'), 'T' || i, 'Lake ' || (i % 7), 10000, "
        "'Notes on the day ' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO Points ([Tournment Trail], Division, Points) "
        "SELECT 'Trail ' || (i % 9), 'Boater', i FROM n");
    const ReportDocument document = shipped(layout);
    QVERIFY(document.pages.size() > 2);
    QStringList streamed;
    bool sawDocument = false;
    // streamPages calls the second callback with a document holding no pages before any page
    // arrives, and it must share the full document's page size. Then it calls the first callback
    // once per page and returns the page count.
    const int total = ReportEngine::streamPages(
        layoutsDir() + "/" + layout, m_env->logDatabase(), printed,
        [&](const ReportPage& page) { streamed << page.text(); },
        [&](const ReportDocument& empty) {
            sawDocument = streamed.isEmpty() && empty.pageSize == document.pageSize;
        });
    QVERIFY(sawDocument);
    QCOMPARE(total, int(document.pages.size()));
    QCOMPARE(streamed.size(), total);
    for (int p = 0; p < total; ++p)
        QCOMPARE(streamed[p], document.pageText(p));

    const QString pdf = m_env->folder() + "/export.pdf";
    // exportPdf returns the number of pages it wrote, which must equal the page count of the
    // document made in full.
    QCOMPARE(
        ReportEngine::exportPdf(layoutsDir() + "/" + layout, m_env->logDatabase(), printed, pdf),
        total);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
}

void TestReports::failedExportKeepsTheOldFile()
{
    const QString pdf = m_env->folder() + "/kept.pdf";
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older export");
    old.close();
    // The export fails on the missing database, and the earlier file at the target path must still
    // hold its old bytes.
    QVERIFY_THROWS_EXCEPTION(ReportError,
                             ReportEngine::exportPdf(layoutsDir() + "/pof.rpt",
                                                     m_env->folder() + "/gone.mdb", printed, pdf));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older export"));
}

// The own writer takes a report only when it draws every page as the text engine would; a
// combining mark on the last page alone sends the whole export to the general engine.
void TestReports::exportTakesTheEngineWhenAnyPageNeedsIt()
{
    // 60 tournaments, one record each in log.rpt, fill more than three pages, all of which the own
    // writer can draw.
    testkit::execute(
        m_env->logDatabase(),
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
        "INSERT INTO Tournament (Date, Tournament, Lake) "
        "SELECT date('2020-01-01', '+' || i || ' days'), 'T' || i, 'Lake ' || i FROM n");
    const QString pdf = m_env->folder() + "/export.pdf";
    const int pages =
        ReportEngine::exportPdf(layoutsDir() + "/log.rpt", m_env->logDatabase(), printed, pdf);
    QVERIFY(pages > 3);
    QVERIFY(testkit::writtenByOwnPdfWriter(pdf));

    // T60 has the latest date, so its record lands on the last page. The page count stays the
    // same, but the whole file now comes from the general engine.
    testkit::execute(m_env->logDatabase(), QString::fromUtf8("UPDATE Tournament SET Lake = "
                                                             "'Lac-Me\u0301gantic' WHERE "
                                                             "Tournament = 'T60'"));
    QCOMPARE(ReportEngine::exportPdf(layoutsDir() + "/log.rpt", m_env->logDatabase(), printed, pdf),
             pages);
    QVERIFY(!testkit::writtenByOwnPdfWriter(pdf));
}

void TestReports::chartLabelsNeverRunIntoEachOther_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("width");
    QTest::newRow("a few, room enough") << 3 << 300.0;
    QTest::newRow("a season in a half page") << 8 << 330.0;
    QTest::newRow("a season in a narrow chart") << 12 << 200.0;
    QTest::newRow("many") << 40 << 700.0;
}

// Dates under a season's tournaments: each label shown is clear of the next, and the last
// value is always labelled.
void TestReports::chartLabelsNeverRunIntoEachOther()
{
    QFETCH(int, count);
    QFETCH(double, width);
    QStringList labels;
    QList<double> values;
    // Labels are 30 days apart, and values cycle through -100, 0 and 100.
    for (int i = 0; i < count; ++i) {
        labels << QDate(2026, 1, 10).addDays(i * 30).toString("d MMM yyyy");
        values << (i % 3 - 1) * 100.0;
    }
    ReportPage page;
    const QRectF area(36, 100, width, 200);
    plot(page, area, "Running net", labels, values, PlotStyle::Line,
         [](double v) { return QString::number(v, 'f', 2); });
    const QFontMetricsF metrics(reportFont(8, false));
    std::vector<std::pair<double, double>> shown; // left and right of each label's ink
    // Only placed texts that are date labels are measured. Their ink width in the 8-point regular
    // report font must fit the label's rectangle.
    for (const PlacedText& text : page.texts) {
        if (!labels.contains(text.text))
            continue;
        const double ink = metrics.horizontalAdvance(text.text);
        shown.emplace_back(text.rect.center().x() - ink / 2, text.rect.center().x() + ink / 2);
        QVERIFY2(ink <= text.rect.width(), qPrintable(text.text));
    }
    QVERIFY(!shown.empty());
    QCOMPARE(page.texts.back().text, labels.last());
    // Sorted by left edge, each label must end before the next one starts.
    std::sort(shown.begin(), shown.end());
    for (size_t i = 1; i < shown.size(); ++i)
        QVERIFY2(shown[i - 1].second < shown[i].first,
                 qPrintable(QString("labels %1 and %2 overlap").arg(i - 1).arg(i)));
    // With three labels or fewer there is room for all of them, so none may be dropped.
    if (count <= 3)
        QCOMPARE(int(shown.size()), count);
}

void TestReports::printServiceOpensTheNonModalPreview()
{
    QFile::copy(layoutsDir() + "/pof.rpt", m_env->folder() + "/pof.rpt");
    QtPrintService printing(m_env->messages, m_env->clock, m_env->logDatabase());
    QWidget opener;
    opener.show();
    printing.previewReport(&opener, m_env->folder() + "/pof.rpt");
    // The preview appears only after the report is made, so the test polls for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(shownPreview(), 30000);
    QPrintPreviewDialog* preview = shownPreview();
    QCOMPARE(preview->windowTitle(), QString("Print Preview"));
    QVERIFY(!preview->isModal());
    QCOMPARE(preview->windowModality(), Qt::NonModal);
    preview->close();
    QVERIFY(m_env->messages.shown().isEmpty());

    printing.previewReport(&opener, m_env->folder() + "/log.rpt"); // not copied
    QTRY_COMPARE(m_env->messages.count(), 1);
    QVERIFY(m_env->messages.last().text.contains("\"log.rpt\" was not found"));
    // The missing layout gives exactly one message, with no icon.
    QCOMPARE(m_env->messages.last().icon, MessageService::Icon::None);
}

// A long report is made off the window thread: the window goes on, the small window shows
// the pages as they are laid out, and Cancel ends it with nothing shown and nothing said.
void TestReports::aLongPreviewStaysLiveAndCanBeCancelled()
{
    QFile::copy(layoutsDir() + "/log.rpt", m_env->folder() + "/log.rpt");
    // 40000 rows make the report long enough to still be running when Cancel is clicked.
    testkit::execute(m_env->logDatabase(),
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "40000) INSERT INTO Tournament (Date, Tournament, Lake, Notes) SELECT "
                     "'2026-04-01', 'Bass Nation ' || i, 'Lake Guntersville', 'ledges' FROM n");
    QtPrintService printing(m_env->messages, m_env->clock, m_env->logDatabase());
    QWidget opener;
    opener.show();
    int ticks = 0;
    // The timer ticks every 10 ms on the window thread. At least 20 ticks during the wait show
    // that the thread was not blocked.
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    printing.previewReport(&opener, m_env->folder() + "/log.rpt");
    QWidget* preparing = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preparing = findWindow("frmPreparing")) && preparing->isVisible(),
                             30000);
    QCOMPARE(preparing->windowTitle(), QString("Print Preview"));
    // Progress text ending in " pages" shows pages being counted before Cancel.
    QTRY_VERIFY_WITH_TIMEOUT(
        testkit::control<QLabel>(preparing, "lblTaskStep")->text().contains(" pages"), 60000);
    QVERIFY(ticks >= 20); // the window's own thread ran all along
    testkit::click(preparing, "cmdCancelTask");
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow("frmPreparing"), 60000);
    // A short wait gives a late preview the chance to appear before checking that none did.
    QTest::qWait(50);
    QVERIFY(!shownPreview());
    QVERIFY(m_env->messages.shown().isEmpty());
}

QTEST_MAIN(TestReports)
// The expense layouts spell their amounts in SQL: each must name every amount the schema
// has, in its query and, for the list, in a summed column of its own.
void TestReports::expenseLayoutsNameEveryAmount()
{
    const ReportLayout list = ReportLayout::load(layoutsDir() + "/expenses.rpt");
    const ReportLayout totals = ReportLayout::load(layoutsDir() + "/totalexpenses.rpt");
    for (const QString& amount : schema::expenseFields()) {
        // Field names with spaces appear in SQL as bracketed identifiers.
        const QString named = amount.contains(' ') ? "[" + amount + "]" : amount;
        QVERIFY2(list.query.count(named) >= 2, qPrintable(amount)); // selected and in the total
        QVERIFY2(totals.query.contains(named), qPrintable(amount));
        const auto column = std::find_if(list.columns.begin(), list.columns.end(),
                                         [&](const ReportColumn& c) { return c.field == amount; });
        QVERIFY2(column != list.columns.end() && column->summed &&
                     column->kind == ColumnKind::Money,
                 qPrintable(amount));
    }
}

// A window's Print makes its document in a slot: however making it fails, the user reads one
// message and the program goes on.
void TestReports::aDocumentThatFailsIsOneMessage_data()
{
    // failure selects what the maker throws: 0 a ReportError, 1 a StoreError, anything else an
    // int. Each must become exactly one message with the given text.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("said");
    QTest::newRow("a layout that cannot be read") << 0 << "The report layout \"x.rpt\" is bad.";
    QTest::newRow("a file that cannot be read") << 1 << "The file is locked.";
    QTest::newRow("anything else")
        << 2 << "Creelwise could not finish this: an unexpected failure.";
}

void TestReports::aDocumentThatFailsIsOneMessage()
{
    QFETCH(int, failure);
    QFETCH(QString, said);
    QWidget window;
    reports::previewMade(m_env->services(), &window, [failure]() -> reports::ReportDocument {
        switch (failure) {
        case 0:
            throw reports::ReportError("The report layout \"x.rpt\" is bad.");
        case 1:
            throw StoreError("The file is locked.");
        default:
            throw 42;
        }
    });
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, said);
    // A failed maker must hand the printer no document.
    QVERIFY(m_env->printer.documents.empty());
}

#include "tst_reports.moc"
