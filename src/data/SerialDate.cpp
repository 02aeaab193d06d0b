// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/SerialDate.h"

#include <cmath>

namespace creel::serial {

double fromDate(const QDate& date)
{
    return double(epoch.daysTo(date));
}

double fromDateTime(const QDateTime& moment)
{
    const double day = fromDate(moment.date());
    const double time = moment.time().msecsSinceStartOfDay() / 86400000.0;
    return day >= 0 ? day + time : day - time;
}

QDateTime toDateTime(double serial)
{
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    qint64 seconds = std::llround(fraction * 86400.0);
    QDate date = epoch.addDays(qint64(whole));
    if (seconds >= 86400) { // a time that rounds up to midnight belongs to the next day
        seconds -= 86400;
        date = date.addDays(1);
    }
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

} // namespace creel::serial
