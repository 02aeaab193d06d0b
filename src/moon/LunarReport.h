// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace creel::moon {

// Everything the lunar calendar shows for one moment, as text: the same for the window and
// for the command line.
struct LunarReport {
    QString status;  // "Night of Tuesday January 9 2007 00:00"
    QString caption; // "Moon Waxing Gibbous 88% of Full"
    QString details; // illumination, angle and four phase instants, one to a line
    int picture = 101;
    float illumination = 0;
    float angle = 0;

    // The previous view lists the phases before the day before the moment.
    static LunarReport at(const QDateTime& moment, bool previous,
                          const QLocale& locale = QLocale());
};

// The caption after "Moon ": the phase name and how near the moon is to new or full.
QString moonCaption(double serial, int halfAngle);
// A moment in the locale's short date and its time with seconds; midnight shows no time.
QString generalDateTime(const QDateTime& moment, const QLocale& locale);
// A single-precision number as text, up to seven significant digits.
QString singleText(float value);

} // namespace creel::moon
