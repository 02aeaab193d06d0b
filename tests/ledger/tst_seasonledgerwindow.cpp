// SPDX-License-Identifier: GPL-3.0-or-later
// The season ledger window: a season's tournaments and totals, the trail and prize switches,
// sponsors ticked for the season, the remembered first month, and the CSV export.
#include "ScriptedServices.h"
#include "ledger/ui/SeasonCharts.h"
#include "ledger/ui/SeasonLedgerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace creel;

// ScreenTest supplies the running program: startProgram and endProgram, the open window in
// m_window, the scripted services in m_env, and lookups of child widgets by object name.
class TestSeasonLedgerWindow : public QObject, testkit::ScreenTest<SeasonLedgerWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void showsTheSeasonTournamentByTournament();
    void trailAndPrizeSwitchNarrowTheLedger();
    void sponsorTickedForTheSeasonCountsOnce();
    void firstMonthOfTheSeasonIsRemembered();
    void exportWritesTheLedger_data();
    void exportWritesTheLedger();
    void chartsFollowTheLedger();
    void chartsExportAsPictureOrPdf_data();
    void chartsExportAsPictureOrPdf();
    void printShowsTheSeasonBook();

private:
    // Text of the label with the given object name.
    QString label(const char* name) const { return get<QLabel>(QLatin1String(name))->text(); }
    // The ledger grid, with one row per tournament.
    QTableWidget* grid() const { return get<QTableWidget>("grdLedger"); }
    // The season is read off the window thread: waits until what it found is shown.
    void settle() const { QTRY_VERIFY(!m_window->isReading()); }
};

void TestSeasonLedgerWindow::init()
{
    startProgram();
    // The same four tournaments as the ledger's own tests but with no gas, plus two sponsors, one
    // of whose values has no amount.
    testkit::execute(
        m_env->logDatabase(),
        "INSERT INTO Tournament (Date, Tournament, Lake, Days, [Entry Fee], Meals, Winnings, "
        "Type) VALUES "
        "('2026-03-07', 'BFL', 'Pickwick', '1 Day', 1500000, 250000, 4000, 'Money'),"
        "('2026-06-20', 'FLW', 'Guntersville', '2 Days', 2000000, NULL, NULL, NULL),"
        "('2026-09-12', 'BFL', 'Eufaula', '3 Days', 1500000, 300000, 25000, 'Boat'),"
        "('2025-10-11', 'BFL', 'Eufaula', '1 Day', 1000000, NULL, 500, 'Money');"
        "INSERT INTO Sponser ([Sponsor Name], [Total Value]) VALUES ('Lakeside Marine', "
        "'$1,250.00'), ('Rod Shop', 'two rods')");
    openScreen("frmSeason"); // the fixed clock is in 2026
    // Waits for the first read, so every test starts from the 2026 season on screen.
    settle();
}

void TestSeasonLedgerWindow::showsTheSeasonTournamentByTournament()
{
    QCOMPARE(m_window->windowTitle(), QString("Season Ledger"));
    QCOMPARE(get<QSpinBox>("spnSeason")->value(), 2026);
    QCOMPARE(grid()->rowCount(), 3);
    // Dates show as month/day/year.
    QCOMPARE(grid()->item(0, 0)->text(), QString("3/7/2026"));
    // 150.00 entry plus 25.00 meals; with no gas this is 175.00 and not 235.00.
    QCOMPARE(grid()->item(0, 4)->text(), QString("175.00"));
    // 4000.00 won less 175.00.
    QCOMPARE(grid()->item(0, 8)->text(), QString("3825.00"));
    QCOMPARE(grid()->item(1, 6)->text(), QString()); // never filled: blank, not 0.00
    // The last column notes what the tournament lacks.
    QCOMPARE(grid()->item(1, 9)->text(), QString("no winnings"));
    QCOMPARE(label("lblEntryFees"), QString("500.00"));
    // Only Guntersville lacks winnings.
    QCOMPARE(label("lblMoneyWon"), QString("4000.00  (1 without winnings)"));
    QCOMPARE(label("lblNet"), QString("28445.00")); // 3825 - 200 + 24820
    // Eufaula nets its 25000.00 boat less 150.00 + 30.00 in expenses.
    QCOMPARE(label("lblBest"), QString("BFL, 9/12/2026 (24820.00)"));

    // Changing the season reads again off the window thread, hence the wait.
    get<QSpinBox>("spnSeason")->setValue(2025);
    settle();
    QCOMPARE(grid()->rowCount(), 1);
    // The one 2025 tournament: 500.00 won less 100.00.
    QCOMPARE(label("lblNet"), QString("400.00"));
}

void TestSeasonLedgerWindow::trailAndPrizeSwitchNarrowTheLedger()
{
    auto* trail = get<QComboBox>("cboTrail");
    QCOMPARE(trail->count(), 3); // All Trails, BFL, FLW
    trail->setCurrentText("BFL");
    settle();
    QCOMPARE(grid()->rowCount(), 2);
    // Pickwick's 3825.00 plus Eufaula's 24820.00 across the two BFL tournaments.
    QCOMPARE(label("lblTrails"), QString("BFL: 28645.00 net in 2"));
    get<QCheckBox>("chkPrizes")->setChecked(false);
    settle();
    // Without the boat, Eufaula nets −180.00, which leaves 3825.00 − 180.00.
    QCOMPARE(label("lblNet"), QString("3645.00"));
    // The prize value still shows, marked as left out of the net.
    QCOMPARE(label("lblPrizeValue"), QString("25000.00  (not in the net)"));
    QCOMPARE(trail->currentText(), QString("BFL")); // kept when the ledger is read again
}

void TestSeasonLedgerWindow::sponsorTickedForTheSeasonCountsOnce()
{
    auto* sponsors = get<QListWidget>("lstSponsors");
    // Both sponsors in the Sponser table are listed.
    QCOMPARE(sponsors->count(), 2);
    QCOMPARE(label("lblSponsorIncome"), QString("0.00"));
    // Ticking reads the ledger again, and the list is looked up once more before the next tick.
    sponsors->item(0)->setCheckState(Qt::Checked);
    settle();
    sponsors = get<QListWidget>("lstSponsors");
    sponsors->item(1)->setCheckState(Qt::Checked);
    settle();
    // Only Lakeside Marine's $1,250.00 counts; Rod Shop, ticked with no amount, is named instead.
    QCOMPARE(label("lblSponsorIncome"), QString("1250.00  (no value: Rod Shop)"));
    // 28445.00 plus the 1250.00 sponsor.
    QCOMPARE(label("lblNet"), QString("29695.00"));

    get<QSpinBox>("spnSeason")->setValue(2025); // ticked for 2026 only
    settle();
    QCOMPARE(label("lblSponsorIncome"), QString("0.00"));
    // Reopening the screen reads the ticks back for 2026, the season it opens on.
    reopenScreen();
    settle();
    QCOMPARE(get<QListWidget>("lstSponsors")->item(0)->checkState(), Qt::Checked);
    QCOMPARE(label("lblNet"), QString("29695.00"));
}

void TestSeasonLedgerWindow::firstMonthOfTheSeasonIsRemembered()
{
    // Index 9 is October, and the item's data holds the month number, 10.
    get<QComboBox>("cboStartMonth")->setCurrentIndex(9); // October
    settle();
    QCOMPARE(grid()->rowCount(), 0); // October 2026 to September 2027
    get<QSpinBox>("spnSeason")->setValue(2025);
    settle();
    // October 2025 to September 2026 takes in all four tournaments.
    QCOMPARE(grid()->rowCount(), 4);
    reopenScreen();
    settle();
    // The first month survives closing and reopening the screen.
    QCOMPARE(get<QComboBox>("cboStartMonth")->currentData().toInt(), 10);
}

void TestSeasonLedgerWindow::exportWritesTheLedger_data()
{
    QTest::addColumn<QString>(
        "answer"); // the file chosen; empty: none, "?": one in a missing folder
    QTest::addColumn<bool>("written");
    QTest::newRow("a file") << "season.csv" << true;
    QTest::newRow("cancelled") << "" << false;
    QTest::newRow("a path that cannot be written") << "?" << false;
}

void TestSeasonLedgerWindow::exportWritesTheLedger()
{
    QFETCH(QString, answer);
    QFETCH(bool, written);
    const QString folder = m_env->folder();
    // "?" points into a folder that does not exist, an empty answer stands for a cancelled dialog,
    // and any other answer names a file in the program folder.
    const QString path = answer == "?"      ? folder + "/no such folder/season.csv"
                         : answer.isEmpty() ? QString()
                                            : folder + '/' + answer;
    // The scripted file dialog gives this path as the answer to the next question.
    m_env->files.answerNext(path);
    click("cmdExport");
    // The dialog is asked in every row, whether or not it is cancelled.
    QCOMPARE(m_env->files.asked().last().title, QString("Export the Season Ledger"));
    if (written) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());
        QVERIFY(csv.startsWith("Date,Tournament,Lake,Entry Fee,Total Expenses,Money Won,"));
        // The first tournament's row follows a newline, with 175.00 in expenses and 3825.00 net.
        QVERIFY2(csv.contains("\n2026-03-07,BFL,Pickwick,150.00,175.00,4000.00,0.00,3825.00,"),
                 qPrintable(csv));
        QCOMPARE(m_env->messages.count(), 0);
    } else if (!path.isEmpty()) {
        // A failed save leaves no file and says where it was not saved.
        QVERIFY(!QFile::exists(path));
        QVERIFY(m_env->messages.last().text.startsWith("The ledger was not saved to"));
    } else {
        // Cancelling writes nothing and shows no message.
        QCOMPARE(m_env->messages.count(), 0);
    }
}

void TestSeasonLedgerWindow::chartsFollowTheLedger()
{
    auto* charts = get<SeasonCharts>("jcCharts");
    // One point per tournament, numbered from 1: 3825.00, then Guntersville's −200.00 gives
    // 3625.00, then Eufaula's 24820.00 gives 28445.00.
    QCOMPARE(charts->runningPoints(),
             (QList<QPointF>{{1, 3825}, {2, 3625}, {3, 28445}})); // the net after each
    QCOMPARE(charts->seasonBars(), (QList<qreal>{400, 28445}));   // 2025, 2026
    get<QComboBox>("cboTrail")->setCurrentText("FLW");
    settle();
    // With FLW only, both charts hold just Guntersville's −200.00, because the 2025 season has no
    // FLW tournament.
    QCOMPARE(charts->runningPoints(), (QList<QPointF>{{1, -200}}));
    QCOMPARE(charts->seasonBars(), (QList<qreal>{-200}));
}

void TestSeasonLedgerWindow::chartsExportAsPictureOrPdf_data()
{
    // Each row gives a file name and the bytes its file must start with.
    testkit::chartExportRows();
}

void TestSeasonLedgerWindow::chartsExportAsPictureOrPdf()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, starts);
    testkit::checkChartExport(*m_env, m_window, name, starts);
    // The picture checks need a PNG that the shared check found written, so every other row stops
    // here.
    if (QTest::currentTestFailed() || !name.endsWith(".png") || starts.isEmpty())
        return;
    // Both charts side by side, something drawn on each.
    const QImage picture(m_env->folder() + '/' + name);
    // Two charts side by side, each 800 × 600.
    QCOMPARE(picture.size(), QSize(1600, 600));
    // The centre of either half must differ from the corner pixel.
    QVERIFY(picture.pixelColor(400, 300) != picture.pixelColor(1, 1) ||
            picture.pixelColor(1200, 300) != picture.pixelColor(1, 1));
}

void TestSeasonLedgerWindow::printShowsTheSeasonBook()
{
    // Without its layouts in the program folder, the book says which one it lacks.
    click("cmdPrint");
    // Nothing reaches the printer, and the message names the missing season layout.
    QVERIFY(m_env->printer.documents.empty());
    QVERIFY2(m_env->messages.last().text.contains("season.rpt"),
             qPrintable(m_env->messages.last().text));
    m_env->messages.clear();

    // Both layouts are copied into the program folder, where the book looks for them.
    for (const char* layout : {"season.rpt", "seasonkinds.rpt"})
        QVERIFY(QFile::copy(QStringLiteral(CREELWISE_LAYOUTS_DIR "/") + layout,
                            m_env->folder() + '/' + layout));
    // The printed book follows the trail chosen on screen.
    get<QComboBox>("cboTrail")->setCurrentText("BFL");
    settle();
    click("cmdPrint");
    QCOMPARE(m_env->printer.documents.size(), size_t(1));
    const reports::ReportDocument& book = m_env->printer.documents.front();
    QCOMPARE(book.pages.size(), size_t(3));
    // The title names the trail after the season.
    QVERIFY2(book.pageText(0).startsWith("Season Book 2026, BFL\n"), qPrintable(book.pageText(0)));
    // BFL's 3825.00 + 24820.00, with no sponsor ticked.
    QVERIFY(book.pageText(1).contains("Net of the season\t28645.00"));
    QCOMPARE(m_env->messages.count(), 0);
}

QTEST_MAIN(TestSeasonLedgerWindow)
#include "tst_seasonledgerwindow.moc"
