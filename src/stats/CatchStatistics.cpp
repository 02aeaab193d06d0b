// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/CatchStatistics.h"

#include "data/Connection.h"
#include "moon/LakePositions.h"
#include "moon/Solunar.h"
#include "tasks/TaskProgress.h"

#include <QHash>
#include <algorithm>

namespace creel::stats {
namespace {

const QString insideMajor = QStringLiteral("Inside a major period");
const QString insideMinor = QStringLiteral("Inside a minor period");
const QString outside = QStringLiteral("Outside the periods");
const QString noPosition = QStringLiteral("(the lake has no position)");

// The solunar periods of each lake's days, worked out once per lake and day.
class PeriodBook {
public:
    PeriodBook(const std::shared_ptr<Connection>& connection, int major, int minor)
        : m_widths{major, minor}
    {
        for (const solunar::LakePosition& p : solunar::positions(connection))
            if (p.problem().isEmpty())
                m_places.insert(p.lake.toLower(), p.place());
    }

    QString labelOf(const QString& lake, const QDate& date, const QString& time)
    {
        const auto place = m_places.constFind(lake.toLower());
        if (place == m_places.cend())
            return noPosition;
        const QTime clock = QTime::fromString(time, QStringLiteral("HH:mm"));
        if (!date.isValid() || !clock.isValid())
            return notNoted();
        auto calculator = m_calculators.find(lake.toLower());
        if (calculator == m_calculators.end())
            calculator = m_calculators.emplace(
                lake.toLower(), std::make_shared<solunar::Calculator>(*place, m_widths));
        const QString key = lake.toLower() + date.toString(Qt::ISODate);
        auto day = m_days.find(key);
        if (day == m_days.end())
            day = m_days.insert(key, (*calculator)->day(date).periods);
        const QDateTime moment(date, clock, place->zone);
        for (const solunar::Period& period : *day)
            if (period.start <= moment && moment < period.end)
                return period.kind == solunar::Period::Kind::Major ? insideMajor : insideMinor;
        return outside;
    }

private:
    solunar::PeriodWidths m_widths;
    QHash<QString, solunar::Place> m_places;
    QHash<QString, std::shared_ptr<solunar::Calculator>> m_calculators;
    QHash<QString, QList<solunar::Period>> m_days;
};

} // namespace

const QList<CatchGroupingInfo>& catchGroupings()
{
    static const QList<CatchGroupingInfo> all = {
        {CatchGrouping::Hour, QStringLiteral("Hour of day")},
        {CatchGrouping::Spot, QStringLiteral("Spot")},
        {CatchGrouping::Solunar, QStringLiteral("Solunar period")},
        {CatchGrouping::Species, QStringLiteral("Species")},
        {CatchGrouping::Lure, QStringLiteral("Lure")},
        {CatchGrouping::LureColor, QStringLiteral("Lure color")},
        {CatchGrouping::Depth, QStringLiteral("Depth")},
        {CatchGrouping::Structure, QStringLiteral("Structure")},
        {CatchGrouping::Lake, QStringLiteral("Lake")},
    };
    return all;
}

QString notNoted()
{
    return QStringLiteral("(not noted)");
}

namespace {

// The catches with the date and lake of their day.
const QString catchesWithTheirDay = QStringLiteral(
    " FROM Catches c LEFT JOIN Tournament t ON c.Owner = 'Tournament' AND t.rowid = c.Record "
    "LEFT JOIN Practise p ON c.Owner = 'Practise' AND p.rowid = c.Record");
const QString lakeOfDay = QStringLiteral("COALESCE(t.Lake, p.Lake, '')");
const QString dateOfDay = QStringLiteral("COALESCE(t.Date, p.Date, '')");

// What a grouping's rows are told apart by, as SQL: the values a label is made from.
QStringList keysOf(CatchGrouping grouping)
{
    switch (grouping) {
    case CatchGrouping::Hour:
        return {QStringLiteral("CASE WHEN length(c.Time) = 5 THEN substr(c.Time, 1, 2) END")};
    case CatchGrouping::Spot:
        return {QStringLiteral("trim(COALESCE(c.Spot, ''))"), lakeOfDay};
    case CatchGrouping::Species:
        return {QStringLiteral("trim(COALESCE(c.Species, ''))")};
    case CatchGrouping::Lure:
        return {QStringLiteral("trim(COALESCE(c.Lure, ''))")};
    case CatchGrouping::LureColor:
        return {QStringLiteral("trim(COALESCE(c.[Lure Color], ''))")};
    case CatchGrouping::Depth:
        return {QStringLiteral("trim(COALESCE(c.Depth, ''))")};
    case CatchGrouping::Structure:
        return {QStringLiteral("trim(COALESCE(c.Structure, ''))")};
    case CatchGrouping::Lake:
        return {lakeOfDay};
    case CatchGrouping::Solunar:
        return {lakeOfDay, dateOfDay, QStringLiteral("COALESCE(c.Time, '')")};
    }
    return {};
}

// The sums a group is made of, added up over the rows that share a label.
struct Sums {
    qint64 fish = 0, weighed = 0, measured = 0, released = 0;
    qint64 hundredths = 0, grams = 0; // the weights of either system, kept apart, exactly
    double lengthInches = 0;          // hundredths of an inch
    bool imperial = false;            // a weight of hundredths of an ounce was among them
};

} // namespace

CatchFigures catchFigures(const std::shared_ptr<Connection>& connection, CatchGrouping grouping,
                          int majorMinutes, int minorMinutes, const TaskProgress* progress)
{
    CatchFigures figures;
    if (!connection->hasTable(catches::table))
        return figures;
    std::optional<PeriodBook> periods;
    if (grouping == CatchGrouping::Solunar)
        periods.emplace(connection, majorMinutes, minorMinutes);
    // The engine adds up the fish of each value in one pass; only the few rows of sums come
    // back, each told apart in its letter case as the user reads it (two spellings of one
    // lure are one lure).
    const QStringList keys = keysOf(grouping);
    QStringList lowered, grouped;
    for (int k = 0; k < keys.size(); ++k) {
        lowered << QStringLiteral("min(%1)").arg(keys[k]);
        grouped << QStringLiteral("lower(%1)").arg(keys[k]);
    }
    Statement rows(
        connection,
        QStringLiteral("SELECT %1, count(*), count(c.Weight), count(c.Length), "
                       "sum(c.Fate <> 'Kept'), sum(CASE WHEN c.Metric = 0 THEN c.Weight END), "
                       "sum(CASE WHEN c.Metric <> 0 THEN c.Weight END), "
                       "sum(CASE WHEN c.Metric <> 0 THEN c.Length / 0.254 ELSE c.Length END)%2 "
                       "GROUP BY %3")
            .arg(lowered.join(QStringLiteral(", ")), catchesWithTheirDay,
                 grouped.join(QStringLiteral(", "))));
    QHash<QString, CatchGroup> groups;
    QHash<QString, Sums> sums;
    const int n = int(keys.size());
    while (rows.step()) {
        if (progress)
            progress->throwIfCancelled();
        QString label;
        switch (grouping) {
        case CatchGrouping::Hour:
            label = rows.isNull(0) ? QString()
                                   : QStringLiteral("%1:00-%1:59").arg(rows.value(0).toString());
            break;
        case CatchGrouping::Spot: {
            const QString spot = rows.value(0).toString();
            const QString lake = rows.value(1).toString();
            // Two lakes may each have a spot of a name.
            label =
                spot.isEmpty() || lake.isEmpty() ? spot : QStringLiteral("%1 (%2)").arg(spot, lake);
            break;
        }
        case CatchGrouping::Solunar:
            label = periods->labelOf(rows.value(0).toString(),
                                     QDate::fromString(rows.value(1).toString(), Qt::ISODate),
                                     rows.value(2).toString());
            break;
        default:
            label = rows.value(0).toString();
            break;
        }
        if (label.trimmed().isEmpty())
            label = notNoted();
        const QString key = label.toLower();
        CatchGroup& group = groups[key];
        if (group.label.isEmpty())
            group.label = label;
        Sums& s = sums[key];
        s.fish += rows.int64(n);
        s.weighed += rows.int64(n + 1);
        s.measured += rows.int64(n + 2);
        s.released += rows.int64(n + 3);
        if (!rows.isNull(n + 4)) {
            s.hundredths += rows.int64(n + 4);
            s.imperial = true;
        }
        s.grams += rows.int64(n + 5);
        s.lengthInches += rows.real(n + 6);
    }
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        const Sums& s = sums.value(it.key());
        CatchGroup& g = it.value();
        figures.fish += int(s.fish);
        g.fish = int(s.fish);
        g.weighed = int(s.weighed);
        g.measured = int(s.measured);
        g.released = int(s.released);
        if (s.weighed > 0) {
            // The total in the system most of its weights were typed in: pounds unless none was.
            const catches::Amount grams{s.grams, true};
            g.total =
                s.imperial ? catches::sum(catches::Amount{s.hundredths, false}, grams) : grams;
            g.meanGrams =
                (double(s.hundredths) / 100.0 * 28.349523125 + double(s.grams)) / double(s.weighed);
        }
        if (s.measured > 0)
            g.meanLength = s.lengthInches / double(s.measured);
    }
    figures.groups = groups.values();
    std::sort(figures.groups.begin(), figures.groups.end(),
              [grouping](const CatchGroup& a, const CatchGroup& b) {
                  // Hours in the day's order; everything else the most fish first.
                  if (grouping == CatchGrouping::Hour)
                      return a.label < b.label;
                  if (a.fish != b.fish)
                      return a.fish > b.fish;
                  return a.label.compare(b.label, Qt::CaseInsensitive) < 0;
              });
    return figures;
}

QList<BiggestFish> biggestFish(const std::shared_ptr<Connection>& connection,
                               const TaskProgress* progress)
{
    QList<BiggestFish> biggest;
    if (!connection->hasTable(catches::table))
        return biggest;
    // The engine keeps, with max(), the other values of the row that has it.
    const struct {
        const char* scope;
        QString key;
        QString name;
        QString given; // the fish has a value for the scope
    } scopes[] = {
        {"Species", QStringLiteral("lower(trim(c.Species))"), QStringLiteral("trim(c.Species)"),
         QStringLiteral("trim(c.Species) <> ''")},
        {"Lake", QStringLiteral("lower(") + lakeOfDay + QLatin1Char(')'), lakeOfDay,
         lakeOfDay + QStringLiteral(" <> ''")},
        {"Spot", QStringLiteral("lower(trim(c.Spot)), lower(") + lakeOfDay + QLatin1Char(')'),
         QStringLiteral("trim(c.Spot) || CASE WHEN ") + lakeOfDay +
             QStringLiteral(" = '' THEN '' ELSE ' (' || ") + lakeOfDay +
             QStringLiteral(" || ')' END"),
         QStringLiteral("trim(c.Spot) <> ''")},
    };
    for (const auto& scope : scopes) {
        if (progress)
            progress->throwIfCancelled();
        Statement rows(connection,
                       QStringLiteral("SELECT %1, max(CASE WHEN c.Metric <> 0 THEN c.Weight ELSE "
                                      "c.Weight * 0.28349523125 END), c.Weight, c.Metric, c.Time, "
                                      "c.Lure, c.Species, c.Spot, %2, %3%4 WHERE c.Weight IS NOT "
                                      "NULL AND %5 GROUP BY %6")
                           .arg(scope.name, dateOfDay, lakeOfDay, catchesWithTheirDay, scope.given,
                                scope.key));
        while (rows.step()) {
            BiggestFish b;
            b.scope = QLatin1String(scope.scope);
            b.name = rows.value(0).toString();
            b.fish.weight = catches::Amount{rows.int64(2), rows.int64(3) != 0};
            b.fish.time = rows.value(4).toString();
            b.fish.lure = rows.value(5).toString();
            b.fish.species = rows.value(6).toString();
            b.fish.spot = rows.value(7).toString();
            b.date = QDate::fromString(rows.value(8).toString(), Qt::ISODate);
            b.lake = rows.value(9).toString();
            biggest << b;
        }
    }
    return biggest;
}

} // namespace creel::stats
