// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/LogStatistics.h"

#include "data/ConditionLists.h"
#include "data/Connection.h"
#include "data/FieldValue.h"
#include "stats/LogFunctions.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <array>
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

// A number field's figure: the tables are strict, so that a number field holds a number or
// nothing.
QString numeric(const QString& field)
{
    return QLatin1Char('[') + field + QLatin1Char(']');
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
        // "12th" reads as 12 and "T-3" as 3; a place that reads as no number, or a field of
        // none, gives no figure.
        return QStringLiteral(
            "CASE WHEN place_of([Place of Finish]) > 0 AND [Number of Contestants] > 0 "
            "THEN place_of([Place of Finish]) * 1.0 / [Number of Contestants] END");
    }
    return QString();
}

// The rows of one kind of log the statistics read: practice, row, Date, figure (NULL for
// none) and the two conditions' values as logged (a moon phase left empty is filled in as
// they are read); empty when that kind holds no figure of the measure.
QString rowsOf(const Query& query, bool practice)
{
    const QString figure = figureOf(query.measure, practice);
    if (figure.isEmpty())
        return QString();
    return QStringLiteral("SELECT %1, rowid, Date, %2, %3, %4 FROM %5%6")
        .arg(practice ? QStringLiteral("1") : QStringLiteral("0"), figure,
             sql::valueOf(query.first, practice), sql::valueOf(query.second, practice),
             sql::tableOf(practice), sql::whereOf(query.filter, practice));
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
    double sum = 0;
    for (const double f : figures)
        sum += f;
    group.mean = sum / double(figures.size());
    group.best = lowerIsBetter ? *std::min_element(figures.begin(), figures.end())
                               : *std::max_element(figures.begin(), figures.end());
    // The middle figure, or the two middle ones, without sorting them all.
    const auto middle = figures.begin() + qsizetype(figures.size() / 2);
    std::nth_element(figures.begin(), middle, figures.end());
    group.median = *middle;
    if (figures.size() % 2 == 0)
        group.median = (*std::max_element(figures.begin(), middle) + *middle) / 2;
}

// The days of one value (or pair of values) as logged, gathered in one pass.
struct Raw {
    QByteArray values[2];
    std::vector<double> figures;
    std::vector<LogRef> logs;
    int computedMoons = 0;
};

// One kind of log's days, gathered by the values as logged, and the same days by date for
// the line over time: the engine picks the days and their figures, but grouping there sorts
// every row and takes four times as long as this pass. Spellings are folded afterwards,
// once per value rather than once per day.
struct Gathered {
    std::vector<Raw> raws;
    QList<Point> points;
};

Gathered gather(Connection& connection, const Query& query, bool practice)
{
    Gathered gathered;
    std::vector<Raw>& raws = gathered.raws;
    const QString sql = rowsOf(query, practice);
    if (sql.isEmpty())
        return gathered;
    const Condition dimensions[] = {query.first, query.second};
    QHash<QByteArray, QHash<QByteArray, int>> index;
    Statement rows(connection.shared_from_this(), sql);
    sql::bindFilter(rows, query.filter);
    while (rows.step()) {
        if (rows.isNull(3))
            continue; // no figure
        QByteArray values[2] = {rows.rawText(4), rows.rawText(5)};
        bool computed = false;
        for (int d = 0; d < 2; ++d) {
            if (dimensions[d] == Condition::Month) {
                // The month of "2026-04-11", without the engine copying it out for each row.
                const QByteArray date = rows.rawText(2);
                values[d] = date.size() >= 7 ? QByteArray::fromRawData(date.constData() + 5, 2)
                                             : QByteArray();
            }
            if (dimensions[d] == Condition::MoonPhase && isBlank(values[d])) {
                values[d] = moonOfDay(rows.rawText(2));
                computed = !values[d].isEmpty();
            }
        }
        // Looked up by the row's own text; copied only when a value is met for the first
        // time, since the row's text is gone at the next step.
        auto outer = index.find(values[0]);
        if (outer == index.end())
            outer = index.insert(QByteArray(values[0].constData(), values[0].size()), {});
        auto at = outer->constFind(values[1]);
        if (at == outer->constEnd()) {
            Raw raw;
            for (int d = 0; d < 2; ++d)
                raw.values[d] = QByteArray(values[d].constData(), values[d].size());
            raws.push_back(std::move(raw));
            at = outer->insert(raws.back().values[1], int(raws.size()) - 1);
        }
        Raw& raw = raws[size_t(*at)];
        const LogRef log{practice, rows.int64(1)};
        const double figure = rows.real(3);
        raw.figures.push_back(figure);
        raw.logs.push_back(log);
        raw.computedMoons += computed ? 1 : 0;
        const QDate date = isoDate(rows.rawText(2));
        if (date.isValid())
            gathered.points.append({date, figure, log});
    }
    return gathered;
}

} // namespace

Table compute(const QString& logDatabase, const Query& query)
{
    Table table;
    table.query = query;
    const bool two = query.second != Condition::None;
    const Condition dimensions[] = {query.first, query.second};
    std::vector<Raw> raws;
    for (Gathered& kind : eachKind<Gathered>(logDatabase, query.source,
                                             [&query](Connection&connection, bool practice) {
                                                 return gather(connection, query, practice);
                                             })) {
        std::move(kind.raws.begin(), kind.raws.end(), std::back_inserter(raws));
        table.points << kind.points;
    }
    // Sorted here rather than by the engine: its sort of every row takes longer than the
    // read itself.
    std::sort(table.points.begin(), table.points.end(), [](const Point& a, const Point& b) {
        return std::tie(a.date, a.log.practice, a.log.row) <
               std::tie(b.date, b.log.practice, b.log.row);
    });

    // A value's label: the fixed list's own spelling when its key is one of the entries,
    // else the first of its spellings in alphabetical order.
    QHash<QString, QString> spelling[2];
    std::vector<std::array<QString, 2>> keys(raws.size());
    for (size_t r = 0; r < raws.size(); ++r) {
        for (int d = 0; d < (two ? 2 : 1); ++d) {
            const QString spelled = QString::fromUtf8(raws[r].values[d]).trimmed();
            keys[r][size_t(d)] = groupKey(spelled);
            QString& first = spelling[d][keys[r][size_t(d)]];
            if (first.isEmpty() || spelled < first)
                first = spelled;
        }
    }
    QList<Group> labelled;
    for (size_t r = 0; r < raws.size(); ++r) {
        Group group;
        for (int d = 0; d < (two ? 2 : 1); ++d) {
            const QString& key = keys[r][size_t(d)];
            group.labels << labelOf(dimensions[d], key, spelling[d].value(key));
        }
        labelled << group;
    }
    for (int d = 0; d < (two ? 2 : 1); ++d) {
        if (isTemperature(dimensions[d]))
            rangeTemperatures(labelled, d);
    }
    // Values whose labels are now the same (spellings of one value, temperatures of one
    // range) make one group.
    QHash<QStringList, int> byLabels;
    QList<Pending> merged;
    for (size_t r = 0; r < raws.size(); ++r) {
        const QStringList& labels = labelled[int(r)].labels;
        Raw& raw = raws[r];
        auto found = byLabels.constFind(labels);
        if (found == byLabels.constEnd()) {
            found = byLabels.insert(labels, int(merged.size()));
            Pending p;
            p.group.labels = labels;
            merged << std::move(p);
        }
        Pending& into = merged[*found];
        into.figures.insert(into.figures.end(), raw.figures.begin(), raw.figures.end());
        into.group.logs.insert(into.group.logs.end(), raw.logs.begin(), raw.logs.end());
        into.group.computedMoons += raw.computedMoons;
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

namespace {

// Each name once, however it is spelled (the first spelling in alphabetical order), by name.
QStringList folded(const QSet<QByteArray>& spellings)
{
    QHash<QString, QString> byKey;
    for (const QByteArray& spelled : spellings) {
        const QString name = QString::fromUtf8(spelled).trimmed();
        const QString key = groupKey(name);
        if (key.isEmpty())
            continue;
        QString& first = byKey[key];
        if (first.isEmpty() || name < first)
            first = name;
    }
    QStringList all = byKey.values();
    std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return all;
}

// What one kind of log holds to choose from, each value as logged.
struct Held {
    QSet<QByteArray> months; // "2026-04"
    QSet<QByteArray> lakes;
    QSet<QByteArray> trails;
};

// Adds the row's text when it is new; copied only then.
void keep(QSet<QByteArray>& values, const QByteArray& text)
{
    if (!text.isEmpty() && !values.contains(text))
        values.insert(QByteArray(text.constData(), text.size()));
}

} // namespace

Logged logged(const QString& logDatabase, int seasonStartMonth)
{
    // Read in one pass over each kind, side by side, rather than sorted out by the engine.
    Held all;
    for (const Held& kind :
         eachKind<Held>(logDatabase, Source::Both, [](Connection&connection, bool practice) {
             Held held;
             Statement rows(connection.shared_from_this(),
                            QStringLiteral("SELECT Date, Lake, %1 FROM %2")
                                .arg(sql::trailOf(practice), sql::tableOf(practice)));
             while (rows.step()) {
                 keep(held.months, rows.rawText(0).left(7));
                 keep(held.lakes, rows.rawText(1));
                 keep(held.trails, rows.rawText(2));
             }
             return held;
         })) {
        all.months.unite(kind.months);
        all.lakes.unite(kind.lakes);
        all.trails.unite(kind.trails);
    }
    Logged found;
    for (const QByteArray& month : all.months) {
        const QDate first = isoDate(month + "-01");
        if (!first.isValid())
            continue;
        const int season = first.month() >= seasonStartMonth ? first.year() : first.year() - 1;
        if (!found.seasons.contains(season))
            found.seasons << season;
    }
    std::sort(found.seasons.begin(), found.seasons.end(), std::greater<>());
    found.lakes = folded(all.lakes);
    found.trails = folded(all.trails);
    return found;
}

} // namespace creel::stats
