// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace creel::solunar {

// Where the sun and the moon are watched from: degrees north and east (south and west are
// negative), and the zone whose clock the times are given in.
struct Place {
    double latitude = 0;
    double longitude = 0;
    QTimeZone zone;
};

// A body that neither rises nor sets on a day stays up all day or down all day.
enum class AllDay { No, Up, Down };

// A solunar period: the moon overhead or underfoot (major), rising or setting (minor).
struct Period {
    enum class Kind { Major, Minor };
    Kind kind = Kind::Major;
    QDateTime start;
    QDateTime end;
    QDateTime centre; // the transit, rise or set it is drawn around
};

// How long the periods are, either side of their event. Kept in creelwise.ini.
struct PeriodWidths {
    int majorMinutes = 60;
    int minorMinutes = 30;

    static PeriodWidths fromSettings(const QString& programFolder);
    void save(const QString& programFolder) const;
};

// The hours a tournament day is fished, from launch to weigh-in, for the periods the
// schedule and the logs show. Kept in creelwise.ini.
struct FishingHours {
    QTime start{6, 0};
    QTime end{15, 0};

    static FishingHours fromSettings(const QString& programFolder);
    void save(const QString& programFolder) const;
};

// The sun and the moon on one day in the place's zone. A time that does not happen on the
// day (no moonrise, a polar day) is empty; the AllDay fields say why.
struct DayTimes {
    QDate day;
    std::optional<QDateTime> sunrise, sunset; // the upper limb on the horizon, with refraction
    std::optional<QDateTime> dawn, dusk;      // civil: the sun's centre 6 degrees below
    std::optional<QDateTime> moonrise, moonset;
    // A second moonrise or moonset on the same day, as the far north and south have them.
    std::optional<QDateTime> secondMoonrise, secondMoonset;
    std::optional<QDateTime> transit;   // the moon overhead (upper transit)
    std::optional<QDateTime> underfoot; // the moon underfoot (lower transit)
    AllDay sun = AllDay::No;
    AllDay twilight = AllDay::No; // no dawn and no dusk: light all day, or dark
    AllDay moon = AllDay::No;
    double illumination = 0; // the moon's lit share at local noon, percent
    QList<Period> periods;   // sorted by start

    // The periods that overlap [from, to), cut to it.
    QList<Period> periodsWithin(const QDateTime& from, const QDateTime& to) const;
    // Whether a moment lies in a major period.
    bool inMajor(const QDateTime& moment) const;
};

// Works out the days of one place. Positions of the sun and moon come from libnova once per
// day (at 0h UT) and are interpolated between, so a run of days costs little more per day
// than the search for its events.
class Calculator {
public:
    explicit Calculator(Place place, PeriodWidths widths = {});

    DayTimes day(const QDate& day);
    QList<DayTimes> days(const QDate& first, const QDate& last);

    const Place& place() const { return m_place; }

    // Where the sun and the moon stand at a moment (a Julian day), as the search needs them.
    struct Sky {
        double sunAltitude = 0;   // degrees, of the centre, without refraction
        double moonAltitude = 0;  // degrees above the moon's own rising altitude
        double moonHourAngle = 0; // degrees, -180 to 180: 0 overhead, 180 underfoot
        double illumination = 0;  // 0 to 1
    };
    Sky skyAt(double jd, bool withIllumination = false);
    // One quantity of the sky, searched for the moments it passes zero.
    using Quantity = double (*)(const Sky&);

private:
    // The geocentric positions at 0h UT of one day (right ascension and declination in
    // degrees, the moon's distance in km).
    struct Node {
        double sunRa, sunDec, moonRa, moonDec, moonDistance;
    };
    const Node& node(qint64 index);
    // The moment in [low, high] where the quantity, of opposite signs at the two ends, passes
    // zero.
    double refine(Quantity quantity, double low, double high, double fLow, double fHigh);

    Place m_place;
    PeriodWidths m_widths;
    QHash<qint64, Node> m_nodes;
};

// "06:12", or the empty text for a time that does not happen.
QString clockText(const std::optional<QDateTime>& time);
// "06:12", or "00:41 and 23:58" with a second time of the same day.
QString bothTimes(const std::optional<QDateTime>& time, const std::optional<QDateTime>& again);
// One line per fact, as the lunar calendar and the schedule show them.
QString describe(const DayTimes& day);
// "Major 10:12-12:12" or "Minor 05:40-06:40".
QString describe(const Period& period);

} // namespace creel::solunar
