#include "stats/LogFunctions.h"

#include "data/Connection.h"
#include "data/StoreError.h"
#include "moon/MoonPhase.h"
#include "stats/LogStatistics.h"

#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace creel::stats {
namespace {

QString textOf(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void keyOf(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
        return;
    }
    resultText(context, groupKey(textOf(args[0])));
}

void moonOf(sqlite3_context* context, int, sqlite3_value** args)
{
    const QDate day = QDate::fromString(textOf(args[0]).left(10), Qt::ISODate);
    if (!day.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, moon::moonPhaseOf(day));
}

// An aggregate's values live in a vector the engine's context points to; the final step
// hands them over as a blob and frees them, and so does a statement reset halfway.
template <typename T> std::vector<T>*& collected(sqlite3_context* context, bool make)
{
    auto** slot = static_cast<std::vector<T>**>(
        sqlite3_aggregate_context(context, make ? int(sizeof(std::vector<T>*)) : 0));
    static std::vector<T>* none = nullptr;
    if (!slot)
        return none;
    if (make && !*slot)
        *slot = new std::vector<T>;
    return *slot;
}

template <typename T> void finish(sqlite3_context* context)
{
    std::vector<T>*& values = collected<T>(context, false);
    if (!values) {
        sqlite3_result_zeroblob(context, 0);
        return;
    }
    sqlite3_result_blob(context, values->data(), int(values->size() * sizeof(T)), SQLITE_TRANSIENT);
    delete values;
    values = nullptr;
}

void addFigure(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL)
        return;
    if (std::vector<double>* values = collected<double>(context, true))
        values->push_back(sqlite3_value_double(args[0]));
    else
        sqlite3_result_error_nomem(context);
}

void addRef(sqlite3_context* context, int, sqlite3_value** args)
{
    const qint64 row = sqlite3_value_int64(args[1]);
    if (std::vector<qint64>* rows = collected<qint64>(context, true))
        rows->push_back(sqlite3_value_int(args[0]) ? -row : row);
    else
        sqlite3_result_error_nomem(context);
}

} // namespace

void addFunctions(Connection& connection)
{
    sqlite3* db = connection.handle();
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const int results[] = {
        sqlite3_create_function_v2(db, "group_key", 1, flags, nullptr, keyOf, nullptr, nullptr,
                                   nullptr),
        sqlite3_create_function_v2(db, "logged_moon", 1, flags, nullptr, moonOf, nullptr, nullptr,
                                   nullptr),
        sqlite3_create_function_v2(db, "figures", 1, flags, nullptr, nullptr, addFigure,
                                   finish<double>, nullptr),
        sqlite3_create_function_v2(db, "log_refs", 2, flags, nullptr, nullptr, addRef,
                                   finish<qint64>, nullptr),
    };
    for (const int result : results) {
        if (result != SQLITE_OK)
            throw connection.failure();
    }
}

std::shared_ptr<Connection> openWithFunctions(const QString& logDatabase)
{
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
    return practice ? QStringLiteral("NULL") : QStringLiteral("Tournament");
}

QString moonOf()
{
    return QStringLiteral("COALESCE(NULLIF(trim([Moon Phase]), ''), logged_moon(Date))");
}

QString moonComputed()
{
    return QStringLiteral("(NULLIF(trim([Moon Phase]), '') IS NULL AND Date IS NOT NULL)");
}

QString bothKinds(Source source, const std::function<QString(bool practice)>& selectOf)
{
    QStringList parts;
    for (const bool practice : {false, true}) {
        if (source == (practice ? Source::Tournaments : Source::Practice))
            continue;
        const QString select = selectOf(practice);
        if (!select.isEmpty())
            parts << select;
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace sql
} // namespace creel::stats
