// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "stats/LogStatistics.h"
#include "stats/PersonalBests.h"
#include "stats/SimilarDays.h"
#include "tasks/LatestTask.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace creel {

class CatchStatisticsPage;
class DatePicker;
class FailureLatch;
class StatisticsCharts;
class WindowRegistry;

// What worked (frmStats): a measure of the tournament and practice logs grouped by one or two
// of the conditions they were logged with, as a table and as charts, with the days behind
// each group; personal bests; and the logged days most like a given one. Every figure is
// worked out by a task off the window thread, each with a connection of its own; only the
// last one started is shown.
class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    StatisticsWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

    const stats::Table& shown() const { return m_table; }
    // Whether a statistic or a search for similar days is still being worked out.
    bool isWorking() const { return m_working > 0; }

    // Shows the days behind a group of the table, once they are read.
    void showDaysOf(int group);
    // Brings up the log window of the day: the tournament log or the practice log.
    void openLog(const stats::LogRef& log);

signals:
    // The groups and the line over time of the latest choice are in the table and the charts.
    void figuresShown();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildChoices();
    QWidget* buildGroups();
    QWidget* buildBests();
    QWidget* buildSimilar();
    stats::Query query() const;
    void refresh();
    void refreshBests();
    void refreshChoices();
    void findSimilar();
    void fillChoices(const stats::Logged& logged);
    void showTable();
    void showDays(const QString& labels);
    void showBests();
    void showSimilar();
    void showWorking(int change);
    void fillMoon();
    void exportChart();
    void print();
    void saveMinimumDays();

    Services m_services;
    WindowRegistry& m_registry;
    stats::Table m_table;
    QList<stats::PersonalBest> m_bests;
    stats::SimilarDays m_similar;
    QList<stats::Day> m_days;
    QStringList m_chosen; // the labels of the group whose days are shown

    QComboBox* m_measure = nullptr;
    QComboBox* m_source = nullptr;
    QComboBox* m_first = nullptr;
    QComboBox* m_second = nullptr;
    QComboBox* m_season = nullptr;
    QComboBox* m_lake = nullptr;
    QComboBox* m_trail = nullptr;
    QSpinBox* m_minimumDays = nullptr;
    QTabWidget* m_pages = nullptr;
    QTableWidget* m_groups = nullptr;
    QLabel* m_daysTitle = nullptr;
    QTableWidget* m_dayList = nullptr;
    StatisticsCharts* m_charts = nullptr;
    QTableWidget* m_bestList = nullptr;
    CatchStatisticsPage* m_catches = nullptr;
    QComboBox* m_dayLake = nullptr;
    DatePicker* m_day = nullptr;
    QComboBox* m_dayWaterTemp = nullptr;
    QComboBox* m_dayWaterColor = nullptr;
    QComboBox* m_dayMoon = nullptr;
    QLabel* m_moonNote = nullptr;
    QTableWidget* m_similarList = nullptr;
    QLabel* m_worked = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_workingLabel = nullptr;
    FailureLatch* m_failure = nullptr;
    int m_working = 0;
    LatestTask m_figures;
    LatestTask m_bestsTask;
    LatestTask m_choicesTask;
    LatestTask m_similarDays;
    LatestTask m_groupDays;
};

} // namespace creel
