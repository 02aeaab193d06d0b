// SPDX-License-Identifier: GPL-3.0-or-later
#include "moon/Solunar.h"

#include "data/SettingKeys.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <libnova/lunar.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

namespace creel::solunar {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180;
constexpr double unixEpochJd = 2440587.5;
constexpr double msPerDay = 86400000.0;
constexpr double earthRadiusKm = 6378.14;
constexpr double sunDistanceKm = 149597870.7; // its change over a year moves no phase visibly
// Series terms below this share of the largest are left out of the moon's position: it stays
// within 20 arc seconds (about a second of rise time) at a fortieth of the full series' cost.
constexpr double moonPrecision = 0.00001;
// The sun's upper limb on the horizon, refraction included; civil twilight.
constexpr double sunriseAltitude = -0.8333;
constexpr double civilAltitude = -6.0;
// A day is searched in this many steps, about half an hour each: no rise and set of the
// same body come closer together than that outside the polar circles.
constexpr int stepsPerDay = 48;
// The search for a pass stops when two guesses agree to half a second.
constexpr double closeEnough = 0.5 / 86400.0;
constexpr int mostGuesses = 12;

double toJd(const QDateTime& moment)
{
    return unixEpochJd + double(moment.toMSecsSinceEpoch()) / msPerDay;
}

QDateTime fromJd(double jd, const QTimeZone& zone)
{
    // Whole seconds: the times are shown to the minute and compared to the second.
    const qint64 ms = qint64(std::llround((jd - unixEpochJd) * 86400.0)) * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms, zone);
}

double wrap180(double angle)
{
    angle = std::fmod(angle, 360.0);
    if (angle > 180)
        angle -= 360;
    else if (angle <= -180)
        angle += 360;
    return angle;
}

// A value at p (0 to 1 between the second and third) from four evenly spaced values.
double cubic(const double (&y)[4], double p)
{
    return -p * (p - 1) * (p - 2) / 6 * y[0] + (p + 1) * (p - 1) * (p - 2) / 2 * y[1] -
           (p + 1) * p * (p - 2) / 2 * y[2] + (p + 1) * p * (p - 1) / 6 * y[3];
}

double altitude(double latitude, double declination, double hourAngle)
{
    return std::asin(std::sin(latitude * degree) * std::sin(declination * degree) +
                     std::cos(latitude * degree) * std::cos(declination * degree) *
                         std::cos(hourAngle * degree)) /
           degree;
}

using Quantity = Calculator::Quantity;

double sunQuantity(const Calculator::Sky& s)
{
    return s.sunAltitude - sunriseAltitude;
}
double civilQuantity(const Calculator::Sky& s)
{
    return s.sunAltitude - civilAltitude;
}
double moonQuantity(const Calculator::Sky& s)
{
    return s.moonAltitude;
}
double overheadQuantity(const Calculator::Sky& s)
{
    return s.moonHourAngle;
}
double underfootQuantity(const Calculator::Sky& s)
{
    return wrap180(s.moonHourAngle - 180);
}

struct Crossings {
    std::optional<double> up;   // the first upward pass (a rise, a transit)
    std::optional<double> down; // the first downward pass (a set)
    // A second pass the same way on the same day: far north or south the moon can rise
    // twice in one day.
    std::optional<double> secondUp, secondDown;
    bool above = false; // without a pass: whether the quantity stayed above zero
};

} // namespace

double Calculator::refine(Quantity quantity, double low, double high, double fLow, double fHigh)
{
    // Regula falsi, Illinois fashion: the quantities are smooth over half an hour, so a few
    // guesses find the pass where halving the step would take fourteen.
    int side = 0;
    double guess = low;
    for (int i = 0; i < mostGuesses; ++i) {
        const double previous = guess;
        guess = (low * fHigh - high * fLow) / (fHigh - fLow);
        if (i > 0 && std::abs(guess - previous) < closeEnough)
            break;
        const double f = quantity(skyAt(guess));
        if ((f >= 0) == (fHigh >= 0)) {
            high = guess;
            fHigh = f;
            if (side == -1)
                fLow /= 2;
            side = -1;
        } else {
            low = guess;
            fLow = f;
            if (side == 1)
                fHigh /= 2;
            side = 1;
        }
    }
    return guess;
}

PeriodWidths PeriodWidths::fromSettings(const QString& programFolder)
{
    const ProgramSettings kept(programFolder);
    const auto read = [&kept](const settings::Key<int>& key) {
        const int minutes = settings::read(kept, key);
        return minutes >= 5 && minutes <= 180 ? minutes : key.fallback;
    };
    return {read(settings::majorMinutes), read(settings::minorMinutes)};
}

void PeriodWidths::save(const QString& programFolder) const
{
    ProgramSettings kept(programFolder);
    settings::write(kept, settings::majorMinutes, majorMinutes);
    settings::write(kept, settings::minorMinutes, minorMinutes);
}

FishingHours FishingHours::fromSettings(const QString& programFolder)
{
    const ProgramSettings kept(programFolder);
    FishingHours hours;
    const QTime start =
        QTime::fromString(settings::read(kept, settings::fishingStart), QStringLiteral("HH:mm"));
    const QTime end =
        QTime::fromString(settings::read(kept, settings::fishingEnd), QStringLiteral("HH:mm"));
    if (start.isValid() && end.isValid() && start < end) {
        hours.start = start;
        hours.end = end;
    }
    return hours;
}

void FishingHours::save(const QString& programFolder) const
{
    ProgramSettings kept(programFolder);
    settings::write(kept, settings::fishingStart, start.toString(QStringLiteral("HH:mm")));
    settings::write(kept, settings::fishingEnd, end.toString(QStringLiteral("HH:mm")));
}

Calculator::Calculator(Place place, PeriodWidths widths)
    : m_place(std::move(place)), m_widths(widths)
{
}

const Calculator::Node& Calculator::node(qint64 index)
{
    auto found = m_nodes.constFind(index);
    if (found != m_nodes.cend())
        return *found;
    const double jd = double(index) + 0.5;
    Node n{};
    // libnova gives both positions for the equinox of J2000; the sidereal time they are
    // held against is of the day's own equinox, so they are carried forward first (else
    // every time in 2027 comes out nearly two minutes early).
    const auto ofDate = [jd](ln_equ_posn j2000) {
        ln_equ_posn now{};
        ln_get_equ_prec(&j2000, jd, &now);
        return now;
    };
    if (index % 2 == 0) {
        ln_equ_posn sun{};
        ln_get_solar_equ_coords(jd, &sun);
        sun = ofDate(sun);
        n.sunRa = sun.ra;
        n.sunDec = sun.dec;
    } else {
        // The sun moves so evenly that every other day is enough: an odd day takes the middle
        // of the four even days around it, within a small fraction of an arc second, at half
        // the cost of a year.
        const Node around[4] = {node(index - 3), node(index - 1), node(index + 1), node(index + 3)};
        double ra[4];
        double dec[4];
        for (int i = 0; i < 4; ++i) {
            ra[i] = around[1].sunRa + wrap180(around[i].sunRa - around[1].sunRa);
            dec[i] = around[i].sunDec;
        }
        n.sunRa = cubic(ra, 0.5);
        n.sunDec = cubic(dec, 0.5);
    }
    // The moon's position in the ecliptic of date, turned into right ascension and
    // declination; the rectangular form gives its distance for the parallax as well.
    ln_rect_posn moon{};
    ln_get_lunar_geo_posn(jd, &moon, moonPrecision);
    n.moonDistance = std::sqrt(moon.X * moon.X + moon.Y * moon.Y + moon.Z * moon.Z);
    ln_lnlat_posn ecliptic{std::atan2(moon.Y, moon.X) / degree,
                           std::atan2(moon.Z, std::hypot(moon.X, moon.Y)) / degree};
    ln_equ_posn equatorial{};
    ln_get_equ_from_ecl(&ecliptic, jd, &equatorial);
    equatorial = ofDate(equatorial);
    n.moonRa = equatorial.ra;
    n.moonDec = equatorial.dec;
    return *m_nodes.insert(index, n);
}

Calculator::Sky Calculator::skyAt(double jd, bool withIllumination)
{
    const qint64 second = qint64(std::floor(jd - 0.5));
    const double p = jd - 0.5 - double(second);
    // Copies: a node looked up later may move the ones before it in the hash.
    const Node n[4] = {node(second - 1), node(second), node(second + 1), node(second + 2)};
    // Right ascensions are unwound around the second node before they are interpolated.
    const auto at = [&n, p](double Node::*field, bool angle) {
        double y[4];
        for (int i = 0; i < 4; ++i)
            y[i] = angle ? n[1].*field + wrap180(n[i].*field - n[1].*field) : n[i].*field;
        return cubic(y, p);
    };
    const double sunRa = at(&Node::sunRa, true);
    const double sunDec = at(&Node::sunDec, false);
    const double moonRa = at(&Node::moonRa, true);
    const double moonDec = at(&Node::moonDec, false);
    const double moonDistance = at(&Node::moonDistance, false);

    const double localSidereal = ln_get_mean_sidereal_time(jd) * 15.0 + m_place.longitude;
    Sky sky;
    sky.sunAltitude = altitude(m_place.latitude, sunDec, localSidereal - sunRa);
    sky.moonHourAngle = wrap180(localSidereal - moonRa);
    // Geocentric positions: the moon's upper limb touches the horizon, refraction included,
    // when its centre stands at 0.7275 of its parallax less 34 arc minutes.
    const double parallax = std::asin(earthRadiusKm / moonDistance) / degree;
    sky.moonAltitude =
        altitude(m_place.latitude, moonDec, sky.moonHourAngle) - (0.7275 * parallax - 34.0 / 60.0);
    if (!withIllumination)
        return sky;
    // The lit share from the angle between the sun and the moon seen from the earth.
    const double elongation =
        std::acos(std::clamp(std::sin(sunDec * degree) * std::sin(moonDec * degree) +
                                 std::cos(sunDec * degree) * std::cos(moonDec * degree) *
                                     std::cos((sunRa - moonRa) * degree),
                             -1.0, 1.0));
    const double phaseAngle = std::atan2(sunDistanceKm * std::sin(elongation),
                                         moonDistance - sunDistanceKm * std::cos(elongation));
    sky.illumination = (1 + std::cos(phaseAngle)) / 2;
    return sky;
}

DayTimes Calculator::day(const QDate& day)
{
    DayTimes times;
    times.day = day;
    const QTimeZone& zone = m_place.zone;
    const double from = toJd(QDateTime(day, QTime(0, 0), zone));
    const double to = toJd(QDateTime(day.addDays(1), QTime(0, 0), zone));
    const double step = (to - from) / stepsPerDay;

    Sky samples[stepsPerDay + 1];
    for (int i = 0; i <= stepsPerDay; ++i)
        samples[i] = skyAt(i == stepsPerDay ? to : from + step * i);

    const auto search = [&](Quantity quantity, bool wraps) {
        Crossings found;
        for (int i = 0; i < stepsPerDay; ++i) {
            const double a = quantity(samples[i]);
            const double b = quantity(samples[i + 1]);
            const bool up = a < 0 && b >= 0;
            const bool down = a >= 0 && b < 0;
            // An hour angle jumps from 180 to -180 once a day: that is no pass.
            if (!(up || down) || (wraps && std::abs(b - a) > 180))
                continue;
            std::optional<double>& first = up ? found.up : found.down;
            std::optional<double>& second = up ? found.secondUp : found.secondDown;
            if (first && second)
                continue;
            const double at = refine(quantity, from + step * i,
                                     i + 1 == stepsPerDay ? to : from + step * (i + 1), a, b);
            // The very end of the day belongs to the next one.
            if (at < to)
                (first ? second : first) = at;
        }
        found.above = quantity(samples[stepsPerDay / 2]) >= 0;
        return found;
    };
    const auto when = [&zone](const std::optional<double>& jd) -> std::optional<QDateTime> {
        if (!jd)
            return std::nullopt;
        return fromJd(*jd, zone);
    };
    const auto allDay = [](const Crossings& c) {
        if (c.up || c.down)
            return AllDay::No;
        return c.above ? AllDay::Up : AllDay::Down;
    };

    const Crossings sun = search(sunQuantity, false);
    times.sunrise = when(sun.up);
    times.sunset = when(sun.down);
    times.sun = allDay(sun);
    const Crossings civil = search(civilQuantity, false);
    times.dawn = when(civil.up);
    times.dusk = when(civil.down);
    times.twilight = allDay(civil);
    const Crossings moon = search(moonQuantity, false);
    times.moonrise = when(moon.up);
    times.moonset = when(moon.down);
    times.secondMoonrise = when(moon.secondUp);
    times.secondMoonset = when(moon.secondDown);
    times.moon = allDay(moon);
    times.transit = when(search(overheadQuantity, true).up);
    times.underfoot = when(search(underfootQuantity, true).up);
    times.illumination = skyAt((from + to) / 2, true).illumination * 100;

    const auto around = [&times](Period::Kind kind, const std::optional<QDateTime>& centre,
                                 int minutes) {
        if (centre)
            times.periods.append(
                {kind, centre->addSecs(-60 * minutes), centre->addSecs(60 * minutes), *centre});
    };
    around(Period::Kind::Major, times.transit, m_widths.majorMinutes);
    around(Period::Kind::Major, times.underfoot, m_widths.majorMinutes);
    for (const auto* event :
         {&times.moonrise, &times.moonset, &times.secondMoonrise, &times.secondMoonset})
        around(Period::Kind::Minor, *event, m_widths.minorMinutes);
    std::sort(times.periods.begin(), times.periods.end(),
              [](const Period& a, const Period& b) { return a.start < b.start; });
    return times;
}

QList<DayTimes> Calculator::days(const QDate& first, const QDate& last)
{
    QList<DayTimes> all;
    for (QDate d = first; d <= last; d = d.addDays(1))
        all.append(day(d));
    return all;
}

QList<Period> DayTimes::periodsWithin(const QDateTime& from, const QDateTime& to) const
{
    QList<Period> within;
    for (Period p : periods) {
        if (p.end <= from || p.start >= to)
            continue;
        p.start = std::max(p.start, from);
        p.end = std::min(p.end, to);
        within.append(p);
    }
    return within;
}

bool DayTimes::inMajor(const QDateTime& moment) const
{
    return std::any_of(periods.cbegin(), periods.cend(), [&moment](const Period& p) {
        return p.kind == Period::Kind::Major && p.start <= moment && moment < p.end;
    });
}

QString clockText(const std::optional<QDateTime>& time)
{
    return time ? time->toString(QStringLiteral("HH:mm")) : QString();
}

QString bothTimes(const std::optional<QDateTime>& time, const std::optional<QDateTime>& again)
{
    return again ? clockText(time) + QStringLiteral(" and ") + clockText(again) : clockText(time);
}

namespace {

QString pair(const QString& firstName, const std::optional<QDateTime>& first,
             const QString& secondName, const std::optional<QDateTime>& second,
             const std::optional<QDateTime>& firstAgain = std::nullopt,
             const std::optional<QDateTime>& secondAgain = std::nullopt)
{
    const auto one = [](const QString& name, const std::optional<QDateTime>& time,
                        const std::optional<QDateTime>& again) {
        if (!time)
            return QStringLiteral("no ") + name.toLower();
        return name + QLatin1Char(' ') + bothTimes(time, again);
    };
    QString line = one(firstName, first, firstAgain) + QStringLiteral("   ") +
                   one(secondName, second, secondAgain);
    line[0] = line[0].toUpper();
    return line;
}

} // namespace

QString describe(const DayTimes& day)
{
    QStringList lines;
    // What a body that neither rises nor sets says instead of its two times.
    const auto body = [&lines](AllDay allDay, const char* up, const char* down,
                               const QString& times) {
        lines << (allDay == AllDay::Up     ? QString::fromUtf8(up)
                  : allDay == AllDay::Down ? QString::fromUtf8(down)
                                           : times);
    };
    body(day.sun, "Sun up all day (no sunrise or sunset)",
         "Sun down all day (no sunrise or sunset)",
         pair(QStringLiteral("Sunrise"), day.sunrise, QStringLiteral("Sunset"), day.sunset));
    body(day.twilight, "Light all night (no civil dawn or dusk)", "No civil dawn or dusk",
         pair(QStringLiteral("Civil dawn"), day.dawn, QStringLiteral("Civil dusk"), day.dusk));
    body(day.moon, "Moon up all day (no moonrise or moonset)",
         "Moon down all day (no moonrise or moonset)",
         pair(QStringLiteral("Moonrise"), day.moonrise, QStringLiteral("Moonset"), day.moonset,
              day.secondMoonrise, day.secondMoonset));
    lines << pair(QStringLiteral("Moon overhead"), day.transit, QStringLiteral("Moon underfoot"),
                  day.underfoot);
    lines << QStringLiteral("Moon %1% lit at noon").arg(qRound(day.illumination));
    for (const Period& p : day.periods)
        lines << describe(p);
    return lines.join(QLatin1Char('\n'));
}

QString describe(const Period& period)
{
    return QStringLiteral("%1 %2-%3")
        .arg(period.kind == Period::Kind::Major ? QStringLiteral("Major") : QStringLiteral("Minor"),
             period.start.toString(QStringLiteral("HH:mm")),
             period.end.toString(QStringLiteral("HH:mm")));
}

} // namespace creel::solunar
