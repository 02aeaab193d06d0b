// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ui/StatisticsCharts.h"

#include "widgets/ChartFile.h"
#include "widgets/Look.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QMap>
#include <QStackedBarSeries>
#include <QTimeZone>
#include <QValueAxis>

namespace creel {
namespace {

// Beyond this many days a line of each day is a smear: the line shows each month's mean.
constexpr int dailyLimit = 400;

// Makes the value axis of a chart; its range always takes in zero, so bars rise from the axis
// line: values from 3 to 7 give 0 to 7, and from -2 to 5 give -2 to 5.
QValueAxis* valueAxis(qreal low, qreal high, const QString& title)
{
    auto* axis = new QValueAxis;
    low = std::min<qreal>(low, 0);
    high = std::max<qreal>(high, 0);
    // When every value is zero the range would be empty; it becomes 0 to 1.
    if (high == low)
        high = low + 1;
    axis->setRange(low, high);
    // applyNiceNumbers may widen the range so that the ticks fall on round values.
    axis->applyNiceNumbers();
    axis->setTitleText(title);
    return axis;
}

// A place as a share of the field reads as a percentage on the charts as in the table.
qreal shown(stats::Measure measure, double value)
{
    // For example 0.25 of the field is drawn as 25.
    return measure == stats::Measure::PlaceShare ? value * 100 : value;
}

QString axisTitle(stats::Measure measure)
{
    // The title follows shown: a place share is titled as a percentage, every other measure by its
    // name.
    return measure == stats::Measure::PlaceShare ? QStringLiteral("% of the field")
                                                 : stats::info(measure).name;
}

} // namespace

// Two chart views share the width 3 to 2, the bars taking the larger part.
StatisticsCharts::StatisticsCharts(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("jcCharts"));
    m_groups = chartfile::chartView(this, QStringLiteral("chtGroups"));
    m_time = chartfile::chartView(this, QStringLiteral("chtTime"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_groups, 3);
    row->addWidget(m_time, 2);
    // The palette is applied once here and again at each show.
    applyLook();
}

void StatisticsCharts::applyLook()
{
    chartfile::followPalette({m_groups, m_time}, palette());
}

void StatisticsCharts::show(const stats::Table& table, const QList<stats::Point>& points,
                            int minimumDays)
{
    // The palette is applied before drawing so the charts take the one in use now.
    applyLook();
    showGroups(table, minimumDays);
    showTime(table, points);
}

// Redraws the bar chart from the table; low and high start at zero and widen with every value
// drawn, for the value axis.
void StatisticsCharts::showGroups(const stats::Table& table, int minimumDays)
{
    QChart* chart = m_groups->chart();
    chartfile::clear(chart);
    const stats::Measure measure = table.query.measure;
    // With a second condition each group's labels are read at 0 and 1.
    const bool two = table.query.second != stats::Condition::None;
    qreal low = 0;
    qreal high = 0;
    QStringList categories;
    QAbstractBarSeries* series = nullptr;
    if (!two) {
        // Two sets stacked, one of them empty at each bar: the groups with enough days and,
        // in grey, those with too few to go by.
        auto* enough = new QBarSet(QStringLiteral("Mean"));
        auto* few = new QBarSet(QStringLiteral("Under %1 days").arg(minimumDays));
        few->setColor(QColor(0xa0, 0xa0, 0xa0));
        for (const stats::Group& group : table.groups) {
            const qreal value = shown(measure, group.mean);
            // Each group's value goes in one set and 0 in the other, so the stacked bar shows the
            // value once: with a minimum of 5, a group of 3 days is a grey bar and a zero in Mean.
            const bool small = group.days < minimumDays;
            *enough << (small ? 0 : value);
            *few << (small ? value : 0);
            // The category names the first label and the days, e.g. "Morning (12)"; value(0) gives
            // an empty name when the group has no labels.
            categories << QStringLiteral("%1 (%2)").arg(group.labels.value(0)).arg(group.days);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        auto* stacked = new QStackedBarSeries;
        stacked->append(enough);
        stacked->append(few);
        series = stacked;
        chart->setTitle(QStringLiteral("Mean %1 by %2 (days in brackets)")
                            .arg(stats::info(measure).name.toLower(),
                                 stats::info(table.query.first).name.toLower()));
    } else {
        // A bar for each second value within each first one; groups with too few days are
        // left out of the bars (the table still lists them).
        QStringList seconds;
        // Categories and second values are kept in the order the groups first show them.
        for (const stats::Group& group : table.groups) {
            if (!categories.contains(group.labels[0]))
                categories << group.labels[0];
            if (!seconds.contains(group.labels[1]))
                seconds << group.labels[1];
        }
        auto* grouped = new QBarSeries;
        for (const QString& second : seconds) {
            auto* set = new QBarSet(second);
            // A first value with no group of this second value, or only a small one, keeps 0 and
            // shows no bar.
            QList<qreal> values(categories.size(), 0);
            for (const stats::Group& group : table.groups) {
                if (group.labels[1] != second || group.days < minimumDays)
                    continue;
                const qreal value = shown(measure, group.mean);
                // The bar goes at the category of the group's first label.
                values[categories.indexOf(group.labels[0])] = value;
                low = std::min(low, value);
                high = std::max(high, value);
            }
            set->append(values);
            grouped->append(set);
        }
        series = grouped;
        chart->setTitle(QStringLiteral("Mean %1 by %2 and %3 (groups under %4 days left out)")
                            .arg(stats::info(measure).name.toLower(),
                                 stats::info(table.query.first).name.toLower(),
                                 stats::info(table.query.second).name.toLower())
                            .arg(minimumDays));
    }
    chart->addSeries(series);
    // The legend names the second values; with one condition it would only name the two stacked
    // sets.
    chart->legend()->setVisible(two);
    auto* axis = new QBarCategoryAxis;
    axis->append(categories);
    chart->addAxis(axis, Qt::AlignBottom);
    series->attachAxis(axis);
    QValueAxis* values = valueAxis(low, high, axisTitle(measure));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    // A bar stands for one group: its category and, with two conditions, its set.
    QList<QPair<QString, QString>> barOf;
    // barOf lists the groups in table order, with the same category text as the axis, so the
    // position of a clicked bar's pair in it is the group's index in the table.
    for (const stats::Group& group : table.groups)
        barOf.append(
            {two ? group.labels[0] : QStringLiteral("%1 (%2)").arg(group.labels[0]).arg(group.days),
             two ? group.labels[1] : QString()});
    connect(series, &QAbstractBarSeries::clicked, this,
            [this, two, categories, barOf](int index, QBarSet* set) {
                // The click's category and set are looked up in barOf; with one condition the set
                // is left out, so a grey and a Mean bar both map to their group. The first match
                // is taken, and no match (index -1) sends nothing.
                const int group =
                    int(barOf.indexOf({categories.value(index), two ? set->label() : QString()}));
                if (group >= 0)
                    emit groupClicked(group);
            });
}

// Redraws the line over time from the points, one per day with a figure.
void StatisticsCharts::showTime(const stats::Table& table, const QList<stats::Point>& points)
{
    QChart* chart = m_time->chart();
    chartfile::clear(chart);
    chart->legend()->hide();
    const stats::Measure measure = table.query.measure;
    auto* line = new QLineSeries;
    // Dots on the points are shown only for 60 points or fewer.
    line->setPointsVisible(points.size() <= 60);
    qreal low = 0;
    qreal high = 0;
    const auto add = [&](const QDate& day, qreal value) {
        // Each day is placed at noon UTC, as milliseconds since the epoch for the date axis.
        line->append(QDateTime(day, QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch(), value);
        low = std::min(low, value);
        high = std::max(high, value);
    };
    // More than dailyLimit (400) points are drawn as month means instead.
    const bool monthly = points.size() > dailyLimit;
    if (monthly) {
        QMap<QDate, QPair<double, int>> months;
        for (const stats::Point& point : points) {
            // Points are summed and counted under the first day of their month; the map keeps
            // months in date order, so the line runs left to right. Three points in one month of
            // 4, 6 and 8 give 6 at that month's first day.
            auto& month = months[QDate(point.date.year(), point.date.month(), 1)];
            month.first += point.value;
            ++month.second;
        }
        // The mean is taken before shown scales it, which gives the same as scaling each value
        // first.
        for (auto at = months.cbegin(); at != months.cend(); ++at)
            add(at.key(), shown(measure, at->first / at->second));
    } else {
        for (const stats::Point& point : points)
            add(point.date, shown(measure, point.value));
    }
    chart->setTitle(monthly ? QStringLiteral("Over time: the mean of each month")
                            : QStringLiteral("Over time: each day"));
    chart->addSeries(line);
    auto* dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("MMM yyyy"));
    dates->setTickCount(5);
    // The axis is padded 15 days on each side of the first and last point; an empty line keeps the
    // axis's own range.
    if (line->count() > 0) {
        const qreal first = line->at(0).x();
        const qreal last = line->at(line->count() - 1).x();
        // The milliseconds of one day.
        constexpr qreal day = 24.0 * 3600 * 1000;
        dates->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first - 15 * day), QTimeZone::utc()),
                        QDateTime::fromMSecsSinceEpoch(qint64(last + 15 * day), QTimeZone::utc()));
    }
    chart->addAxis(dates, Qt::AlignBottom);
    line->attachAxis(dates);
    QValueAxis* values = valueAxis(low, high, axisTitle(measure));
    chart->addAxis(values, Qt::AlignLeft);
    line->attachAxis(values);
}

// Reads the bar values back from the first series of the bar chart; no series, or one that is not
// a bar series, gives an empty list.
QList<QList<qreal>> StatisticsCharts::bars() const
{
    QList<QList<qreal>> sets;
    const auto series = m_groups->chart()->series();
    const auto* bars = series.isEmpty() ? nullptr : qobject_cast<QAbstractBarSeries*>(series[0]);
    if (!bars)
        return sets;
    // Sets come in the order showGroups appended them: for one condition Mean, then the grey set.
    for (const QBarSet* set : bars->barSets()) {
        QList<qreal> values;
        for (int i = 0; i < set->count(); ++i)
            values << set->at(i);
        sets << values;
    }
    return sets;
}

// The line's points as drawn: x in milliseconds since the epoch, y as shown scales it.
QList<QPointF> StatisticsCharts::line() const
{
    const auto series = m_time->chart()->series();
    const auto* line = series.isEmpty() ? nullptr : qobject_cast<QLineSeries*>(series[0]);
    return line ? line->points() : QList<QPointF>();
}

QString StatisticsCharts::save(const QString& path)
{
    // The window color of the palette is passed as the background of the saved charts.
    return chartfile::save({m_groups, m_time}, path, palette().color(QPalette::Window));
}

} // namespace creel
