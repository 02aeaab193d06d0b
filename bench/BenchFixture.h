// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace creel::bench {

// Writes the delivered databases into folder and fills Tournament with rows tournaments,
// every field of each filled.
void fillTournaments(const QString& folder, int rows);
// Fills the four lookup lists (Trails, Division, Lakes, Launch) with rows entries each.
void fillLookupLists(const QString& folder, int rows);
// The resident memory of this process in KiB, now and at its peak so far.
long residentKiB();
long peakKiB();
// The median of runs runs of work, in milliseconds.
double medianMs(const std::function<void()>& work, int runs = 5);

} // namespace creel::bench
