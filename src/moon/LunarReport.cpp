// SPDX-License-Identifier: GPL-3.0-or-later
#include "moon/LunarReport.h"

#include "data/FieldValue.h"
#include "data/SerialDate.h"
#include "moon/MoonPhase.h"

#include <cmath>

namespace creel::moon {
namespace {

// A whole number without leading zeros, zero giving no text at all.
QString wholeOrNothing(double value)
{
    // llround rounds halves away from zero, unlike roundHalfEven: 0.5 gives "1", while 0.4 gives
    // no text.
    const long long whole = std::llround(value);
    return whole == 0 ? QString() : QString::number(whole);
}

} // namespace

QString singleText(float value)
{
    // Widening to double, then printing seven significant digits, hides the float's representation
    // noise: 0.1f prints "0.1" rather than "0.100000001".
    return QString::number(double(value), 'g', 7);
}

QString generalDateTime(const QDateTime& moment, const QLocale& locale)
{
    QString text = fieldvalue::dateText(moment.date(), locale);
    if (moment.time() != QTime(0, 0)) {
        QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
        // A short format without seconds gains them after the minutes: "h:mm AP" becomes "h:mm:ss
        // AP".
        if (!timeFormat.contains(QLatin1String("ss")))
            timeFormat.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
        text += QLatin1Char(' ') + locale.toString(moment.time(), timeFormat);
    }
    return text;
}

QString moonCaption(double serial, int halfAngle)
{
    const float illumination = moonIllumination(serial);
    const QString name = moonPhaseName(serial);
    // Up to a half angle of 89 the moon is waxing toward full, so the lit percentage is shown. An
    // illumination that rounds to 0 reads "100% of New"; 88.4 reads "88% of Full".
    if (halfAngle <= 89) {
        const QString percent = wholeOrNothing(illumination);
        if (percent.isEmpty())
            return name + QStringLiteral(" 100% of New");
        return name + QLatin1Char(' ') + percent + QStringLiteral("% of Full");
    }
    // Past 89 it is waning toward new, so the dark share is shown. An illumination of 30 gives
    // toNew 70 and "70% of New"; 99.8 rounds toNew to 0 and reads "100% of Full".
    const int toNew = roundHalfEven(100.0 - double(illumination));
    if (toNew == 0)
        return name + QStringLiteral(" 100% of Full");
    return name + QLatin1Char(' ') + wholeOrNothing(toNew) + QStringLiteral("% of New");
}

LunarReport LunarReport::at(const QDateTime& moment, bool previous, const QLocale& locale)
{
    LunarReport report;
    const double m = serial::fromDateTime(moment);
    report.status = QStringLiteral("Night of ") + locale.toString(moment, QStringLiteral("dddd")) +
                    QLatin1Char(' ') + locale.toString(moment, QStringLiteral("MMMM d yyyy hh:mm"));

    report.illumination = moonIllumination(m);
    report.angle = moonAngle(m);
    const auto when = [&locale](double instant) {
        return generalDateTime(serial::toDateTime(instant), locale);
    };
    // The illumination is a percentage and the angle is in degrees: each says so.
    QStringList lines{QStringLiteral("Illumination: ") + singleText(report.illumination) +
                          QLatin1Char('%'),
                      QStringLiteral("Angle: ") + singleText(report.angle) + QChar(0x00B0)};
    if (!previous) {
        lines << QStringLiteral("Next Full Moon: ") + when(nextPhase(m, FullMoon))
              << QStringLiteral("Next New Moon: ") + when(nextPhase(m, NewMoon))
              << QStringLiteral("Next First Quarter: ") + when(nextPhase(m, FirstQuarter))
              << QStringLiteral("Next Last Quarter: ") + when(nextPhase(m, LastQuarter));
    } else {
        // The previous view searches back from one day before the moment, so a phase instant
        // within the last day is not listed.
        const double d = serial::fromDateTime(moment.addDays(-1));
        lines << QStringLiteral("Prev Full Moon: ") + when(previousPhase(d, FullMoon))
              << QStringLiteral("Prev New Moon: ") + when(previousPhase(d, NewMoon))
              << QStringLiteral("Prev First Quarter: ") + when(previousPhase(d, FirstQuarter))
              << QStringLiteral("Prev Last Quarter: ") + when(previousPhase(d, LastQuarter));
    }
    // CRLF joins the lines whether the text goes to the window or the command line.
    report.details = lines.join(QStringLiteral("\r\n"));

    // The angle runs from 0 to just under 360, so angle/2 + 101 spans 101 to 281. Angle 180 gives
    // 191, and 359.5 gives 280.75, which rounds to 281 and wraps to 101.
    report.picture = roundHalfEven(float(report.angle / 2 + 101));
    if (report.picture > 280)
        report.picture = 101;
    // The half angle is rounded half to even: an angle of 179 gives 89.5, which becomes 90 and so
    // takes the waning wording.
    report.caption =
        QStringLiteral("Moon ") + moonCaption(m, roundHalfEven(double(report.angle / 2)));
    return report;
}

} // namespace creel::moon
