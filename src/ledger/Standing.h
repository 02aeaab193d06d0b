// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ledger/SeasonLedger.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Standings computed from the tournament logs under a trail's points rule, beside the points
// the angler typed in the points window.
namespace creel::ledger {

// How a trail gives points, as trails publish it.
struct PointsRule {
    enum class ByPlace {
        Table,     // points for 1st, 2nd, ... from a list; none beyond it
        FieldSize, // field size - place + 1
        StartStep, // start for 1st, then step less for each place, never below floor
    };
    ByPlace byPlace = ByPlace::StartStep;
    QList<int> table; // ByPlace::Table
    int start = 200;  // ByPlace::StartStep
    int step = 1;
    int floor = 0;
    int entering = 0;  // for every tournament fished
    int bigFish = 0;   // for a tournament where the angler had the big fish
    int bestOf = 0;    // only the best N tournaments count; 0: all
    int dropWorst = 0; // the worst K tournaments do not count

    // Points for a place in a field; none without a place (or a field size when it needs one).
    std::optional<int> pointsFor(std::optional<int> place, std::optional<int> fieldSize) const;
    // The rule in a line of words: "200 for 1st, 1 less each place; best 5".
    QString describe() const;

    bool operator==(const PointsRule&) const = default;
};

// Rules offered as starting points, by name.
QList<QPair<QString, PointsRule>> starterRules();

// The trail's rule, from the table of rules (made on the first save; files of earlier
// versions open unchanged); none when the trail has none.
inline const QString rulesTable = QStringLiteral("Points Rules");
inline const QString bigFishTable = QStringLiteral("Big Fish Awards");
std::optional<PointsRule> loadRule(const QString& logDatabase, const QString& trail);
void saveRule(const QString& logDatabase, const QString& trail, const PointsRule& rule);
// Marks a logged tournament (by date and trail) as one where the angler had the big fish.
void markBigFish(const QString& logDatabase, const QDate& date, const QString& trail, bool had);

struct StandingEvent {
    QDate date;
    QString lake;
    QString finish; // as typed
    std::optional<int> place;
    std::optional<int> fieldSize;
    bool bigFish = false;
    int points = 0;
    bool counted = true;
    QString note; // why a place gave no points
};

struct Standing {
    QString trail;
    Season season;
    PointsRule rule;
    QList<StandingEvent> events; // in date order
    int total = 0;               // of the counted events
    int counted = 0;
    std::optional<double> typed; // the points typed in the points window, when there are some
    std::optional<double> difference() const;
};

// The standing of a trail's season under the rule, read through the connection given: the
// window's shared one, or a task's own.
Standing computeStanding(const std::shared_ptr<Connection>& log, const QString& trail,
                         const Season& season, const PointsRule& rule);
// The same through the window thread's shared connection to the file.
Standing computeStanding(const QString& logDatabase, const QString& trail, const Season& season,
                         const PointsRule& rule);

// As comma-separated lines: a heading, one line per tournament, then "Total", "Typed" and
// "Difference" lines.
QString toCsv(const Standing& standing);

} // namespace creel::ledger
