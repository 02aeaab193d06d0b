// SPDX-License-Identifier: GPL-3.0-or-later
#include "moon/SolunarTable.h"

#include "data/CsvText.h"
#include "reports/ReportEngine.h"

#include <QDir>
#include <QLocale>
#include <QStringList>

namespace creel::solunar {

namespace {

// The first two periods of a kind, as start and end times; an empty pair where there is none.
QStringList periodTimes(const DayTimes& day, Period::Kind kind)
{
    // Each matching period adds two strings, so the size check stops after the second one: a third
    // period of the kind that day is left out, because the CSV has columns for two.
    QStringList times;
    for (const Period& p : day.periods) {
        if (p.kind == kind && times.size() < 4)
            times << p.start.toString(QStringLiteral("HH:mm"))
                  << p.end.toString(QStringLiteral("HH:mm"));
    }
    // Padding to four keeps every CSV line at the header's column count: a day with one minor
    // period gets its start and end and then two empty fields.
    while (times.size() < 4)
        times << QString();
    return times;
}

// Every period of the kind with no limit, each as start-end, joined by two spaces, such as
// "05:10-07:10  17:40-19:40". A day with none gives an empty string.
QString periodText(const DayTimes& day, Period::Kind kind)
{
    QStringList spans;
    for (const Period& p : day.periods) {
        if (p.kind == kind)
            spans << p.start.toString(QStringLiteral("HH:mm")) + QLatin1Char('-') +
                         p.end.toString(QStringLiteral("HH:mm"));
    }
    return spans.join(QStringLiteral("  "));
}

// A time for the printed table, or short words for a body that stays up or down all day
// (the columns are narrow).
QString printedTime(const std::optional<QDateTime>& time, AllDay allDay)
{
    // A time that is there wins over the all-day flag, so the words appear only when the body has
    // no rise or set that day.
    if (time)
        return clockText(time);
    switch (allDay) {
    case AllDay::Up:
        return QStringLiteral("(up)");
    case AllDay::Down:
        return QStringLiteral("(down)");
    // AllDay::No with no time means no event that day. It falls out of the switch, as any other
    // value would, to "none".
    case AllDay::No:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

QString MonthTable::title() const
{
    // The month name comes from an English locale, so the title reads the same on any desktop
    // language. The zone's id is bytes and is read as UTF-8.
    return QStringLiteral("%1, %2 (%3)")
        .arg(placeName,
             QLocale(QLocale::English).standaloneMonthName(month) + QLatin1Char(' ') +
                 QString::number(year),
             QString::fromUtf8(place.zone.id()));
}

MonthTable monthTable(const QString& placeName, const Place& place, int year, int month,
                      const PeriodWidths& widths)
{
    MonthTable table{placeName, place, year, month, {}};
    const QDate first(year, month, 1);
    // The range ends on the month's last day, found as the first of the next month less one day.
    // For a February in a leap year, the first of March less a day gives the 29th.
    table.days = Calculator(place, widths).days(first, first.addMonths(1).addDays(-1));
    return table;
}

QString toCsv(const MonthTable& table)
{
    // Twenty column names, split on the commas. Their order must match the fields appended below:
    // the date, eight times, four major and four minor times, illumination, then the two second
    // moon times.
    QString out = csv::line(QStringLiteral(
                                "Date,Civil Dawn,Sunrise,Sunset,Civil Dusk,Moonrise,Moonset,"
                                "Moon Overhead,Moon Underfoot,Major 1 Start,Major 1 End,Major 2 "
                                "Start,Major 2 End,Minor 1 Start,Minor 1 End,Minor 2 Start,Minor "
                                "2 End,Illumination,Second Moonrise,Second Moonset")
                                .split(QLatin1Char(',')));
    for (const DayTimes& d : table.days) {
        QStringList fields{
            d.day.toString(Qt::ISODate), clockText(d.dawn),    clockText(d.sunrise),
            clockText(d.sunset),         clockText(d.dusk),    clockText(d.moonrise),
            clockText(d.moonset),        clockText(d.transit), clockText(d.underfoot)};
        // Illumination is rounded to a whole number (49.5 gives 50). The second moonrise and
        // moonset follow it, matching the header.
        fields << periodTimes(d, Period::Kind::Major) << periodTimes(d, Period::Kind::Minor)
               << QString::number(qRound(d.illumination)) << clockText(d.secondMoonrise)
               << clockText(d.secondMoonset);
        out += csv::line(fields);
    }
    return out;
}

reports::ReportDocument monthReport(const MonthTable& table, const QString& layoutFolder,
                                    const QDate& printed)
{
    // Loading throws when the file is missing or malformed, so nothing below runs and no document
    // is made.
    reports::ReportLayout layout =
        reports::ReportLayout::load(QDir(layoutFolder).filePath(tableLayout));
    // The table's title follows whatever title the layout file gives, after one space.
    layout.title += QStringLiteral(" ") + table.title();
    QList<reports::ReportEngine::Line> lines;
    for (const DayTimes& d : table.days) {
        // These ten keys are the only fields a layout can name. A layout naming any other field
        // makes rowsByField throw.
        lines.append({
            {QStringLiteral("Day"), d.day.toString(QStringLiteral("ddd d"))},
            {QStringLiteral("Dawn"), printedTime(d.dawn, d.twilight)},
            {QStringLiteral("Sunrise"), printedTime(d.sunrise, d.sun)},
            {QStringLiteral("Sunset"), printedTime(d.sunset, d.sun)},
            {QStringLiteral("Dusk"), printedTime(d.dusk, d.twilight)},
            {QStringLiteral("Moonrise"), d.secondMoonrise ? bothTimes(d.moonrise, d.secondMoonrise)
                                                          : printedTime(d.moonrise, d.moon)},
            {QStringLiteral("Moonset"), d.secondMoonset ? bothTimes(d.moonset, d.secondMoonset)
                                                        : printedTime(d.moonset, d.moon)},
            {QStringLiteral("Major"), periodText(d, Period::Kind::Major)},
            {QStringLiteral("Minor"), periodText(d, Period::Kind::Minor)},
            {QStringLiteral("Moon"), QStringLiteral("%1%").arg(qRound(d.illumination))},
        });
    }
    // The lines are matched to the layout's fields by name, then laid out with the printed date.
    return reports::ReportEngine::layOut(layout, reports::ReportEngine::rowsByField(layout, lines),
                                         printed);
}

} // namespace creel::solunar
