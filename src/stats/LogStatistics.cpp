#include "stats/LogStatistics.h"

#include "data/Connection.h"
#include "data/FieldValue.h"
#include "ledger/SeasonLedger.h"
#include "logbook/ConditionLists.h"
#include "stats/LogFunctions.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace creel::stats {

const QList<MeasureInfo>& measures()
{
    static const QList<MeasureInfo> all = {
        {Measure::FishCaught, QStringLiteral("Fish caught"), false, true},
        {Measure::FishWeighed, QStringLiteral("Fish weighed"), false, false},
        {Measure::TotalWeight, QStringLiteral("Total weight"), false, true},
        {Measure::BigFish, QStringLiteral("Big fish"), false, true},
        {Measure::PlaceShare, QStringLiteral("Place of finish (share of the field)"), true, false},
        {Measure::Points, QStringLiteral("Points"), false, false},
        {Measure::Winnings, QStringLiteral("Winnings"), false, false},
    };
    return all;
}

const MeasureInfo& info(Measure measure)
{
    return *std::find_if(measures().begin(), measures().end(),
                         [measure](const MeasureInfo& m) { return m.measure == measure; });
}

const QList<ConditionInfo>& conditions()
{
    using C = Condition;
    static const QList<ConditionInfo> all = {
        {C::BestLure, QStringLiteral("Best lure"), QStringLiteral("Best Lure")},
        {C::LureColor, QStringLiteral("Lure color"), QStringLiteral("Lure Color")},
        {C::Structure, QStringLiteral("Structure"), QStringLiteral("Structure")},
        {C::BestDepth, QStringLiteral("Best depth"), QStringLiteral("Best Depth")},
        {C::WaterColor, QStringLiteral("Water color"), QStringLiteral("Water Color")},
        {C::WaterTemp, QStringLiteral("Water temperature"), QStringLiteral("Water Temp")},
        {C::AirTemp, QStringLiteral("Air temperature"), QStringLiteral("Air Temp")},
        {C::Weather, QStringLiteral("Weather"), QStringLiteral("Weather")},
        {C::WindSpeed, QStringLiteral("Wind speed"), QStringLiteral("Wind Speed")},
        {C::WindDirection, QStringLiteral("Wind direction"), QStringLiteral("Wind Direction")},
        {C::MoonPhase, QStringLiteral("Moon phase"), QStringLiteral("Moon Phase")},
        {C::Month, QStringLiteral("Month"), QString()},
        {C::Lake, QStringLiteral("Lake / River"), QStringLiteral("Lake")},
        {C::Trail, QStringLiteral("Trail"), QStringLiteral("Tournament")},
        {C::Division, QStringLiteral("Division"), QStringLiteral("Division")},
    };
    return all;
}

const ConditionInfo& info(Condition condition)
{
    static const ConditionInfo none{Condition::None, QString(), QString()};
    const auto found =
        std::find_if(conditions().begin(), conditions().end(),
                     [condition](const ConditionInfo& c) { return c.condition == condition; });
    return found == conditions().end() ? none : *found;
}

QString notLogged()
{
    return QStringLiteral("(not logged)");
}

QString groupKey(const QString& text)
{
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            key += c;
    }
    return key.toCaseFolded();
}

QString format(Measure measure, double value)
{
    const QLocale locale;
    switch (measure) {
    case Measure::PlaceShare:
        return locale.toString(value * 100, 'f', 1) + QLatin1Char('%');
    case Measure::Winnings:
        return fieldvalue::amountText(value);
    case Measure::TotalWeight:
    case Measure::BigFish:
        return locale.toString(value, 'f', 2);
    default:
        return locale.toString(value, 'f', value == std::floor(value) ? 0 : 2);
    }
}

namespace {

// A figure the engine holds as a number; a text that only looks like one is no figure.
QString numeric(const QString& field)
{
    return QStringLiteral("CASE WHEN typeof([%1]) IN ('integer', 'real') THEN [%1] END").arg(field);
}

// The measure's figure on one kind of log; empty when that kind holds none.
QString figureOf(Measure measure, bool practice)
{
    if (practice && !info(measure).inPractice)
        return QString();
    switch (measure) {
    case Measure::FishCaught:
        return numeric(QStringLiteral("Fish Caught"));
    case Measure::FishWeighed:
        return numeric(QStringLiteral("Fish Weighed"));
    case Measure::TotalWeight:
        return numeric(QStringLiteral("Total Pounds"));
    case Measure::BigFish:
        return numeric(QStringLiteral("Big Fish"));
    case Measure::Points:
        return numeric(QStringLiteral("Points"));
    case Measure::Winnings:
        return numeric(QStringLiteral("Winnings"));
    case Measure::PlaceShare:
        // "12th" reads as 12; a place that reads as no number, or a field of none, gives no
        // figure.
        return QStringLiteral(
            "CASE WHEN CAST([Place of Finish] AS INTEGER) > 0 AND "
            "typeof([Number of Contestants]) IN ('integer', 'real') AND "
            "[Number of Contestants] > 0 THEN CAST([Place of Finish] AS INTEGER) * 1.0 / "
            "[Number of Contestants] END");
    }
    return QString();
}

// The condition's value on one kind of log.
QString valueOf(Condition condition, bool practice)
{
    switch (condition) {
    case Condition::None:
        return QStringLiteral("NULL");
    case Condition::MoonPhase:
        return sql::moonOf();
    case Condition::Month:
        return QStringLiteral("substr(Date, 6, 2)");
    case Condition::Trail:
        return sql::trailOf(practice);
    case Condition::Division:
        if (practice)
            return QStringLiteral("NULL");
        break;
    default:
        break;
    }
    return QLatin1Char('[') + info(condition).field + QLatin1Char(']');
}

// The rows the statistics read, of the kinds the source asks: practice, row, Date, Lake,
// trail, figure, the two conditions' values and whether the moon was filled in. A kind that
// holds no figure of the measure is left out. Bound: ?1 and ?2 the season's first and last
// day, ?3 the lake's key, ?4 the trail's key (each NULL for any).
QString rowsOf(const Query& query)
{
    const QString rows = sql::bothKinds(query.source, [&query](bool practice) {
        const QString figure = figureOf(query.measure, practice);
        if (figure.isEmpty())
            return QString();
        return QStringLiteral("SELECT %1 AS practice, rowid AS row, Date, Lake, %2 AS trail, "
                              "%3 AS figure, %4 AS c1, %5 AS c2, %6 AS computed FROM %7 "
                              "WHERE (?1 IS NULL OR Date BETWEEN ?1 AND ?2) "
                              "AND (?3 IS NULL OR group_key(Lake) = ?3) "
                              "AND (?4 IS NULL OR group_key(%2) = ?4)")
            .arg(practice ? QStringLiteral("1") : QStringLiteral("0"), sql::trailOf(practice),
                 figure, valueOf(query.first, practice), valueOf(query.second, practice),
                 sql::moonComputed(), sql::tableOf(practice));
    });
    if (!rows.isEmpty())
        return rows;
    return QStringLiteral("SELECT NULL AS practice, NULL AS row, NULL AS Date, NULL AS Lake, "
                          "NULL AS trail, NULL AS figure, NULL AS c1, NULL AS c2, "
                          "NULL AS computed WHERE ?1 IS ?2 AND ?3 IS ?4");
}

void bindFilter(Statement& statement, const Filter& filter)
{
    if (filter.season > 0) {
        const ledger::Season season{filter.season, filter.seasonStartMonth};
        statement.bind(1, season.first().toString(Qt::ISODate));
        statement.bind(2, season.last().toString(Qt::ISODate));
    } else {
        statement.bind(1, QVariant());
        statement.bind(2, QVariant());
    }
    statement.bind(3, filter.lake.isEmpty() ? QVariant() : QVariant(groupKey(filter.lake)));
    statement.bind(4, filter.trail.isEmpty() ? QVariant() : QVariant(groupKey(filter.trail)));
}

template <typename T> std::vector<T> blobOf(const QVariant& value)
{
    const QByteArray bytes = value.toByteArray();
    std::vector<T> items(size_t(bytes.size()) / sizeof(T));
    if (!items.empty())
        std::memcpy(items.data(), bytes.constData(), items.size() * sizeof(T));
    return items;
}

// A condition's values in their own order: a fixed list's entries as the log offers them,
// the months from January, numbers and ranges by size, everything else by name; what was
// not logged last.
struct Order {
    int rank = 0;
    double number = 0;
    QString text;
    bool operator<(const Order& other) const
    {
        return std::tie(rank, number, text) < std::tie(other.rank, other.number, other.text);
    }
};

Order orderOf(Condition condition, const QString& label)
{
    if (label == notLogged())
        return {3, 0, QString()};
    if (condition == Condition::Month) {
        for (int month = 1; month <= 12; ++month) {
            if (QLocale::c().monthName(month) == label)
                return {0, double(month), QString()};
        }
    }
    const QString field = info(condition).field;
    const auto& lists = conditionLists();
    const auto list = std::find_if(lists.begin(), lists.end(),
                                   [&field](const ConditionList& l) { return l.field == field; });
    if (list != lists.end()) {
        const qsizetype at = list->entries.indexOf(label);
        if (at >= 0)
            return {0, double(at), QString()};
    }
    bool number = false;
    const double value = label.section(QLatin1Char('-'), 0, 0).toDouble(&number);
    if (number)
        return {1, value, QString()};
    return {2, 0, label.toCaseFolded()};
}

// The label of a group's value: the fixed list's own spelling when the key is one of its
// entries, else the spelling the logs hold.
QString labelOf(Condition condition, const QString& key, const QString& spelled)
{
    if (key.isEmpty())
        return notLogged();
    if (condition == Condition::Month)
        return QLocale::c().monthName(spelled.toInt());
    const QString field = info(condition).field;
    for (const ConditionList& list : conditionLists()) {
        if (list.field != field)
            continue;
        for (const QString& entry : list.entries) {
            if (groupKey(entry) == key)
                return entry;
        }
    }
    return spelled;
}

bool isTemperature(Condition condition)
{
    return condition == Condition::WaterTemp || condition == Condition::AirTemp;
}

// Temperatures typed as numbers ("72", "68.5") are counted in ranges of ten degrees, but
// only when every value of the column reads as a number: one "80's" among them and the
// column is grouped by its text, since nothing says which range a word belongs to.
void rangeTemperatures(QList<Group>& groups, int dimension)
{
    for (const Group& group : groups) {
        const QString& label = group.labels[dimension];
        bool number = false;
        label.toDouble(&number);
        if (label != notLogged() && !number)
            return;
    }
    for (Group& group : groups) {
        QString& label = group.labels[dimension];
        if (label == notLogged())
            continue;
        const int low = int(std::floor(label.toDouble() / 10)) * 10;
        label = QStringLiteral("%1-%2").arg(low).arg(low + 9);
    }
}

struct Pending {
    Group group;
    std::vector<double> figures;
};

void finishGroup(Pending& pending, bool lowerIsBetter)
{
    std::vector<double>& figures = pending.figures;
    Group& group = pending.group;
    group.days = int(figures.size());
    if (figures.empty())
        return;
    std::sort(figures.begin(), figures.end());
    double sum = 0;
    for (const double f : figures)
        sum += f;
    group.mean = sum / double(figures.size());
    const size_t middle = figures.size() / 2;
    group.median =
        figures.size() % 2 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
    group.best = lowerIsBetter ? figures.front() : figures.back();
}

} // namespace

Table compute(const QString& logDatabase, const Query& query)
{
    Table table;
    table.query = query;
    const auto connection = openWithFunctions(logDatabase);
    const bool two = query.second != Condition::None;
    // The engine groups by the keys and gathers each group's figures and logs; the medians
    // and the labels are worked out here, per group.
    Statement rows(connection, QStringLiteral("SELECT group_key(c1) AS k1, group_key(c2) AS k2, "
                                              "MIN(trim(c1)), MIN(trim(c2)), figures(figure), "
                                              "log_refs(practice, row), SUM(computed) "
                                              "FROM (%1) WHERE figure IS NOT NULL GROUP BY k1, k2")
                                   .arg(rowsOf(query)));
    bindFilter(rows, query.filter);
    QList<Pending> pending;
    while (rows.step()) {
        Pending p;
        p.group.labels << labelOf(query.first, rows.value(0).toString(), rows.value(2).toString());
        if (two)
            p.group.labels << labelOf(query.second, rows.value(1).toString(),
                                      rows.value(3).toString());
        p.figures = blobOf<double>(rows.value(4));
        for (const qint64 row : blobOf<qint64>(rows.value(5)))
            p.group.logs.push_back({row < 0, row < 0 ? -row : row});
        p.group.computedMoons =
            query.first == Condition::MoonPhase || query.second == Condition::MoonPhase
                ? int(rows.int64(6))
                : 0;
        pending << std::move(p);
    }

    QList<Group> labelled;
    for (const Pending& p : pending)
        labelled << p.group;
    for (int dimension = 0; dimension < (two ? 2 : 1); ++dimension) {
        if (isTemperature(dimension == 0 ? query.first : query.second))
            rangeTemperatures(labelled, dimension);
    }
    // Groups whose labels are now the same (two spellings of one list entry, temperatures
    // of one range) become one.
    QHash<QStringList, int> byLabels;
    QList<Pending> merged;
    for (int i = 0; i < pending.size(); ++i) {
        const QStringList& labels = labelled[i].labels;
        const auto found = byLabels.constFind(labels);
        if (found == byLabels.constEnd()) {
            byLabels.insert(labels, int(merged.size()));
            Pending p = std::move(pending[i]);
            p.group.labels = labels;
            merged << std::move(p);
            continue;
        }
        Pending& into = merged[*found];
        Pending& from = pending[i];
        into.figures.insert(into.figures.end(), from.figures.begin(), from.figures.end());
        into.group.logs.insert(into.group.logs.end(), from.group.logs.begin(),
                               from.group.logs.end());
        into.group.computedMoons += from.group.computedMoons;
    }

    const bool lower = info(query.measure).lowerIsBetter;
    for (Pending& p : merged) {
        finishGroup(p, lower);
        table.days += p.group.days;
        table.groups << std::move(p.group);
    }
    std::sort(table.groups.begin(), table.groups.end(),
              [&query, two](const Group& a, const Group& b) {
                  const Order firstA = orderOf(query.first, a.labels[0]);
                  const Order firstB = orderOf(query.first, b.labels[0]);
                  if (firstA < firstB || firstB < firstA || !two)
                      return firstA < firstB;
                  return orderOf(query.second, a.labels[1]) < orderOf(query.second, b.labels[1]);
              });
    return table;
}

namespace {

Day dayFrom(const Statement& rows)
{
    Day day;
    day.log = {rows.int64(0) != 0, rows.int64(1)};
    day.date = QDate::fromString(rows.value(2).toString().left(10), Qt::ISODate);
    day.lake = rows.value(3).toString();
    day.tournament = rows.value(4).toString();
    if (!rows.isNull(5))
        day.value = rows.value(5).toDouble();
    return day;
}

void sortByDate(QList<Day>& days)
{
    std::stable_sort(days.begin(), days.end(), [](const Day& a, const Day& b) {
        return std::tie(a.date, a.log.practice, a.log.row) <
               std::tie(b.date, b.log.practice, b.log.row);
    });
}

} // namespace

QList<Day> daysOf(const QString& logDatabase, const std::vector<LogRef>& logs, Measure measure)
{
    QList<Day> days;
    const auto connection = openWithFunctions(logDatabase);
    for (const bool practice : {false, true}) {
        QStringList rows;
        for (const LogRef& log : logs) {
            if (log.practice == practice)
                rows << QString::number(log.row);
        }
        if (rows.isEmpty())
            continue;
        const QString figure = figureOf(measure, practice);
        // The rows are numbers this program made; nothing typed reaches the text.
        Statement read(connection, QStringLiteral("SELECT %1, rowid, Date, Lake, %2, %3 FROM %4 "
                                                  "WHERE rowid IN (%5)")
                                       .arg(practice ? QStringLiteral("1") : QStringLiteral("0"),
                                            sql::trailOf(practice),
                                            figure.isEmpty() ? QStringLiteral("NULL") : figure,
                                            sql::tableOf(practice), rows.join(QLatin1Char(','))));
        while (read.step())
            days << dayFrom(read);
    }
    sortByDate(days);
    return days;
}

QList<Day> overTime(const QString& logDatabase, const Query& query)
{
    QList<Day> days;
    const auto connection = openWithFunctions(logDatabase);
    Statement rows(connection, QStringLiteral("SELECT practice, row, Date, Lake, trail, figure "
                                              "FROM (%1) WHERE figure IS NOT NULL "
                                              "AND Date IS NOT NULL ORDER BY Date")
                                   .arg(rowsOf(query)));
    bindFilter(rows, query.filter);
    while (rows.step())
        days << dayFrom(rows);
    return days;
}

QList<int> seasonsLogged(const QString& logDatabase, int seasonStartMonth)
{
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
    Statement rows(connection, QStringLiteral("SELECT DISTINCT substr(Date, 1, 7) FROM "
                                              "(SELECT Date FROM Tournament UNION "
                                              "SELECT Date FROM Practise) WHERE Date IS NOT NULL"));
    QList<int> seasons;
    while (rows.step()) {
        const QDate month = QDate::fromString(rows.value(0).toString() + "-01", Qt::ISODate);
        if (!month.isValid())
            continue;
        const int season = month.month() >= seasonStartMonth ? month.year() : month.year() - 1;
        if (!seasons.contains(season))
            seasons << season;
    }
    std::sort(seasons.begin(), seasons.end(), std::greater<>());
    return seasons;
}

} // namespace creel::stats
