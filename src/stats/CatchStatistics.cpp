// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/CatchStatistics.h"

#include "data/Connection.h"
#include "moon/LakePositions.h"
#include "moon/Solunar.h"
#include "tasks/TaskProgress.h"

#include <QHash>
#include <QMap>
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

QString hourOf(const QString& time)
{
    const int hour = time.left(2).toInt();
    if (time.size() != 5)
        return notNoted();
    return QStringLiteral("%1:00-%1:59").arg(hour, 2, 10, QLatin1Char('0'));
}

void keepBiggest(QMap<QString, BiggestFish>& biggest, const QString& scope, const QString& name,
                 const catches::Catch& fish, const QDate& date, const QString& lake)
{
    if (name.isEmpty() || !fish.weight)
        return;
    const QString key = scope + QLatin1Char('\n') + name.toLower();
    const auto it = biggest.constFind(key);
    if (it != biggest.cend() && catches::grams(*it->fish.weight) >= catches::grams(*fish.weight))
        return;
    biggest.insert(key, BiggestFish{scope, name, fish, date, lake});
}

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

CatchFigures catchFigures(const std::shared_ptr<Connection>& connection, CatchGrouping grouping,
                          int majorMinutes, int minorMinutes, const TaskProgress* progress)
{
    CatchFigures figures;
    if (!connection->hasTable(catches::table))
        return figures;
    std::optional<PeriodBook> periods;
    if (grouping == CatchGrouping::Solunar)
        periods.emplace(connection, majorMinutes, minorMinutes);
    // Each fish with the date and lake of its day, in one pass over the catches.
    Statement rows(
        connection,
        QStringLiteral("SELECT c.Time, c.Species, c.Weight, c.Length, c.Metric, c.Lure, "
                       "c.[Lure Color], c.Depth, c.Structure, c.Spot, c.Fate, COALESCE(t.Date, "
                       "p.Date), COALESCE(t.Lake, p.Lake), c.Owner, c.Record, c.Day, c.Id "
                       "FROM Catches c LEFT JOIN Tournament t ON c.Owner = 'Tournament' AND "
                       "t.rowid = c.Record LEFT JOIN Practise p ON c.Owner = 'Practise' AND "
                       "p.rowid = c.Record"));
    QHash<QString, CatchGroup> groups;
    QMap<QString, BiggestFish> biggest;
    while (rows.step()) {
        if (progress && (figures.fish & 0xfff) == 0)
            progress->throwIfCancelled();
        catches::Catch fish;
        fish.time = rows.value(0).toString();
        fish.species = rows.value(1).toString();
        const bool metric = rows.int64(4) != 0;
        if (!rows.isNull(2))
            fish.weight = catches::Amount{rows.int64(2), metric};
        if (!rows.isNull(3))
            fish.length = catches::Amount{rows.int64(3), metric};
        fish.lure = rows.value(5).toString();
        fish.colour = rows.value(6).toString();
        fish.depth = rows.value(7).toString();
        fish.structure = rows.value(8).toString();
        fish.spot = rows.value(9).toString();
        fish.fate = catches::fateOf(rows.value(10).toString());
        const QDate date = QDate::fromString(rows.value(11).toString(), Qt::ISODate);
        const QString lake = rows.value(12).toString();
        fish.owner = rows.value(13).toString();
        fish.record = rows.int64(14);
        fish.day = int(rows.int64(15));
        fish.id = rows.int64(16);
        ++figures.fish;

        QString label;
        switch (grouping) {
        case CatchGrouping::Hour:
            label = hourOf(fish.time);
            break;
        case CatchGrouping::Spot:
            // Two lakes may each have a spot of a name.
            label = fish.spot.isEmpty() || lake.isEmpty()
                        ? fish.spot
                        : QStringLiteral("%1 (%2)").arg(fish.spot, lake);
            break;
        case CatchGrouping::Species:
            label = fish.species;
            break;
        case CatchGrouping::Lure:
            label = fish.lure;
            break;
        case CatchGrouping::LureColor:
            label = fish.colour;
            break;
        case CatchGrouping::Depth:
            label = fish.depth;
            break;
        case CatchGrouping::Structure:
            label = fish.structure;
            break;
        case CatchGrouping::Lake:
            label = lake;
            break;
        case CatchGrouping::Solunar:
            label = periods->labelOf(lake, date, fish.time);
            break;
        }
        if (label.trimmed().isEmpty())
            label = notNoted();
        CatchGroup& group = groups[label.toLower()];
        if (group.label.isEmpty())
            group.label = label;
        ++group.fish;
        if (fish.weight) {
            const double grams = catches::grams(*fish.weight);
            group.meanGrams += (grams - group.meanGrams) / ++group.weighed;
            group.total = group.total ? catches::sum(*group.total, *fish.weight) : *fish.weight;
        }
        if (fish.length) {
            const double inches = fish.length->metric ? double(fish.length->value) / 0.254
                                                      : double(fish.length->value);
            group.meanLength += (inches - group.meanLength) / ++group.measured;
        }
        if (fish.fate != catches::Fate::Kept)
            ++group.released;

        keepBiggest(biggest, QStringLiteral("Species"), fish.species, fish, date, lake);
        keepBiggest(biggest, QStringLiteral("Lake"), lake, fish, date, lake);
        if (!fish.spot.isEmpty())
            keepBiggest(biggest, QStringLiteral("Spot"),
                        lake.isEmpty() ? fish.spot : QStringLiteral("%1 (%2)").arg(fish.spot, lake),
                        fish, date, lake);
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
    figures.biggest = biggest.values();
    return figures;
}

} // namespace creel::stats
