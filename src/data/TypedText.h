// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

// Dates and amounts as people type them and spreadsheets write them: "4/12/2025",
// "12 Apr 2025", "2025-04-12", "$1,200.00", "(15.50)". The one reader behind the date boxes
// and the import, so that both take the same forms.
namespace creel::typed {

// Which number of a date such as 4/12/2025 is the day.
enum class DateOrder { Unknown, MonthFirst, DayFirst };

// The order of the locale's own short date form (day-first for en_GB, month-first for
// en_US; year-first locales count as month-first).
DateOrder localeOrder(const QLocale& locale = QLocale());

// What a single value tells of the order: a number above 12 in the first or second place
// settles it; 4/5/2025 or a date with its month named tells nothing.
DateOrder orderOf(const QString& text);

// A two-digit year within 80 years back and 20 ahead of today: in 2026, "45" is 2045 and
// "46" is 1946.
int fullYear(int twoDigits, const QDate& today);

// A date written as ISO (2025-04-12, a time after it ignored), as day, month and year with
// "/", "-" or "." between them in the order given (a four-digit first number is the year),
// or with its month named in English or in the locale's words ("12 Apr 2025",
// "April 12, 2025", "12-Apr-25"). No value for anything else, for a day the calendar does
// not have (31/31/2025), and for an all-number date whose order is Unknown and not settled
// by the value itself.
std::optional<QDate> readDate(const QString& text, DateOrder order, const QDate& today,
                              const QLocale& locale = QLocale());

// How a number separates its decimals: 1,234.56 or 1.234,56.
enum class NumberStyle { DecimalPoint, DecimalComma };

// An amount as plain decimal text ("-1200.00" for "($1,200.00)"): a currency sign before
// or after, thousands separators in groups of three, a minus or parentheses for a negative,
// blanks around. Exact: the digits are carried over, never through floating point. No value
// for anything else.
std::optional<QString> readAmount(const QString& text,
                                  NumberStyle style = NumberStyle::DecimalPoint);

// A place of finish as anglers write it: the first number in the text, so that "12th",
// "T-5" (a tie), "5 (tie)" and "1st of 180" all read; none for a text without a number
// above 0 ("DQ"). The one reader of places: standings, statistics and bests agree.
std::optional<int> placeOf(const QString& finish);

} // namespace creel::typed
