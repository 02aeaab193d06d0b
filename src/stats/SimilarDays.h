// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/LogStatistics.h"

#include <QPair>

// Similar days: given a day's conditions, the logged days most like it and what worked on
// them. Likeness weighs the lake first, then the season (the same month or the next one
// either way), then the water's temperature and color, then the moon phase: a day on the
// same lake always ranks above one elsewhere, whatever else they share.
namespace creel::stats {

struct Situation {
    QString lake;
    QDate day;
    QString waterTemp;
    QString waterColor;
    QString moonPhase; // the window fills it from the day; the user may change it
};

struct SimilarDay {
    LogRef log;
    QDate date;
    QString lake;
    QString tournament; // the trail; empty for a practice day
    QStringList alike;  // what it shares: "lake", "season", "water temperature", ...
    QString lure;
    QString lureColor;
    QString structure;
    QString depth;
    QString result; // "14.20 lb, 3rd of 120"
};

struct SimilarDays {
    QList<SimilarDay> days; // the most alike first, then the latest
    // The lures and the colors named on those days, the most named first, with how often.
    QList<QPair<QString, int>> lures;
    QList<QPair<QString, int>> colors;
};

SimilarDays similarDays(const QString& logDatabase, const Situation& situation, Source source,
                        int most = 10);

} // namespace creel::stats
