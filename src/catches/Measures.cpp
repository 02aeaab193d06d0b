// SPDX-License-Identifier: GPL-3.0-or-later
#include "catches/Measures.h"

#include <QRegularExpression>
#include <cmath>

namespace creel::catches {
namespace {

// Grams in one avoirdupois ounce, the only factor used to turn grams into ounces and back.
constexpr double gramsPerOunce = 28.349523125;
// Hundredths of an ounce in a pound (16 × 100), the unit every non-metric weight is kept in.
constexpr qint64 hundredthsPerPound = 1600;
// The refusal bounds below are in pounds and inches, whatever system the text was typed in.
constexpr double heaviestPounds = 1000;
constexpr double lightestPounds = 0.01;
constexpr double longestInches = 200;

// Wraps the typed text in double quotes so each problem message names it plainly.
QString quoted(const QString& text)
{
    return QStringLiteral("\"%1\"").arg(text);
}

// The typed text in one form: trimmed, lower case, one blank between words, a decimal comma
// read as a point when the text has no point of its own.
QString plain(const QString& text)
{
    // Example: " 3,75 " becomes "3.75", while "1,234.5" keeps its comma and then matches no form.
    QString t = text.trimmed().toLower().simplified();
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// An absent capture reads as 0, so "3 lb" adds no ounces and "12 oz" adds no pounds.
double number(const QString& text)
{
    return text.isEmpty() ? 0 : text.toDouble();
}

// "12.5" without the zeros a reader does not need; at least `least` decimals.
QString decimals(double value, int most, int least)
{
    // Examples: decimals(12.5, 2, 0) goes "12.50" → "12.5"; decimals(1.7, 3, 2) goes "1.700" →
    // "1.70"; decimals(3, 2, 0) goes "3.00" → "3." → "3".
    QString text = QString::number(value, 'f', most);
    if (most > 0) {
        const int point = int(text.indexOf(QLatin1Char('.')));
        while (text.size() > point + 1 + least && text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The amount in the other system, rounded to its unit.
Amount converted(const Amount& a, bool metric)
{
    // The same system is returned as it is, so a weight is rounded only when it crosses systems.
    if (a.metric == metric)
        return a;
    if (metric)
        return {std::llround(double(a.value) / 100.0 * gramsPerOunce), true};
    return {std::llround(double(a.value) / gramsPerOunce * 100.0), false};
}

// Hundredths of an ounce as pounds with two decimals, rounded half up in whole numbers so
// that 10.475 lb reads 10.48 as a scale would show it.
QString poundsText(qint64 hundredthsOfOunce)
{
    // Integer arithmetic with half a unit (800) added before dividing. Example: 6048 × 100 + 800 =
    // 605600, and 605600 / 1600 = 378, read as "3.78"; for 10.475 lb (16760), 1676800 / 1600 =
    // 1048 gives "10.48".
    const qint64 hundredthsOfPound =
        (hundredthsOfOunce * 100 + hundredthsPerPound / 2) / hundredthsPerPound;
    // The remainder is padded to two digits, so 305 reads "3.05" and not "3.5".
    return QStringLiteral("%1.%2")
        .arg(hundredthsOfPound / 100)
        .arg(hundredthsOfPound % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

Units unitsOf(const QString& setting)
{
    if (setting == QLatin1String("lb-oz"))
        return Units::PoundsOunces;
    if (setting == QLatin1String("kg"))
        return Units::Metric;
    return Units::Pounds;
}

QString settingOf(Units units)
{
    // The Pounds case breaks out so it shares the final return with any other value of the enum.
    switch (units) {
    case Units::PoundsOunces:
        return QStringLiteral("lb-oz");
    case Units::Metric:
        return QStringLiteral("kg");
    case Units::Pounds:
        break;
    }
    return QStringLiteral("lb");
}

std::optional<Amount> readWeight(const QString& text, Units units, QString& problem)
{
    // Cleared first, so an empty problem after a nullopt result means the text was empty, not
    // refused.
    problem.clear();
    const QString t = plain(text);
    if (t.isEmpty())
        return std::nullopt;
    // Whole pounds, a dash, then ounces that may have decimals: "3-12", "3 - 12.5".
    static const QRegularExpression dashed(QStringLiteral("^(\\d+) ?- ?(\\d+(?:\\.\\d+)?)$"));
    // Both parts are optional ("3 lb", "12 oz", "3# 12 oz"), so the pattern also matches text
    // holding neither; the capture test below rejects that case.
    static const QRegularExpression spelled(QStringLiteral(
        "^(?:(\\d+) ?(?:lbs?|pounds?|#))? ?(?:(\\d+(?:\\.\\d+)?) ?(?:oz|ounces?))?$"));
    // A leading minus is allowed so a negative number reaches the "more than nothing" refusal
    // instead of "no weight".
    static const QRegularExpression plainNumber(
        QStringLiteral("^(-?\\d*\\.?\\d+) ?(kg|kgs|g|lbs?|pounds?)?$"));

    std::optional<double> pounds, ounces, kilograms;
    double ouncesTyped = 0;
    // Example: "3-12" gives pounds 3, ouncesTyped 12 and ounces 3 × 16 + 12 = 60.
    if (const auto m = dashed.match(t); m.hasMatch()) {
        pounds = number(m.captured(1));
        ouncesTyped = number(m.captured(2));
        ounces = *pounds * 16 + ouncesTyped;
    } else if (const auto m = spelled.match(t);
               m.hasMatch() && !t.isEmpty() && (m.hasCaptured(1) || m.hasCaptured(2))) {
        pounds = number(m.captured(1));
        ouncesTyped = number(m.captured(2));
        ounces = *pounds * 16 + ouncesTyped;
    } else if (const auto m = plainNumber.match(t); m.hasMatch()) {
        const double value = number(m.captured(1));
        const QString unit = m.captured(2);
        // A typed unit wins: kg or kgs are kilograms, g is divided by 1000, and lb or pounds is
        // pounds. A bare number is pounds unless the setting is metric, where it is kilograms.
        // Example: "3.75" with Pounds gives 60 ounces.
        if (unit.startsWith(QLatin1String("kg")))
            kilograms = value;
        else if (unit == QLatin1String("g"))
            kilograms = value / 1000;
        else if (!unit.isEmpty() || units != Units::Metric)
            ounces = value * 16;
        else
            kilograms = value;
    } else {
        problem = QStringLiteral("%1 is no weight. Type it as %2.")
                      .arg(quoted(text.trimmed()),
                           units == Units::Metric ? QStringLiteral("1.72 (kilograms) or 1720 g")
                                                  : QStringLiteral("3.75, 3-12 or 3 lb 12 oz"));
        return std::nullopt;
    }
    // Only the dashed and spelled forms set ouncesTyped, so "3-16" is refused and "3-15.9" is
    // accepted.
    if (ouncesTyped >= 16) {
        problem = QStringLiteral("%1 has %2 ounces, and a pound has 16.")
                      .arg(quoted(text.trimmed()), decimals(ouncesTyped, 2, 0));
        return std::nullopt;
    }
    // Value in the unit that will be stored: 1.72 kg gives 1720 grams, and 60 ounces gives 6000
    // hundredths.
    const double value = kilograms ? *kilograms * 1000 : *ounces * 100;
    // Example: 1720 g / 28.3495 / 16 ≈ 3.79 lb, the figure compared with the 1000 lb limit.
    const double inPounds = kilograms ? *kilograms * 1000 / gramsPerOunce / 16 : *ounces / 16;
    // The largest first: a number too large for an integer is never rounded into one.
    if (!(value > 0)) {
        problem = QStringLiteral("%1 is no weight: a fish weighs more than nothing.")
                      .arg(quoted(text.trimmed()));
        return std::nullopt;
    }
    if (inPounds > heaviestPounds) {
        problem = QStringLiteral("%1 is more than any fish weighs.").arg(quoted(text.trimmed()));
        return std::nullopt;
    }
    // The lightest weight every unit shows as more than nothing (0.01 lb, 4.5 g), so that a
    // weight shown always reads back.
    const Amount read{std::llround(value), kilograms.has_value()};
    // The bound is 0.01 × 16 × 28.3495 ≈ 4.536 g, with a small tolerance so that "0.01" (16
    // hundredths of an ounce) passes. Example: "4 g" is refused and "5 g" passes.
    if (grams(read) < lightestPounds * 16 * gramsPerOunce - 1e-6) {
        problem = QStringLiteral("%1 is less than any fish weighs.").arg(quoted(text.trimmed()));
        return std::nullopt;
    }
    return read;
}

QString weightText(const Amount& weight, Units units)
{
    // The weight is first rounded to whole grams, then written as kilograms with two or three
    // decimals: 1720 becomes "1.72 kg".
    if (units == Units::Metric)
        return decimals(double(converted(weight, true).value) / 1000.0, 3, 2) +
               QStringLiteral(" kg");
    const qint64 hundredths = converted(weight, false).value;
    if (units == Units::Pounds)
        return poundsText(hundredths) + QStringLiteral(" lb");
    // Example: 6048 gives whole 3 and a remainder of 1248, written as "3 lb 12.48 oz"; under a
    // pound, 1200 reads only "12 oz".
    const qint64 whole = hundredths / hundredthsPerPound;
    const QString ounces =
        decimals(double(hundredths % hundredthsPerPound) / 100.0, 2, 0) + QStringLiteral(" oz");
    return whole ? QStringLiteral("%1 lb %2").arg(whole).arg(ounces) : ounces;
}

QString weightNumber(const Amount& weight, Units units)
{
    // Same figures as weightText, without the unit, in the number form a log's total and big-fish
    // fields take.
    if (units == Units::Metric)
        return decimals(double(converted(weight, true).value) / 1000.0, 3, 2);
    return poundsText(converted(weight, false).value);
}

std::optional<Amount> readLength(const QString& text, Units units, QString& problem)
{
    problem.clear();
    const QString t = plain(text);
    if (t.isEmpty())
        return std::nullopt;
    // A number, an optional " n/d" fraction, then an optional unit; `"`, in, inch or inches all
    // mean inches.
    static const QRegularExpression form(
        QStringLiteral("^(-?\\d*\\.?\\d+)(?: (\\d+)/(\\d+))? ?(in|inch|inches|\"|cm|mm)?$"));
    const auto m = form.match(t);
    if (!m.hasMatch()) {
        problem = QStringLiteral("%1 is no length. Type it as %2.")
                      .arg(quoted(text.trimmed()), units == Units::Metric
                                                       ? QStringLiteral("46.5 (centimetres)")
                                                       : QStringLiteral("18.5 or 18 1/2"));
        return std::nullopt;
    }
    double value = number(m.captured(1));
    if (m.hasCaptured(2)) {
        const double below = number(m.captured(3));
        // Refuses a zero denominator and a fraction of one or more, such as "18 5/4", before
        // adding it: "18 1/4" becomes 18.25.
        if (below <= 0 || number(m.captured(2)) >= below) {
            problem = QStringLiteral("%1 is no length.").arg(quoted(text.trimmed()));
            return std::nullopt;
        }
        value += number(m.captured(2)) / below;
    }
    const QString unit = m.captured(4);
    // A bare number follows the setting: centimetres when the setting is metric, inches otherwise.
    const bool metric = unit == QLatin1String("cm") || unit == QLatin1String("mm") ||
                        (unit.isEmpty() && units == Units::Metric);
    // Stored as hundredths of an inch, or as millimetres. Example: "46.5" with metric gives 465
    // mm, which is 465 / 25.4 ≈ 18.31 inches for the limit check.
    const double stored = !metric ? value * 100 : unit == QLatin1String("mm") ? value : value * 10;
    const double inches = metric ? stored / 25.4 : value;
    if (!(stored > 0)) {
        problem = QStringLiteral("%1 is no length: a fish is longer than nothing.")
                      .arg(quoted(text.trimmed()));
        return std::nullopt;
    }
    if (inches > longestInches) {
        problem = QStringLiteral("%1 is longer than any fish.").arg(quoted(text.trimmed()));
        return std::nullopt;
    }
    // A positive length that rounds to nothing, such as "0.004" inches (0.4 hundredths), is
    // refused too.
    if (std::llround(stored) <= 0) {
        problem = QStringLiteral("%1 is no length: a fish is longer than nothing.")
                      .arg(quoted(text.trimmed()));
        return std::nullopt;
    }
    return Amount{std::llround(stored), metric};
}

QString lengthText(const Amount& length, Units units)
{
    if (units == Units::Metric) {
        // Hundredths of an inch × 0.254 gives millimetres. Example: 1850 → 469.9 → 470, read as
        // "47 cm".
        const qint64 mm = length.metric ? length.value : std::llround(length.value * 0.254);
        return decimals(double(mm) / 10.0, 1, 0) + QStringLiteral(" cm");
    }
    // Example: 470 mm / 0.254 ≈ 1850.4 → 1850, read as "18.5 in".
    const qint64 hundredths = length.metric ? std::llround(length.value / 0.254) : length.value;
    return decimals(double(hundredths) / 100.0, 2, 0) + QStringLiteral(" in");
}

double grams(const Amount& weight)
{
    return weight.metric ? double(weight.value) : double(weight.value) / 100.0 * gramsPerOunce;
}

Amount sum(const Amount& a, const Amount& b)
{
    // Example: a = 1715 g and b = 6048 hundredths of an ounce; b converts to 1715, giving 3430 g.
    return {a.value + converted(b, a.metric).value, a.metric};
}

std::optional<QString> readTime(const QString& text, QString& problem)
{
    problem.clear();
    // Points are dropped, so "p.m." reads "pm" and "6.45" reads "645", which the pattern splits as
    // 6 and 45.
    const QString t = plain(text).remove(QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2})(?::?(\\d{2}))? ?(am|pm|a|p)?$"));
    const auto m = form.match(t);
    // No match leaves -1 in hour and minute, so the range check below refuses it.
    int hour = m.hasMatch() ? m.captured(1).toInt() : -1;
    // Minutes left out read as 0: "6" becomes "06:00".
    const int minute = m.hasMatch() ? m.captured(2).toInt() : -1;
    const QString half = m.hasMatch() ? m.captured(3) : QString();
    // A 12-hour time takes only hours 1 to 12: "12 am" becomes 0, "12 pm" becomes 12, and "6:45
    // pm" becomes 18:45.
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            hour = -1;
        else
            hour = hour % 12 + (half.startsWith(QLatin1Char('p')) ? 12 : 0);
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        problem = QStringLiteral("%1 is no time of day. Type it as 6:45 or 18:45.")
                      .arg(quoted(text.trimmed()));
        return std::nullopt;
    }
    return QStringLiteral("%1:%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace creel::catches
