// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/CatchStatistics.h"

#include "data/Connection.h"
#include "moon/LakePositions.h"
#include "moon/Solunar.h"
#include "stats/LogFunctions.h"
#include "tasks/TaskProgress.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <vector>

namespace creel::stats {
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
    static const QList<CatchGroupingInfo> withDays = [] {
        // The fish by the conditions their day was logged with; the day's best lure, color,
        // structure and depth are the fish's own above.
        QList<CatchGroupingInfo> list = all;
        for (const ConditionInfo& c : conditions()) {
            switch (c.condition) {
            case Condition::BestLure:
            case Condition::LureColor:
            case Condition::Structure:
            case Condition::BestDepth:
            case Condition::Lake:
                break;
            default:
                list.append({CatchGrouping::Day, c.name, c.condition});
            }
        }
        return list;
    }();
    return withDays;
}

QString notNoted()
{
    return QStringLiteral("(not noted)");
}

namespace {

// The label of a day's condition as the catches are grouped by it: the month's name, a moon
// phase left empty worked out from the date, a temperature typed as a number in its range of
// ten degrees, anything else as logged.
QString dayLabel(Condition condition, const QByteArray& value, const QByteArray& date)
{
    switch (condition) {
    case Condition::Month: {
        const QDate day = isoDate(date);
        return day.isValid() ? QLocale::c().monthName(day.month()) : QString();
    }
    case Condition::MoonPhase:
        return QString::fromUtf8(isBlank(value) ? moonOfDay(date) : value).trimmed();
    case Condition::WaterTemp:
    case Condition::AirTemp: {
        bool number = false;
        const double degrees = QString::fromUtf8(value).trimmed().toDouble(&number);
        if (!number)
            break;
        const int low = int(std::floor(degrees / 10)) * 10;
        return QStringLiteral("%1-%2").arg(low).arg(low + 9);
    }
    default:
        break;
    }
    return QString::fromUtf8(value).trimmed();
}

// Texts of the days given a number the first time they are met, so that a pass over the
// fish compares numbers: the row's text is looked up as it is, and copied only when new.
class Numbering {
public:
    int of(const QByteArray& key, const std::function<QString()>& label)
    {
        auto at = m_index.constFind(key);
        if (at == m_index.constEnd()) {
            m_labels.push_back(label());
            at = m_index.insert(QByteArray(key.constData(), key.size()), int(m_labels.size()) - 1);
        }
        return *at;
    }
    const std::vector<QString>& labels() const { return m_labels; }

private:
    QHash<QByteArray, int> m_index;
    std::vector<QString> m_labels;
};

// The days the query takes, by their row in either kind of log: each day's lake and, when
// asked, the label of one of its conditions, each as a number into the texts met, and its
// date when the periods of the day are wanted.
class Days {
public:
    struct Day {
        int lake = 0;
        int value = 0; // the condition's label
        QDate date = {};
    };

    Days(const QString& logDatabase, Source source, const Filter& filter, bool withDates,
         Condition condition = Condition::None)
    {
        struct Kind {
            bool practice = false;
            QHash<qint64, Day> rows = {};
            Numbering lakes = {};
            Numbering values = {};
        };
        // Each kind read side by side.
        std::vector<Kind> kinds = eachKind<Kind>(
            logDatabase, source,
            [&filter, withDates, condition](Connection& connection, bool practice) {
                Kind kind{practice};
                Statement rows(connection.shared_from_this(),
                               QStringLiteral("SELECT rowid, Lake, Date, %1 FROM %2%3")
                                   .arg(sql::valueOf(condition, practice), sql::tableOf(practice),
                                        sql::whereOf(filter, practice)));
                sql::bindFilter(rows, filter);
                // The month and an empty moon are the date's; everything else its own text's.
                const bool byDate =
                    condition == Condition::Month || condition == Condition::MoonPhase;
                while (rows.step()) {
                    const QByteArray lake = rows.rawText(1);
                    const QByteArray date = rows.rawText(2);
                    const QByteArray value = rows.rawText(3);
                    Day day;
                    day.lake =
                        kind.lakes.of(lake, [&lake] { return QString::fromUtf8(lake).trimmed(); });
                    if (condition != Condition::None) {
                        const QByteArray key =
                            byDate && (condition == Condition::Month || isBlank(value))
                                ? "\1" + date.left(condition == Condition::Month ? 7 : 10)
                                : value;
                        day.value =
                            kind.values.of(key, [&] { return dayLabel(condition, value, date); });
                    }
                    if (withDates)
                        day.date = isoDate(date);
                    kind.rows.insert(rows.int64(0), day);
                }
                return kind;
            });
        // One list of lakes and labels for both kinds: a practice day's lake is the
        // tournaments' lake.
        Numbering lakes, values;
        for (Kind& kind : kinds) {
            std::vector<int> lake, value;
            for (const QString& name : kind.lakes.labels())
                lake.push_back(lakes.of(name.toUtf8(), [&name] { return name; }));
            for (const QString& label : kind.values.labels())
                value.push_back(values.of(label.toUtf8(), [&label] { return label; }));
            for (Day& day : kind.rows) {
                day.lake = lake[size_t(day.lake)];
                if (condition != Condition::None)
                    day.value = value[size_t(day.value)];
            }
            m_rows[kind.practice ? 1 : 0] = std::move(kind.rows);
        }
        m_lakes = lakes.labels();
        m_values = values.labels();
    }

    const Day* of(bool practice, qint64 row) const
    {
        const auto at = m_rows[practice ? 1 : 0].constFind(row);
        return at == m_rows[practice ? 1 : 0].constEnd() ? nullptr : &*at;
    }
    const QString& lake(int index) const { return m_lakes[size_t(index)]; }
    const QString& value(int index) const { return m_values[size_t(index)]; }

private:
    QHash<qint64, Day> m_rows[2];
    std::vector<QString> m_lakes;  // trimmed, as logged
    std::vector<QString> m_values; // the labels of the condition
};

// One pass over the catches of the days taken, into tallies. The table is cut in two by Id
// and the halves read side by side, each on a connection of its own into a tally of its
// own, since the engine's reading of every row is most of the work; the tallies come back
// in the table's order. The fish of a day lie together in the file, so its day is looked
// up once per run of them; visit gets the tally, the day and the row, whose columns after
// Owner and Record are the asked ones.
template <typename Tally, typename Visit>
std::vector<Tally> tallyFish(const QString& logDatabase, const Days& days, const QString& columns,
                             const TaskProgress* progress, const std::function<Tally()>& make,
                             Visit visit)
{
    const auto part = [&](qint64 first, qint64 last) {
        Tally tally = make();
        const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
        Statement rows(connection,
                       QStringLiteral("SELECT Owner, Record, %1 FROM Catches WHERE Id BETWEEN ?1 "
                                      "AND ?2")
                           .arg(columns));
        rows.bind(1, first);
        rows.bind(2, last);
        bool practice = false;
        qint64 record = -1;
        const Days::Day* day = nullptr;
        for (qint64 n = 0; rows.step(); ++n) {
            if (progress && n % 4096 == 0)
                progress->throwIfCancelled();
            const bool isPractice = rows.rawText(0).startsWith('P');
            const qint64 row = rows.int64(1);
            if (row != record || isPractice != practice) {
                practice = isPractice;
                record = row;
                day = days.of(practice, record);
            }
            if (day)
                visit(tally, *day, rows);
        }
        return tally;
    };
    qint64 first = 0, last = -1;
    {
        const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
        Statement range(
            connection,
            QStringLiteral("SELECT (SELECT min(Id) FROM Catches), (SELECT max(Id) FROM Catches)"));
        if (range.step() && !range.isNull(0)) {
            first = range.int64(0);
            last = range.int64(1);
        }
    }
    std::vector<Tally> tallies;
    if (last < first)
        return tallies;
    const qint64 middle = first + (last - first) / 2;
    auto second = std::async(std::launch::async, part, middle + 1, last);
    tallies.push_back(part(first, middle));
    tallies.push_back(second.get());
    return tallies;
}

// The values of a pass, each given a slot the first time it is met: the row's text is
// looked up as it is, and copied only when it is new.
class Slots {
public:
    int of(const QByteArray& key)
    {
        auto at = m_index.constFind(key);
        if (at == m_index.constEnd()) {
            m_keys.emplace_back(key.constData(), key.size());
            at = m_index.insert(m_keys.back(), int(m_keys.size()) - 1);
        }
        return *at;
    }
    int size() const { return int(m_keys.size()); }
    const QByteArray& key(int slot) const { return m_keys[size_t(slot)]; }

private:
    QHash<QByteArray, int> m_index;
    std::vector<QByteArray> m_keys;
};

// A lake's key, or a day's condition's, is its number among the texts of the days; a spot
// is a name on a lake, and its key the spot as logged followed by its lake's key.
QByteArray indexKey(const int& index)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(&index), sizeof index);
}
QByteArray& spotKey(QByteArray& key, const QByteArray& spot, int lake)
{
    key.resize(0); // keeps its room, so that a pass does not allocate per row
    key.append(spot).append('\0').append(indexKey(lake));
    return key;
}
QString spotOf(const QByteArray& key)
{
    return QString::fromUtf8(key.left(key.size() - qsizetype(sizeof(int)) - 1)).trimmed();
}
int indexIn(const QByteArray& key)
{
    int index = 0;
    std::memcpy(&index, key.constData() + key.size() - sizeof index, sizeof index);
    return index;
}
QString spotLabel(const QString& spot, const QString& lake)
{
    // Two lakes may each have a spot of a name.
    return spot.isEmpty() || lake.isEmpty() ? spot : QStringLiteral("%1 (%2)").arg(spot, lake);
}

// The column of a grouping that the fish itself holds.
QString columnOf(CatchGrouping grouping)
{
    switch (grouping) {
    case CatchGrouping::Spot:
        return QStringLiteral("Spot");
    case CatchGrouping::Species:
        return QStringLiteral("Species");
    case CatchGrouping::Lure:
        return QStringLiteral("Lure");
    case CatchGrouping::LureColor:
        return QStringLiteral("[Lure Color]");
    case CatchGrouping::Depth:
        return QStringLiteral("Depth");
    case CatchGrouping::Structure:
        return QStringLiteral("Structure");
    default:
        return QStringLiteral("NULL");
    }
}

// "06:40" as milliseconds since midnight; nothing for any other text.
std::optional<int> clockOf(const QByteArray& time)
{
    const auto digit = [&time](int i) { return time[i] >= '0' && time[i] <= '9'; };
    if (time.size() != 5 || time[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
        return std::nullopt;
    const int hour = (time[0] - '0') * 10 + time[1] - '0';
    const int minute = (time[3] - '0') * 10 + time[4] - '0';
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return (hour * 60 + minute) * 60000;
}

// A fish's weight in grams, to compare fish weighed in either system.
double gramsOf(const Statement& row, int weight, int metric)
{
    const double value = row.real(weight);
    return row.int64(metric) != 0 ? value : value * 0.28349523125;
}

enum Solunar { Major, Minor, Outside, NoPosition, NoTime, SolunarLabels };
const QString solunarLabels[SolunarLabels] = {
    QStringLiteral("Inside a major period"), QStringLiteral("Inside a minor period"),
    QStringLiteral("Outside the periods"), QStringLiteral("(the lake has no position)"), QString()};
const char solunarCodes[SolunarLabels] = {Major, Minor, Outside, NoPosition, NoTime};

// The solunar periods of each lake's days, worked out once per lake and day, as the hours of
// the day's clock they cover, since a fish's time is noted on that clock.
class PeriodBook {
public:
    // The lakes with a usable position, by their name in lower case.
    using Places = QHash<QString, solunar::Place>;
    static Places placesOf(const std::shared_ptr<Connection>& connection)
    {
        Places places;
        for (const solunar::LakePosition& p : solunar::positions(connection))
            if (p.problem().isEmpty())
                places.insert(p.lake.trimmed().toLower(), p.place());
        return places;
    }

    PeriodBook(const Places& places, const Days& days, int major, int minor)
        : m_widths{major, minor}, m_places(places), m_days(&days)
    {
    }

    Solunar of(const Days::Day& day, const QByteArray& time)
    {
        const Lake& lake = lakeAt(day.lake);
        if (!lake.place)
            return NoPosition;
        const std::optional<int> clock = clockOf(time);
        if (!day.date.isValid() || !clock)
            return NoTime;
        auto periods = m_periods.find({day.lake, day.date.toJulianDay()});
        if (periods == m_periods.end())
            periods = m_periods.insert({day.lake, day.date.toJulianDay()}, spansOf(lake, day.date));
        for (const Span& span : *periods)
            if (span.from <= *clock && *clock < span.to)
                return span.major ? Major : Minor;
        return Outside;
    }

private:
    struct Lake {
        std::optional<solunar::Place> place;
        std::shared_ptr<solunar::Calculator> calculator;
    };
    struct Span {
        int from = 0, to = 0; // milliseconds of the day's clock
        bool major = false;
    };

    const Lake& lakeAt(int index)
    {
        auto at = m_lakes.find(index);
        if (at != m_lakes.end())
            return *at;
        Lake lake;
        const auto place = m_places.constFind(m_days->lake(index).toLower());
        if (place != m_places.cend()) {
            lake.place = *place;
            lake.calculator = std::make_shared<solunar::Calculator>(*place, m_widths);
        }
        return *m_lakes.insert(index, lake);
    }

    QList<Span> spansOf(const Lake& lake, const QDate& date)
    {
        // A period that began the day before or ends the day after is cut at midnight.
        const auto onTheClock = [&lake, &date](const QDateTime& moment) {
            const QDateTime local = moment.toTimeZone(lake.place->zone);
            if (local.date() < date)
                return 0;
            if (local.date() > date)
                return 24 * 3600 * 1000;
            return local.time().msecsSinceStartOfDay();
        };
        QList<Span> spans;
        for (const solunar::Period& p : lake.calculator->day(date).periods)
            spans.append(
                {onTheClock(p.start), onTheClock(p.end), p.kind == solunar::Period::Kind::Major});
        return spans;
    }

    solunar::PeriodWidths m_widths;
    Places m_places;
    const Days* m_days = nullptr;
    QHash<int, Lake> m_lakes;
    QHash<QPair<int, qint64>, QList<Span>> m_periods;
};

// The sums a slot is made of, added up over its fish.
struct Sums {
    qint64 fish = 0, weighed = 0, measured = 0, released = 0;
    qint64 hundredths = 0, grams = 0; // the weights of either system, kept apart, exactly
    double lengthInches = 0;          // hundredths of an inch
    bool imperial = false;            // a weight of hundredths of an ounce was among them
};

} // namespace

CatchFigures catchFigures(const QString& logDatabase, const CatchQuery& query,
                          const TaskProgress* progress)
{
    CatchFigures figures;
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
    if (!connection->hasTable(catches::table))
        return figures;
    const CatchGrouping grouping = query.grouping;
    const bool solunar = grouping == CatchGrouping::Solunar;
    const Days days(logDatabase, query.source, query.filter, solunar,
                    grouping == CatchGrouping::Day ? query.condition : Condition::None);
    const PeriodBook::Places places =
        solunar ? PeriodBook::placesOf(connection) : PeriodBook::Places();

    // The engine's GROUP BY sorts every fish; a slot per value as logged, added up here,
    // takes a fraction of that, and the spellings of a value are folded afterwards.
    struct Tally {
        Slots seen;
        std::vector<Sums> sums;
        std::optional<PeriodBook> periods;
        QByteArray key;
    };
    enum Column { Time = 2, Value, Weight, Metric, Length, Fate };
    const std::vector<Tally> tallies = tallyFish<Tally>(
        logDatabase, days,
        QStringLiteral("Time, %1, Weight, Metric, Length, Fate").arg(columnOf(grouping)), progress,
        [&] {
            Tally tally;
            if (solunar)
                tally.periods.emplace(places, days, query.majorMinutes, query.minorMinutes);
            return tally;
        },
        [grouping](Tally& tally, const Days::Day& day, const Statement& row) {
            Slots& seen = tally.seen;
            int slot = 0;
            switch (grouping) {
            case CatchGrouping::Hour: {
                const QByteArray time = row.rawText(Time);
                slot = seen.of(QByteArray::fromRawData(time.constData(), time.size() == 5 ? 2 : 0));
                break;
            }
            case CatchGrouping::Spot:
                slot = seen.of(spotKey(tally.key, row.rawText(Value), day.lake));
                break;
            case CatchGrouping::Lake:
                slot = seen.of(indexKey(day.lake));
                break;
            case CatchGrouping::Day:
                slot = seen.of(indexKey(day.value));
                break;
            case CatchGrouping::Solunar:
                slot = seen.of(QByteArray::fromRawData(
                    &solunarCodes[tally.periods->of(day, row.rawText(Time))], 1));
                break;
            default:
                slot = seen.of(row.rawText(Value));
                break;
            }
            if (size_t(slot) == tally.sums.size())
                tally.sums.emplace_back();
            Sums& s = tally.sums[size_t(slot)];
            ++s.fish;
            const bool metric = row.int64(Metric) != 0;
            if (!row.isNull(Weight)) {
                ++s.weighed;
                if (metric) {
                    s.grams += row.int64(Weight);
                } else {
                    s.hundredths += row.int64(Weight);
                    s.imperial = true;
                }
            }
            if (!row.isNull(Length)) {
                ++s.measured;
                s.lengthInches += metric ? row.real(Length) / 0.254 : row.real(Length);
            }
            if (!row.isNull(Fate) && row.rawText(Fate) != "Kept")
                ++s.released;
        });

    // Each slot's label; slots whose labels differ only in letter case, in either tally, are
    // one group.
    QHash<QString, CatchGroup> groups;
    QHash<QString, Sums> folded;
    for (const Tally& tally : tallies)
        for (int slot = 0; slot < tally.seen.size(); ++slot) {
            const QByteArray& k = tally.seen.key(slot);
            QString label;
            switch (grouping) {
            case CatchGrouping::Hour:
                label = k.isEmpty() ? QString()
                                    : QStringLiteral("%1:00-%1:59").arg(QString::fromUtf8(k));
                break;
            case CatchGrouping::Spot:
                label = spotLabel(spotOf(k), days.lake(indexIn(k)));
                break;
            case CatchGrouping::Lake:
                label = days.lake(indexIn(k));
                break;
            case CatchGrouping::Day:
                label = days.value(indexIn(k));
                break;
            case CatchGrouping::Solunar:
                label = solunarLabels[int(k[0])];
                break;
            default:
                label = QString::fromUtf8(k).trimmed();
                break;
            }
            if (label.trimmed().isEmpty())
                label = notNoted();
            const QString folding = label.toLower();
            CatchGroup& group = groups[folding];
            if (group.label.isEmpty() || label < group.label)
                group.label = label;
            const Sums& from = tally.sums[size_t(slot)];
            Sums& s = folded[folding];
            s.fish += from.fish;
            s.weighed += from.weighed;
            s.measured += from.measured;
            s.released += from.released;
            s.hundredths += from.hundredths;
            s.grams += from.grams;
            s.lengthInches += from.lengthInches;
            s.imperial = s.imperial || from.imperial;
        }
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        const Sums& s = folded.value(it.key());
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

namespace {

// The heaviest fish of a slot so far; the first stored wins a tie.
struct Heaviest {
    double grams = -1;
    qint64 id = 0;
    bool beatenBy(double g, qint64 other) const { return g > grams || (g == grams && other < id); }
};

void keepHeaviest(std::vector<Heaviest>& heaviest, int slot, double grams, qint64 id)
{
    if (size_t(slot) == heaviest.size())
        heaviest.emplace_back();
    Heaviest& h = heaviest[size_t(slot)];
    if (h.beatenBy(grams, id))
        h = {grams, id};
}

// The fish behind a slot, with the log of its day.
BiggestFish biggestOf(Connection& connection, qint64 id)
{
    BiggestFish b;
    Statement fish(connection.shared_from_this(),
                   QStringLiteral("SELECT Owner, Record, Day FROM Catches WHERE Id = ?1"));
    fish.bind(1, id);
    if (!fish.step())
        return b;
    const QString owner = fish.value(0).toString();
    b.log = {owner == QStringLiteral("Practise"), fish.int64(1)};
    for (const catches::Catch& c :
         catches::catchesOf(connection, owner, b.log.row, int(fish.int64(2))))
        if (c.id == id)
            b.fish = c;
    Statement day(connection.shared_from_this(),
                  QStringLiteral("SELECT Date, Lake, %1 FROM %2 WHERE rowid = ?1")
                      .arg(sql::trailOf(b.log.practice), sql::tableOf(b.log.practice)));
    day.bind(1, b.log.row);
    if (day.step()) {
        b.date = isoDate(day.rawText(0));
        b.lake = day.value(1).toString().trimmed();
        b.tournament = day.value(2).toString();
    }
    return b;
}

} // namespace

QList<BiggestFish> biggestFish(const QString& logDatabase, Source source,
                               const TaskProgress* progress)
{
    QList<BiggestFish> biggest;
    const auto connection = openWithFunctions(logDatabase);
    if (!connection->hasTable(catches::table))
        return biggest;
    const Days days(logDatabase, source, Filter{}, false);
    // One pass keeps the heaviest fish of each species, spot and lake as logged; spellings
    // are folded afterwards, and only the few winners are read in full.
    enum Scope { Species, Lake, Spot, Scopes };
    struct Tally {
        Slots seen[Scopes];
        std::vector<Heaviest> heaviest[Scopes];
        QByteArray key;
    };
    enum Column { Id = 2, Kind, Place, Weight, Metric };
    const std::vector<Tally> tallies = tallyFish<Tally>(
        logDatabase, days, QStringLiteral("Id, Species, Spot, Weight, Metric"), progress,
        [] { return Tally(); },
        [](Tally& tally, const Days::Day& day, const Statement& row) {
            if (row.isNull(Weight))
                return;
            const double grams = gramsOf(row, Weight, Metric);
            const qint64 id = row.int64(Id);
            const int at[Scopes] = {
                tally.seen[Species].of(row.rawText(Kind)), tally.seen[Lake].of(indexKey(day.lake)),
                tally.seen[Spot].of(spotKey(tally.key, row.rawText(Place), day.lake))};
            for (int scope = 0; scope < Scopes; ++scope)
                keepHeaviest(tally.heaviest[scope], at[scope], grams, id);
        });

    const char* scopeNames[Scopes] = {"Species", "Lake / River", "Spot"};
    for (int scope = 0; scope < Scopes; ++scope) {
        QHash<QString, QPair<QString, Heaviest>> folded; // by the name in lower case
        for (const Tally& tally : tallies)
            for (int slot = 0; slot < tally.seen[scope].size(); ++slot) {
                const QByteArray& k = tally.seen[scope].key(slot);
                QString name;
                if (scope == Species)
                    name = QString::fromUtf8(k).trimmed();
                else if (scope == Lake)
                    name = days.lake(indexIn(k));
                else if (!spotOf(k).isEmpty())
                    name = spotLabel(spotOf(k), days.lake(indexIn(k)));
                if (name.isEmpty())
                    continue;
                const Heaviest& h = tally.heaviest[scope][size_t(slot)];
                auto& into = folded[name.toLower()];
                if (into.first.isEmpty() || into.second.beatenBy(h.grams, h.id))
                    into = {name, h};
            }
        QList<QPair<QString, Heaviest>> winners = folded.values();
        std::sort(winners.begin(), winners.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        for (const auto& [name, h] : winners) {
            if (progress)
                progress->throwIfCancelled();
            BiggestFish b = biggestOf(*connection, h.id);
            b.scope = QLatin1String(scopeNames[scope]);
            b.name = name;
            biggest << b;
        }
    }
    return biggest;
}

} // namespace creel::stats
