#include "stats/PersonalBests.h"

#include "data/Connection.h"
#include "stats/LogFunctions.h"

#include <QLocale>
#include <algorithm>

namespace creel::stats {
namespace {

struct Kind {
    QString what;
    QString figure; // per log; empty where the kind of log holds none
    bool lowest;
};

QString numberOf(const char* field)
{
    return QStringLiteral("CASE WHEN typeof([%1]) IN ('integer', 'real') AND [%1] > 0 "
                          "THEN [%1] END")
        .arg(QLatin1String(field));
}

QList<Kind> kinds(bool practice)
{
    QList<Kind> all = {{QStringLiteral("Heaviest bag"), numberOf("Total Pounds"), false},
                       {QStringLiteral("Biggest fish"), numberOf("Big Fish"), false}};
    if (!practice)
        all << Kind{QStringLiteral("Best finish"),
                    QStringLiteral("CASE WHEN CAST([Place of Finish] AS INTEGER) > 0 "
                                   "THEN CAST([Place of Finish] AS INTEGER) END"),
                    true};
    return all;
}

// What a best finish reads as: the place as typed, and of how many when the field is known.
QString finishText(const QString& place, const QVariant& field)
{
    bool counted = false;
    const double contestants = field.toDouble(&counted);
    if (!counted || contestants <= 0)
        return place.trimmed();
    return QStringLiteral("%1 of %2").arg(place.trimmed(), QLocale().toString(contestants));
}

} // namespace

QList<PersonalBest> personalBests(const QString& logDatabase, Source source)
{
    const auto connection = openWithFunctions(logDatabase);
    QList<PersonalBest> bests;
    const QList<QPair<QString, QString>> scopes = {{QStringLiteral("Lake / River"), "Lake"},
                                                   {QStringLiteral("Trail"), "trail"}};
    const QList<Kind> all = kinds(false);
    for (int k = 0; k < all.size(); ++k) {
        const Kind& kind = all[k];
        const QString rows = sql::bothKinds(source, [k](bool practice) {
            const QList<Kind> own = kinds(practice);
            if (k >= own.size())
                return QString();
            return QStringLiteral("SELECT %1 AS practice, rowid AS row, Date, Lake, %2 AS trail, "
                                  "%3 AS figure, %4 AS place, %5 AS field FROM %6")
                .arg(practice ? QStringLiteral("1") : QStringLiteral("0"), sql::trailOf(practice),
                     own[k].figure,
                     practice ? QStringLiteral("NULL") : QStringLiteral("[Place of Finish]"),
                     practice ? QStringLiteral("NULL") : QStringLiteral("[Number of Contestants]"),
                     sql::tableOf(practice));
        });
        if (rows.isEmpty())
            continue;
        for (const auto& [scope, column] : scopes) {
            // With one MIN or MAX alone, the engine takes the other columns from the row
            // that holds it: the best day itself.
            Statement best(connection,
                           QStringLiteral("SELECT %1, %2(figure), practice, row, Date, trail, "
                                          "place, field FROM (%3) WHERE figure IS NOT NULL "
                                          "AND group_key(%1) <> '' GROUP BY group_key(%1)")
                               .arg(column,
                                    kind.lowest ? QStringLiteral("MIN") : QStringLiteral("MAX"),
                                    rows));
            while (best.step()) {
                PersonalBest b;
                b.scope = scope;
                b.name = best.value(0).toString().trimmed();
                b.what = kind.what;
                b.value = kind.lowest ? finishText(best.value(6).toString(), best.value(7))
                                      : format(Measure::TotalWeight, best.value(1).toDouble());
                b.log = {best.int64(2) != 0, best.int64(3)};
                b.date = QDate::fromString(best.value(4).toString().left(10), Qt::ISODate);
                b.tournament = best.value(5).toString();
                bests << b;
            }
        }
    }
    const QStringList order = {QStringLiteral("Heaviest bag"), QStringLiteral("Biggest fish"),
                               QStringLiteral("Best finish")};
    std::stable_sort(bests.begin(), bests.end(),
                     [&order](const PersonalBest& a, const PersonalBest& b) {
                         const auto key = [&order](const PersonalBest& p) {
                             return std::make_tuple(p.scope != QStringLiteral("Lake / River"),
                                                    p.name.toCaseFolded(), order.indexOf(p.what));
                         };
                         return key(a) < key(b);
                     });
    return bests;
}

} // namespace creel::stats
