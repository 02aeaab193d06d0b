// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/PersonalBests.h"

#include "data/Connection.h"
#include "stats/CatchStatistics.h"
#include "stats/LogFunctions.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <optional>

namespace creel::stats {
namespace {

// The order of the kinds is the order of the figure columns in the query below: the figure of a
// kind sits in column 5 plus its value, and the value also indexes kindNames and each Bests array.
enum Kind { Bag, Fish, Finish };
const std::array<QString, 3> kindNames = {
    QStringLiteral("Heaviest bag"), QStringLiteral("Biggest fish"), QStringLiteral("Best finish")};

// A figure above zero, as the engine holds numbers; anything else is none.
QString positive(const char* expression)
{
    // QString::arg fills every %1, so the expression is written three times. Text, blobs, zero and
    // negatives all come out NULL, and a NULL figure is skipped when the rows are read.
    return QStringLiteral("CASE WHEN typeof(%1) IN ('integer', 'real') AND %1 > 0 THEN %1 END")
        .arg(QLatin1String(expression));
}

// A best so far: its figure and enough of its log to name it. Copied only when a day beats
// the best, which after the first few days is seldom.
struct Candidate {
    double figure = 0;
    LogRef log;
    QString name;
    QByteArray date;
    QString tournament;
    QString place;
    std::optional<double> field;
};
using Bests = std::array<std::optional<Candidate>, 3>;

// A higher figure wins, except for a finish, where the lower one does. On equal figures the log
// that sorts first wins: a tournament before a practice day, then the lower row. Two 18.40 bags on
// tournament rows 7 and 3 leave row 3 as the best, whatever order the rows or the kinds arrive in.
bool beats(Kind kind, double figure, const LogRef& log, const std::optional<Candidate>& best)
{
    if (!best)
        return true;
    if (figure != best->figure)
        return kind == Finish ? figure < best->figure : figure > best->figure;
    return std::tie(log.practice, log.row) < std::tie(best->log.practice, best->log.row);
}

// What a best finish reads as: the place as typed, and of how many when the field is known.
QString finishText(const Candidate& c)
{
    // With no field, or a field of zero or less, only the place shows. "3rd" with a field of 120
    // reads "3rd of 120", the field in the locale's digits.
    if (!c.field || *c.field <= 0)
        return c.place.trimmed();
    return QStringLiteral("%1 of %2").arg(c.place.trimmed(), QLocale().toString(*c.field));
}

} // namespace

QList<PersonalBest> personalBests(const QString& logDatabase, Source source, catches::Units units)
{
    // One pass over each kind of log keeps the best of each kind for every lake and trail
    // as logged; spellings of one lake are folded afterwards.
    using Scopes = std::array<QHash<QByteArray, Bests>, 2>; // lakes, trails
    const std::vector<Scopes> kinds =
        eachKind<Scopes>(logDatabase, source, [](Connection& connection, bool practice) {
            // A practice log has no place of finish, so NULL columns stand in its place and the
            // column positions stay the same for both tables.
            const QString place =
                practice ? QStringLiteral("NULL") : positive("place_of([Place of Finish])");
            // Columns: 0 the kind flag, 1 the row, 2 the date, 3 the lake, 4 the trail, 5 to 7 the
            // figures in Kind order, 8 the place as typed, 9 the field.
            Statement read(
                connection.shared_from_this(),
                QStringLiteral("SELECT %1, rowid, Date, Lake, %2, %3, %4, %5, %6, %7 FROM %8")
                    .arg(practice ? QStringLiteral("1") : QStringLiteral("0"),
                         sql::trailOf(practice), positive("[Total Pounds]"), positive("[Big Fish]"),
                         place,
                         practice ? QStringLiteral("NULL") : QStringLiteral("[Place of Finish]"),
                         practice ? QStringLiteral("NULL")
                                  : QStringLiteral("[Number of Contestants]"),
                         sql::tableOf(practice)));
            Scopes byScope;
            while (read.step()) {
                const LogRef log{practice, read.int64(1)};
                for (const Kind kind : {Bag, Fish, Finish}) {
                    const int column = 5 + int(kind);
                    if (read.isNull(column))
                        continue;
                    const double figure = read.real(column);
                    for (size_t scope = 0; scope < 2; ++scope) {
                        // Scope 0 reads the lake from column 3, scope 1 the trail from column 4. A
                        // blank name keeps the day out of that scope.
                        const QByteArray name = read.rawText(scope == 0 ? 3 : 4);
                        if (isBlank(name))
                            continue;
                        // The lookup uses the row's bytes as they are. A copy of the bytes becomes
                        // the stored key only the first time a spelling is seen.
                        auto at = byScope[scope].find(name);
                        if (at == byScope[scope].end())
                            at = byScope[scope].insert(QByteArray(name.constData(), name.size()),
                                                       {});
                        // A reference into the stored Bests, so the assignment below replaces the
                        // best held in the hash.
                        std::optional<Candidate>& best = (*at)[size_t(kind)];
                        if (!beats(kind, figure, log, best))
                            continue;
                        Candidate c;
                        c.figure = figure;
                        c.log = log;
                        c.name = QString::fromUtf8(name).trimmed();
                        // The date stays as raw text, and isoDate turns it into a date only for
                        // the winners.
                        c.date = QByteArray(read.rawText(2).constData(), read.rawText(2).size());
                        c.tournament = read.value(4).toString();
                        c.place = read.value(8).toString();
                        if (!read.isNull(9))
                            c.field = read.real(9);
                        best = std::move(c);
                    }
                }
            }
            return byScope;
        });

    QList<PersonalBest> bests;
    const QString scopeNames[2] = {QStringLiteral("Lake / River"), QStringLiteral("Trail")};
    // Spellings of one name are folded under groupKey. The shown name is the trimmed spelling of
    // whichever log won, not the first spelling seen.
    for (size_t scope = 0; scope < 2; ++scope) {
        QHash<QString, Bests> folded;
        QStringList order;
        for (const Scopes& byScope : kinds) {
            for (auto at = byScope[scope].cbegin(); at != byScope[scope].cend(); ++at) {
                const QString key = groupKey(QString::fromUtf8(at.key()));
                if (!folded.contains(key))
                    order << key;
                Bests& into = folded[key];
                for (const Kind kind : {Bag, Fish, Finish}) {
                    const std::optional<Candidate>& c = (*at)[size_t(kind)];
                    // Merging across both kinds and all spellings uses the same rule as the pass,
                    // so ties still go to the tournament log and then the lower row.
                    if (c && beats(kind, c->figure, c->log, into[size_t(kind)]))
                        into[size_t(kind)] = c;
                }
            }
        }
        // The keys are compared with case and blanks left out, so "lake x" and "Lake X" sit
        // together.
        std::sort(order.begin(), order.end());
        for (const QString& key : order) {
            for (const Kind kind : {Bag, Fish, Finish}) {
                const std::optional<Candidate>& c = folded[key][size_t(kind)];
                if (!c)
                    continue;
                PersonalBest b;
                b.scope = scopeNames[scope];
                b.name = c->name;
                b.what = kindNames[size_t(kind)];
                // Bags and big fish are both weights, and TotalWeight gives them two decimals.
                b.value = kind == Finish ? finishText(*c) : format(Measure::TotalWeight, c->figure);
                b.log = c->log;
                b.date = isoDate(c->date);
                b.tournament = c->tournament;
                bests << b;
            }
        }
    }
    // The fish of the catches follow the lake and trail bests, with the scopes biggestFish gives
    // them, weighed in the chosen units.
    for (const BiggestFish& fish : biggestFish(logDatabase, source)) {
        PersonalBest b;
        b.scope = fish.scope;
        b.name = fish.name;
        b.what = QStringLiteral("Biggest fish caught");
        b.value = catches::weightText(*fish.fish.weight, units);
        b.log = fish.log;
        b.date = fish.date;
        b.tournament = fish.tournament;
        bests << b;
    }
    return bests;
}

} // namespace creel::stats
