// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "stats/CatchStatistics.h"
#include "tasks/LatestTask.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace creel {

// What Worked's page of the catches: every fish grouped by the hour, the spot, the solunar
// period or another of its conditions (how many, how heavy, how long, how many let go), from
// the days the window's source, season, lake and trail take. The figures are worked out off
// the window thread whenever the grouping or the days change while the page shows, and when
// it comes to show; only the latest counts.
class CatchStatisticsPage : public QWidget {
    Q_OBJECT
public:
    CatchStatisticsPage(const Services& services, QWidget* parent = nullptr);

    // The days whose fish count: the window's choices.
    void setDays(stats::Source source, const stats::Filter& filter);
    void refresh();
    const stats::CatchFigures& figures() const { return m_figures; }

signals:
    void shown(); // the figures of the latest refresh are on the page

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showFigures();

    Services m_services;
    QComboBox* m_grouping;
    QLabel* m_summary;
    QTableWidget* m_groups;
    stats::CatchQuery m_query;
    stats::CatchFigures m_figures;
    LatestTask m_task;
};

} // namespace creel
