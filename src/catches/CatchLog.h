// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catches/Measures.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace creel {
class Connection;
}

// Every fish of a tournament day or a practice day, one row each in the Catches table: the
// day's record (its table and row), the day of a tournament of several, and what the angler
// notes of the fish. The table is made when the first fish is stored. Failures throw a
// StoreError.
namespace creel::catches {

inline const QString table = QStringLiteral("Catches");
inline const QString speciesTable = QStringLiteral("Species");
inline const QString limitsTable = QStringLiteral("Trail Limits");

// What became of a fish: in the livewell, let go at once, or let go for a heavier one.
enum class Fate { Kept, Released, Culled };
QString fateText(Fate fate);
// "Kept", "Released", "Culled" in any letter case; anything else is Kept.
Fate fateOf(const QString& text);

struct Catch {
    qint64 id = 0;      // 0: not stored yet
    QString owner = {}; // "Tournament" or "Practise"
    qint64 record = 0;
    int day = 1;
    QString time = {}; // "HH:mm", or empty
    QString species = {};
    std::optional<Amount> weight = {};
    std::optional<Amount> length = {};
    QString lure = {};
    QString colour = {};
    QString depth = {};
    QString structure = {};
    QString spot = {};
    Fate fate = Fate::Kept;
    QString notes = {};
};

// The day's fish in the order they were caught (time, then the order they were entered);
// none when the file has no catches yet. Day 0: every day of the record, day by day.
QList<Catch> catchesOf(Connection& connection, const QString& owner, qint64 record, int day);
// Stores a fish: a new row when its id is 0 (the id is set), else the row rewritten.
void store(Connection& connection, Catch& fish);
void remove(Connection& connection, qint64 id);

// The species a catch may name, in order; the starting list when the file has none yet.
QStringList speciesList(Connection& connection);

// How many fish count towards a trail's weight: the trail's own number, 5 unless set.
inline constexpr int usualLimit = 5;
int limitOf(Connection& connection, const QString& trail);
void setLimit(Connection& connection, const QString& trail, int fish);

// The day's limit as the fish come in: the heaviest `size` kept fish, their total, the
// smallest of them (the one to cull when a heavier fish comes) and the kept fish beyond the
// limit (to cull now). Fish without a weight, released or culled count for nothing here.
struct Limit {
    int size = usualLimit;
    QList<Catch> in = {}; // heaviest first
    QList<Catch> beyond = {};
    std::optional<Amount> total = {};
    const Catch* smallest() const { return in.size() == size ? &in.last() : nullptr; }
};
Limit liveLimit(const QList<Catch>& day, int size);

// What a log takes from its fish: every fish caught, the heaviest fish, and what was
// weighed. A tournament weighs each day's limit (size fish) and adds the days up; a practice
// day has no limit, and every fish with a weight is weighed.
struct DayFigures {
    int caught = 0;
    int weighed = 0;
    std::optional<Amount> total = {};
    std::optional<Amount> big = {};
};
DayFigures figuresOf(const QList<Catch>& fish, int size);
DayFigures practiceFiguresOf(const QList<Catch>& fish);

} // namespace creel::catches
