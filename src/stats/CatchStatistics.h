// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catches/CatchLog.h"
#include "stats/LogStatistics.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace creel {
class Connection;
class TaskProgress;
} // namespace creel

// What worked, fish by fish: every catch of the tournament and practice logs grouped by a
// condition of its own (the hour, the spot, the bait) or of its day (the lake), or by
// whether it was caught inside a solunar period of its lake; and the biggest fish of each
// species, lake and spot. Each reads through connections of its own, so that a task off the
// window thread may run it; a missing or unreadable file throws a StoreError.
namespace creel::stats {

enum class CatchGrouping {
    Hour,
    Spot,
    Species,
    Lure,
    LureColor,
    Depth,
    Structure,
    Lake,
    Solunar,
    Day, // a condition the fish's day was logged with: its weather, water, moon, month
};
struct CatchGroupingInfo {
    CatchGrouping grouping;
    QString name;                          // "Hour of day"
    Condition condition = Condition::None; // the day's condition of Day
};
const QList<CatchGroupingInfo>& catchGroupings();

struct CatchGroup {
    QString label = {}; // "06:00-06:59", "North flat", "Inside a major period"
    int fish = 0;
    int weighed = 0;
    std::optional<catches::Amount> total = {}; // of the fish weighed
    double meanGrams = 0;
    int measured = 0;
    double meanLength = 0; // hundredths of an inch
    int released = 0;
};

// The biggest fish of one species, lake or spot, with the log of its day.
struct BiggestFish {
    QString scope = {}; // "Species", "Lake / River", "Spot"
    QString name = {};  // "Largemouth", "Guntersville", "North flat (Guntersville)"
    catches::Catch fish = {};
    LogRef log = {};
    QDate date = {};
    QString lake = {};
    QString tournament = {}; // the trail; empty for a practice day
};

struct CatchFigures {
    QList<CatchGroup> groups = {}; // the most fish first
    int fish = 0;
};

// Which fish count and how they are grouped: the fish of the days the source and the filter
// take, as What Worked chooses them; a fish whose log is gone counts nowhere.
struct CatchQuery {
    CatchGrouping grouping = CatchGrouping::Hour;
    Condition condition = Condition::None; // of the fish's day, for the grouping Day
    Source source = Source::Both;
    Filter filter = {};
    int majorMinutes = 60; // the widths of the solunar periods, from the program's settings
    int minorMinutes = 30;
};

// The fish of the query in their groups, added up in one pass over the catches.
CatchFigures catchFigures(const QString& logDatabase, const CatchQuery& query,
                          const TaskProgress* progress = nullptr);

// The biggest fish of each species, each lake and each spot of a lake, from the source's
// logs: they change only with the catches and the source, not with the grouping.
QList<BiggestFish> biggestFish(const QString& logDatabase, Source source,
                               const TaskProgress* progress = nullptr);

// The label of catches that have no value for the grouping.
QString notNoted();

} // namespace creel::stats
