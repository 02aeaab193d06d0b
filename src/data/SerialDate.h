// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

namespace creel::serial {

// Serial dates count days from 1899-12-30 00:00, the fraction being the time of day.
// Before that epoch the whole day is in the integer part and the time of day is a negative
// fraction: -1.25 is 1899-12-29 06:00. Calendar labels are Gregorian throughout.
inline const QDate epoch(1899, 12, 30);

double fromDateTime(const QDateTime& moment);
QDateTime toDateTime(double serial); // to the nearest second
double fromDate(const QDate& date);

} // namespace creel::serial
