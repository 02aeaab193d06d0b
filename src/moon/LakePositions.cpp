// SPDX-License-Identifier: GPL-3.0-or-later
#include "moon/LakePositions.h"

#include "data/Connection.h"
#include "data/SchemaSteps.h"

#include <QRegularExpression>
#include <cmath>

namespace creel::solunar {

// A position with any problem yields a default, invalid zone even when its zone name is valid.
// Callers can then reject the whole Place by testing the zone alone, not only when the zone itself
// is bad.
Place LakePosition::place() const
{
    if (!problem().isEmpty())
        return {latitude, longitude, QTimeZone()};
    return {latitude, longitude, QTimeZone(zone.toUtf8())};
}

// Only the first problem is reported, checked in the order latitude, longitude, zone. The isfinite
// test catches NaN, which would pass both range comparisons because they are false for NaN.
QString LakePosition::problem() const
{
    // Checked as a typed position is: the same ranges, a zone the system knows.
    if (!std::isfinite(latitude) || latitude < -90 || latitude > 90)
        return QStringLiteral("its latitude %1 is not between -90 and 90 degrees")
            .arg(QString::number(latitude, 'g', 12));
    if (!std::isfinite(longitude) || longitude < -180 || longitude > 180)
        return QStringLiteral("its longitude %1 is not between -180 and 180 degrees")
            .arg(QString::number(longitude, 'g', 12));
    if (!QTimeZone(zone.toUtf8()).isValid())
        return QStringLiteral("its time zone \"%1\" is not one this computer knows").arg(zone);
    return {};
}

namespace {

// Reads columns by position, so it depends on the column order of selectPositions: 0 Lake, 1
// Latitude, 2 Longitude, 3 Zone.
LakePosition positionFrom(Statement& row)
{
    return {row.value(0).toString(), row.value(1).toDouble(), row.value(2).toDouble(),
            row.value(3).toString()};
}

// A shared prefix: positions appends an ORDER BY and positionOf a WHERE, so both read rows through
// positionFrom.
const QString selectPositions =
    QStringLiteral("SELECT Lake, Latitude, Longitude, Zone FROM [Lake Positions]");

} // namespace

QList<LakePosition> positions(const QString& logDatabase)
{
    return positions(Connection::open(logDatabase, Connection::Mode::ReadOnly));
}

// A file without the table gives an empty list rather than a failing statement.
QList<LakePosition> positions(const std::shared_ptr<Connection>& connection)
{
    QList<LakePosition> all;
    if (!connection->hasTable(positionTable))
        return all;
    Statement rows(connection, selectPositions + QStringLiteral(" ORDER BY Lake"));
    while (rows.step())
        all.append(positionFrom(rows));
    return all;
}

// Returns nullopt both when the table is absent and when no row names the lake, so the caller
// cannot tell the two apart.
std::optional<LakePosition> positionOf(const QString& logDatabase, const QString& lake)
{
    const auto connection = Connection::open(logDatabase, Connection::Mode::ReadOnly);
    if (!connection->hasTable(positionTable))
        return std::nullopt;
    Statement row(connection, selectPositions + QStringLiteral(" WHERE Lake = ?1"));
    row.bind(1, lake);
    if (!row.step())
        return std::nullopt;
    return positionFrom(row);
}

// Opens for writing and creates the table if needed before the insert. INSERT OR REPLACE replaces
// a row it conflicts with under the table's constraints instead of failing.
void savePosition(const QString& logDatabase, const LakePosition& position)
{
    const auto connection = Connection::open(logDatabase);
    schema::ensureTable(*connection, positionTable);
    Statement save(connection,
                   QStringLiteral("INSERT OR REPLACE INTO [Lake Positions] "
                                  "(Lake, Latitude, Longitude, Zone) VALUES (?1, ?2, ?3, ?4)"));
    save.bind(1, position.lake);
    save.bind(2, position.latitude);
    save.bind(3, position.longitude);
    save.bind(4, position.zone);
    save.step();
}

// Returns without creating the table when it does not exist, since there is then nothing to
// delete.
void clearPosition(const QString& logDatabase, const QString& lake)
{
    const auto connection = Connection::open(logDatabase);
    if (!connection->hasTable(positionTable))
        return;
    Statement clear(connection, QStringLiteral("DELETE FROM [Lake Positions] WHERE Lake = ?1"));
    clear.bind(1, lake);
    clear.step();
}

std::optional<double> parseDegrees(const QString& text, bool latitude)
{
    // [letter] [sign] degrees [minutes [seconds]] [letter], the marks ° ' " optional.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([NSEW])?\s*([+-])?\s*(\d+(?:\.\d+)?)\s*°?\s*)"
                       R"((?:(\d+(?:\.\d+)?)\s*['′]?\s*(?:(\d+(?:\.\d+)?)\s*(?:"|″|'')?\s*)?)?)"
                       R"(([NSEW])?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Capture groups: 1 leading letter, 2 sign, 3 degrees, 4 minutes, 5 seconds, 6 trailing
    // letter. Letters match in either case and are upper-cased below.
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || text.trimmed().isEmpty())
        return std::nullopt;
    const QString before = m.captured(1).toUpper();
    const QString after = m.captured(6).toUpper();
    // A letter on both sides, as in "N 34 S", is refused.
    if (!before.isEmpty() && !after.isEmpty())
        return std::nullopt;
    const QString letter = before.isEmpty() ? after : before;
    if (!letter.isEmpty() && !m.captured(2).isEmpty())
        return std::nullopt; // "-34 S" says south twice, or contradicts itself
    // A letter from the other axis is refused: "34 E" read as a latitude gives nullopt.
    const QString allowed = latitude ? QStringLiteral("NS") : QStringLiteral("EW");
    if (!letter.isEmpty() && !allowed.contains(letter))
        return std::nullopt;

    const QString degrees = m.captured(3);
    const QString minutes = m.captured(4);
    const QString seconds = m.captured(5);
    // Only the last part given may carry decimals.
    if ((!minutes.isEmpty() && degrees.contains(QLatin1Char('.'))) ||
        (!seconds.isEmpty() && minutes.contains(QLatin1Char('.'))))
        return std::nullopt;
    // "86°13'48\"W" gives 86 + 13/60 + 48/3600 = 86.23, then -86.23 from the W. "34 25.2 N" gives
    // 34 + 25.2/60 = 34.42.
    const double min = minutes.isEmpty() ? 0 : minutes.toDouble();
    const double sec = seconds.isEmpty() ? 0 : seconds.toDouble();
    if (min >= 60 || sec >= 60)
        return std::nullopt;
    double value = degrees.toDouble() + min / 60 + sec / 3600;
    // The magnitude is checked before the sign is applied, so -91 fails the same way as 91, and
    // exactly 90 or 180 passes. "90 30" as a latitude is 90.5 and fails.
    if (value > (latitude ? 90 : 180))
        return std::nullopt;
    if (m.captured(2) == QLatin1String("-") || letter == QLatin1String("S") ||
        letter == QLatin1String("W"))
        value = -value;
    return value;
}

QString degreesText(double value)
{
    // Always five fixed decimals: -86.23 becomes "-86.23000".
    return QString::number(value, 'f', 5);
}

std::optional<std::pair<double, double>> parsePosition(const QString& text)
{
    // Exactly one comma, latitude first. "34,25,86" or a decimal comma splits into three parts and
    // is refused.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = parseDegrees(parts[0], true);
    const std::optional<double> longitude = parseDegrees(parts[1], false);
    if (!latitude || !longitude)
        return std::nullopt;
    return std::pair{*latitude, *longitude};
}

} // namespace creel::solunar
