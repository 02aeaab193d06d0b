// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catches/Measures.h"
#include "stats/LogStatistics.h"

// The angler's personal bests: the heaviest bag, the biggest fish and the best finish on each
// lake and on each trail, and the biggest fish caught of each species, lake and spot, each
// with the log it came from.
namespace creel::stats {

struct PersonalBest {
    QString scope; // "Lake / River", "Trail", "Species" or "Spot"
    QString name;  // the lake or the trail, as the log spells it
    QString what;  // "Heaviest bag", "Biggest fish", "Best finish"
    QString value; // "18.40", "3rd of 120"
    LogRef log;
    QDate date;
    QString tournament; // the trail; empty for a practice day
};

// Lakes first, then trails, each by name, then the fish of the catches by species, lake and
// spot, weighed in the units given; a practice day counts on its lake when the source takes
// practice logs in. Reads as compute() does.
QList<PersonalBest> personalBests(const QString& logDatabase, Source source, catches::Units units);

} // namespace creel::stats
