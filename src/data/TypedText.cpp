// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/TypedText.h"

#include <QRegularExpression>
#include <algorithm>
#include <QStringList>

namespace creel::typed {
namespace {

// The month a word names, in English or in the locale's words, full or shortened to three
// letters or more; 0 for none.
int monthNamed(const QString& word, const QLocale& locale)
{
    // Case folding and dropping dots let "APR", "apr." and "Apr" match alike; words under three
    // letters are refused because they could stand for more than one month.
    const QString w = word.toCaseFolded().remove(QLatin1Char('.'));
    if (w.size() < 3)
        return 0;
    // English is tried before the locale, so a word that names a month in both languages reads as
    // the English month.
    for (const QLocale& names : {QLocale(QLocale::English), locale}) {
        for (int m = 1; m <= 12; ++m) {
            const QString full = names.monthName(m, QLocale::LongFormat).toCaseFolded();
            const QString shortName =
                names.monthName(m, QLocale::ShortFormat).toCaseFolded().remove(QLatin1Char('.'));
            // A prefix of the full name also counts: "sept" and "septem" both give 9.
            if (w == full || w == shortName || (full.startsWith(w) && w.size() >= 3))
                return m;
        }
    }
    return 0;
}

int yearOf(const QString& digits, const QDate& today)
{
    const int value = digits.toInt();
    // The patterns let only two or four digits through: "25" goes through the two-digit window,
    // and "2025" is taken as it stands.
    return digits.size() <= 2 ? fullYear(value, today) : value;
}

} // namespace

DateOrder localeOrder(const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    // Only the first 'd' and 'M' of the format count: "dd/MM/yyyy" has day at 0 and month at 3, so
    // DayFirst; "yyyy-MM-dd" has month at 5 before day at 8, so MonthFirst, as is any format
    // lacking either letter.
    return day >= 0 && month >= 0 && day < month ? DateOrder::DayFirst : DateOrder::MonthFirst;
}

DateOrder orderOf(const QString& text)
{
    thread_local const QRegularExpression numeric(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    const auto match = numeric.match(text);
    if (!match.hasMatch())
        return DateOrder::Unknown;
    const int first = match.captured(1).toInt();
    const int second = match.captured(2).toInt();
    // "13/4/2025" gives DayFirst and "4/13/2025" MonthFirst; with both numbers above 12, or both
    // 12 or below, the value settles nothing.
    if (first > 12 && second <= 12)
        return DateOrder::DayFirst;
    if (second > 12 && first <= 12)
        return DateOrder::MonthFirst;
    return DateOrder::Unknown;
}

int fullYear(int twoDigits, const QDate& today)
{
    // Today's century plus the two digits, pulled into the window: in 2026, 45 gives 2045, below
    // 2046, so it stays; 46 gives 2046, which reaches the limit and drops to 1946.
    int year = today.year() / 100 * 100 + twoDigits;
    if (year >= today.year() + 20)
        year -= 100;
    else if (year < today.year() - 80)
        year += 100;
    return year;
}

std::optional<QDate> readDate(const QString& text, DateOrder order, const QDate& today,
                              const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto valid = [](const QDate& day) -> std::optional<QDate> {
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    };

    // 2025-04-12, 2025/4/12, 2025-04-12T07:30 or "2025-04-12 07:30:00".
    thread_local const QRegularExpression yearFirst(
        QStringLiteral("^(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})(?:[T ].*)?$"));
    // Tried before the all-number form, so a four-digit first number is always the year; an
    // impossible day such as 2025-02-30 gives no value instead of falling through to the later
    // forms.
    if (const auto m = yearFirst.match(t); m.hasMatch())
        return valid(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));

    // 4/12/2025, 12.04.25, 12-4-2025.
    thread_local const QRegularExpression numbers(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    if (const auto m = numbers.match(t); m.hasMatch()) {
        const DateOrder own = orderOf(t);
        // What the value itself proves outranks the order the caller passes.
        const DateOrder used = own != DateOrder::Unknown ? own : order;
        // With the order still unknown, only a date whose two numbers are the same text reads,
        // since either order gives one day: "5/5/2025" reads, but "05/5/2025" does not.
        if (used == DateOrder::Unknown && m.captured(1) != m.captured(2))
            return std::nullopt;
        const int first = m.captured(1).toInt();
        const int second = m.captured(2).toInt();
        const int year = yearOf(m.captured(3), today);
        // Unknown reaches here only when both numbers are equal, so taking the month first gives
        // the same date.
        return used == DateOrder::DayFirst ? valid(QDate(year, second, first))
                                           : valid(QDate(year, first, second));
    }

    // A named month: "12 Apr 2025", "12-Apr-25", "April 12, 2025", "Apr 12 2025".
    thread_local const QRegularExpression dayMonthYear(
        QStringLiteral("^(\\d{1,2})\\.?[\\s/.-]*([^\\d\\s/.,-]+)\\.?[\\s/.,-]*(\\d{2}|\\d{4})$"));
    if (const auto m = dayMonthYear.match(t); m.hasMatch()) {
        // A word that names no month ends the reading with no value; the later forms are not
        // tried.
        if (const int month = monthNamed(m.captured(2), locale))
            return valid(QDate(yearOf(m.captured(3), today), month, m.captured(1).toInt()));
        return std::nullopt;
    }
    thread_local const QRegularExpression monthDayYear(
        QStringLiteral("^([^\\d\\s/.,-]+)\\.?[\\s/.-]*(\\d{1,2})(?:st|nd|rd|th)?[\\s,/.-]*(\\d{2}|\\d{4})$"));
    // An ordinal ending after the day is allowed, so "April 12th, 2025" reads.
    if (const auto m = monthDayYear.match(t); m.hasMatch()) {
        if (const int month = monthNamed(m.captured(1), locale))
            return valid(QDate(yearOf(m.captured(3), today), month, m.captured(2).toInt()));
        return std::nullopt;
    }

    // The locale's own long or medium forms, as its calendar writes them.
    for (const auto form : {QLocale::LongFormat, QLocale::NarrowFormat}) {
        // Reached only when no shape above matched, so the locale's own formats cannot read a
        // numeric date in an order other than the one chosen above.
        const QDate day = locale.toDate(t, form);
        if (day.isValid())
            return day;
    }
    return std::nullopt;
}

std::optional<QString> readAmount(const QString& text, NumberStyle style)
{
    QString t = text.trimmed();
    bool negative = false;
    // Parentheses mark a negative and are dropped before the shape is matched.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    // The currency: a sign or a code of letters, before or after the number, with a minus
    // on either side of it.
    thread_local const QRegularExpression shape(QStringLiteral(
        "^(-?)\\s*(?:[$€£¥]|[A-Za-z]{3}\\$?)?\\s*(-?)\\s*([0-9][0-9.,'\\s\\x{00A0}\\x{202F}]*)\\s*"
        "(?:[$€£¥]|[A-Za-z]{3})?\\s*(-?)$"));
    const auto m = shape.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // A minus may stand before the currency, after it, or at the end; each of these is counted.
    const int minuses = int(!m.captured(1).isEmpty()) + int(!m.captured(2).isEmpty()) +
                        int(!m.captured(4).isEmpty());
    // Only one sign of a negative is allowed: "(-5)" and "-5-" give no value.
    if (minuses > 1 || (minuses == 1 && negative))
        return std::nullopt;
    negative = negative || minuses == 1;

    const QChar decimal = style == NumberStyle::DecimalPoint ? QLatin1Char('.') : QLatin1Char(',');
    QString number = m.captured(3).trimmed();
    QString whole = number;
    QString fraction;
    // The last decimal mark splits the number: "1,234.56" gives the whole part "1,234" and the
    // fraction "56"; the fraction must be digits only, so "5." and "1.2.3" give no value.
    if (const qsizetype point = number.lastIndexOf(decimal); point >= 0) {
        whole = number.left(point);
        fraction = number.mid(point + 1);
        if (fraction.isEmpty() || !std::all_of(fraction.begin(), fraction.end(),
                                               [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
    }
    // Thousands separators stand between groups of three digits, one kind of them only.
    thread_local const QRegularExpression grouped(
        QStringLiteral("^\\d{1,3}(?:([,.'\\s\\x{00A0}\\x{202F}])\\d{3})(?:\\1\\d{3})*$"));
    if (!std::all_of(whole.begin(), whole.end(), [](QChar c) { return c.isDigit(); })) {
        const auto g = grouped.match(whole);
        // Grouping by the decimal mark is refused: with a decimal point, "1.234.56" leaves the
        // whole part "1.234", which is grouped by "." and so gives no value.
        if (!g.hasMatch() || g.captured(1) == QString(decimal))
            return std::nullopt;
        // Once the grouping is proven regular, every separator is dropped, leaving the digits
        // only.
        whole.remove(QRegularExpression(QStringLiteral("\\D")));
    }
    if (whole.isEmpty())
        return std::nullopt;
    QString plain = whole;
    // The fraction is carried over as typed, so "1.50" stays "1.50", trailing zero and all.
    if (!fraction.isEmpty())
        plain += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + plain : plain;
}

std::optional<int> placeOf(const QString& finish)
{
    // Read by hand rather than by a pattern: the statistics ask it for every log they read.
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // The first digit anywhere starts the number, so a minus before it is ignored: "T-5" reads 5.
    const auto first = std::find_if(finish.begin(), finish.end(), digit);
    qint64 place = 0;
    // Reading stops at the first non-digit, and once the value passes the limit, so a long run of
    // digits cannot overflow.
    for (auto c = first; c != finish.end() && digit(*c) && place <= 1'000'000'000; ++c)
        place = place * 10 + (c->unicode() - '0');
    // No digits, a place of 0, or a number above the limit all give no value: "DQ" and "0" read as
    // none, and "1st of 180" reads 1.
    return place > 0 && place <= 1'000'000'000 ? std::optional<int>(int(place)) : std::nullopt;
}

} // namespace creel::typed
