// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What worked: the results of the tournament logs and the practice logs measured against the
// conditions they were logged with. Everything here reads through a connection of its own,
// so that a task off the window thread may call it; a missing or unreadable file throws a
// StoreError.
namespace creel::stats {

enum class Measure {
    FishCaught,
    FishWeighed,
    TotalWeight,
    BigFish,
    PlaceShare, // place of finish as a share of the field: 3rd of 120 is 0.025
    Points,
    Winnings,
};

enum class Condition {
    None,
    BestLure,
    LureColor,
    Structure,
    BestDepth,
    WaterColor,
    WaterTemp,
    AirTemp,
    Weather,
    WindSpeed,
    WindDirection,
    MoonPhase,
    Month,
    Lake,
    Trail,
    Division,
};

enum class Source { Both, Tournaments, Practice };

struct MeasureInfo {
    Measure measure;
    QString name;       // "Total weight"
    bool lowerIsBetter; // a place of finish
    bool inPractice;    // whether a practice log holds it
};
const QList<MeasureInfo>& measures();
const MeasureInfo& info(Measure measure);

struct ConditionInfo {
    Condition condition;
    QString name;  // "Lure color"
    QString field; // the log's field, empty for the month
};
// Every condition but None, in the order the window offers them.
const QList<ConditionInfo>& conditions();
const ConditionInfo& info(Condition condition);

// A log of either kind: a tournament's record or a practice day's, by its row in the file.
struct LogRef {
    bool practice = false;
    qint64 row = 0;
    bool operator==(const LogRef&) const = default;
};

// Which days count: one season, one lake, one trail; empty or zero for any. A trail keeps
// the practice days out, as they belong to none.
struct Filter {
    int season = 0; // the year the season begins in
    int seasonStartMonth = 1;
    QString lake;
    QString trail;
    bool operator==(const Filter&) const = default;
};

struct Query {
    Measure measure = Measure::TotalWeight;
    Source source = Source::Both;
    Condition first = Condition::BestLure;
    Condition second = Condition::None;
    Filter filter;
};

// A day's figure, for the results over time.
struct Point {
    QDate date;
    double value = 0;
    LogRef log;
};

// The days that share a condition's value (or two values), and what the measure came to on
// them. Days without a figure for the measure are not in any group.
struct Group {
    QStringList labels; // one per condition: "Spinnerbait", "70-79", "(not logged)"
    int days = 0;
    double mean = 0;
    double median = 0;
    double best = 0;
    int computedMoons = 0; // days whose moon phase the moon module filled in
    std::vector<LogRef> logs;
};

struct Table {
    Query query;
    QList<Group> groups; // in the conditions' own order
    int days = 0;        // days with a figure, over every group
    QList<Point> points; // the same days by date: the results over time
};

// The groups and the line over time of a query, from one pass over each kind of log.
Table compute(const QString& logDatabase, const Query& query);

// The label of days that logged no value for a condition.
QString notLogged();

// One day behind a group, or behind a line of results over time.
struct Day {
    LogRef log;
    QDate date;
    QString lake;
    QString tournament; // the trail; empty for a practice day
    std::optional<double> value;
};

// The days of the logs, by date, with the measure's figure.
QList<Day> daysOf(const QString& logDatabase, const std::vector<LogRef>& logs, Measure measure);

// The key under which free text is grouped: the text with letter case and blanks left out,
// so that "Spinnerbait", "spinnerbait " and "Spinner bait" count as one.
QString groupKey(const QString& text);

// A figure as the window and the paper show it: a share of the field as a percentage,
// money with cents, weights with two decimals, counts as they are.
QString format(Measure measure, double value);

// What the logs hold to choose from: the seasons with logs, the latest first; the lakes of
// both kinds of log and the trails, each spelling of one name once (the first in
// alphabetical order), by name.
struct Logged {
    QList<int> seasons;
    QStringList lakes;
    QStringList trails;
};
Logged logged(const QString& logDatabase, int seasonStartMonth);

} // namespace creel::stats
