#pragma once

#include "stats/LogStatistics.h"

#include <QString>
#include <functional>
#include <memory>

namespace creel {
class Connection;
}

namespace creel::stats {

// Adds to a connection the functions the statistics' SQL calls, so that the grouping and
// the counting stay in the engine:
//   group_key(text)         groupKey(): letter case and blanks left out; '' for NULL
//   logged_moon(date)       the moon phase list's entry for an ISO date; NULL for no date
//   figures(value)          aggregate: the group's values, as a blob of doubles
//   log_refs(practice, row) aggregate: the group's logs, as a blob of 64-bit rows,
//                           practice rows negated
// Throws a StoreError when the engine refuses one.
void addFunctions(Connection& connection);

// A read-only connection of its own to the log database, with the functions above.
std::shared_ptr<Connection> openWithFunctions(const QString& logDatabase);

// The SQL pieces the statistics share.
namespace sql {
// The table of a kind of log.
QString tableOf(bool practice);
// The trail of a log: the tournament's, NULL for a practice day.
QString trailOf(bool practice);
// The moon phase of a log: the one typed, which always wins, else the one of its day.
QString moonOf();
// Whether the moon phase was filled in from the day.
QString moonComputed();
// The tournament logs' SELECT, the practice logs' or both joined by UNION ALL, as the
// source asks; selectOf makes one kind's, or none.
QString bothKinds(Source source, const std::function<QString(bool practice)>& selectOf);
} // namespace sql

} // namespace creel::stats
