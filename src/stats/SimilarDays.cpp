#include "stats/SimilarDays.h"

#include "data/Connection.h"
#include "logbook/ConditionLists.h"
#include "stats/LogFunctions.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace creel::stats {
namespace {

// What each likeness weighs: each outweighs all that follow it together.
struct Likeness {
    QString what;
    int weight;
};
const QList<Likeness>& likenesses()
{
    static const QList<Likeness> all = {{QStringLiteral("lake"), 16},
                                        {QStringLiteral("season"), 8},
                                        {QStringLiteral("water temperature"), 4},
                                        {QStringLiteral("water color"), 2},
                                        {QStringLiteral("moon phase"), 1}};
    return all;
}

QString resultOf(const QVariant& pounds, const QString& place, const QVariant& field)
{
    QStringList parts;
    bool weighed = false;
    const double weight = pounds.toDouble(&weighed);
    if (weighed && pounds.isValid())
        parts << format(Measure::TotalWeight, weight) + QStringLiteral(" lb");
    if (!place.trimmed().isEmpty()) {
        bool counted = false;
        const double contestants = field.toDouble(&counted);
        parts << (counted && contestants > 0
                      ? QStringLiteral("%1 of %2")
                            .arg(place.trimmed(), QLocale().toString(contestants))
                      : place.trimmed());
    }
    return parts.join(QStringLiteral(", "));
}

// The named values, counted as the statistics group them, the most named first.
QList<QPair<QString, int>> tally(const QStringList& values, const QString& field)
{
    QHash<QString, QPair<QString, int>> byKey;
    QStringList keys;
    for (const QString& value : values) {
        const QString key = groupKey(value);
        if (key.isEmpty())
            continue;
        if (!byKey.contains(key)) {
            QString label = value.trimmed();
            for (const QString& entry : conditionList(field).entries) {
                if (groupKey(entry) == key)
                    label = entry;
            }
            byKey.insert(key, {label, 0});
            keys << key;
        }
        ++byKey[key].second;
    }
    QList<QPair<QString, int>> counted;
    for (const QString& key : keys)
        counted << byKey.value(key);
    std::stable_sort(counted.begin(), counted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return counted;
}

} // namespace

SimilarDays similarDays(const QString& logDatabase, const Situation& situation, Source source,
                        int most)
{
    const auto connection = openWithFunctions(logDatabase);
    const QString rows = sql::bothKinds(source, [](bool practice) {
        return QStringLiteral(
                   "SELECT %1 AS practice, rowid AS row, Date, Lake, %2 AS trail, [Best Lure], "
                   "[Lure Color], Structure, [Best Depth], [Water Temp], [Water Color], "
                   "%3 AS moon, CASE WHEN typeof([Total Pounds]) IN ('integer', 'real') "
                   "THEN [Total Pounds] END AS pounds, %4 AS place, %5 AS field FROM %6 "
                   "WHERE Date IS NOT NULL")
            .arg(practice ? QStringLiteral("1") : QStringLiteral("0"), sql::trailOf(practice),
                 sql::moonOf(),
                 practice ? QStringLiteral("NULL") : QStringLiteral("[Place of Finish]"),
                 practice ? QStringLiteral("NULL") : QStringLiteral("[Number of Contestants]"),
                 sql::tableOf(practice));
    });
    // Each likeness is 0 or 1; a value the situation leaves empty is shared by no day.
    const QString alike[] = {
        QStringLiteral("(?1 <> '' AND group_key(Lake) = ?1)"),
        QStringLiteral("(?2 > 0 AND ((CAST(substr(Date, 6, 2) AS INTEGER) - ?2 + 12) % 12) "
                       "IN (0, 1, 11))"),
        QStringLiteral("(?3 <> '' AND group_key([Water Temp]) = ?3)"),
        QStringLiteral("(?4 <> '' AND group_key([Water Color]) = ?4)"),
        QStringLiteral("(?5 <> '' AND group_key(moon) = ?5)")};
    QStringList score;
    QStringList columns;
    for (int i = 0; i < likenesses().size(); ++i) {
        score << QStringLiteral("%1 * %2").arg(alike[i]).arg(likenesses()[i].weight);
        columns << alike[i];
    }
    Statement read(
        connection,
        QStringLiteral("SELECT practice, row, Date, Lake, trail, [Best Lure], "
                       "[Lure Color], Structure, [Best Depth], pounds, place, field, "
                       "%1, %2 AS score FROM (%3) WHERE %2 > 0 "
                       "ORDER BY score DESC, Date DESC, row DESC LIMIT ?6")
            .arg(columns.join(QStringLiteral(", ")), score.join(QStringLiteral(" + ")), rows));
    read.bind(1, groupKey(situation.lake));
    read.bind(2, situation.day.isValid() ? situation.day.month() : 0);
    read.bind(3, groupKey(situation.waterTemp));
    read.bind(4, groupKey(situation.waterColor));
    read.bind(5, groupKey(situation.moonPhase));
    read.bind(6, most);

    SimilarDays found;
    QStringList lures;
    QStringList colors;
    while (read.step()) {
        SimilarDay day;
        day.log = {read.int64(0) != 0, read.int64(1)};
        day.date = QDate::fromString(read.value(2).toString().left(10), Qt::ISODate);
        day.lake = read.value(3).toString();
        day.tournament = read.value(4).toString();
        day.lure = read.value(5).toString();
        day.lureColor = read.value(6).toString();
        day.structure = read.value(7).toString();
        day.depth = read.value(8).toString();
        day.result = resultOf(read.value(9), read.value(10).toString(), read.value(11));
        for (int i = 0; i < likenesses().size(); ++i) {
            if (read.int64(12 + i) != 0)
                day.alike << likenesses()[i].what;
        }
        lures << day.lure;
        colors << day.lureColor;
        found.days << day;
    }
    found.lures = tally(lures, QStringLiteral("Best Lure"));
    found.colors = tally(colors, QStringLiteral("Lure Color"));
    return found;
}

} // namespace creel::stats
