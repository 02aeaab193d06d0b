// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reports/ReportDocument.h"
#include "stats/LogStatistics.h"

// The printed statistic: its table of groups and a page with its chart, through the report
// engine.
namespace creel::stats {

// The layout file it fills, in the program folder.
inline const QString statisticsLayout = QStringLiteral("stats.rpt");

// What the table measures, in words: "Place of finish (share of the field) by Lure color
// and Lake / River, season 2026, Guntersville".
QString describe(const Query& query);

// A group under minimumDays days is marked "few days" on paper as it is greyed on screen.
// A layout that is missing, has a mistake or names a field the table does not offer throws
// a ReportError.
reports::ReportDocument statisticsReport(const Table& table, int minimumDays,
                                         const QString& layoutFolder, const QDate& printed);

} // namespace creel::stats
