// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moon/Solunar.h"
#include "reports/ReportDocument.h"

#include <QDate>
#include <QList>
#include <QString>

namespace creel::solunar {

// The layout file the printed month table fills, in the program folder.
inline const QString tableLayout = QStringLiteral("solunar.rpt");

// A month of sun and moon times for one lake: the table anglers pin to the wall.
struct MonthTable {
    QString placeName; // the lake, or the position when none was named
    Place place;
    int year = 0;
    int month = 0;
    QList<DayTimes> days;

    QString title() const; // "Guntersville, April 2027 (America/Chicago)"
};

MonthTable monthTable(const QString& placeName, const Place& place, int year, int month,
                      const PeriodWidths& widths = {});
// One line a day: the ISO date, then each time as HH:MM in the place's zone, empty where
// there is none; the illumination in percent last.
QString toCsv(const MonthTable& table);
// A layout that is missing, has a mistake or names a field the table does not offer throws a
// ReportError.
reports::ReportDocument monthReport(const MonthTable& table, const QString& layoutFolder,
                                    const QDate& printed);

} // namespace creel::solunar
