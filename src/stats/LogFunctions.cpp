// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/LogFunctions.h"

#include "data/Connection.h"
#include "data/StoreError.h"
#include "data/TypedText.h"
#include "ledger/SeasonLedger.h"
#include "moon/MoonPhase.h"
#include "stats/LogStatistics.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace creel::stats {
namespace {

// A NULL value gives a null QString. The byte count is read after sqlite3_value_text so that it
// counts the UTF-8 form.
QString textOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

void resultText(sqlite3_context* context, const QString& text)
{
    // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because utf8 is freed when
    // this function returns.
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Called for every row read: plain ASCII, what the lists hold, is folded byte by byte; any
// other text goes the long way through groupKey().
void keyOf(sqlite3_context* context, int, sqlite3_value** args)
{
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(args[0]));
    if (!text) {
        // A NULL argument gives the empty key '', so group_key(NULL) = '' holds.
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
        return;
    }
    const int size = sqlite3_value_bytes(args[0]);
    char folded[128];
    int length = 0;
    // Text of 128 bytes or more never enters the loop and goes straight to groupKey(), so folded
    // never overflows.
    bool plain = size < int(sizeof folded);
    for (int i = 0; plain && i < size; ++i) {
        const unsigned char c = text[i];
        // A byte from 0x80 up belongs to a multi-byte character, whose case and blanks only
        // groupKey() can fold.
        if (c >= 0x80) {
            plain = false;
        } else if (c != ' ' && (c < '\t' || c > '\r')) {
            folded[length++] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
    }
    if (plain)
        sqlite3_result_text(context, folded, length, SQLITE_TRANSIENT);
    else
        resultText(context, groupKey(textOf(args[0])));
}

// place_of(text): the place a finish names, as the standings read it ("T-3" is 3), or NULL.
void placeOfFinish(sqlite3_context* context, int, sqlite3_value** args)
{
    if (const std::optional<int> place = typed::placeOf(textOf(args[0])))
        sqlite3_result_int(context, *place);
    else
        sqlite3_result_null(context);
}

} // namespace

void addFunctions(Connection& connection)
{
    using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
    // Each function takes one argument and is marked deterministic, since its result rests on that
    // argument alone.
    const std::pair<const char*, Function> functions[] = {{"group_key", keyOf},
                                                          {"place_of", placeOfFinish}};
    for (const auto& [name, function] : functions)
        if (sqlite3_create_function_v2(connection.handle(), name, 1,
                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            throw connection.failure();
}

std::shared_ptr<Connection> openWithFunctions(const QString& logDatabase)
{
    // Functions belong to one connection, so each connection opened here gets its own.
    auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
    addFunctions(*connection);
    return connection;
}

namespace sql {

QString tableOf(bool practice)
{
    return practice ? QStringLiteral("Practise") : QStringLiteral("Tournament");
}

QString trailOf(bool practice)
{
    // The text is pasted into SQL, so a practice log's trail is the literal NULL rather than a
    // column.
    return practice ? QStringLiteral("NULL") : QStringLiteral("Tournament");
}

QString valueOf(Condition condition, bool practice)
{
    switch (condition) {
    case Condition::None:
        return QStringLiteral("NULL");
    case Condition::Month:
        return QStringLiteral("NULL"); // cut from the date as it is read
    case Condition::Trail:
        return trailOf(practice);
    case Condition::Division:
        // Practice logs have no division, so they read NULL. Tournament logs fall through to the
        // bracketed field, such as [Division].
        if (practice)
            return QStringLiteral("NULL");
        break;
    default:
        break;
    }
    return QLatin1Char('[') + info(condition).field + QLatin1Char(']');
}

QString whereOf(const Filter& filter, bool practice)
{
    QStringList where;
    // The numbers are fixed per part so that bindFilter() needs no count; with only a lake set the
    // text is " WHERE group_key(Lake) = ?3".
    if (filter.season > 0)
        where << QStringLiteral("Date BETWEEN ?1 AND ?2");
    if (!filter.lake.isEmpty())
        where << QStringLiteral("group_key(Lake) = ?3");
    if (!filter.trail.isEmpty())
        where << QStringLiteral("group_key(%1) = ?4").arg(trailOf(practice));
    return where.isEmpty() ? QString()
                           : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

void bindFilter(Statement& statement, const Filter& filter)
{
    if (filter.season > 0) {
        // The season's bounds depend on its start month. ISO text keeps BETWEEN in date order.
        const ledger::Season season{filter.season, filter.seasonStartMonth};
        statement.bind(1, season.first().toString(Qt::ISODate));
        statement.bind(2, season.last().toString(Qt::ISODate));
    }
    if (!filter.lake.isEmpty())
        statement.bind(3, groupKey(filter.lake));
    if (!filter.trail.isEmpty())
        statement.bind(4, groupKey(filter.trail));
}

} // namespace sql

QByteArray moonOfDay(const QByteArray& isoDay)
{
    // Kept per thread because eachKind() may read both kinds at once, so no lock is needed.
    thread_local QHash<QByteArray, QByteArray> known;
    // A view of the first ten bytes without a copy, so "2026-04-11 06:30" shares the day's entry.
    // The key is copied only when it is inserted.
    const QByteArray day =
        QByteArray::fromRawData(isoDay.constData(), std::min<qsizetype>(isoDay.size(), 10));
    auto found = known.constFind(day);
    if (found == known.constEnd()) {
        const QDate date = isoDate(day);
        // An unreadable day is kept too, as an empty text, so it is not parsed again.
        found = known.insert(QByteArray(day.constData(), day.size()),
                             date.isValid() ? moon::moonPhaseOf(date).toUtf8() : QByteArray());
    }
    return *found;
}

QDate isoDate(const QByteArray& text)
{
    // Read by hand: a pass over every log reads as many days as rows.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return QDate();
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9')
                return QDate();
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    // Digits out of range, such as "2026-13-01", give an invalid QDate.
    return QDate(parts[0], parts[1], parts[2]);
}

bool isBlank(const QByteArray& text)
{
    // Uses the same blanks that keyOf() drops. An empty text counts as blank.
    for (const char c : text) {
        if (c != ' ' && (c < '\t' || c > '\r'))
            return false;
    }
    return true;
}
} // namespace creel::stats
