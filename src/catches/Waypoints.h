// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catches/CatchLog.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace creel {
class Connection;
}

// The spots of each lake: a name and a position (with a depth and a note when the angler
// gives them), kept in the Waypoints table, made when the first is stored. They go to and
// from a boat's chartplotter or a mapping app as GPX 1.1, the format they all exchange.
// Failures throw a StoreError.
namespace creel::catches {

inline const QString waypointsTable = QStringLiteral("Waypoints");

struct Waypoint {
    qint64 id = 0; // 0: not stored yet
    QString lake = {};
    QString name = {};
    double latitude = 0;
    double longitude = 0;
    std::optional<double> depth = {}; // feet or metres, as the angler keeps them
    QString note = {};
};

// A lake's spots by name; every lake's, lake by lake, for an empty lake.
QList<Waypoint> waypointsOf(Connection& connection, const QString& lake);
void store(Connection& connection, Waypoint& waypoint);
void removeWaypoint(Connection& connection, qint64 id);

// How many fish the catches name each of a lake's spots with, by the spot's name in lower
// case: what a spot shows of its catches.
QHash<QString, int> fishAtSpots(Connection& connection, const QString& lake);

// A fish caught at a spot, with the day of its log.
struct SpotFish {
    Catch fish = {};
    QDate date = {};
};
// The fish the catches name a spot of the lake with (its name in any letter case), by date
// and time.
QList<SpotFish> fishAtSpot(Connection& connection, const QString& lake, const QString& spot);

// Metres between two positions on the earth (haversine).
double metresBetween(double latitude1, double longitude1, double latitude2, double longitude2);

// Reads the waypoints of a GPX file's bytes (<wpt lat lon> with its name and desc; tracks,
// routes, elevations and extensions are passed over). A file too large, that is no XML, no
// GPX, carries a document type or an entity (which are never fetched or expanded), or a
// waypoint outside the earth's range is refused whole, with a message that names what and
// where; nothing is read from it. A waypoint without a name is named by its number.
inline constexpr qint64 largestGpxFile = 16 * 1024 * 1024;
QList<Waypoint> readGpx(const QByteArray& bytes);
// Refuses a file of more bytes than a GPX file of waypoints has, before it is read.
void checkGpxSize(qint64 bytes);
// The waypoints as a GPX 1.1 file.
QByteArray writeGpx(const QList<Waypoint>& waypoints);

// What an import of waypoints into a lake will do: the ones to add, and the ones left out
// because the lake has them already, by name or within a few metres, each with the reason.
inline constexpr double sameSpotMetres = 5;
struct WaypointPlan {
    QList<Waypoint> added = {};
    QStringList leftOut = {}; // "Hump (the lake has a spot of that name)"
};
WaypointPlan planWaypoints(const QList<Waypoint>& existing, const QList<Waypoint>& read,
                           const QString& lake);
// Stores the plan's waypoints in one transaction; all or none.
void importWaypoints(Connection& connection, const WaypointPlan& plan);

} // namespace creel::catches
