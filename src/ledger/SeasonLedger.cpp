// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/SeasonLedger.h"

#include "data/Connection.h"
#include "data/CsvText.h"
#include "data/FieldValue.h"
#include "data/SchemaSteps.h"
#include "data/SettingKeys.h"
#include "data/StoreError.h"

#include <QMap>
#include <algorithm>

namespace creel::ledger {
namespace {

// Every money sum in the ledger goes through add or subtract, so a result beyond 64 bits throws
// StoreError instead of wrapping to a wrong amount.
qint64 add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw StoreError(QStringLiteral("A season sum is beyond what an amount of money holds."));
    return sum;
}

// The same check for the subtraction that forms a tournament's net.
qint64 subtract(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        throw StoreError(QStringLiteral("A season sum is beyond what an amount of money holds."));
    return difference;
}

// "3 Days" gives 3; nothing readable counts as one day.
int daysOf(const QString& text)
{
    bool ok = false;
    // Only the first space-separated word is read, so "3 Days" gives 3. An empty text, a word such
    // as "Two", 0 or a negative number all fall back to 1, so each tournament counts at least one
    // day.
    const int days = text.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok && days > 0 ? days : 1;
}

// Adds one tournament to a Totals, both the season's and its trail's. byKind is sized on first use
// to one slot per expense field, and the loop relies on line.expenses holding no more entries than
// that, as lineFrom builds it. A missing figure adds 0 to the sums and raises the matching
// without-count.
void count(Totals& totals, const TournamentLine& line)
{
    if (totals.byKind.isEmpty())
        totals.byKind = QList<qint64>(expenseFields().size(), 0);
    ++totals.tournaments;
    totals.days += line.days;
    totals.withoutExpenses += line.expensesFilled ? 0 : 1;
    totals.withoutWinnings += line.winningsFilled ? 0 : 1;
    totals.entryFees = add(totals.entryFees, line.entryFee().value_or(0));
    for (int i = 0; i < line.expenses.size(); ++i)
        totals.byKind[i] = add(totals.byKind[i], line.expenses[i].value_or(0));
    totals.expenses = add(totals.expenses, line.totalExpenses);
    totals.moneyWon = add(totals.moneyWon, line.moneyWon);
    totals.prizeValue = add(totals.prizeValue, line.prizeValue);
    totals.net = add(totals.net, line.net);
}

} // namespace

const QStringList& expenseFields()
{
    return schema::expenseFields();
}

QStringList TournamentLine::missing(const QString& prefix) const
{
    QStringList missing;
    if (!expensesFilled)
        missing << prefix + QStringLiteral("expenses");
    if (!winningsFilled)
        missing << prefix + QStringLiteral("winnings");
    return missing;
}

// Prizes are left out: money won 300 against entry fees 200 gives 1.5.
std::optional<double> Totals::returnOnEntry() const
{
    if (entryFees == 0)
        return std::nullopt;
    return double(moneyWon) / double(entryFees);
}

// Integer division drops the remainder: expenses of 1000 over 3 days give 333.
std::optional<qint64> Totals::costPerDay() const
{
    if (days == 0)
        return std::nullopt;
    return expenses / days;
}

// Strips the dollar sign and thousands commas before money::parse, so "$1,250.00" becomes
// "1250.00". The second trim removes a space left after the sign, as in "$ 300". money::parse
// decides whether what remains is an amount.
std::optional<qint64> parseValue(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    return money::parse(plain.trimmed());
}

namespace {

// The tournaments that meet the condition, in date order, with the fields lineFrom() reads;
// the trail of the options, when there is one, is bound as ?3.
QString lineQuery(const QString& condition, const Options& options)
{
    // Columns 0 to 5 are fixed and the expense fields follow from column 6, the order lineFrom
    // reads them in. Field names are bracketed because they may hold spaces. Winnings is cast to
    // text so money::parse reads it exactly.
    QString sql = QStringLiteral("SELECT Date, Tournament, Lake, Days, Type, "
                                 "CAST(Winnings AS TEXT)");
    for (const QString& field : expenseFields())
        sql += QStringLiteral(", [") + field + QLatin1Char(']');
    sql += QStringLiteral(" FROM Tournament WHERE ") + condition;
    // With no trail, ?3 is bound to NULL and "?3 IS NULL" holds for every row. Both forms keep the
    // same three parameters, so bindTrail serves either one.
    sql += options.trail.isEmpty() ? QStringLiteral(" AND ?3 IS NULL")
                                   : QStringLiteral(" AND Tournament = ?3");
    return sql + QStringLiteral(" ORDER BY Date, Tournament");
}

TournamentLine lineFrom(const Statement& rows, const Options& options)
{
    // The first expense column, right after the six fixed columns of lineQuery.
    constexpr int firstAmount = 6;
    TournamentLine line;
    line.date = QDate::fromString(rows.value(0).toString(), Qt::ISODate);
    line.tournament = rows.value(1).toString();
    line.lake = rows.value(2).toString();
    line.days = daysOf(rows.value(3).toString());
    line.prizeType = rows.value(4).toString();
    for (int i = 0; i < expenseFields().size(); ++i) {
        const int column = firstAmount + i;
        std::optional<qint64> amount;
        // A NULL column stays missing, while any stored amount, even 0, marks the expenses as
        // filled.
        if (!rows.isNull(column))
            amount = rows.int64(column);
        line.expensesFilled = line.expensesFilled || amount.has_value();
        line.totalExpenses = add(line.totalExpenses, amount.value_or(0));
        line.expenses << amount;
    }
    // The single winnings figure becomes either money won or prize value, chosen by the prize
    // type. Example: type "Boat" with 5000 sets prizeValue to 5000 and leaves moneyWon at 0. With
    // expenses of 800, the net is 4200 when prizes count and -800 when they do not.
    const std::optional<qint64> won =
        rows.isNull(5) ? std::nullopt : money::parse(rows.value(5).toString());
    line.winningsFilled = won.has_value();
    (isMoneyType(line.prizeType, options.moneyTypes) ? line.moneyWon : line.prizeValue) =
        won.value_or(0);
    line.net = subtract(options.prizesInNet ? add(line.moneyWon, line.prizeValue) : line.moneyWon,
                        line.totalExpenses);
    return line;
}

void bindTrail(Statement& rows, const Options& options)
{
    // Binds the trail, or NULL without one, to the ?3 that lineQuery writes in both of its forms.
    rows.bind(3, options.trail.isEmpty() ? QVariant() : QVariant(options.trail));
}

} // namespace

Ledger read(const QString& logDatabase, const Season& season, const Options& options)
{
    Ledger ledger;
    ledger.season = season;
    ledger.options = options;
    // A read-only connection of its own, not shared with the window's.
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);

    Statement rows(connection, lineQuery(QStringLiteral("Date BETWEEN ?1 AND ?2"), options));
    // ISO dates sort as text, so BETWEEN on these strings takes the season's first through last
    // day, both included.
    rows.bind(1, season.first().toString(Qt::ISODate));
    rows.bind(2, season.last().toString(Qt::ISODate));
    bindTrail(rows, options);
    while (rows.step())
        ledger.lines << lineFrom(rows, options);

    // byTrail grows by a linear search, one entry per distinct tournament name, and is sorted by
    // name after the loop. best and worst use strict comparisons, so on a tie the earliest line is
    // kept.
    for (int i = 0; i < ledger.lines.size(); ++i) {
        const TournamentLine& line = ledger.lines[i];
        count(ledger.total, line);
        auto trail = std::find_if(ledger.byTrail.begin(), ledger.byTrail.end(),
                                  [&line](const auto& t) { return t.first == line.tournament; });
        if (trail == ledger.byTrail.end()) {
            ledger.byTrail.append({line.tournament, Totals()});
            trail = ledger.byTrail.end() - 1;
        }
        count(trail->second, line);
        if (ledger.best < 0 || line.net > ledger.lines[ledger.best].net)
            ledger.best = i;
        if (ledger.worst < 0 || line.net < ledger.lines[ledger.worst].net)
            ledger.worst = i;
    }
    std::sort(ledger.byTrail.begin(), ledger.byTrail.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Without tournaments count() never ran, so the slots are filled here and the totals page
    // still lists every kind at 0.
    if (ledger.total.byKind.isEmpty())
        ledger.total.byKind = QList<qint64>(expenseFields().size(), 0);

    // Files without the ticks table have no ticked sponsors. A ticked sponsor's value adds to
    // sponsors when it parses; otherwise its name goes to sponsorsNoted for the reports to show.
    if (connection->hasTable(sponsorTable)) {
        Statement sponsors(connection,
                           QStringLiteral("SELECT s.[Sponsor Name], s.[Total Value] FROM Sponser s "
                                          "JOIN [Season Sponsors] t ON t.[Sponsor Name] = "
                                          "s.[Sponsor Name] WHERE t.Season = ?1 "
                                          "ORDER BY s.[Sponsor Name]"));
        sponsors.bind(1, season.year);
        while (sponsors.step()) {
            const std::optional<qint64> value = parseValue(sponsors.value(1).toString());
            if (value)
                ledger.sponsors = add(ledger.sponsors, *value);
            else
                ledger.sponsorsNoted << sponsors.value(0).toString();
        }
    }
    return ledger;
}

QList<SeasonNet> netBySeason(const QString& logDatabase, int startMonth, const Options& options)
{
    // One pass over the tournaments, each added to its season, as read() counts it.
    const auto seasonOf = [startMonth](const QDate& date) {
        // Example: with seasons starting in month 7, a date in March of year Y belongs to season
        // Y-1, and one in August to season Y.
        return date.month() >= startMonth ? date.year() : date.year() - 1;
    };
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
    Statement rows(connection, lineQuery(QStringLiteral("Date IS NOT NULL"), options));
    bindTrail(rows, options);
    // QMap keeps the years sorted, so firstKey and lastKey bound the range of seasons.
    QMap<int, qint64> nets;
    while (rows.step()) {
        const TournamentLine line = lineFrom(rows, options);
        qint64& net = nets[seasonOf(line.date)];
        net = add(net, line.net);
    }
    QList<SeasonNet> seasons;
    if (nets.isEmpty())
        return seasons;
    // Every season from the first to the last, those without tournaments too.
    for (int year = nets.firstKey(); year <= nets.lastKey(); ++year)
        seasons.append({year, nets.value(year)});
    if (connection->hasTable(sponsorTable)) {
        Statement sponsors(connection,
                           QStringLiteral("SELECT t.Season, s.[Total Value] FROM Sponser s "
                                          "JOIN [Season Sponsors] t ON t.[Sponsor Name] = "
                                          "s.[Sponsor Name] WHERE t.Season BETWEEN ?1 AND ?2"));
        sponsors.bind(1, nets.firstKey());
        sponsors.bind(2, nets.lastKey());
        while (sponsors.step()) {
            // The BETWEEN bounds keep this index inside seasons, which holds one entry per year
            // from firstKey on. A value that does not parse adds 0 and is not noted, unlike in
            // read().
            SeasonNet& season = seasons[int(sponsors.int64(0) - nets.firstKey())];
            season.net = add(season.net, parseValue(sponsors.value(1).toString()).value_or(0));
        }
    }
    return seasons;
}

QList<qint64> runningNet(const Ledger& ledger)
{
    QList<qint64> running;
    running.reserve(ledger.lines.size());
    qint64 sum = 0;
    for (const TournamentLine& line : ledger.lines)
        running << (sum = add(sum, line.net));
    return running;
}

QStringList defaultMoneyTypes()
{
    return settings::moneyTypes.fallback;
}

bool isMoneyType(const QString& type, const QStringList& moneyTypes)
{
    // simplified() trims and collapses inner spaces, so " cash " matches "Cash"
    // case-insensitively; a blank type counts as money.
    const QString typed = type.simplified();
    return typed.isEmpty() || moneyTypes.contains(typed, Qt::CaseInsensitive);
}

QStringList moneyTypesSetting(const QString& programFolder)
{
    QStringList types;
    // Blank entries are dropped and the rest simplified. If every entry is blank the list is
    // empty, and isMoneyType then treats only blank types as money.
    for (const QString& type : settings::read(programFolder, settings::moneyTypes))
        if (!type.simplified().isEmpty())
            types << type.simplified();
    return types;
}

int startMonthSetting(const QString& programFolder)
{
    const int month = settings::read(programFolder, settings::seasonStartMonth);
    // A month outside 1 to 12 falls back to the setting's default.
    return month >= 1 && month <= 12 ? month : settings::seasonStartMonth.fallback;
}

void setStartMonthSetting(const QString& programFolder, int month)
{
    settings::write(programFolder, settings::seasonStartMonth, month);
}

QList<SeasonSponsor> sponsorsOf(const QString& logDatabase, int season)
{
    return sponsorsOf(Connection::open(logDatabase, Connection::Mode::ReadOnly), season);
}

QList<SeasonSponsor> sponsorsOf(const std::shared_ptr<Connection>& connection, int season)
{
    // Without the ticks table no sponsor can be ticked, so the query puts a constant 0 in the
    // third column and binds no parameter.
    const bool ticks = connection->hasTable(sponsorTable);
    Statement rows(
        connection,
        ticks ? QStringLiteral("SELECT s.[Sponsor Name], s.[Total Value], EXISTS (SELECT 1 FROM "
                               "[Season Sponsors] t WHERE t.Season = ?1 AND t.[Sponsor Name] = "
                               "s.[Sponsor Name]) FROM Sponser s WHERE s.[Sponsor Name] <> '' "
                               "ORDER BY s.[Sponsor Name]")
              : QStringLiteral("SELECT [Sponsor Name], [Total Value], 0 FROM Sponser "
                               "WHERE [Sponsor Name] <> '' ORDER BY [Sponsor Name]"));
    if (ticks)
        rows.bind(1, season);
    QList<SeasonSponsor> sponsors;
    while (rows.step())
        sponsors.append({rows.value(0).toString(), rows.value(1).toString(), rows.int64(2) != 0});
    return sponsors;
}

void tickSponsor(const QString& logDatabase, int season, const QString& sponsor, bool ticked)
{
    // Opened without the ReadOnly mode the readers use, since it writes. ensureTable runs first
    // because both statements name the table.
    const auto connection = Connection::open(logDatabase);
    schema::ensureTable(*connection, sponsorTable);
    // Deleting a tick that is not there changes nothing.
    Statement change(connection, ticked
                                     ? QStringLiteral("INSERT OR IGNORE INTO [Season Sponsors] "
                                                      "(Season, [Sponsor Name]) VALUES (?1, ?2)")
                                     : QStringLiteral("DELETE FROM [Season Sponsors] "
                                                      "WHERE Season = ?1 AND [Sponsor Name] = ?2"));
    change.bind(1, season);
    change.bind(2, sponsor);
    change.step();
}

QString toCsv(const Ledger& ledger)
{
    const auto amount = [](qint64 value) { return money::format(value); };
    // Money columns stay blank where the figure was never filled, while Net is always written. The
    // missing words have no prefix and are joined by spaces, as in "expenses winnings".
    QString out = csv::line(
        {QStringLiteral("Date"), QStringLiteral("Tournament"), QStringLiteral("Lake"),
         QStringLiteral("Entry Fee"), QStringLiteral("Total Expenses"), QStringLiteral("Money Won"),
         QStringLiteral("Prize Value"), QStringLiteral("Net"), QStringLiteral("Missing")});
    for (const TournamentLine& line : ledger.lines) {
        const std::optional<qint64> fee = line.entryFee();
        out += csv::line({line.date.toString(Qt::ISODate), csv::text(line.tournament),
                          csv::text(line.lake), fee ? amount(*fee) : QString(),
                          line.expensesFilled ? amount(line.totalExpenses) : QString(),
                          line.winningsFilled ? amount(line.moneyWon) : QString(),
                          line.winningsFilled ? amount(line.prizeValue) : QString(),
                          amount(line.net), csv::text(line.missing().join(QLatin1Char(' ')))});
    }
    // The sponsors' value sits in the eighth column, under Net, since it adds to the season's net.
    out += csv::line({QStringLiteral("Sponsors"),
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      amount(ledger.sponsors),
                      csv::text(ledger.sponsorsNoted.isEmpty()
                                    ? QString()
                                    : QStringLiteral("no value: ") +
                                          ledger.sponsorsNoted.join(QStringLiteral("; ")))});
    const Totals& t = ledger.total;
    // This row sums the tournaments alone, except for Net, which is seasonNet() with sponsors
    // included.
    out += csv::line({QStringLiteral("Total"),
                      {},
                      {},
                      amount(t.entryFees),
                      amount(t.expenses),
                      amount(t.moneyWon),
                      amount(t.prizeValue),
                      amount(ledger.seasonNet()),
                      {}});
    return out;
}

} // namespace creel::ledger
