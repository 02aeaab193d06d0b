// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/StatisticsReport.h"

#include "reports/ReportChart.h"
#include "reports/ReportEngine.h"

#include <QDir>

namespace creel::stats {

// A query of total weight by best lure over both sources, with no filter, reads just "Total weight
// by Best lure". A season starting in month 1 reads "season 2026". Any other start month reads
// "season 2026-2027".
QString describe(const Query& query)
{
    QString text = info(query.measure).name + QStringLiteral(" by ") + info(query.first).name;
    if (query.second != Condition::None)
        text += QStringLiteral(" and ") + info(query.second).name;
    QStringList which;
    if (query.source == Source::Tournaments)
        which << QStringLiteral("tournaments");
    else if (query.source == Source::Practice)
        which << QStringLiteral("practice");
    if (query.filter.season > 0)
        which << (query.filter.seasonStartMonth == 1
                      ? QStringLiteral("season %1").arg(query.filter.season)
                      : QStringLiteral("season %1-%2")
                            .arg(query.filter.season)
                            .arg(query.filter.season + 1));
    if (!query.filter.lake.isEmpty())
        which << query.filter.lake;
    if (!query.filter.trail.isEmpty())
        which << query.filter.trail;
    if (!which.isEmpty())
        text += QStringLiteral(", ") + which.join(QStringLiteral(", "));
    return text;
}

reports::ReportDocument statisticsReport(const Table& table, int minimumDays,
                                         const QString& layoutFolder, const QDate& printed)
{
    const Measure measure = table.query.measure;
    reports::ReportLayout layout =
        reports::ReportLayout::load(QDir(layoutFolder).filePath(statisticsLayout));
    layout.title += QStringLiteral(": ") + describe(table.query);

    QList<reports::ReportEngine::Line> lines;
    QStringList labels;
    QList<double> means;
    // QStringList::value gives an empty text past the end, so with one condition the Group 2 field
    // stays blank.
    for (const Group& group : table.groups) {
        QStringList notes;
        if (group.days < minimumDays)
            notes << QStringLiteral("few days");
        if (group.computedMoons > 0)
            notes << QStringLiteral("%1 moon(s) computed").arg(group.computedMoons);
        lines.append({{QStringLiteral("Group"), group.labels.value(0)},
                      {QStringLiteral("Group 2"), group.labels.value(1)},
                      {QStringLiteral("Days"), group.days},
                      {QStringLiteral("Mean"), format(measure, group.mean)},
                      {QStringLiteral("Median"), format(measure, group.median)},
                      {QStringLiteral("Best"), format(measure, group.best)},
                      {QStringLiteral("Note"), notes.join(QStringLiteral(", "))}});
        // A chart label such as "Spinnerbait / 70-79 (12)": every label of the group, then its
        // days.
        labels << QStringLiteral("%1 (%2)")
                      .arg(group.labels.join(QStringLiteral(" / ")))
                      .arg(group.days);
        means << group.mean;
    }
    reports::ReportDocument tablePart = reports::ReportEngine::layOut(
        layout, reports::ReportEngine::rowsByField(layout, lines), printed);

    // The chart page: a title and a foot from the engine, the means drawn between, each
    // group's days under its bar.
    reports::ReportLayout charts;
    // The chart layout carries only the title and the orientation. Laid out with no data, it gives
    // a page with the engine's title and foot, where the chart is drawn.
    charts.title = layout.title;
    charts.landscape = layout.landscape;
    reports::ReportDocument chartPart =
        reports::ReportEngine::layOut(charts, reports::ReportData(), printed);
    const QSizeF page = chartPart.pageSize;
    // The plot starts 36 in from each side and 80 down from the top, and ends 70 above the bottom.
    // The bars keep the groups' order, and each value is formatted as the table formats it.
    reports::plot(
        chartPart.pages.front(), QRectF(36, 80, page.width() - 72, page.height() - 150),
        QStringLiteral("Mean of each group (days in brackets)"), labels, means,
        reports::PlotStyle::Bars, [measure](double value) { return format(measure, value); },
        QStringLiteral("No days with a figure."));

    std::vector<reports::ReportDocument> parts;
    parts.push_back(std::move(tablePart));
    parts.push_back(std::move(chartPart));
    // The table's pages come first and the chart page last.
    return reports::ReportEngine::join(std::move(parts));
}

} // namespace creel::stats
