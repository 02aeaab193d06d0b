// SPDX-License-Identifier: GPL-3.0-or-later
#include "catches/CatchLog.h"

#include "data/Connection.h"
#include "data/SchemaSteps.h"
#include "data/StoreError.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace creel::catches {
namespace {

// A null column gives no amount; otherwise the stored integer, marked with the row's system.
std::optional<Amount> amountOf(const Statement& row, int column, bool metric)
{
    if (row.isNull(column))
        return std::nullopt;
    return Amount{row.int64(column), metric};
}

// Converts an amount held in the other system into the row's system: 100 becomes llround(25.4) =
// 25 for a metric row and llround(393.7) = 394 for the other. No amount gives an empty QVariant.
QVariant valueOf(const std::optional<Amount>& amount, bool metric)
{
    if (!amount)
        return {};
    // A row keeps one system; a length typed in the other is kept in the weight's system.
    if (amount->metric == metric)
        return amount->value;
    return metric ? qint64(std::llround(double(amount->value) * 0.254))
                  : qint64(std::llround(double(amount->value) / 0.254));
}

} // namespace

// Any value that is neither Released nor Culled gives Kept.
QString fateText(Fate fate)
{
    switch (fate) {
    case Fate::Released:
        return QStringLiteral("Released");
    case Fate::Culled:
        return QStringLiteral("Culled");
    case Fate::Kept:
        break;
    }
    return QStringLiteral("Kept");
}

// Matched without regard to case; any other text, empty included, reads as Kept.
Fate fateOf(const QString& text)
{
    if (text.compare(QLatin1String("Released"), Qt::CaseInsensitive) == 0)
        return Fate::Released;
    if (text.compare(QLatin1String("Culled"), Qt::CaseInsensitive) == 0)
        return Fate::Culled;
    return Fate::Kept;
}

// Without the table the log has no catches yet, and the list is empty.
QList<Catch> catchesOf(Connection& connection, const QString& owner, qint64 record, int day)
{
    QList<Catch> fish;
    if (!connection.hasTable(table))
        return fish;
    // Day 0 selects every day. Within a day, timed catches come first because the IS NULL OR = ''
    // test is 0 for them; then they are ordered by time text, and Id breaks ties.
    auto rows = connection.prepare(QStringLiteral(
        "SELECT Id, Time, Species, Weight, Length, Metric, Lure, [Lure Color], Depth, "
        "Structure, Spot, Fate, Notes, Day FROM Catches WHERE Owner = ?1 AND Record = ?2 AND "
        "(?3 = 0 OR Day = ?3) ORDER BY Day, Time IS NULL OR Time = '', Time, Id"));
    rows->bind(1, owner);
    rows->bind(2, record);
    rows->bind(3, day);
    while (rows->step()) {
        Catch c;
        c.id = rows->int64(0);
        c.owner = owner;
        c.record = record;
        c.day = int(rows->int64(13));
        c.time = rows->value(1).toString();
        c.species = rows->value(2).toString();
        const bool metric = rows->int64(5) != 0;
        c.weight = amountOf(*rows, 3, metric);
        c.length = amountOf(*rows, 4, metric);
        c.lure = rows->value(6).toString();
        c.colour = rows->value(7).toString();
        c.depth = rows->value(8).toString();
        c.structure = rows->value(9).toString();
        c.spot = rows->value(10).toString();
        c.fate = fateOf(rows->value(11).toString());
        c.notes = rows->value(12).toString();
        fish << c;
    }
    return fish;
}

void store(Connection& connection, Catch& fish)
{
    Connection::Transaction write(connection);
    schema::ensureTable(connection, table);
    // The row's system is the weight's, else the length's, else not metric; valueOf then converts
    // the other amount into it.
    const bool metric = fish.weight ? fish.weight->metric : fish.length && fish.length->metric;
    // Id 0 marks a catch not yet stored, which is inserted and given the new row id. Any other Id
    // rewrites the row with that Id.
    auto statement = connection.prepare(
        fish.id == 0
            ? QStringLiteral("INSERT INTO Catches (Owner, Record, Day, Time, Species, Weight, "
                             "Length, Metric, Lure, [Lure Color], Depth, Structure, Spot, Fate, "
                             "Notes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                             "?13, ?14, ?15)")
            : QStringLiteral("UPDATE Catches SET Owner = ?1, Record = ?2, Day = ?3, Time = ?4, "
                             "Species = ?5, Weight = ?6, Length = ?7, Metric = ?8, Lure = ?9, "
                             "[Lure Color] = ?10, Depth = ?11, Structure = ?12, Spot = ?13, "
                             "Fate = ?14, Notes = ?15 WHERE Id = ?16"));
    const QVariant values[] = {fish.owner,
                               fish.record,
                               fish.day,
                               fish.time,
                               fish.species,
                               valueOf(fish.weight, metric),
                               valueOf(fish.length, metric),
                               metric ? 1 : 0,
                               fish.lure,
                               fish.colour,
                               fish.depth,
                               fish.structure,
                               fish.spot,
                               fateText(fish.fate),
                               fish.notes};
    int index = 1;
    for (const QVariant& value : values)
        statement->bind(index++, value);
    if (fish.id != 0)
        statement->bind(16, fish.id);
    statement->step();
    // Read before the commit on the same connection, so it is this insert's row id.
    if (fish.id == 0)
        fish.id = sqlite3_last_insert_rowid(connection.handle());
    write.commit();
}

// Without the table there is nothing to remove, and an unknown id deletes no row.
void remove(Connection& connection, qint64 id)
{
    if (!connection.hasTable(table))
        return;
    auto statement = connection.prepare(QStringLiteral("DELETE FROM Catches WHERE Id = ?1"));
    statement->bind(1, id);
    statement->step();
}

QStringList speciesList(Connection& connection)
{
    // A log with no Species table offers the starting list. Reading in rowid order keeps the list
    // in the order it was stored.
    if (!connection.hasTable(speciesTable))
        return schema::startingSpecies();
    QStringList species;
    auto rows = connection.prepare(QStringLiteral("SELECT Species FROM Species ORDER BY rowid"));
    while (rows->step())
        species << rows->value(0).toString();
    return species;
}

int limitOf(Connection& connection, const QString& trail)
{
    // An empty trail, a missing table or a trail with no row all fall back to usualLimit.
    if (trail.isEmpty() || !connection.hasTable(limitsTable))
        return usualLimit;
    auto row =
        connection.prepare(QStringLiteral("SELECT Fish FROM [Trail Limits] WHERE Trail = ?1"));
    row->bind(1, trail);
    return row->step() ? int(row->int64(0)) : usualLimit;
}

void setLimit(Connection& connection, const QString& trail, int fish)
{
    // Checked before any write, so a refused limit leaves the table as it was.
    if (fish < 1 || fish > 25)
        throw StoreError(QStringLiteral("A limit of %1 fish is none a trail has.").arg(fish));
    Connection::Transaction write(connection);
    schema::ensureTable(connection, limitsTable);
    // The upsert relies on Trail being unique in the table, so a trail set twice keeps the later
    // limit.
    auto statement = connection.prepare(
        QStringLiteral("INSERT INTO [Trail Limits] (Trail, Fish) VALUES (?1, ?2) "
                       "ON CONFLICT (Trail) DO UPDATE SET Fish = excluded.Fish"));
    statement->bind(1, trail);
    statement->bind(2, fish);
    statement->step();
    write.commit();
}

// Only kept fish with a weight count; released, culled and unweighed fish are in neither list. A
// size below 1 counts as 1.
Limit liveLimit(const QList<Catch>& day, int size)
{
    Limit limit;
    limit.size = std::max(1, size);
    QList<Catch> kept;
    for (const Catch& c : day)
        if (c.weight && c.fate == Fate::Kept)
            kept << c;
    // The heaviest first; of two the same, the one caught first stays.
    std::stable_sort(kept.begin(), kept.end(), [](const Catch& a, const Catch& b) {
        return grams(*a.weight) > grams(*b.weight);
    });
    // For example, size 2 with kept weights of 5, 3 and 5 in catch order gives in = the first 5
    // and the second 5, beyond = 3, and total 10.
    for (const Catch& c : std::as_const(kept)) {
        if (limit.in.size() < limit.size) {
            limit.in << c;
            limit.total = limit.total ? sum(*limit.total, *c.weight) : *c.weight;
        } else {
            limit.beyond << c;
        }
    }
    return limit;
}

namespace {

// Only a strictly heavier fish replaces the big one, so of equal weights the first seen stays.
// Fish of any fate count.
void addBig(DayFigures& figures, const Catch& c)
{
    if (c.weight && (!figures.big || grams(*c.weight) > grams(*figures.big)))
        figures.big = c.weight;
}

void addWeight(DayFigures& figures, const Amount& weight)
{
    figures.total = figures.total ? sum(*figures.total, weight) : weight;
}

} // namespace

// caught counts every fish and big looks at all of them, but total counts only each day's limit,
// since the fish are grouped by day and each day is limited on its own. With size 5, a day of
// seven kept weighed fish adds 5 to weighed and only those five fish to total.
DayFigures figuresOf(const QList<Catch>& fish, int size)
{
    DayFigures figures;
    figures.caught = int(fish.size());
    QMap<int, QList<Catch>> days;
    for (const Catch& c : fish) {
        days[c.day] << c;
        addBig(figures, c);
    }
    for (const QList<Catch>& day : std::as_const(days)) {
        const Limit limit = liveLimit(day, size);
        figures.weighed += int(limit.in.size());
        if (limit.total)
            addWeight(figures, *limit.total);
    }
    return figures;
}

// No limit applies here: every fish with a weight counts, whatever its fate, and the day is not
// looked at.
DayFigures practiceFiguresOf(const QList<Catch>& fish)
{
    DayFigures figures;
    figures.caught = int(fish.size());
    for (const Catch& c : fish) {
        addBig(figures, c);
        if (c.weight) {
            ++figures.weighed;
            addWeight(figures, *c.weight);
        }
    }
    return figures;
}

} // namespace creel::catches
