// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ui/StatisticsWindow.h"

#include "data/ConditionLists.h"
#include "data/FieldValue.h"
#include "data/SettingKeys.h"
#include "ledger/SeasonLedger.h"
#include "logbook/OpenLog.h"
#include "moon/MoonPhase.h"
#include "reports/ui/ReportPreview.h"
#include "shell/WindowRegistry.h"
#include "stats/StatisticsReport.h"
#include "stats/ui/CatchStatisticsPage.h"
#include "stats/ui/StatisticsCharts.h"
#include "tasks/AsyncTask.h"
#include "widgets/ChartFile.h"
#include "widgets/DatePicker.h"
#include "widgets/FailureLatch.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"
#include "widgets/ShapedWindow.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {
namespace {

// The first entry of each filter box stands for no filter; query goes by its index, 0, not by this
// text.
const QString anySeason = QStringLiteral("Every season");
const QString anyLake = QStringLiteral("Every lake / river");
const QString anyTrail = QStringLiteral("Every trail");

QComboBox* comboBox(QWidget* parent, const QString& name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// A box of a condition list that also takes a typed value, first empty.
QComboBox* conditionBox(QWidget* parent, const QString& name, const QString& field)
{
    // The empty first entry is where the box starts, so nothing is asked of that condition until
    // the user picks or types one.
    auto* box = comboBox(parent, name);
    box->setEditable(true);
    box->addItem(QString());
    box->addItems(conditionList(field).entries);
    return box;
}

// Keeps the choice by its text when the list is filled again.
void refill(QComboBox* box, const QString& first, const QStringList& items)
{
    // Taken before clear, which empties the text.
    const QString chosen = box->currentText();
    const QSignalBlocker quiet(box); // the list changes, not the user's choice
    box->clear();
    box->addItem(first);
    box->addItems(items);
    // When the old text is gone findText gives -1 and max turns it into 0, the "every" entry; the
    // blocker keeps this from sending currentIndexChanged, so no refresh starts from it.
    box->setCurrentIndex(std::max(0, box->findText(chosen)));
}

// "1 day", "3 days": a count with its noun.
QString counted(int count, const char* one, const char* many)
{
    // counted(1, "day", "days") gives "1 day"; 0 and 2 take the plural.
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}
QString daysText(int count)
{
    return counted(count, "day", "days");
}

QString kindOf(const stats::LogRef& log)
{
    return log.practice ? QStringLiteral("Practice") : QStringLiteral("Tournament");
}

// A cell that remembers the log it stands for.
QTableWidgetItem* cell(const QString& text, const stats::LogRef& log = {}, bool number = false)
{
    // A cell made without a log carries a default LogRef; openLog gives up on a row of 0 or less.
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, log.practice);
    item->setData(Qt::UserRole + 1, log.row);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Only column 0 is read, so a row's log is the one its first cell was given; a row with no item
// gives an empty LogRef.
stats::LogRef logOf(const QTableWidget* table, int row)
{
    const QTableWidgetItem* item = table->item(row, 0);
    if (!item)
        return {};
    return {item->data(Qt::UserRole).toBool(), item->data(Qt::UserRole + 1).toLongLong()};
}

} // namespace

// Builds the pages, the choices and the buttons, then starts the four reads: the figures, the
// choices, the personal bests and the similar days.
StatisticsWindow::StatisticsWindow(const Services& services, WindowRegistry& registry,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmStats"));
    setWindowTitle(QStringLiteral("What Worked"));
    parts::closeOnEscape(this);

    m_charts = new StatisticsCharts(this);
    // A bar's index is a row of m_groups, since showTable fills the rows in the table's order;
    // selecting it runs the selection handler, which reads that group's days.
    connect(m_charts, &StatisticsCharts::groupClicked, this, [this](int group) {
        m_pages->setCurrentIndex(0);
        m_groups->selectRow(group);
    });
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("tabStats"));
    m_pages->addTab(buildGroups(), QStringLiteral("Groups"));
    m_pages->addTab(m_charts, QStringLiteral("Charts"));
    m_pages->addTab(buildBests(), QStringLiteral("Personal Bests"));
    m_pages->addTab(buildSimilar(), QStringLiteral("Similar Days"));
    // The catches page is told its days by refresh, which the constructor calls after this.
    m_catches = new CatchStatisticsPage(services, m_pages);
    m_pages->addTab(m_catches, QStringLiteral("Catches"));

    auto* chartButton =
        parts::button(this, QStringLiteral("cmdExportChart"), QStringLiteral("Export Chart"),
                      QStringLiteral(" Save the charts as a PNG picture or a PDF file "));
    connect(chartButton, &QPushButton::clicked, this, &StatisticsWindow::exportChart);
    auto* printButton = parts::button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"),
                                      QStringLiteral(" Print the table and its chart "));
    connect(printButton, &QPushButton::clicked, this, &StatisticsWindow::print);
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"),
                               QStringLiteral(" Close "));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // Hidden until showWorking counts a read under way.
    m_workingLabel = parts::label(this, QStringLiteral("lblWorking"),
                                  QStringLiteral("Working out the figures..."));
    m_workingLabel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildChoices());
    m_summary = parts::label(this, QStringLiteral("lblSummary"), QString());
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    layout->addWidget(m_pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chartButton);
    buttons->addWidget(printButton);
    buttons->addWidget(m_workingLabel);
    buttons->addStretch();
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    resize(windowsize::large);

    m_failure = new FailureLatch(this);
    // Each failure the reads note comes here and is shown as a critical message.
    connect(m_failure, &FailureLatch::failed, this, [this](const QString& why) {
        m_services.messages->show(this, MessageService::Icon::Critical, why);
    });
    // The filter boxes hold only their "every" entries yet, so the first figures take every day;
    // refreshChoices fills the boxes without starting another refresh.
    refresh();
    refreshChoices();
    refreshBests();
    // Searched with today's date, an empty lake and the moon phase fillMoon gave.
    findSimilar();
}

QWidget* StatisticsWindow::buildChoices()
{
    auto* panel =
        parts::panel(this, QStringLiteral("jcMeasure"), QStringLiteral("What to Measure"));
    auto* grid = new QGridLayout(panel);
    m_measure = comboBox(panel, QStringLiteral("cboMeasure"));
    for (const stats::MeasureInfo& m : stats::measures())
        m_measure->addItem(m.name, int(m.measure));
    // Total weight is the measure the window opens with.
    m_measure->setCurrentIndex(m_measure->findData(int(stats::Measure::TotalWeight)));
    m_source = comboBox(panel, QStringLiteral("cboSource"));
    m_source->addItem(QStringLiteral("Tournaments and practice"), int(stats::Source::Both));
    m_source->addItem(QStringLiteral("Tournament logs"), int(stats::Source::Tournaments));
    m_source->addItem(QStringLiteral("Practice logs"), int(stats::Source::Practice));
    m_first = comboBox(panel, QStringLiteral("cboGroup"));
    m_second = comboBox(panel, QStringLiteral("cboGroup2"));
    // Only the second box has a None entry; the first always names a condition.
    m_second->addItem(QStringLiteral("(nothing else)"), int(stats::Condition::None));
    for (const stats::ConditionInfo& c : stats::conditions()) {
        m_first->addItem(c.name, int(c.condition));
        m_second->addItem(c.name, int(c.condition));
    }
    m_season = comboBox(panel, QStringLiteral("cboSeason"));
    m_season->addItem(anySeason);
    m_lake = comboBox(panel, QStringLiteral("cboLake"));
    m_lake->addItem(anyLake);
    m_lake->setMinimumContentsLength(14);
    m_trail = comboBox(panel, QStringLiteral("cboTrail"));
    m_trail->addItem(anyTrail);
    m_trail->setMinimumContentsLength(14);
    m_minimumDays = new QSpinBox(panel);
    m_minimumDays->setObjectName(QStringLiteral("spnMinimumDays"));
    // The setting is read before valueChanged is connected, so opening the window writes nothing
    // back; QSpinBox keeps the value within 1 to 99.
    m_minimumDays->setRange(1, 99);
    m_minimumDays->setValue(settings::read(m_services.programFolder, settings::minimumDays));
    m_minimumDays->setToolTip(
        QStringLiteral(" A group of fewer days is greyed: too few to go by "));

    const auto caption = [panel](const char* text) {
        return new QLabel(QLatin1String(text), panel);
    };
    // Two pairs a row, so that the window fits a small screen.
    const QList<QPair<const char*, QWidget*>> pairs = {
        {"Measure:", m_measure}, {"From:", m_source},
        {"Group by:", m_first},  {"and by:", m_second},
        {"Season:", m_season},   {"Lake / River:", m_lake},
        {"Trail:", m_trail},     {"Grey groups under:", nullptr}};
    // Item i goes on row i / 2, its caption in column (i % 2) * 2 and its widget one to the right:
    // the Lake pair, i = 5, is row 2, columns 2 and 3.
    for (int i = 0; i < pairs.size(); ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(caption(pairs[i].first), row, column);
        // A null widget stands for the minimum days, a spin box with its own "days" caption.
        if (pairs[i].second) {
            grid->addWidget(pairs[i].second, row, column + 1);
            continue;
        }
        auto* days = new QHBoxLayout;
        days->addWidget(m_minimumDays);
        days->addWidget(caption("days"));
        days->addStretch();
        grid->addLayout(days, row, column + 1);
    }
    // Only the widget columns stretch.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The boxes are connected after they are filled, so filling them sends no refresh before the
    // constructor's own; a change of source also reads the bests and the similar days again, in
    // that order after refresh.
    for (QComboBox* box : {m_measure, m_source, m_first, m_second, m_season, m_lake, m_trail})
        connect(box, &QComboBox::currentIndexChanged, this, &StatisticsWindow::refresh);
    // The personal bests and the days to compare with change with the source only.
    connect(m_source, &QComboBox::currentIndexChanged, this, &StatisticsWindow::refreshBests);
    connect(m_source, &QComboBox::currentIndexChanged, this, &StatisticsWindow::findSimilar);
    // A new threshold only regreys: the figures do not depend on it, so nothing is read again.
    connect(m_minimumDays, &QSpinBox::valueChanged, this, [this] {
        saveMinimumDays();
        showTable(); // the same figures, greyed afresh
    });
    return panel;
}

QWidget* StatisticsWindow::buildGroups()
{
    auto* page = new QSplitter(Qt::Vertical, this);
    m_groups = parts::readOnlyTable(page, QStringLiteral("grdGroups"),
                                    {"Group", "and", "Days", "Mean", "Median", "Best", "Note"},
                                    {200, 150, 60, 90, 90, 90});
    m_groups->setSelectionMode(QAbstractItemView::SingleSelection);
    // Remembers the chosen group's labels so showTable can choose it again after a refresh; no
    // row, or one past the table, clears them. showTable blocks this handler while it fills the
    // rows.
    connect(m_groups, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetSelectionRange> ranges = m_groups->selectedRanges();
        const int row = ranges.isEmpty() ? -1 : ranges.first().topRow();
        m_chosen =
            row >= 0 && row < m_table.groups.size() ? m_table.groups[row].labels : QStringList();
        showDaysOf(row);
    });
    auto* lower = new QWidget(page);
    auto* column = new QVBoxLayout(lower);
    column->setContentsMargins(0, 0, 0, 0);
    m_daysTitle = parts::label(lower, QStringLiteral("lblDays"),
                               QStringLiteral("Choose a group to see its days."));
    m_dayList = parts::readOnlyTable(lower, QStringLiteral("grdDays"),
                                     {"Date", "Log", "Lake / River", "Trail", "Figure"},
                                     {100, 90, 220, 200});
    // openLog gets the log of the row's first cell.
    connect(m_dayList, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { openLog(logOf(m_dayList, row)); });
    column->addWidget(m_daysTitle);
    column->addWidget(m_dayList, 1);
    page->addWidget(m_groups);
    page->addWidget(lower);
    return page;
}

QWidget* StatisticsWindow::buildBests()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* about = new QLabel(QStringLiteral("The heaviest bag, the biggest fish and the best "
                                            "finish on each lake and on each trail, and the "
                                            "biggest fish caught of each species, lake and spot. "
                                            "Double-click one to open its log."),
                             page);
    about->setWordWrap(true);
    column->addWidget(about);
    m_bestList =
        parts::readOnlyTable(page, QStringLiteral("grdBests"),
                             {"Best of", "Name", "Best", "Figure", "Date", "Log", "Tournament"},
                             {90, 220, 130, 90, 90, 80});
    connect(m_bestList, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { openLog(logOf(m_bestList, row)); });
    column->addWidget(m_bestList, 1);
    return page;
}

QWidget* StatisticsWindow::buildSimilar()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* words = new QLabel(QStringLiteral("The logged days most like a day: the same lake "
                                            "first, then the season, the water's temperature "
                                            "and color, and the moon phase."),
                             page);
    words->setWordWrap(true);
    column->addWidget(words);
    auto* inputs = new QGridLayout;
    m_dayLake = comboBox(page, QStringLiteral("cboDayLake"));
    // Editable, so a lake with no log yet can be typed in; the list is filled by fillChoices.
    m_dayLake->setEditable(true);
    m_dayLake->setMinimumContentsLength(18);
    m_day = new DatePicker(page);
    m_day->setObjectName(QStringLiteral("dtpDay"));
    m_day->setClock(m_services.clock);
    m_day->setMessages(m_services.messages, QStringLiteral("Day"));
    m_day->setDate(m_services.clock->today());
    // The field names choose which condition list fills each box.
    m_dayWaterTemp = conditionBox(page, QStringLiteral("cboDayWaterTemp"), "Water Temp");
    m_dayWaterColor = conditionBox(page, QStringLiteral("cboDayWaterColor"), "Water Color");
    m_dayMoon = conditionBox(page, QStringLiteral("cboDayMoon"), "Moon Phase");
    m_moonNote = parts::label(page, QStringLiteral("lblMoonComputed"),
                              QStringLiteral("computed for the day"));
    auto* find = parts::button(page, QStringLiteral("cmdFindSimilar"), QStringLiteral("Find"),
                               QStringLiteral(" Find the logged days most like this one "));
    inputs->addWidget(new QLabel(QStringLiteral("Lake / River:"), page), 0, 0);
    inputs->addWidget(m_dayLake, 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Day:"), page), 0, 2);
    inputs->addWidget(m_day, 0, 3);
    inputs->addWidget(new QLabel(QStringLiteral("Water Temp:"), page), 1, 0);
    inputs->addWidget(m_dayWaterTemp, 1, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Water Color:"), page), 1, 2);
    inputs->addWidget(m_dayWaterColor, 1, 3);
    inputs->addWidget(new QLabel(QStringLiteral("Moon Phase:"), page), 2, 0);
    inputs->addWidget(m_dayMoon, 2, 1);
    // The note spans the two columns beside the moon box.
    inputs->addWidget(m_moonNote, 2, 2, 1, 2);
    inputs->addWidget(find, 2, 4);
    inputs->setColumnStretch(5, 1);
    column->addLayout(inputs);
    m_similarList = parts::readOnlyTable(page, QStringLiteral("grdSimilar"),
                                         {"Date", "Log", "Lake / River", "Alike in", "Best Lure",
                                          "Lure Color", "Structure", "Depth", "Result"},
                                         {90, 80, 160, 200, 110, 90, 90, 80});
    connect(m_similarList, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { openLog(logOf(m_similarList, row)); });
    column->addWidget(m_similarList, 1);
    m_worked = parts::label(page, QStringLiteral("lblWorked"), QString());
    m_worked->setWordWrap(true);
    column->addWidget(m_worked);

    // Run before the text handler is connected, so the note shows at the start.
    fillMoon();
    connect(m_day, &QDateEdit::dateChanged, this, &StatisticsWindow::fillMoon);
    // Hides the note once the user picks or types another phase than the one computed for the
    // date, or when no date is given.
    connect(m_dayMoon, &QComboBox::currentTextChanged, this, [this](const QString& phase) {
        // The note stays only while the phase is the one the moon module gave.
        m_moonNote->setVisible(!m_day->isEmpty() && phase == moon::moonPhaseOf(m_day->date()));
    });
    // Only Find and a change of source search again; editing the inputs alone does not.
    connect(find, &QPushButton::clicked, this, &StatisticsWindow::findSimilar);
    return page;
}

void StatisticsWindow::fillMoon()
{
    // With no date the moon box and its note stay as they are.
    if (m_day->isEmpty())
        return;
    // Setting the text also runs the text handler, which keeps the note shown since the text is
    // the computed phase.
    m_dayMoon->setCurrentText(moon::moonPhaseOf(m_day->date()));
    m_moonNote->show();
}

stats::Query StatisticsWindow::query() const
{
    // Reads every choice at the time of the call; refresh hands a copy of the result to the
    // worker.
    stats::Query q;
    q.measure = stats::Measure(m_measure->currentData().toInt());
    q.source = stats::Source(m_source->currentData().toInt());
    q.first = stats::Condition(m_first->currentData().toInt());
    q.second = stats::Condition(m_second->currentData().toInt());
    // The same condition twice counts as one: the second becomes None.
    if (q.second == q.first)
        q.second = stats::Condition::None;
    q.filter.seasonStartMonth = ledger::startMonthSetting(m_services.programFolder);
    // The season is the first four characters of the entry as a number: "2010" and "2010-2011"
    // both give 2010; the "every" entry gives 0. The start month is read from the settings on each
    // call.
    q.filter.season = m_season->currentIndex() > 0 ? m_season->currentText().left(4).toInt() : 0;
    // An empty lake or trail means every one.
    q.filter.lake = m_lake->currentIndex() > 0 ? m_lake->currentText() : QString();
    q.filter.trail = m_trail->currentIndex() > 0 ? m_trail->currentText() : QString();
    return q;
}

// On coming back to the window the figures, the choices and the bests are read again when
// m_figures.current() is above zero; the similar days wait for Find. The catches page is refreshed
// only while it shows, since a hidden one is worked out when it shows and setDays would skip
// unchanged days.
bool StatisticsWindow::event(QEvent* event)
{
    // What the log windows just saved is counted when the user comes back here.
    if (event->type() == QEvent::WindowActivate && m_figures.current() > 0) {
        refresh();
        refreshChoices();
        refreshBests();
        if (m_catches->isVisible())
            m_catches->refresh();
    }
    return QWidget::event(event);
}

// m_working counts reads under way: each read adds 1 and the last callback passed to its run takes
// it back, so the label stays while isWorking() holds.
void StatisticsWindow::showWorking(int change)
{
    m_working += change;
    m_workingLabel->setVisible(isWorking());
}

void StatisticsWindow::refresh()
{
    // A choice reads the logs once: the groups and the line over time come from one pass.
    const stats::Query chosen = query();
    // The catches page is told the same source and filter before the read, so both pages count the
    // same days; it skips them when they are unchanged.
    m_catches->setDays(chosen.source, chosen.filter);
    showWorking(+1);
    // The worker gets the database and a copy of the query, nothing of the window.
    m_figures.run(
        this,
        [database = m_services.logDatabase(), chosen](const TaskProgress&) {
            return stats::compute(database, chosen);
        },
        [this](TaskOutcome<stats::Table> outcome) {
            if (outcome.error) {
                // On a failure m_table and the shown table keep the last figures and the latch is
                // told.
                m_failure->note(outcome.error->message());
                return;
            }
            m_table = std::move(*outcome.value);
            showTable();
            // The latch is cleared only after a good read of the figures.
            m_failure->clear();
            // Sent after the table, the summary and the charts show the new figures.
            emit figuresShown();
        },
        [this] { showWorking(-1); });
}

void StatisticsWindow::refreshBests()
{
    // The personal bests do not change with the measure, the grouping or the filter: read
    // when the window opens, when the source changes and when the user comes back from the
    // logs.
    showWorking(+1);
    // The source and the units are taken when the read starts, so a later change counts at the
    // next read, not this one.
    m_bestsTask.run(
        this,
        [database = m_services.logDatabase(),
         source = stats::Source(m_source->currentData().toInt()),
         units = catches::unitsOf(settings::read(m_services.programFolder, settings::catchUnits))](
            const TaskProgress&) { return stats::personalBests(database, source, units); },
        [this](TaskOutcome<QList<stats::PersonalBest>> outcome) {
            if (outcome.error) {
                m_failure->note(outcome.error->message());
                return;
            }
            m_bests = std::move(*outcome.value);
            showBests();
        },
        [this] { showWorking(-1); });
}

void StatisticsWindow::refreshChoices()
{
    // What there is to choose from changes only with the logs.
    showWorking(+1);
    // The season start month is taken when the read starts, for the seasons the logs fall in.
    m_choicesTask.run(
        this,
        [database = m_services.logDatabase(),
         start = ledger::startMonthSetting(m_services.programFolder)](const TaskProgress&) {
            return stats::logged(database, start);
        },
        [this](TaskOutcome<stats::Logged> outcome) {
            if (outcome.error) {
                m_failure->note(outcome.error->message());
                return;
            }
            // Fills the filter boxes and, while it is empty, the similar day's lake list.
            fillChoices(*outcome.value);
        },
        [this] { showWorking(-1); });
}

void StatisticsWindow::fillChoices(const stats::Logged& logged)
{
    QStringList seasons;
    // The start month is read again here from the settings, not taken from the read.
    const int start = ledger::startMonthSetting(m_services.programFolder);
    // With a start month of 1 a season is its year, "2010"; otherwise it spans two, "2010-2011".
    // query reads the first four characters back.
    for (const int season : logged.seasons)
        seasons << (start == 1 ? QString::number(season)
                               : QStringLiteral("%1-%2").arg(season).arg(season + 1));
    refill(m_season, anySeason, seasons);
    refill(m_lake, anyLake, logged.lakes);
    refill(m_trail, anyTrail, logged.trails);
    // The similar day's lakes are added only while that list is empty, and none of them is chosen.
    if (m_dayLake->count() == 0) {
        m_dayLake->addItems(logged.lakes);
        m_dayLake->setCurrentIndex(-1);
    }
}

void StatisticsWindow::showTable()
{
    // Drawn from m_table.query, the query the figures were worked out for, not the boxes as they
    // are now.
    const stats::Measure measure = m_table.query.measure;
    const bool two = m_table.query.second != stats::Condition::None;
    const int minimum = m_minimumDays->value();
    // Grey, but still readable: the palette's disabled text is too faint to read a figure by.
    const QColor grey = look::readable(palette().color(QPalette::Disabled, QPalette::Text),
                                       m_groups->palette().color(QPalette::Base));
    // Without the blocker, clearing and filling the rows would run the selection handler and
    // forget the chosen group.
    QSignalBlocker quiet(m_groups); // filling is no choice of the user's
    m_groups->clearContents();
    m_groups->setRowCount(int(m_table.groups.size()));
    // The second condition's column shows only with two conditions.
    m_groups->setColumnHidden(1, !two);
    m_groups->horizontalHeaderItem(0)->setText(stats::info(m_table.query.first).name);
    if (two)
        m_groups->horizontalHeaderItem(1)->setText(stats::info(m_table.query.second).name);
    // Summed over every group for the summary's note on computed moon phases.
    int computed = 0;
    for (int row = 0; row < m_table.groups.size(); ++row) {
        const stats::Group& group = m_table.groups[row];
        // With a minimum of 5, a group of 4 days is greyed and noted; one of 5 is not.
        const bool few = group.days < minimum;
        QStringList notes;
        if (few)
            notes << QStringLiteral("too few days to go by");
        if (group.computedMoons > 0)
            notes << QStringLiteral("moon computed for %1 of the days").arg(group.computedMoons);
        computed += group.computedMoons;
        // The cells follow the headers' order; none carries a log, as a group stands for many
        // logs.
        const QList<QTableWidgetItem*> cells = {
            cell(group.labels.value(0)),
            cell(group.labels.value(1)),
            cell(QString::number(group.days), {}, true),
            cell(stats::format(measure, group.mean), {}, true),
            cell(stats::format(measure, group.median), {}, true),
            cell(stats::format(measure, group.best), {}, true),
            cell(notes.join(QStringLiteral("; ")))};
        for (int column = 0; column < cells.size(); ++column) {
            if (few) {
                cells[column]->setForeground(grey);
                // For 4 days the tooltip reads " Only 4 days: too few to go by ".
                cells[column]->setToolTip(
                    QStringLiteral(" Only %1: too few to go by ").arg(daysText(group.days)));
            }
            m_groups->setItem(row, column, cells[column]);
        }
    }
    // For example the describe text, then ": 37 days with a figure, in 5 groups.".
    QString summary = QStringLiteral("%1: %2 with a figure, in %3.")
                          .arg(stats::describe(m_table.query), daysText(m_table.days),
                               counted(int(m_table.groups.size()), "group", "groups"));
    if (stats::info(measure).lowerIsBetter)
        summary += QStringLiteral(" Lower is better.");
    if (computed > 0)
        summary += QStringLiteral(" The moon phase of %1 was not logged and is computed "
                                  "from the date.")
                       .arg(daysText(computed));
    // With no group the whole summary is replaced, dropping the notes above.
    if (m_table.groups.isEmpty())
        summary = stats::describe(m_table.query) +
                  QStringLiteral(": no logged day has a figure for this measure.");
    m_summary->setText(summary);
    // The charts take the same minimum, so table and bars grey the same groups.
    m_charts->show(m_table, m_table.points, minimum);
    // The group the user was looking at stays chosen when it is still there: coming back
    // from one of its logs shows its days again.
    quiet.unblock();
    // The blocker is already lifted, so selectRow below runs the selection handler and reads the
    // group's days again.
    const auto again = std::find_if(m_table.groups.begin(), m_table.groups.end(),
                                    [this](const stats::Group& g) { return g.labels == m_chosen; });
    // The first group whose labels equal the remembered ones is chosen again.
    if (!m_chosen.isEmpty() && again != m_table.groups.end()) {
        m_groups->selectRow(int(again - m_table.groups.begin()));
        return;
    }
    m_groups->clearSelection();
    // Called as well because clearing may send no signal when nothing was chosen; the day list is
    // emptied either way.
    showDaysOf(-1);
}

void StatisticsWindow::showDaysOf(int group)
{
    // The list empties at once, so an old group's days never show under a new title.
    m_dayList->setRowCount(0);
    m_days.clear();
    // m_groupDays.drop() is called before the index is checked, so it runs when leaving a group as
    // well as when choosing another.
    m_groupDays.drop();
    // An index of -1 or past the table only resets the title.
    if (group < 0 || group >= m_table.groups.size()) {
        m_daysTitle->setText(QStringLiteral("Choose a group to see its days."));
        return;
    }
    // A large group's days are many rows: read by a task, like the figures.
    const QString labels = m_table.groups[group].labels.join(QStringLiteral(", "));
    m_daysTitle->setText(QStringLiteral("Reading the days of %1...").arg(labels));
    showWorking(+1);
    // The group's logs and the measure are copied to the worker, and labels to the outcome, so a
    // table or choice that changes before the read ends does not alter what is read or the title
    // shown.
    m_groupDays.run(
        this,
        [database = m_services.logDatabase(), logs = m_table.groups[group].logs,
         measure = m_table.query.measure](const TaskProgress&) {
            return stats::daysOf(database, logs, measure);
        },
        [this, labels](TaskOutcome<QList<stats::Day>> outcome) {
            if (outcome.error) {
                m_failure->note(outcome.error->message());
                return;
            }
            m_days = std::move(*outcome.value);
            showDays(labels);
        },
        [this] { showWorking(-1); });
}

void StatisticsWindow::showDays(const QString& labels)
{
    // For example "The 3 days of Morning; double-click one to open its log.".
    m_daysTitle->setText(QStringLiteral("The %1 of %2; double-click one to open its log.")
                             .arg(daysText(int(m_days.size())), labels));
    const stats::Measure measure = m_table.query.measure;
    m_dayList->setRowCount(int(m_days.size()));
    for (int row = 0; row < m_days.size(); ++row) {
        const stats::Day& day = m_days[row];
        // Only the date cell carries the day's log, the one logOf reads.
        m_dayList->setItem(row, 0, cell(fieldvalue::dateText(day.date), day.log));
        m_dayList->setItem(row, 1, cell(kindOf(day.log)));
        m_dayList->setItem(row, 2, cell(day.lake));
        m_dayList->setItem(row, 3, cell(day.tournament));
        // A day without a figure leaves the cell empty.
        m_dayList->setItem(
            row, 4, cell(day.value ? stats::format(measure, *day.value) : QString(), {}, true));
    }
}

void StatisticsWindow::showBests()
{
    // Rows follow the count of bests; each row's cells are set anew.
    m_bestList->setRowCount(int(m_bests.size()));
    for (int row = 0; row < m_bests.size(); ++row) {
        const stats::PersonalBest& best = m_bests[row];
        // The first cell carries the best's log for a double-click.
        m_bestList->setItem(row, 0, cell(best.scope, best.log));
        m_bestList->setItem(row, 1, cell(best.name));
        m_bestList->setItem(row, 2, cell(best.what));
        m_bestList->setItem(row, 3, cell(best.value, {}, true));
        m_bestList->setItem(row, 4, cell(fieldvalue::dateText(best.date)));
        m_bestList->setItem(row, 5, cell(kindOf(best.log)));
        m_bestList->setItem(row, 6, cell(best.tournament));
    }
}

void StatisticsWindow::findSimilar()
{
    // The inputs are read now: the lake trimmed, no date as a null QDate, the three conditions as
    // their text, empty when none was chosen.
    const stats::Situation situation{
        m_dayLake->currentText().trimmed(), m_day->isEmpty() ? QDate() : m_day->date(),
        m_dayWaterTemp->currentText(), m_dayWaterColor->currentText(), m_dayMoon->currentText()};
    showWorking(+1);
    // The source is the one in the From box at the time of the search.
    m_similarDays.run(
        this,
        [database = m_services.logDatabase(), situation,
         source = stats::Source(m_source->currentData().toInt())](const TaskProgress&) {
            return stats::similarDays(database, situation, source);
        },
        [this](TaskOutcome<stats::SimilarDays> outcome) {
            if (outcome.error) {
                m_failure->note(outcome.error->message());
                return;
            }
            m_similar = std::move(*outcome.value);
            showSimilar();
        },
        [this] { showWorking(-1); });
}

void StatisticsWindow::showSimilar()
{
    // Rows follow the count of similar days; each row's cells are set anew.
    m_similarList->setRowCount(int(m_similar.days.size()));
    for (int row = 0; row < m_similar.days.size(); ++row) {
        const stats::SimilarDay& day = m_similar.days[row];
        const QStringList cells = {fieldvalue::dateText(day.date),
                                   kindOf(day.log),
                                   day.lake,
                                   day.alike.join(QStringLiteral(", ")),
                                   day.lure,
                                   day.lureColor,
                                   day.structure,
                                   day.depth,
                                   day.result};
        // Every cell carries the day's log; logOf reads the first.
        for (int column = 0; column < cells.size(); ++column)
            m_similarList->setItem(row, column, cell(cells[column], day.log));
    }
    // Lists names with their counts, e.g. "Jig (3), Spinner (2)".
    const auto named = [](const QList<QPair<QString, int>>& counted) {
        QStringList parts;
        for (const auto& [name, count] : counted)
            parts << QStringLiteral("%1 (%2)").arg(name).arg(count);
        return parts.join(QStringLiteral(", "));
    };
    // With no similar day the line of lures is replaced by this message.
    if (m_similar.days.isEmpty()) {
        m_worked->setText(QStringLiteral("No logged day shares anything with this one."));
        return;
    }
    QString worked =
        QStringLiteral("On these days the lures were: %1.").arg(named(m_similar.lures));
    // The colors are added only when there are any.
    if (!m_similar.colors.isEmpty())
        worked += QStringLiteral(" Colors: %1.").arg(named(m_similar.colors));
    m_worked->setText(worked);
}

void StatisticsWindow::openLog(const stats::LogRef& log)
{
    // A row of 0 or less stands for no log.
    if (log.row <= 0)
        return;
    // A practice log opens in the practice window, any other in the log window.
    const QString window = log.practice ? QStringLiteral("frmPractise") : QStringLiteral("frmLogs");
    // The first message is for a log window holding an unsaved log, the second for a log gone from
    // the file since the figures were read.
    showLogAt(m_services, m_registry.open(window, this, false), log.row,
              {QStringLiteral("The log window has a log that is not saved yet. Save or Cancel it "
                              "there first, then choose the day again."),
               QStringLiteral("This log is no longer in the file: it was deleted after the "
                              "figures were worked out.")});
}

void StatisticsWindow::saveMinimumDays()
{
    // Written at each change of the spin box.
    settings::write(m_services.programFolder, settings::minimumDays, m_minimumDays->value());
}

void StatisticsWindow::exportChart()
{
    // The file name offered first; m_charts->save gives back the reason when a file is not
    // written.
    chartfile::exportCharts(m_services, this, QStringLiteral("what worked.png"),
                            [this](const QString& path) { return m_charts->save(path); });
}

void StatisticsWindow::print()
{
    // The report is made from m_table as last shown and the minimum days as they are now, with
    // today's date.
    reports::previewMade(m_services, this, [this] {
        return stats::statisticsReport(m_table, m_minimumDays->value(), m_services.ownFilesFolder(),
                                       m_services.clock->today());
    });
}

} // namespace creel
