// SPDX-License-Identifier: GPL-3.0-or-later
#include "catches/Waypoints.h"

#include "data/Connection.h"
#include "data/SchemaSteps.h"
#include "data/StoreError.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <numbers>
#include <sqlite3.h>

namespace creel::catches {
namespace {

const QString gpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");

// Marked noreturn because it always throws, which is why the switch cases in readGpx that call it
// need no break.
[[noreturn]] void refuse(const QXmlStreamReader& xml, const QString& why)
{
    throw StoreError(
        QStringLiteral("The GPX file cannot be read (line %1): %2").arg(xml.lineNumber()).arg(why));
}

// Reads the lat or lon attribute of the current <wpt>, refusing when it is missing, unreadable,
// infinite or beyond ±limit (90 for latitude, 180 for longitude).
double coordinate(const QXmlStreamReader& xml, const QString& name, double limit)
{
    const QString text = xml.attributes().value(name).toString().trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (text.isEmpty())
        refuse(xml, QStringLiteral("a waypoint has no %1.").arg(name));
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        refuse(xml, QStringLiteral("the %1 \"%2\" is none on the earth (from -%3 to %3).")
                        .arg(name == QLatin1String("lat") ? QStringLiteral("latitude")
                                                          : QStringLiteral("longitude"),
                             text)
                        .arg(limit));
    return value;
}

} // namespace

QList<Waypoint> waypointsOf(Connection& connection, const QString& lake)
{
    QList<Waypoint> found;
    // With no table yet, nothing has been stored, so the list is empty rather than an error.
    if (!connection.hasTable(waypointsTable))
        return found;
    // An empty lake matches every lake through the ?1 = '' test. Rows are sorted by lake, then by
    // name without regard to case, with Id deciding between equal names.
    auto rows = connection.prepare(
        QStringLiteral("SELECT Id, Lake, Name, Latitude, Longitude, Depth, Note FROM Waypoints "
                       "WHERE ?1 = '' OR Lake = ?1 ORDER BY Lake, Name COLLATE NOCASE, Id"));
    rows->bind(1, lake);
    while (rows->step()) {
        Waypoint w;
        w.id = rows->int64(0);
        w.lake = rows->value(1).toString();
        w.name = rows->value(2).toString();
        w.latitude = rows->real(3);
        w.longitude = rows->real(4);
        // A NULL depth stays unset in the optional, and write() stores it back as NULL.
        if (!rows->isNull(5))
            w.depth = rows->real(5);
        w.note = rows->value(6).toString();
        found << w;
    }
    return found;
}

namespace {

// Writes the waypoint inside the caller's transaction.
void write(Connection& connection, Waypoint& waypoint)
{
    // An id of 0 means a new row (INSERT); any other id rewrites that row, which is why ?7 is
    // bound only in that case.
    auto statement = connection.prepare(
        waypoint.id == 0
            ? QStringLiteral("INSERT INTO Waypoints (Lake, Name, Latitude, Longitude, Depth, "
                             "Note) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            : QStringLiteral("UPDATE Waypoints SET Lake = ?1, Name = ?2, Latitude = ?3, "
                             "Longitude = ?4, Depth = ?5, Note = ?6 WHERE Id = ?7"));
    statement->bind(1, waypoint.lake);
    statement->bind(2, waypoint.name);
    statement->bind(3, waypoint.latitude);
    statement->bind(4, waypoint.longitude);
    statement->bind(5, waypoint.depth ? QVariant(*waypoint.depth) : QVariant());
    statement->bind(6, waypoint.note);
    if (waypoint.id != 0)
        statement->bind(7, waypoint.id);
    statement->step();
    // The new rowid is written back into the caller's waypoint, so storing it again becomes an
    // update.
    if (waypoint.id == 0)
        waypoint.id = sqlite3_last_insert_rowid(connection.handle());
}

} // namespace

void store(Connection& connection, Waypoint& waypoint)
{
    // The table is made inside the same transaction as the first write, so a failure leaves
    // neither behind.
    Connection::Transaction transaction(connection);
    schema::ensureTable(connection, waypointsTable);
    write(connection, waypoint);
    transaction.commit();
}

void removeWaypoint(Connection& connection, qint64 id)
{
    // Without the table there is no row to delete, so the call does nothing.
    if (!connection.hasTable(waypointsTable))
        return;
    auto statement = connection.prepare(QStringLiteral("DELETE FROM Waypoints WHERE Id = ?1"));
    statement->bind(1, id);
    statement->step();
}

namespace {

// The catches of the lake's days: its days are picked first, and their fish found through
// the index of a day's fish, rather than every fish of the file joined to its day.
const QString fishOfTheLake = QStringLiteral(
    " FROM (SELECT 'Tournament' AS Owner, rowid AS Record, Date FROM Tournament WHERE Lake = "
    "?1 COLLATE NOCASE UNION ALL SELECT 'Practise', rowid, Date FROM Practise WHERE Lake = ?1 "
    "COLLATE NOCASE) d JOIN Catches c ON c.Owner = d.Owner AND c.Record = d.Record");

} // namespace

// Counts fish per spot on one lake. The key is the spot lower-cased and trimmed, so "Dock" and "
// dock " are counted together; rows with a blank spot are left out.
QHash<QString, int> fishAtSpots(Connection& connection, const QString& lake)
{
    QHash<QString, int> fish;
    if (!connection.hasTable(table))
        return fish;
    auto rows =
        connection.prepare(QStringLiteral("SELECT lower(trim(c.Spot)), count(*)") + fishOfTheLake +
                           QStringLiteral(" WHERE trim(c.Spot) <> '' GROUP BY 1"));
    // The lake is trimmed here and compared without case in fishOfTheLake, against both tournament
    // and practice days.
    rows->bind(1, lake.trimmed());
    while (rows->step())
        fish.insert(rows->value(0).toString(), int(rows->int64(1)));
    return fish;
}

QList<SpotFish> fishAtSpot(Connection& connection, const QString& lake, const QString& spot)
{
    QList<SpotFish> fish;
    if (!connection.hasTable(table))
        return fish;
    // Spot match ignores case and outer blanks; rows come by date, then time, then id.
    auto rows = connection.prepare(
        QStringLiteral("SELECT c.Id, c.Owner, c.Record, c.Day, d.Date") + fishOfTheLake +
        QStringLiteral(" WHERE lower(trim(c.Spot)) = lower(?2) ORDER BY d.Date, c.Time, c.Id"));
    rows->bind(1, lake.trimmed());
    rows->bind(2, spot.trimmed());
    // Few fish: each is read whole by the catch log's own reader, with the rest of its day.
    QHash<QString, QList<Catch>> days;
    while (rows->step()) {
        const QString owner = rows->value(1).toString();
        const QString day =
            QStringLiteral("%1 %2 %3").arg(owner).arg(rows->int64(2)).arg(rows->int64(3));
        if (!days.contains(day))
            days.insert(day, catchesOf(connection, owner, rows->int64(2), int(rows->int64(3))));
        // Picks this row's fish out of its whole day by id, giving it the full Catch that
        // catchesOf builds, dated by the first ten characters of the day's Date.
        for (const Catch& c : days.value(day))
            if (c.id == rows->int64(0))
                fish.append(
                    {c, QDate::fromString(rows->value(4).toString().left(10), Qt::ISODate)});
    }
    return fish;
}

// Haversine distance on a sphere of 6371 km. Example: 0.001 degree of latitude apart is about
// 6371000 × 0.001 × π/180 ≈ 111 m.
double metresBetween(double latitude1, double longitude1, double latitude2, double longitude2)
{
    constexpr double earthRadius = 6371000.0;
    const double toRadians = std::numbers::pi / 180.0;
    const double dLat = (latitude2 - latitude1) * toRadians;
    const double dLon = (longitude2 - longitude1) * toRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(latitude1 * toRadians) * std::cos(latitude2 * toRadians) *
                         std::sin(dLon / 2) * std::sin(dLon / 2);
    // Capping at 1 keeps rounding error from passing asin a value above 1.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

void checkGpxSize(qint64 bytes)
{
    // The size shown is in mebibytes with one decimal: 5242880 bytes reads "5.0".
    if (bytes > largestGpxFile) {
        throw StoreError(QStringLiteral("The GPX file is %1 MB; a file of waypoints is far "
                                        "smaller, so it is not read.")
                             .arg(double(bytes) / (1024 * 1024), 0, 'f', 1));
    }
}

QList<Waypoint> readGpx(const QByteArray& bytes)
{
    checkGpxSize(bytes.size());
    QXmlStreamReader xml(bytes);
    // Entities are neither declared nor fetched: the reader resolves none, and a document
    // type is refused before one could be.
    xml.setNamespaceProcessing(true);
    QList<Waypoint> found;
    bool sawGpx = false;
    // Depth 1 is the root, 2 a <wpt>, 3 its children. Only those three levels are acted on, and
    // deeper elements clear field.
    int depth = 0;
    std::optional<Waypoint> current;
    QString field; // the child of <wpt> being read: "name" or "desc"
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        // Each refusal throws, so a DTD or entity reference ends the read before anything after it
        // is parsed.
        case QXmlStreamReader::DTD:
            refuse(xml, QStringLiteral("it carries a document type, which a GPX file never "
                                       "needs."));
        case QXmlStreamReader::EntityReference:
            refuse(xml, QStringLiteral("it uses the entity \"%1\".").arg(xml.name()));
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1) {
                if (xml.name() != QLatin1String("gpx"))
                    refuse(
                        xml,
                        QStringLiteral("it is no GPX file (it begins with <%1>).").arg(xml.name()));
                sawGpx = true;
            } else if (depth == 2 && xml.name() == QLatin1String("wpt")) {
                current = Waypoint{};
                current->latitude = coordinate(xml, QStringLiteral("lat"), 90);
                current->longitude = coordinate(xml, QStringLiteral("lon"), 180);
            } else if (depth == 3 && current &&
                       (xml.name() == QLatin1String("name") ||
                        xml.name() == QLatin1String("desc") ||
                        xml.name() == QLatin1String("cmt"))) {
                // field names the child being read. Other children at depth 3, and any deeper
                // elements, clear it so their text is ignored.
                field = xml.name().toString();
            } else {
                field.clear();
            }
            break;
        case QXmlStreamReader::Characters:
            if (current && depth == 3 && !field.isEmpty()) {
                // Name text goes to name; desc and cmt text both go to note. Text is appended
                // because one element can arrive as several Characters parts.
                QString& into = field == QLatin1String("name") ? current->name : current->note;
                if (field == QLatin1String("cmt") && !current->note.isEmpty())
                    break; // a description says it already
                into += xml.text();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 2 && current && xml.name() == QLatin1String("wpt")) {
                // Runs of blanks in a name collapse to one. A waypoint with no name is numbered by
                // its place in the result, e.g. the third becomes "Waypoint 3".
                current->name = current->name.simplified();
                current->note = current->note.trimmed();
                if (current->name.isEmpty())
                    current->name = QStringLiteral("Waypoint %1").arg(found.size() + 1);
                found << *current;
                current.reset();
            }
            // Cleared on every end tag, so text after a child element closes is not added to it.
            field.clear();
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        refuse(xml, xml.errorString());
    // An input with no root element ends here, since the loop never saw <gpx>.
    if (!sawGpx)
        refuse(xml, QStringLiteral("it holds no XML."));
    return found;
}

QByteArray writeGpx(const QList<Waypoint>& waypoints)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(gpxNamespace);
    xml.writeStartElement(gpxNamespace, QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Creelwise"));
    for (const Waypoint& w : waypoints) {
        xml.writeStartElement(gpxNamespace, QStringLiteral("wpt"));
        // Seven decimals of a degree is about a centimetre of latitude.
        xml.writeAttribute(QStringLiteral("lat"), QString::number(w.latitude, 'f', 7));
        xml.writeAttribute(QStringLiteral("lon"), QString::number(w.longitude, 'f', 7));
        xml.writeTextElement(gpxNamespace, QStringLiteral("name"), w.name);
        QStringList words;
        if (!w.lake.isEmpty())
            words << w.lake;
        // Lake, depth and note are joined with "; " into one desc. readGpx reads that whole desc
        // back into the note, so these parts do not return to their own fields.
        if (w.depth)
            words << QStringLiteral("depth %1").arg(*w.depth);
        if (!w.note.isEmpty())
            words << w.note;
        if (!words.isEmpty())
            xml.writeTextElement(gpxNamespace, QStringLiteral("desc"),
                                 words.join(QStringLiteral("; ")));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Works out which read waypoints would be added to the lake and which would be left out, without
// writing anything. Each read waypoint gets id 0 and the given lake, so it is inserted as a new
// row.
WaypointPlan planWaypoints(const QList<Waypoint>& existing, const QList<Waypoint>& read,
                           const QString& lake)
{
    WaypointPlan plan;
    QList<Waypoint> there = existing;
    for (Waypoint w : read) {
        w.id = 0;
        w.lake = lake;
        QString reason;
        // For each existing spot in turn, a matching name (ignoring case) is tested before
        // distance, and the first hit gives the reason. Spots added earlier in this same loop
        // count as existing.
        for (const Waypoint& e : std::as_const(there)) {
            if (e.name.compare(w.name, Qt::CaseInsensitive) == 0) {
                reason = QStringLiteral("the lake has a spot of that name");
                break;
            }
            const double metres = metresBetween(e.latitude, e.longitude, w.latitude, w.longitude);
            if (metres <= sameSpotMetres) {
                // The reason gives the distance in whole metres and the spot it is close to, such
                // as "12 m from Dock".
                reason = QStringLiteral("%1 m from %2").arg(qRound(metres)).arg(e.name);
                break;
            }
        }
        if (!reason.isEmpty()) {
            plan.leftOut << QStringLiteral("%1 (%2)").arg(w.name, reason);
            continue;
        }
        there << w; // a file that has the same spot twice brings it once
        plan.added << w;
    }
    return plan;
}

void importWaypoints(Connection& connection, const WaypointPlan& plan)
{
    Connection::Transaction transaction(connection);
    schema::ensureTable(connection, waypointsTable);
    // Each waypoint is a copy, so write() sets ids on the copies and plan.added keeps id 0. All
    // rows go in one transaction, so a failure stores none of them.
    for (Waypoint w : plan.added)
        write(connection, w);
    transaction.commit();
}

} // namespace creel::catches
