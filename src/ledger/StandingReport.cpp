// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/StandingReport.h"

#include "reports/ReportEngine.h"

#include <QDir>

namespace creel::ledger {

// Reads the layout from layoutFolder joined with standingLayout. The layout's own title is kept,
// with the trail, season and rule words appended to it.
reports::ReportDocument standingReport(const Standing& standing, const QString& layoutFolder,
                                       const QDate& printed)
{
    reports::ReportLayout layout =
        reports::ReportLayout::load(QDir(layoutFolder).filePath(standingLayout));
    const Season& season = standing.season;
    // A season starting in January is named by its year alone. Any other start month names two
    // years, the year and the year after, joined by a dash.
    layout.title += QStringLiteral(" %1 %2: %3")
                        .arg(standing.trail,
                             season.startMonth == 1
                                 ? QString::number(season.year)
                                 : QStringLiteral("%1-%2").arg(season.year).arg(season.year + 1),
                             standing.rule.describe());

    QList<reports::ReportEngine::Line> lines;
    // Each line sets all eight fields, blank where it has nothing, so summary lines carry the same
    // keys as tournament lines. Tournament lines then overwrite the extra fields.
    const auto line = [&lines](const QString& date, const QString& lake, const QVariant& points,
                               const QString& note) {
        lines.append({{QStringLiteral("Date"), date},
                      {QStringLiteral("Lake"), lake},
                      {QStringLiteral("Place of Finish"), QString()},
                      {QStringLiteral("Contestants"), QVariant()},
                      {QStringLiteral("Big Fish"), QString()},
                      {QStringLiteral("Points"), points},
                      {QStringLiteral("Counted"), QString()},
                      {QStringLiteral("Note"), note}});
    };
    for (const StandingEvent& e : standing.events) {
        line(e.date.toString(Qt::ISODate), e.lake, qint64(e.points), e.note);
        reports::ReportEngine::Line& last = lines.last();
        last[QStringLiteral("Place of Finish")] = e.finish;
        if (e.fieldSize)
            last[QStringLiteral("Contestants")] = qint64(*e.fieldSize);
        last[QStringLiteral("Big Fish")] = e.bigFish ? QStringLiteral("yes") : QString();
        last[QStringLiteral("Counted")] = e.counted ? QStringLiteral("yes") : QStringLiteral("no");
    }
    // A blank line separates the tournaments from the summary.
    line(QString(), QString(), QVariant(), QString());
    line(QString(), QStringLiteral("Computed (%1 count)").arg(standing.counted),
         qint64(standing.total), QString());
    // The Difference line appears only with typed points, which is exactly when difference() has a
    // value, so the dereference holds.
    if (standing.typed) {
        line(QString(), QStringLiteral("Typed"), *standing.typed, QString());
        line(QString(), QStringLiteral("Difference"), *standing.difference(), QString());
    }
    return reports::ReportEngine::layOut(layout, reports::ReportEngine::rowsByField(layout, lines),
                                         printed);
}

} // namespace creel::ledger
