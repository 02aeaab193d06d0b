// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/Schema.h"

#include <QDate>
#include <QLocale>
#include <QVariant>
#include <optional>

namespace creel {

// Money amounts are kept as whole ten-thousandths so that sums are exact.
namespace money {
constexpr qint64 scale = 10000;
// "12.5", "0.0001", "-3": digits with at most one decimal point; more than four decimals
// round half away from zero. Anything else gives no value.
std::optional<qint64> parse(const QString& text);
// The exact decimal text, with at least the cents: 125000 -> "12.50", 1251 -> "0.1251".
QString format(qint64 tenThousandths);
// With two decimals, for printed lists: 125000 -> "12.50".
QString formatCents(qint64 tenThousandths);
} // namespace money

// Conversions between what the screens hold and what the file stores.
namespace fieldvalue {

// From a stored value to what a screen shows: QDate for dates, double for numbers, exact
// decimal text for money, QString for text; an invalid variant for an empty field.
QVariant fromStorage(FieldKind kind, QVariant stored);

// From what a screen gives (text typed into a box, a QDate, a number) to what is stored.
// Empty text becomes NULL. Text that does not fit the kind throws a StoreError whose
// message names the field.
QVariant toStorage(const FieldSchema& field, const QVariant& value);

// The sortable key of a date ("yyyyMMdd", a DateKey field) from the date value itself, a
// QDate or ISO text; no value for no date.
QVariant dateKey(const QVariant& date);

// A money amount kept as a plain number, as screens show it: 15.5 -> "15.50".
QString amountText(double amount);

// The one form a date takes on screens and paper: the locale's short date with the year
// in four digits, so that no year can be read in two centuries and a box, its grid and
// its questions all agree.
QString dateFormat(const QLocale& locale = QLocale());
QString dateText(const QDate& date, const QLocale& locale = QLocale());

// The text a box shows for a screen value (dates in the form above).
QString displayText(const QVariant& value);

} // namespace fieldvalue
} // namespace creel
