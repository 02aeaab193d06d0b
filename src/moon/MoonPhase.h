// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// The moon's phase for any serial date, from the lunar phase series of Meeus' Astronomical
// Algorithms (1991): mean phase from a lunation count, then the periodic corrections.
// Pure computation: every value belongs to the call that computes it, nothing is kept, and
// nothing waits on the user interface.
namespace creel::moon {

constexpr double synodicMonth = 29.530589;
constexpr double lunationEpoch = 8388.51399305556; // serial date of the new moon of lunation 0
constexpr double halfSecond = 0.00001158 / 2;

enum Phase : short { NewMoon = 0, FirstQuarter = 1, FullMoon = 2, LastQuarter = 3 };

double dateToJulianDay(double serial);
double julianDayToDate(double julianDay); // serial 0 when the day is out of range
bool julianDayInRange(double julianDay);
double degreesToRadians(double degrees);

// The Julian Ephemeris Day of phase p of lunation n (Brown's numbering).
double phaseInstant(int lunation, int phase);
int lunationNumber(double serial);

double moonAge(double serial);
float moonAngle(double serial);
float moonIllumination(double serial);
bool phaseNameDateValid(double serial);
QString moonPhaseName(double serial);

double nextPhase(double serial, Phase phase);     // the first strictly after
double previousPhase(double serial, Phase phase); // the latest strictly before; new moon: the
                                                  // one that began the date's lunation

// The moon phase list's entry for a day (the logs' "Full Moon", "Half Moon", "Quarter Moon",
// "Dark Moon"), from how much of the moon is lit at noon.
QString moonPhaseOf(const QDate& day);

// Nearest integer, halves to even, as the calendar rounds.
int roundHalfEven(double value);

} // namespace creel::moon
