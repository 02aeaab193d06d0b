// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/SimilarDays.h"

#include "data/Connection.h"
#include "data/ConditionLists.h"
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
// Each weight is twice the next, so 16 beats 8+4+2+1 = 15. The index of a likeness is also its bit
// in Scored::alike and its place in the array of matches in score(), so these three orders must
// agree.
const QList<Likeness>& likenesses()
{
    static const QList<Likeness> all = {{QStringLiteral("lake"), 16},
                                        {QStringLiteral("season"), 8},
                                        {QStringLiteral("water temperature"), 4},
                                        {QStringLiteral("water color"), 2},
                                        {QStringLiteral("moon phase"), 1}};
    return all;
}

// A NULL weight or one that is not a number is left out. 14.2 pounds, place "3rd" and 120
// contestants read "14.20 lb, 3rd of 120". With neither a weight nor a place the result is empty.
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
    // Keys keep the order they were first named in, and the stable sort keeps that order among
    // equal counts. Values that are blank are skipped, since their key is empty.
    QHash<QString, QPair<QString, int>> byKey;
    QStringList keys;
    for (const QString& value : values) {
        const QString key = groupKey(value);
        if (key.isEmpty())
            continue;
        if (!byKey.contains(key)) {
            QString label = value.trimmed();
            // There is no break, so the label is the last entry of the list with the same key.
            // With no such entry, the first spelling seen is used, trimmed.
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

namespace {

// A value as logged and whether it is the situation's, judged once per spelling.
class SpellingMatch {
public:
    explicit SpellingMatch(const QString& wanted) : m_key(groupKey(wanted)) {}
    // Each raw spelling is judged once and its answer kept. A situation field left empty never
    // matches, so it adds nothing to any score.
    bool matches(const QByteArray& value)
    {
        if (m_key.isEmpty())
            return false;
        auto found = m_known.constFind(value);
        if (found == m_known.constEnd())
            found = m_known.insert(QByteArray(value.constData(), value.size()),
                                   groupKey(QString::fromUtf8(value)) == m_key);
        return *found;
    }

private:
    QString m_key;
    QHash<QByteArray, bool> m_known;
};

struct Scored {
    int score = 0;
    QDate date;
    LogRef log;
    int alike = 0; // a bit per likeness, the lake's first
};

// Every day of one kind of log that shares anything with the situation, with how much.
std::vector<Scored> score(Connection& connection, const Situation& situation, bool practice)
{
    SpellingMatch lake(situation.lake);
    SpellingMatch temperature(situation.waterTemp);
    SpellingMatch color(situation.waterColor);
    SpellingMatch moonPhase(situation.moonPhase);
    std::vector<Scored> scored;
    Statement read(connection.shared_from_this(),
                   QStringLiteral("SELECT rowid, Date, Lake, [Water Temp], [Water Color], "
                                  "[Moon Phase] FROM %1 WHERE Date IS NOT NULL")
                       .arg(sql::tableOf(practice)));
    while (read.step()) {
        const QDate date = isoDate(read.rawText(1));
        if (!date.isValid())
            continue;
        // This counts months forward from the situation's month, ignoring the year. January
        // against December gives (12-1+12)%12 = 11, which counts as the same season. January
        // against March gives 2, which does not.
        const int apart = (date.month() - situation.day.month() + 12) % 12;
        const bool season = situation.day.isValid() && (apart <= 1 || apart == 11);
        QByteArray moon = read.rawText(5);
        // A day with no moon phase logged is matched on the phase moonOfDay works out for its
        // date.
        if (isBlank(moon))
            moon = moonOfDay(read.rawText(1));
        const bool alike[] = {lake.matches(read.rawText(2)), season,
                              temperature.matches(read.rawText(3)), color.matches(read.rawText(4)),
                              moonPhase.matches(moon)};
        Scored s;
        for (int i = 0; i < likenesses().size(); ++i) {
            if (alike[i]) {
                s.score += likenesses()[i].weight;
                s.alike |= 1 << i;
            }
        }
        // Days that share nothing are dropped before they are kept.
        if (s.score == 0)
            continue;
        s.date = date;
        s.log = {practice, read.int64(0)};
        scored.push_back(s);
    }
    return scored;
}

} // namespace

SimilarDays similarDays(const QString& logDatabase, const Situation& situation, Source source,
                        int most)
{
    // One pass over each kind scores every logged day; only the few most alike are read
    // whole afterwards.
    std::vector<Scored> scored;
    for (std::vector<Scored>&kind : eachKind<std::vector<Scored>>(
             logDatabase, source, [&situation](Connection&connection, bool practice) {
                 return score(connection, situation, practice);
             })) {
        scored.insert(scored.end(), kind.begin(), kind.end());
    }
    // The comparison is reversed, so the sort runs from the highest score down. Equal scores put
    // the later date first, then the higher row, then a practice day.
    const auto before = [](const Scored& a, const Scored& b) {
        return std::tie(b.score, b.date, b.log.row, b.log.practice) <
               std::tie(a.score, a.date, a.log.row, a.log.practice);
    };
    // A negative limit keeps none, and a limit above the count keeps every day.
    const size_t kept = std::min(scored.size(), size_t(std::max(0, most)));
    // Only the kept front is put in order. The rest is cut off next.
    std::partial_sort(scored.begin(), scored.begin() + qsizetype(kept), scored.end(), before);
    scored.resize(kept);

    // A connection of its own reads each kept day whole by its row. A row that no longer reads
    // back is skipped.
    const auto connection = openWithFunctions(logDatabase);
    SimilarDays found;
    QStringList lures;
    QStringList colors;
    for (const Scored& s : scored) {
        // Columns: 0 the lake, 1 the trail, 2 to 5 the lure, color, structure and depth, 6 the
        // weight (NULL unless it is a number), 7 the place, 8 the field.
        Statement day(
            connection,
            QStringLiteral("SELECT Lake, %1, [Best Lure], [Lure Color], Structure, "
                           "[Best Depth], CASE WHEN typeof([Total Pounds]) IN "
                           "('integer', 'real') THEN [Total Pounds] END, %2, %3 "
                           "FROM %4 WHERE rowid = ?1")
                .arg(sql::trailOf(s.log.practice),
                     s.log.practice ? QStringLiteral("NULL") : QStringLiteral("[Place of Finish]"),
                     s.log.practice ? QStringLiteral("NULL")
                                    : QStringLiteral("[Number of Contestants]"),
                     sql::tableOf(s.log.practice)));
        day.bind(1, s.log.row);
        if (!day.step())
            continue;
        SimilarDay d;
        d.log = s.log;
        d.date = s.date;
        d.lake = day.value(0).toString();
        d.tournament = day.value(1).toString();
        d.lure = day.value(2).toString();
        d.lureColor = day.value(3).toString();
        d.structure = day.value(4).toString();
        d.depth = day.value(5).toString();
        d.result = resultOf(day.value(6), day.value(7).toString(), day.value(8));
        // The names follow the order of the likenesses, the lake first.
        for (int i = 0; i < likenesses().size(); ++i) {
            if (s.alike & (1 << i))
                d.alike << likenesses()[i].what;
        }
        lures << d.lure;
        colors << d.lureColor;
        found.days << d;
    }
    // The tally runs over the kept days only, in their ranked order, which settles ties.
    found.lures = tally(lures, QStringLiteral("Best Lure"));
    found.colors = tally(colors, QStringLiteral("Lure Color"));
    return found;
}

} // namespace creel::stats
