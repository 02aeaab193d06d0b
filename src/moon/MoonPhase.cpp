// SPDX-License-Identifier: GPL-3.0-or-later
#include "moon/MoonPhase.h"

#include "data/SerialDate.h"

#include <cfenv>
#include <cmath>

namespace creel::moon {
namespace {

constexpr double degreeInRadians = 0.0174532925199433;
constexpr double twoPi = 6.28318530718;

// 15 October 1582, the first day of the Gregorian calendar; before it the day count is
// shifted by the ten days the reform dropped.
const double gregorianReform = serial::fromDate(QDate(1582, 10, 15));

// The argument of a periodic term: a M' + b M + c F + d Omega, with the power of E that
// multiplies its sine.
struct Argument {
    int ePower;
    int mPrime;
    int m;
    int f;
    int omega;
};

// New moon and full moon share their arguments; only the coefficients differ.
struct SyzygyTerm {
    double newMoon;
    double fullMoon;
    Argument argument;
};

const SyzygyTerm syzygyTerms[] = {
    {-0.40720, -0.40614, {0, 1, 0, 0, 0}},   {0.17241, 0.17302, {1, 0, 1, 0, 0}},
    {0.01608, 0.01614, {0, 2, 0, 0, 0}},     {0.01039, 0.01043, {0, 0, 0, 2, 0}},
    {0.00739, 0.00734, {1, 1, -1, 0, 0}},    {-0.00514, -0.00515, {1, 1, 1, 0, 0}},
    {0.00208, 0.00209, {2, 0, 2, 0, 0}},     {-0.00111, -0.00111, {0, 1, 0, -2, 0}},
    {-0.00057, -0.00057, {0, 1, 0, 2, 0}},   {0.00056, 0.00056, {1, 2, 1, 0, 0}},
    {-0.00042, -0.00042, {0, 3, 0, 0, 0}},   {0.00042, 0.00042, {1, 0, 1, 2, 0}},
    {0.00038, 0.00038, {1, 0, 1, -2, 0}},    {-0.00024, -0.00024, {1, 2, -1, 0, 0}},
    {-0.00017, -0.00017, {0, 0, 0, 0, 1}},   {-0.00007, -0.00007, {0, 1, 2, 0, 0}},
    {0.00004, 0.00004, {0, 2, 0, -2, 0}},    {0.00004, 0.00004, {0, 0, 3, 0, 0}},
    {0.00003, 0.00003, {0, 1, 1, -2, 0}},    {0.00003, 0.00003, {0, 2, 0, 2, 0}},
    {-0.00003, -0.00003, {0, 1, 1, 2, 0}},   {0.00003, 0.00003, {0, 1, -1, 2, 0}},
    {-0.00002, -0.00002, {0, 1, -1, -2, 0}}, {-0.00002, -0.00002, {0, 3, 1, 0, 0}},
    {0.00002, 0.00002, {0, 4, 0, 0, 0}}};

struct QuarterTerm {
    double coefficient;
    Argument argument;
};

const QuarterTerm quarterTerms[] = {
    {-0.62801, {0, 1, 0, 0, 0}}, {0.17172, {1, 0, 1, 0, 0}},    {-0.01183, {1, 1, 1, 0, 0}},
    {0.00862, {0, 2, 0, 0, 0}},  {0.00804, {0, 0, 0, 2, 0}},    {0.00454, {1, 1, -1, 0, 0}},
    {0.00204, {2, 0, 2, 0, 0}},  {-0.00180, {0, 1, 0, -2, 0}},  {-0.00070, {0, 1, 0, 2, 0}},
    {-0.00040, {0, 3, 0, 0, 0}}, {-0.00034, {1, 2, -1, 0, 0}},  {0.00032, {1, 0, 1, 2, 0}},
    {0.00032, {1, 0, 1, -2, 0}}, {-0.00028, {2, 1, 2, 0, 0}},   {0.00027, {1, 2, 1, 0, 0}},
    {-0.00017, {0, 0, 0, 0, 1}}, {-0.00005, {0, 1, -1, -2, 0}}, {0.00004, {0, 2, 0, 2, 0}},
    {-0.00004, {0, 1, 1, 2, 0}}, {0.00004, {0, 1, -2, 0, 0}},   {0.00003, {0, 1, 1, -2, 0}},
    {0.00003, {0, 0, 3, 0, 0}},  {0.00002, {0, 2, 0, -2, 0}},   {0.00002, {0, 1, -1, 2, 0}},
    {-0.00002, {0, 3, 1, 0, 0}}};

// The fourteen planetary arguments: A = base + perK k (+ perT2 T^2), correction c sin A.
struct Planetary {
    double base;
    double perK;
    double perT2;
    double coefficient;
};

const Planetary planetaryTerms[14] = {
    {299.77, 0.107408, -0.009173, 0.000325}, {251.88, 0.016321, 0, 0.000165},
    {251.83, 26.651886, 0, 0.000164},        {349.42, 36.412478, 0, 0.000126},
    {84.66, 18.206239, 0, 0.000110},         {141.74, 53.303771, 0, 0.000062},
    {207.14, 2.453732, 0, 0.000060},         {154.84, 7.306860, 0, 0.000056},
    {34.52, 27.261239, 0, 0.000047},         {207.19, 0.121824, 0, 0.000042},
    {291.34, 1.844379, 0, 0.000040},         {161.72, 24.198154, 0, 0.000037},
    {239.56, 25.513099, 0, 0.000035},        {331.55, 3.592518, 0, 0.000023}};

// The E factor times the sine of the argument, from the radian values of one phase.
struct Angles {
    double e, mPrime, m, f, omega;

    // An ePower of 0 multiplies by 1 and 1 by e; any other value multiplies by e squared. All
    // angles are already in radians.
    double term(const Argument& a) const
    {
        const double factor = a.ePower == 0 ? 1.0 : (a.ePower == 1 ? e : e * e);
        return factor * std::sin(a.mPrime * mPrime + a.m * m + a.f * f + a.omega * omega);
    }
};

} // namespace

// nearbyint follows the current rounding mode. Under the default mode 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value)
{
    // The default rounding mode of the machine is to nearest, halves to even.
    return int(std::nearbyint(value));
}

// A negative serial keeps its time of day as the positive size of its fraction. -1.25 is day -1 at
// 06:00: whole -1 and time 0.25.
double dateToJulianDay(double serial)
{
    if (serial >= 0)
        return serial + 2415018.5;
    const double whole = std::trunc(serial);
    const double time = -(serial - whole);
    const double offset = whole < gregorianReform ? 2415028.0 : 2415018.0;
    return whole + offset + 0.5 + time;
}

bool julianDayInRange(double julianDay)
{
    return julianDay >= 1757593.50001 && julianDay <= 5373484.49998843;
}

// Out of range gives 0. A negative fractional result is turned back into the negative-serial form:
// a day value of -0.75 becomes whole -1 minus 0.25, which is -1.25, undoing
// dateToJulianDay(-1.25).
double julianDayToDate(double julianDay)
{
    if (!julianDayInRange(julianDay))
        return 0;
    const double d = julianDay >= 2299160.5 ? julianDay - 2415018.5 : julianDay - 2415028.5;
    if (d >= 0 || d == std::floor(d))
        return d;
    const double whole = std::floor(d);
    return whole - (d - whole);
}

double degreesToRadians(double degrees)
{
    // trunc keeps the sign when reducing, so -370 degrees becomes -10; sine and cosine give the
    // same result either way.
    return (degrees - 360.0 * std::trunc(degrees / 360.0)) * degreeInRadians;
}

double phaseInstant(int lunation, int phase)
{
    // k counts lunations from lunation 953, and phase/4 adds the fraction of a lunation that the
    // phase lies past its new moon.
    const double k = double(lunation - 953) + phase / 4.0;
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;

    double jde =
        2451550.09765 + 29.530588853 * k + 0.0001337 * t2 - 0.00000015 * t3 + 0.00000000073 * t4;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = degreesToRadians(2.5534 + 29.10535669 * k - 0.0000218 * t2 - 0.00000011 * t3);
    const double mPrime = degreesToRadians(201.5643 + 385.81693528 * k + 0.0107438 * t2 +
                                           0.00001239 * t3 - 0.000000058 * t4);
    const double f = degreesToRadians(160.7108 + 390.67050274 * k - 0.0016341 * t2 -
                                      0.00000227 * t3 + 0.000000011 * t4);
    const double omega =
        degreesToRadians(124.7746 - 1.5637558 * k + 0.0020691 * t2 + 0.00000215 * t3);

    const Angles angles{e, mPrime, m, f, omega};
    // Any other phase value gets only the mean instant and the planetary terms.
    switch (phase) {
    case NewMoon:
    case FullMoon:
        for (const SyzygyTerm& term : syzygyTerms)
            jde += (phase == NewMoon ? term.newMoon : term.fullMoon) * angles.term(term.argument);
        break;
    case FirstQuarter:
    case LastQuarter: {
        for (const QuarterTerm& term : quarterTerms)
            jde += term.coefficient * angles.term(term.argument);
        const double w = 0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mPrime) -
                         0.00002 * std::cos(mPrime - m) + 0.00002 * std::cos(mPrime + m) +
                         0.00002 * std::cos(2 * f);
        // The same w correction moves a first quarter later and a last quarter earlier.
        jde += phase == FirstQuarter ? w : -w;
        break;
    }
    default:
        break;
    }

    // The planetary terms apply to every phase, after the phase-specific terms.
    for (const Planetary& p : planetaryTerms)
        jde += p.coefficient * std::sin(degreesToRadians(p.base + p.perK * k + p.perT2 * t2));
    return jde;
}

int lunationNumber(double serial)
{
    // Starts from a rounded guess, then steps n until its new moon is at or before the target and
    // the next one is after it. The added half second counts a moment within half a second before
    // a new moon as past it.
    int n = roundHalfEven(roundHalfEven(serial - lunationEpoch) / synodicMonth);
    const double target = dateToJulianDay(serial) + halfSecond;
    for (;;) {
        if (phaseInstant(n, NewMoon) > target)
            --n;
        else if (phaseInstant(n + 1, NewMoon) <= target)
            ++n;
        else
            return n;
    }
}

double moonAge(double serial)
{
    return dateToJulianDay(serial) - phaseInstant(lunationNumber(serial), NewMoon);
}

float moonAngle(double serial)
{
    // Age as a share of the synodic month in degrees: 0 at new moon, and half a month gives 180.
    return float(moonAge(serial) * 360.0 / synodicMonth);
}

float moonIllumination(double serial)
{
    // (1 - cos) / 2 as a percentage: 0 at age 0, 100 at half a synodic month.
    return float((1 - std::cos(moonAge(serial) * twoPi / synodicMonth)) / 2 * 100);
}

bool phaseNameDateValid(double serial)
{
    return serial > -657418.176956019 && serial != -657418 && serial <= 2958465.99999 &&
           !(serial > -115869 && serial <= -115859.99999);
}

QString moonPhaseName(double serial)
{
    if (!phaseNameDateValid(serial))
        return {};
    const int n = lunationNumber(serial);
    // The phases are tested latest first with inclusive bounds, so the name is that of the phase
    // passed most recently in lunation n. The exact full-moon instant already reads "Waning
    // Gibbous".
    if (serial >= julianDayToDate(phaseInstant(n, LastQuarter)))
        return QStringLiteral("Waning Crescent");
    if (serial >= julianDayToDate(phaseInstant(n, FullMoon)))
        return QStringLiteral("Waning Gibbous");
    if (serial >= julianDayToDate(phaseInstant(n, FirstQuarter)))
        return QStringLiteral("Waxing Gibbous");
    return QStringLiteral("Waxing Crescent");
}

double nextPhase(double serial, Phase phase)
{
    const int n = lunationNumber(serial);
    const double instant = julianDayToDate(phaseInstant(n, phase));
    // The instant must be strictly after the serial; one equal to it moves on to the next
    // lunation.
    return instant > serial ? instant : julianDayToDate(phaseInstant(n + 1, phase));
}

double previousPhase(double serial, Phase phase)
{
    const int n = lunationNumber(serial);
    const double instant = julianDayToDate(phaseInstant(n, phase));
    // Lunation n's new moon always lies at or before the serial, so it needs no step back. The
    // other phases step back a lunation when they are not strictly earlier.
    if (phase == NewMoon || instant < serial)
        return instant;
    return julianDayToDate(phaseInstant(n - 1, phase));
}

QString moonPhaseOf(const QDate& day)
{
    // Judged at noon of the day. An illumination of 14.9 gives "Dark Moon", exactly 15 "Quarter
    // Moon", 40 "Half Moon" and 85 "Full Moon".
    const double noon = serial::fromDate(day) + 0.5;
    const float lit = moon::moonIllumination(noon);
    if (lit < 15)
        return QStringLiteral("Dark Moon");
    if (lit < 40)
        return QStringLiteral("Quarter Moon");
    if (lit < 85)
        return QStringLiteral("Half Moon");
    return QStringLiteral("Full Moon");
}

} // namespace creel::moon
