// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/LogStatistics.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace creel {
class Connection;
class Statement;
} // namespace creel

namespace creel::stats {

// Adds to a connection the function the statistics' filters call:
//   group_key(text)   groupKey(): letter case and blanks left out; '' for NULL
// Throws a StoreError when the engine refuses it.
void addFunctions(Connection& connection);

// A read-only connection of its own to the log database, with the functions above.
std::shared_ptr<Connection> openWithFunctions(const QString& logDatabase);

// Runs read once for each kind of log the source asks, each through a read-only connection
// of its own with the functions above: the practice logs on a thread of their own when both
// kinds are asked, so that the two tables are read side by side. The results come in order,
// the tournament logs' first; a failure of either is thrown here.
template <typename Result>
std::vector<Result> eachKind(const QString& logDatabase, Source source,
                             const std::function<Result(Connection&, bool practice)>& read)
{
    const auto readKind = [&logDatabase, &read](bool practice) {
        const auto connection = openWithFunctions(logDatabase);
        return read(*connection, practice);
    };
    std::vector<Result> results;
    if (source == Source::Both) {
        auto practice = std::async(std::launch::async, readKind, true);
        results.push_back(readKind(false));
        results.push_back(practice.get());
    } else {
        results.push_back(readKind(source == Source::Practice));
    }
    return results;
}

// The SQL pieces the statistics share.
namespace sql {
// The table of a kind of log.
QString tableOf(bool practice);
// The trail of a log: the tournament's, NULL for a practice day.
QString trailOf(bool practice);
// A condition's value on a kind of log, as logged; NULL where that kind has none, and for
// the month, which is cut from the date.
QString valueOf(Condition condition, bool practice);
// The " WHERE ..." that keeps a kind of log's days to the filter, empty for no filter. Its
// parts are in the text only when they are set, and bindFilter() binds them: ?1 and ?2 the
// season's first and last day, ?3 the lake's key, ?4 the trail's key.
QString whereOf(const Filter& filter, bool practice);
void bindFilter(Statement& statement, const Filter& filter);
} // namespace sql

// The moon phase list's entry for a day as the file holds it ("2026-04-11"); an empty text
// for no day. Each day is worked out once per thread and kept, since a day's moon never
// changes and a pass over every log meets each day again and again.
QByteArray moonOfDay(const QByteArray& isoDay);

// A day as the file holds it ("2026-04-11", a time may follow); invalid for anything else.
QDate isoDate(const QByteArray& text);

// Whether a value as logged holds nothing but blanks.
bool isBlank(const QByteArray& text);

} // namespace creel::stats
