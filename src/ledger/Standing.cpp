// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/Standing.h"

#include "data/Connection.h"
#include "data/CsvText.h"
#include "data/FieldValue.h"
#include "data/SchemaSteps.h"
#include "data/TypedText.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace creel::ledger {
namespace {

// Spelled names of PointsRule::ByPlace as stored in the rules table. The order follows the enum
// (Table, FieldSize, StartStep), because saveRule indexes this list by the enum value and loadRule
// turns a found name's index back into one.
const QStringList byPlaceNames = {QStringLiteral("table"), QStringLiteral("field"),
                                  QStringLiteral("step")};

// Appends the English ordinal ending: 1 gives "1st", 22 "22nd" and 103 "103rd". When the last two
// digits are 11 to 13 the ending is "th", so 12 gives "12th" and 111 gives "111th".
QString ordinal(int n)
{
    const int lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

} // namespace

// Gives the place points alone, without entering or big-fish points. A missing place, or one below
// 1, gives none. Table uses the list entry for the place and 0 past the list's end: with {25, 20,
// 18}, 2nd gets 20 and 5th gets 0. FieldSize with 30 starters gives 26 for 5th, and none when the
// size is missing or smaller than the place. StartStep needs no field size: start 200, step 1,
// floor 1 gives 196 for 5th, and 1 for 250th.
std::optional<int> PointsRule::pointsFor(std::optional<int> place,
                                         std::optional<int> fieldSize) const
{
    if (!place || *place < 1)
        return std::nullopt;
    switch (byPlace) {
    case ByPlace::Table:
        return *place <= table.size() ? table[*place - 1] : 0;
    case ByPlace::FieldSize:
        if (!fieldSize || *fieldSize < *place)
            return std::nullopt;
        return *fieldSize - *place + 1;
    case ByPlace::StartStep:
        return std::max(floor, start - (*place - 1) * step);
    }
    return std::nullopt;
}

// Joins the rule's parts with "; " and leaves out bonuses and limits that are zero. The club
// starter reads "25, 20, 18, 16, 14, 12, 10, 8, 6, 4 for 1st to 10th; 5 for entering; 3 for the
// big fish".
QString PointsRule::describe() const
{
    QStringList parts;
    switch (byPlace) {
    case ByPlace::Table: {
        QStringList points;
        for (int p : table)
            points << QString::number(p);
        parts << QStringLiteral("%1 for 1st to %2")
                     .arg(points.join(QStringLiteral(", ")), ordinal(int(table.size())));
        break;
    }
    case ByPlace::FieldSize:
        parts << QStringLiteral("field size - place + 1");
        break;
    case ByPlace::StartStep:
        // The floor is shown only when it is above zero: start 200, step 1, floor 1 reads "200 for
        // 1st, 1 less each place (at least 1)".
        parts << QStringLiteral("%1 for 1st, %2 less each place").arg(start).arg(step) +
                     (floor > 0 ? QStringLiteral(" (at least %1)").arg(floor) : QString());
        break;
    }
    if (entering != 0)
        parts << QStringLiteral("%1 for entering").arg(entering);
    if (bigFish != 0)
        parts << QStringLiteral("%1 for the big fish").arg(bigFish);
    if (dropWorst > 0)
        parts << QStringLiteral("the worst %1 dropped").arg(dropWorst);
    if (bestOf > 0)
        parts << QStringLiteral("best %1 count").arg(bestOf);
    return parts.join(QStringLiteral("; "));
}

// Each rule starts from the PointsRule defaults, so the two 200-point rules keep the default
// StartStep way. bestFive and dropTwo are copies that each change one limit.
QList<QPair<QString, PointsRule>> starterRules()
{
    PointsRule field;
    field.byPlace = PointsRule::ByPlace::FieldSize;
    PointsRule twoHundred;
    twoHundred.start = 200;
    twoHundred.step = 1;
    twoHundred.floor = 1;
    PointsRule bestFive = twoHundred;
    bestFive.bestOf = 5;
    PointsRule club;
    club.byPlace = PointsRule::ByPlace::Table;
    club.table = {25, 20, 18, 16, 14, 12, 10, 8, 6, 4};
    club.entering = 5;
    club.bigFish = 3;
    PointsRule dropTwo = field;
    dropTwo.dropWorst = 2;
    return {{QStringLiteral("Field size - place + 1"), field},
            {QStringLiteral("200 for 1st, 1 less each place"), twoHundred},
            {QStringLiteral("200 down by 1, best 5 count"), bestFive},
            {QStringLiteral("Club: 25, 20, 18 ... 4; 5 for entering; 3 for the big fish"), club},
            {QStringLiteral("Field size - place + 1, the worst 2 dropped"), dropTwo}};
}

// Opens read-only, so a file without the rules table is left unchanged and gives none, as does a
// trail with no row. Columns are read by their position in the SELECT list. The place points,
// saved as comma-joined numbers, are split back with empty pieces skipped.
std::optional<PointsRule> loadRule(const QString& logDatabase, const QString& trail)
{
    const auto connection = Connection::open(logDatabase, Connection::Mode::ReadOnly);
    if (!connection->hasTable(rulesTable))
        return std::nullopt;
    Statement row(connection,
                  QStringLiteral("SELECT [By Place], [Place Points], Start, Step, Floor, Entering, "
                                 "[Big Fish], [Best Of], [Drop Worst] FROM [Points Rules] "
                                 "WHERE Trail = ?1"));
    row.bind(1, trail);
    if (!row.step())
        return std::nullopt;
    PointsRule rule;
    // A stored name that is not in byPlaceNames gives index -1, which max turns into 0, that is
    // ByPlace::Table.
    rule.byPlace =
        PointsRule::ByPlace(std::max(0, int(byPlaceNames.indexOf(row.value(0).toString()))));
    for (const QString& p : row.value(1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        rule.table << p.trimmed().toInt();
    rule.start = int(row.int64(2));
    rule.step = int(row.int64(3));
    rule.floor = int(row.int64(4));
    rule.entering = int(row.int64(5));
    rule.bigFish = int(row.int64(6));
    rule.bestOf = int(row.int64(7));
    rule.dropWorst = int(row.int64(8));
    return rule;
}

// Creates the rules table on the first save. The VALUES list is positional, so the ten binds must
// follow the table's column order: trail, way by place, place points, then the seven numbers in
// the same order as loadRule's SELECT.
void saveRule(const QString& logDatabase, const QString& trail, const PointsRule& rule)
{
    const auto connection = Connection::open(logDatabase);
    schema::ensureTable(*connection, rulesTable);
    Statement save(connection,
                   QStringLiteral("INSERT OR REPLACE INTO [Points Rules] VALUES (?1, ?2, ?3, ?4, "
                                  "?5, ?6, ?7, ?8, ?9, ?10)"));
    QStringList points;
    for (int p : rule.table)
        points << QString::number(p);
    save.bind(1, trail);
    save.bind(2, byPlaceNames[int(rule.byPlace)]);
    save.bind(3, points.join(QLatin1Char(',')));
    int at = 4;
    for (int value : {rule.start, rule.step, rule.floor, rule.entering, rule.bigFish, rule.bestOf,
                      rule.dropWorst})
        save.bind(at++, value);
    save.step();
}

// Both statements take the date as ISO text at ?1 and the trail at ?2, so the same binds serve
// marking and unmarking. That ISO text is what computeStanding compares with the logged Date.
void markBigFish(const QString& logDatabase, const QDate& date, const QString& trail, bool had)
{
    const auto connection = Connection::open(logDatabase);
    schema::ensureTable(*connection, bigFishTable);
    Statement change(connection,
                     had ? QStringLiteral("INSERT OR IGNORE INTO [Big Fish Awards] VALUES (?1, ?2)")
                         : QStringLiteral("DELETE FROM [Big Fish Awards] WHERE Date = ?1 AND "
                                          "Trail = ?2"));
    change.bind(1, date.toString(Qt::ISODate));
    change.bind(2, trail);
    change.step();
}

// Computed total minus the typed points, as a double: a total of 180 against 175.5 typed gives
// 4.5. Gives none when nothing was typed.
std::optional<double> Standing::difference() const
{
    if (!typed)
        return std::nullopt;
    return double(total) - *typed;
}

Standing computeStanding(const QString& logDatabase, const QString& trail, const Season& season,
                         const PointsRule& rule)
{
    // Opens a read-only connection to the file and hands it to the other overload.
    return computeStanding(Connection::open(logDatabase, Connection::Mode::ReadOnly), trail, season,
                           rule);
}

Standing computeStanding(const std::shared_ptr<Connection>& connection, const QString& trail,
                         const Season& season, const PointsRule& rule)
{
    Standing standing;
    standing.trail = trail;
    standing.season = season;
    standing.rule = rule;
    // Without the awards table the big-fish column is the constant 0, so the query still runs and
    // no event has the big fish.
    const bool awards = connection->hasTable(bigFishTable);
    Statement rows(connection,
                   QStringLiteral("SELECT Date, Lake, [Place of Finish], [Number of Contestants], "
                                  "Division, %1 FROM Tournament t WHERE Tournament = ?1 AND "
                                  "Date BETWEEN ?2 AND ?3 ORDER BY Date")
                       .arg(awards ? QStringLiteral("EXISTS (SELECT 1 FROM [Big Fish Awards] b "
                                                    "WHERE b.Date = t.Date AND b.Trail = "
                                                    "t.Tournament)")
                                   : QStringLiteral("0")));
    rows.bind(1, trail);
    // The season's ends are bound as ISO text. BETWEEN includes both ends, and ISO dates compare
    // as text in date order.
    rows.bind(2, season.first().toString(Qt::ISODate));
    rows.bind(3, season.last().toString(Qt::ISODate));
    QHash<QString, int> divisions;
    while (rows.step()) {
        StandingEvent event;
        event.date = QDate::fromString(rows.value(0).toString(), Qt::ISODate);
        event.lake = rows.value(1).toString();
        event.finish = rows.value(2).toString();
        event.place = typed::placeOf(event.finish);
        // A null contestant count, or one below 1, leaves the field size empty. A fractional count
        // is truncated, so 24.7 becomes 24.
        if (!rows.isNull(3) && rows.value(3).toDouble() >= 1)
            event.fieldSize = int(rows.value(3).toDouble());
        // Counts the tournaments per Division text, for choosing the typed record below.
        ++divisions[rows.value(4).toString()];
        event.bigFish = rows.int64(5) != 0;
        const std::optional<int> byPlace = rule.pointsFor(event.place, event.fieldSize);
        // A note is set only when the place gave no points. That happens for a finish with no
        // place in it, or, under FieldSize, for a missing field size or a place beyond it. A place
        // past a Table rule's list scores 0 without a note.
        if (!event.place)
            event.note = event.finish.trimmed().isEmpty()
                             ? QStringLiteral("no place")
                             : QStringLiteral("no place in \"%1\"").arg(event.finish.trimmed());
        else if (!byPlace)
            event.note = event.fieldSize ? QStringLiteral("place beyond the field size")
                                         : QStringLiteral("no field size");
        // Entering and big-fish points are added even when the place gives none. Under the club
        // rule, 2nd place with the big fish gives 20 + 5 + 3 = 28, and an unplaced tournament
        // still earns 5.
        event.points = byPlace.value_or(0) + rule.entering + (event.bigFish ? rule.bigFish : 0);
        standing.events << event;
    }

    // Which count: the worst dropped first, then the best of the rest; among equal points the
    // earlier tournament goes first, so the choice never depends on the order of the rows.
    QList<int> order(standing.events.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than events, so standing.events stays in date order for the CSV and the
    // report.
    std::stable_sort(order.begin(), order.end(), [&standing](int a, int b) {
        return standing.events[a].points > standing.events[b].points;
    });
    const int count = int(order.size());
    // With 8 tournaments and 2 dropped, 6 are kept, and best of 5 cuts that to 5; the five highest
    // in sorted order count. A negative drop is taken as 0, and dropping more than there are keeps
    // none.
    int keep = std::max(0, count - std::max(0, rule.dropWorst));
    if (rule.bestOf > 0)
        keep = std::min(keep, rule.bestOf);
    for (int i = 0; i < count; ++i) {
        StandingEvent& event = standing.events[order[i]];
        event.counted = i < keep;
        if (event.counted) {
            standing.total += event.points;
            ++standing.counted;
        }
    }

    // The typed points: the trail's record in the points window, the division fished most
    // first when the trail has a record per division.
    QString division;
    // Takes the division with the highest count. With no rows the name stays null.
    for (auto it = divisions.cbegin(); it != divisions.cend(); ++it)
        if (division.isNull() || it.value() > divisions.value(division))
            division = it.key();
    // Rows of the chosen division sort first, then by rowid. When that division has no row, the
    // earliest other record with points is used.
    Statement typed(connection, QStringLiteral("SELECT Points FROM Points WHERE "
                                               "[Tournment Trail] = ?1 AND Points IS NOT NULL "
                                               "ORDER BY (Division = ?2) DESC, rowid LIMIT 1"));
    typed.bind(1, trail);
    typed.bind(2, division);
    if (typed.step())
        standing.typed = typed.value(0).toDouble();
    return standing;
}

// Each line has nine columns. The summary lines put their label in the first column and the value
// in the seventh, under the Points heading.
QString toCsv(const Standing& standing)
{
    QString out = csv::line(
        {QStringLiteral("Date"), QStringLiteral("Lake"), QStringLiteral("Place of Finish"),
         QStringLiteral("Place"), QStringLiteral("Contestants"), QStringLiteral("Big Fish"),
         QStringLiteral("Points"), QStringLiteral("Counted"), QStringLiteral("Note")});
    for (const StandingEvent& e : standing.events) {
        out += csv::line({e.date.toString(Qt::ISODate), csv::text(e.lake), csv::text(e.finish),
                          e.place ? QString::number(*e.place) : QString(),
                          e.fieldSize ? QString::number(*e.fieldSize) : QString(),
                          e.bigFish ? QStringLiteral("yes") : QString(), QString::number(e.points),
                          e.counted ? QStringLiteral("yes") : QStringLiteral("no"),
                          csv::text(e.note)});
    }
    const auto line = [&out](const QString& what, const QString& value) {
        out += csv::line({what, {}, {}, {}, {}, {}, value, {}, {}});
    };
    line(QStringLiteral("Total"), QString::number(standing.total));
    // With 'g' and 12 digits the points print in full: 1234567.5 stays 1234567.5, where the
    // default six digits would give 1.23457e+06.
    line(QStringLiteral("Typed"),
         standing.typed ? QString::number(*standing.typed, 'g', 12) : QString());
    const std::optional<double> difference = standing.difference();
    line(QStringLiteral("Difference"),
         difference ? QString::number(*difference, 'g', 12) : QString());
    return out;
}

} // namespace creel::ledger
