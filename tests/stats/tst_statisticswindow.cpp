// SPDX-License-Identifier: GPL-3.0-or-later
// The What Worked window over the realistic records: the angler's place by lure color at one
// lake as a table and a chart, the days behind a group and their logs, small groups greyed,
// personal bests, similar days with the moon filled in, the chart's export and the printed
// statistic.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/RecordEditor.h"
#include "moon/MoonPhase.h"
#include "stats/ui/CatchStatisticsPage.h"
#include "stats/ui/StatisticsCharts.h"
#include "stats/ui/StatisticsWindow.h"
#include "tournament/LogsWindow.h"
#include "widgets/DatePicker.h"
#include "widgets/Look.h"

#include <QAbstractBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace creel;

class TestStatisticsWindow : public QObject, testkit::ScreenTest<StatisticsWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void placeByLureColorAtOneLake();
    void twoConditionsMakeGroupedBars();
    void theDaysOfAGroupOpenTheirLogs_data();
    void theDaysOfAGroupOpenTheirLogs();
    void aLogBeingWrittenIsNeverSwapped();
    void thresholdGreysAndIsRemembered();
    void moonPhasesWorkedOutAreSaid();
    void personalBestsOpenTheirLog();
    void similarDaysWithTheMoonFilledIn();
    void chartsExportAsPictureOrPdf_data();
    void chartsExportAsPictureOrPdf();
    void printShowsTheTableAndItsChart();
    void aMissingFileIsSaidOnce();
    void catchesOfTheDaysChosenAndTheBiggestAmongTheBests();

private:
    QTableWidget* table(const char* name) const { return get<QTableWidget>(QLatin1String(name)); }
    void settle() const { QTRY_VERIFY_WITH_TIMEOUT(!m_window->isWorking(), 10000); }
    void choose(const char* box, const QString& text);
    void doubleClick(QTableWidget* list, int row);
    QString cellText(const char* name, int row, int column) const
    {
        const QTableWidgetItem* item = table(name)->item(row, column);
        return item ? item->text() : QString();
    }
    int rowOf(const char* name, const QString& first, int column = 0) const;
    QVariant logField(const QString& window, const QString& field) const;
};

void TestStatisticsWindow::init()
{
    startProgram();
    testkit::fillRealisticRecords(*m_env);
    openScreen("frmStats");
    settle();
}

void TestStatisticsWindow::choose(const char* box, const QString& text)
{
    auto* combo = get<QComboBox>(QLatin1String(box));
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    settle();
}

void TestStatisticsWindow::doubleClick(QTableWidget* list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

int TestStatisticsWindow::rowOf(const char* name, const QString& first, int column) const
{
    for (int row = 0; row < table(name)->rowCount(); ++row) {
        if (cellText(name, row, column) == first)
            return row;
    }
    return -1;
}

QVariant TestStatisticsWindow::logField(const QString& window, const QString& field) const
{
    QWidget* logs = m_program->registry.find(window);
    auto* editor = logs ? logs->findChild<RecordEditor*>() : nullptr;
    return editor ? editor->source()->field(field) : QVariant();
}

void TestStatisticsWindow::placeByLureColorAtOneLake()
{
    QCOMPARE(m_window->windowTitle(), QString("What Worked"));
    // Several choices in a row: only the last statistic started is shown.
    get<QComboBox>("cboMeasure")->setCurrentText("Place of finish (share of the field)");
    get<QComboBox>("cboGroup")->setCurrentText("Lure color");
    get<QComboBox>("cboLake")->setCurrentText("Pickwick");
    settle();
    QCOMPARE(m_window->shown().query.filter.lake, QString("Pickwick"));
    // Pickwick: White 12th of 160, 5th of 140 and 2nd of 130; Chartreuse 22nd of 150; Green
    // 31st of 155. The practice day has no place and counts nowhere.
    QCOMPARE(table("grdGroups")->rowCount(), 3);
    const int white = rowOf("grdGroups", "White");
    QVERIFY(white >= 0);
    QCOMPARE(cellText("grdGroups", white, 2), QString("3"));
    QCOMPARE(cellText("grdGroups", white, 3), QString("4.2%"));
    QCOMPARE(cellText("grdGroups", white, 4), QString("3.6%"));
    QCOMPARE(cellText("grdGroups", white, 5), QString("1.5%"));
    const int green = rowOf("grdGroups", "Green");
    QCOMPARE(cellText("grdGroups", green, 3), QString("20.0%"));
    QVERIFY(get<QLabel>("lblSummary")->text().contains("Lower is better"));

    // One bar a group; those under three days stand in the grey set.
    const QList<QList<qreal>> bars = get<StatisticsCharts>("jcCharts")->bars();
    QCOMPARE(bars.size(), 2);
    QCOMPARE(bars[0].size(), 3);
    QVERIFY(qAbs(bars[0][white] - 4.2) < 0.05);
    QCOMPARE(bars[1][white], 0.0);
    QCOMPARE(bars[1][green], 20.0);
    QCOMPARE(get<StatisticsCharts>("jcCharts")->line().size(), 5);

    // A click on a bar shows its group's days.
    auto* series =
        qobject_cast<QAbstractBarSeries*>(get<QChartView>("chtGroups")->chart()->series().first());
    get<QTabWidget>("tabStats")->setCurrentIndex(1);
    emit series->clicked(white, series->barSets().first());
    settle();
    QCOMPARE(get<QTabWidget>("tabStats")->currentIndex(), 0);
    QCOMPARE(table("grdDays")->rowCount(), 3);
    QVERIFY(get<QLabel>("lblDays")->text().startsWith("The 3 days of White"));
}

void TestStatisticsWindow::twoConditionsMakeGroupedBars()
{
    choose("cboGroup", "Lake / River");
    choose("cboGroup2", "Trail");
    QVERIFY(!table("grdGroups")->isColumnHidden(1));
    QCOMPARE(table("grdGroups")->horizontalHeaderItem(1)->text(), QString("Trail"));
    // Practice days belong to no trail and are counted as such.
    QVERIFY(rowOf("grdGroups", "(not logged)", 1) >= 0);
    // A set of bars for each trail, the practice days' included.
    const QList<QList<qreal>> bars = get<StatisticsCharts>("jcCharts")->bars();
    QCOMPARE(bars.size(), 5);
    choose("cboGroup2", "(nothing else)");
    QVERIFY(table("grdGroups")->isColumnHidden(1));
}

void TestStatisticsWindow::theDaysOfAGroupOpenTheirLogs_data()
{
    QTest::addColumn<QString>("lure");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QDate>("opened");
    // The first day of each group, by date.
    QTest::newRow("a tournament log") << "Crankbait" << 1 << "frmLogs" << QDate(2025, 10, 11);
    QTest::newRow("a practice log") << "Rattle Trap" << 2 << "frmPractise" << QDate(2026, 4, 18);
}

void TestStatisticsWindow::theDaysOfAGroupOpenTheirLogs()
{
    QFETCH(QString, lure);
    QFETCH(int, days);
    QFETCH(QString, window);
    QFETCH(QDate, opened);
    const int row = rowOf("grdGroups", lure);
    QVERIFY(row >= 0);
    table("grdGroups")->selectRow(row);
    settle();
    QCOMPARE(table("grdDays")->rowCount(), days);
    QVERIFY(get<QLabel>("lblDays")->text().contains(lure));
    const int day = rowOf("grdDays", QLocale().toString(opened, "M/d/yyyy"));
    QVERIFY(day >= 0);
    doubleClick(table("grdDays"), day);
    QVERIFY(m_program->registry.find(window));
    QCOMPARE(logField(window, "Date").toDate(), opened);
    QCOMPARE(m_env->messages.count(), 0);

    // Back from the log, the figures are read again and the group's days still show.
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(m_window, &activated);
    settle();
    QCOMPARE(table("grdGroups")->selectedRanges().value(0).topRow(), row);
    QCOMPARE(table("grdDays")->rowCount(), days);
}

void TestStatisticsWindow::aLogBeingWrittenIsNeverSwapped()
{
    auto* logs = m_program->open<LogsWindow>("frmLogs");
    const QVariant before = logs->logs()->field("Date");
    logs->editor()->editRecord();
    m_window->openLog({false, 1});
    QCOMPARE(logs->logs()->field("Date"), before);
    QVERIFY(logs->editor()->isEditing());
    QVERIFY(m_env->messages.last().text.startsWith("The log window has a log that is not saved"));
    logs->editor()->cancel();

    // A log deleted since the figures were worked out is said to be gone.
    m_env->messages.clear();
    m_window->openLog({false, 999});
    QVERIFY(m_env->messages.last().text.startsWith("This log is no longer in the file"));
}

void TestStatisticsWindow::thresholdGreysAndIsRemembered()
{
    choose("cboMeasure", "Place of finish (share of the field)");
    choose("cboGroup", "Lure color");
    choose("cboLake", "Pickwick");
    const int green = rowOf("grdGroups", "Green");
    const QColor normal = table("grdGroups")->palette().color(QPalette::Text);
    const QColor greyed = table("grdGroups")->item(green, 3)->foreground().color();
    QVERIFY(greyed != normal);
    // Grey, but readable on the grid's ground.
    QVERIFY2(look::contrast(greyed, table("grdGroups")->palette().color(QPalette::Base)) >=
                 look::readableContrast,
             qPrintable(greyed.name()));
    QCOMPARE(table("grdGroups")->item(green, 3)->toolTip(),
             QString(" Only 1 day: too few to go by "));
    QCOMPARE(cellText("grdGroups", green, 6), QString("too few days to go by"));

    get<QSpinBox>("spnMinimumDays")->setValue(1);
    QCOMPARE(cellText("grdGroups", green, 6), QString());
    QCOMPARE(get<StatisticsCharts>("jcCharts")->bars()[1], QList<qreal>({0, 0, 0}));
    closeScreen();
    openScreen("frmStats");
    settle();
    QCOMPARE(get<QSpinBox>("spnMinimumDays")->value(), 1);
}

void TestStatisticsWindow::moonPhasesWorkedOutAreSaid()
{
    choose("cboGroup", "Moon phase");
    // Five tournament logs and two practice logs of the realistic records leave it empty.
    QVERIFY2(get<QLabel>("lblSummary")->text().contains("The moon phase of 7 days"),
             qPrintable(get<QLabel>("lblSummary")->text()));
    int computed = 0;
    for (int row = 0; row < table("grdGroups")->rowCount(); ++row) {
        QVERIFY(cellText("grdGroups", row, 0) != "(not logged)");
        computed += cellText("grdGroups", row, 6).contains("moon computed") ? 1 : 0;
    }
    QVERIFY(computed > 0);
}

void TestStatisticsWindow::personalBestsOpenTheirLog()
{
    int row = -1;
    for (int r = 0; r < table("grdBests")->rowCount(); ++r) {
        if (cellText("grdBests", r, 1) == "Pickwick" && cellText("grdBests", r, 2) == "Best finish")
            row = r;
    }
    QVERIFY(row >= 0);
    QCOMPARE(cellText("grdBests", row, 3), QString("2nd of 130"));
    get<QTabWidget>("tabStats")->setCurrentIndex(2);
    doubleClick(table("grdBests"), row);
    QCOMPARE(logField("frmLogs", "Date").toDate(), QDate(2025, 9, 13));
}

void TestStatisticsWindow::similarDaysWithTheMoonFilledIn()
{
    get<QTabWidget>("tabStats")->setCurrentIndex(3);
    get<QComboBox>("cboDayLake")->setCurrentText("Pickwick");
    get<DatePicker>("dtpDay")->setDate(QDate(2027, 3, 20));
    QCOMPARE(get<QComboBox>("cboDayMoon")->currentText(), moon::moonPhaseOf(QDate(2027, 3, 20)));
    QVERIFY(get<QLabel>("lblMoonComputed")->isVisible());
    get<QComboBox>("cboDayWaterTemp")->setCurrentText("50's");
    get<QComboBox>("cboDayWaterColor")->setCurrentText("stained");
    click("cmdFindSimilar");
    settle();
    // Pickwick in March with 50's stained water: the tournaments of 3/15/2025 and 3/7/2026
    // and the practice day of 3/8/2025 share all four. Every Pickwick day comes before any
    // other, and five of the six were fished with a spinnerbait, however it was spelled.
    QVERIFY(table("grdSimilar")->rowCount() >= 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(cellText("grdSimilar", row, 2), QString("Pickwick"));
        QVERIFY(cellText("grdSimilar", row, 3)
                    .startsWith("lake, season, water temperature, "
                                "water color"));
    }
    QVERIFY2(get<QLabel>("lblWorked")
                 ->text()
                 .startsWith("On these days the lures were: "
                             "Spinnerbait (5)"),
             qPrintable(get<QLabel>("lblWorked")->text()));

    // A phase typed over the computed one is no longer marked as computed.
    get<QComboBox>("cboDayMoon")
        ->setCurrentText("Full Moon" == moon::moonPhaseOf(QDate(2027, 3, 20)) ? "Dark Moon"
                                                                              : "Full Moon");
    QVERIFY(!get<QLabel>("lblMoonComputed")->isVisible());
}

void TestStatisticsWindow::chartsExportAsPictureOrPdf_data()
{
    testkit::chartExportRows();
}

void TestStatisticsWindow::chartsExportAsPictureOrPdf()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, starts);
    testkit::checkChartExport(*m_env, m_window, name, starts);
}

void TestStatisticsWindow::printShowsTheTableAndItsChart()
{
    // Without its layout in the program folder, the statistic says which one it lacks.
    click("cmdPrint");
    QVERIFY(m_env->printer.documents.empty());
    QVERIFY2(m_env->messages.last().text.contains("stats.rpt"),
             qPrintable(m_env->messages.last().text));
    m_env->messages.clear();

    QVERIFY(QFile::copy(CREELWISE_LAYOUTS_DIR "/stats.rpt", m_env->folder() + "/stats.rpt"));
    choose("cboMeasure", "Place of finish (share of the field)");
    choose("cboGroup", "Lure color");
    choose("cboLake", "Pickwick");
    click("cmdPrint");
    QCOMPARE(m_env->printer.documents.size(), size_t(1));
    const reports::ReportDocument& printed = m_env->printer.documents.front();
    QCOMPARE(printed.pages.size(), size_t(2));
    QVERIFY2(printed.pageText(0).startsWith(
                 "Statistics: Place of finish (share of the field) by Lure color, Pickwick\n"),
             qPrintable(printed.pageText(0)));
    QVERIFY(printed.pageText(0).contains("few days"));
    QVERIFY(printed.pageText(1).contains("White (3)"));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestStatisticsWindow::aMissingFileIsSaidOnce()
{
    QVERIFY(QFile::rename(m_env->logDatabase(), m_env->logDatabase() + ".away"));
    choose("cboMeasure", "Points");
    choose("cboGroup", "Weather");
    QTRY_COMPARE(m_env->messages.count(), 1);
    QVERIFY2(m_env->messages.last().text.contains("was not found"),
             qPrintable(m_env->messages.last().text));
    QVERIFY(QFile::rename(m_env->logDatabase() + ".away", m_env->logDatabase()));
}

// The catches page: the fish of the logs by the hour, then by spot, worked out off the
// window thread when the page shows and when the grouping or the days chosen change; the
// biggest fish caught join the personal bests.
void TestStatisticsWindow::catchesOfTheDaysChosenAndTheBiggestAmongTheBests()
{
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Catches (Owner, Record, Time, Species, Weight, Spot, Fate) "
                     "SELECT 'Tournament', rowid, '06:40', 'Largemouth', 5200, 'North flat', "
                     "'Kept' FROM Tournament LIMIT 3;"
                     "INSERT INTO Catches (Owner, Record, Time, Species, Weight, Spot, Fate) "
                     "SELECT 'Tournament', rowid, '13:10', 'Spotted', 2480, 'Bluff', 'Released' "
                     "FROM Tournament LIMIT 1");
    auto* page = get<CatchStatisticsPage>("pgCatches");
    QSignalSpy shown(page, &CatchStatisticsPage::shown);
    get<QTabWidget>("tabStats")->setCurrentWidget(page);
    QVERIFY(shown.wait(10000));
    QCOMPARE(get<QLabel>("lblCatchSummary")->text(), QString("4 fish in 2 groups."));
    QCOMPARE(cellText("grdCatchGroups", 0, 0), QString("06:00-06:59"));
    QCOMPARE(cellText("grdCatchGroups", 0, 1), QString("3"));
    QCOMPARE(cellText("grdCatchGroups", 0, 4), QString("3.25 lb"));
    QCOMPARE(cellText("grdCatchGroups", 1, 6), QString("100%"));
    get<QComboBox>("cboCatchGroup")->setCurrentText("Spot");
    QVERIFY(shown.wait(10000));
    // Each spot with its lake, as two lakes may each have a spot of a name.
    int fish = 0;
    for (int row = 0; row < table("grdCatchGroups")->rowCount(); ++row) {
        const QString spot = cellText("grdCatchGroups", row, 0);
        QVERIFY2(spot.startsWith("North flat (") || spot.startsWith("Bluff ("), qPrintable(spot));
        fish += cellText("grdCatchGroups", row, 1).toInt();
    }
    QCOMPARE(fish, 4);

    // The practice days hold none of these fish; the tournaments hold them all.
    choose("cboSource", "Practice logs");
    QTRY_COMPARE_WITH_TIMEOUT(get<QLabel>("lblCatchSummary")->text(),
                              QString("No fish of the days chosen are in the catches."), 10000);
    choose("cboSource", "Tournament logs");
    QTRY_VERIFY_WITH_TIMEOUT(get<QLabel>("lblCatchSummary")->text().startsWith("4 fish in "),
                             10000);

    // The source read the bests again: the biggest fish of each species, lake and spot follow
    // the logs' own bests, and open the log they were caught on.
    const int largemouth = rowOf("grdBests", "Largemouth", 1);
    QVERIFY(largemouth >= 0);
    QCOMPARE(cellText("grdBests", largemouth, 0), QString("Species"));
    QCOMPARE(cellText("grdBests", largemouth, 2), QString("Biggest fish caught"));
    QCOMPARE(cellText("grdBests", largemouth, 3), QString("3.25 lb"));
    QCOMPARE(cellText("grdBests", largemouth, 5), QString("Tournament"));
    QVERIFY(rowOf("grdBests", "Spot") > largemouth);
    get<QTabWidget>("tabStats")->setCurrentIndex(2);
    doubleClick(table("grdBests"), largemouth);
    QTRY_VERIFY(m_program->registry.find("frmLogs"));
}

QTEST_MAIN(TestStatisticsWindow)
#include "tst_statisticswindow.moc"
