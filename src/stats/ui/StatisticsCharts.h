// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/LogStatistics.h"

#include <QWidget>

class QChartView;

namespace creel {

// The statistic's two charts side by side: the mean of each group as bars (grouped bars for
// two conditions), groups under the day threshold in grey, each bar's days under it; and
// the results over time as a line (the mean of each month when there are many days). A
// click on a bar asks for that group's days.
class StatisticsCharts : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsCharts(QWidget* parent = nullptr);

    void show(const stats::Table& table, const QList<stats::Point>& points, int minimumDays);

    // Both charts as a PNG picture or a PDF page, by the file's ending; written whole or not
    // at all. Returns the reason when the file was not written.
    QString save(const QString& path);

    // As shown: the bars' values set by set (one set, the mean of each group, for one
    // condition; the grey set holds the small groups), and the line's points.
    QList<QList<qreal>> bars() const;
    QList<QPointF> line() const;

signals:
    // The index of a group of the table.
    void groupClicked(int group);

private:
    void showGroups(const stats::Table& table, int minimumDays);
    void showTime(const stats::Table& table, const QList<stats::Point>& points);
    void applyLook();

    QChartView* m_groups = nullptr;
    QChartView* m_time = nullptr;
};

} // namespace creel
