// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catches/CatchLog.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace creel {
class Connection;
class TaskProgress;
} // namespace creel

// What worked, fish by fish: every catch of the tournament and practice logs grouped by a
// condition of its own (the hour, the spot, the bait) or of its day (the lake), or by
// whether it was caught inside a solunar period of its lake; and the biggest fish of each
// species, lake and spot. The engine adds the fish up in one pass; read through a
// connection of the caller's, so that a task off the window thread may run it.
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
};
struct CatchGroupingInfo {
    CatchGrouping grouping;
    QString name; // "Hour of day"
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

// The biggest fish of one species, lake or spot.
struct BiggestFish {
    QString scope = {}; // "Species", "Lake", "Spot"
    QString name = {};  // "Largemouth", "Guntersville", "North flat (Guntersville)"
    catches::Catch fish = {};
    QDate date = {};
    QString lake = {};
};

struct CatchFigures {
    QList<CatchGroup> groups = {}; // the most fish first
    int fish = 0;
};

// The solunar widths come from the settings of the window's program folder.
CatchFigures catchFigures(const std::shared_ptr<Connection>& connection, CatchGrouping grouping,
                          int majorMinutes, int minorMinutes,
                          const TaskProgress* progress = nullptr);

// The biggest fish of each species, each lake and each spot of a lake; they change only
// with the catches, not with the grouping.
QList<BiggestFish> biggestFish(const std::shared_ptr<Connection>& connection,
                               const TaskProgress* progress = nullptr);

// The label of catches that have no value for the grouping.
QString notNoted();

} // namespace creel::stats
