// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace creel::bench {

// Writes the delivered databases into folder and fills Tournament with rows tournaments,
// every field of each filled.
void fillTournaments(const QString& folder, int rows);
// Adds rows practice days to the log database, over 90 lakes and 33 years.
void fillPractice(const QString& database, int rows);
// Varies every condition of both kinds of log through its list at its own pace; one row in
// seven spells its value in lower case with a blank after, and half the moons are empty.
void varyConditions(const QString& database);
// Fills the four lookup lists (Trails, Division, Lakes, Launch) with rows entries each.
void fillLookupLists(const QString& folder, int rows);
// The resident memory of this process in KiB, now and at its peak so far.
long residentKiB();
long peakKiB();
// The median of runs runs of work, in milliseconds.
double medianMs(const std::function<void()>& work, int runs = 5);

} // namespace creel::bench
