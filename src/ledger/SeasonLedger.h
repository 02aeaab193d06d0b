// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace creel {
class Connection;
}

// The season ledger: what each tournament of a season cost and earned, from the figures the
// expenses and winnings windows keep on the tournament's own record. Money is exact, in
// ten-thousandths, as the expenses window adds it up.
namespace creel::ledger {

// A season: a calendar year, or twelve months from another first month.
struct Season {
    int year = 0;
    int startMonth = 1;
    QDate first() const { return QDate(year, startMonth, 1); }
    QDate last() const { return first().addYears(1).addDays(-1); }
};

// The expenses window's amounts in its order (schema::expenseFields); the entry fee first.
const QStringList& expenseFields();

// One tournament of the season. A figure the user never filled is missing, not zero:
// the line says so, and the totals count how many lines lack it.
struct TournamentLine {
    QDate date;
    QString tournament; // the trail the tournament belongs to
    QString lake;
    int days = 1;
    QList<std::optional<qint64>> expenses; // the amounts of expenseFields()
    bool expensesFilled = false;           // any of the amounts holds a figure
    bool winningsFilled = false;
    QString prizeType; // "Money", "Boat", ... as typed; see isMoneyType
    qint64 totalExpenses = 0;
    qint64 moneyWon = 0;
    qint64 prizeValue = 0;
    qint64 net = 0; // money won, with the prize value when it counts, less total expenses

    std::optional<qint64> entryFee() const { return expenses.value(0); }
    // What was never filled: "expenses", "winnings", each after prefix ("no ").
    QStringList missing(const QString& prefix = QString()) const;
};

struct Totals {
    int tournaments = 0;
    int days = 0;
    int withoutExpenses = 0;
    int withoutWinnings = 0;
    qint64 entryFees = 0;
    qint64 expenses = 0;
    qint64 moneyWon = 0;
    qint64 prizeValue = 0;
    qint64 net = 0;
    QList<qint64> byKind; // the amounts, each summed over the season

    // Money won for each unit of entry fees; none without entry fees.
    std::optional<double> returnOnEntry() const;
    // Total expenses for each tournament day; none without days.
    std::optional<qint64> costPerDay() const;
};

// The winnings types that mean money ("Money", "Cash", "Check", "Cheque" unless the settings
// name others); every other type is a prize. An empty type is money.
QStringList defaultMoneyTypes();
bool isMoneyType(const QString& type, const QStringList& moneyTypes);
// The list kept in the program folder's settings, the default when none is kept.
QStringList moneyTypesSetting(const QString& programFolder);

struct Options {
    QString trail;           // one trail only; empty: every trail
    bool prizesInNet = true; // a boat won is not cash: the net can leave prizes out
    QStringList moneyTypes = defaultMoneyTypes();
};

struct Ledger {
    Season season;
    Options options;
    QList<TournamentLine> lines; // in date order
    QList<QPair<QString, Totals>> byTrail;
    Totals total;              // the tournaments alone
    qint64 sponsors = 0;       // the value of the sponsors ticked for the season
    QStringList sponsorsNoted; // ticked sponsors whose value is no amount of money
    int best = -1;             // lines index of the best net; -1 without lines
    int worst = -1;
    qint64 seasonNet() const { return total.net + sponsors; }
};

// The table of the sponsors ticked for a season, made on the first tick: files of earlier
// versions open unchanged.
inline const QString sponsorTable = QStringLiteral("Season Sponsors");

// Ticks a sponsor for a season (its value counts in that season's ledger) or unticks it;
// the table is made on the first tick.
void tickSponsor(const QString& logDatabase, int season, const QString& sponsor, bool ticked);

// A sponsor as the season's list shows it: its name, its "Total Value" as typed, and whether
// it is ticked for the season.
struct SeasonSponsor {
    QString name;
    QString value;
    bool ticked = false;
};
// Every named sponsor, by name, read through the connection given: the window's shared one,
// or a task's own.
QList<SeasonSponsor> sponsorsOf(const std::shared_ptr<Connection>& log, int season);
// The same through the window thread's shared connection to the file.
QList<SeasonSponsor> sponsorsOf(const QString& logDatabase, int season);

// Reads the season from the log database (read-only, through a connection of its own, so
// that a task off the window thread may call it). A sum beyond what money holds, or a
// missing or unreadable file, throws a StoreError.
Ledger read(const QString& logDatabase, const Season& season, const Options& options = {});

// The net of one season, sponsors counted.
struct SeasonNet {
    int year = 0;
    qint64 net = 0;
};

// The net of every season from the first tournament's to the last's, in order; read as
// read() is, through a connection of its own.
QList<SeasonNet> netBySeason(const QString& logDatabase, int startMonth,
                             const Options& options = {});

// The season's net after each of its tournaments, in order: its running total.
QList<qint64> runningNet(const Ledger& ledger);

// The first month of a season, kept in the program folder's settings; January when none.
int startMonthSetting(const QString& programFolder);
void setStartMonthSetting(const QString& programFolder, int month);

// The ledger as CSV lines: a heading, one line per tournament, a "Sponsors" line and a
// "Total" line; money as plain numbers with a dot, exact.
QString toCsv(const Ledger& ledger);

// A value of the sponsor's "Total Value" text ("$1,250.00", "300"), or none.
std::optional<qint64> parseValue(const QString& text);

} // namespace creel::ledger
