// SPDX-License-Identifier: GPL-3.0-or-later
// Waypoints of a lake: GPX as a chartplotter writes it, hostile files refused whole, the
// plan of an import with its duplicates, and a file written that reads back.
#include "CoreKit.h"
#include "catches/Waypoints.h"
#include "data/Connection.h"
#include "data/StoreError.h"

#include <QtTest>

using namespace creel;
using namespace creel::catches;

class TestWaypoints : public QObject {
    Q_OBJECT
private slots:
    void readsWhatAChartplotterWrites();
    void refusesAFileWhole_data();
    void refusesAFileWhole();
    void anImportLeavesOutWhatTheLakeHas();
    void writtenFilesReadBack();
};

namespace {

// As a Garmin unit exports its waypoints: extensions of its own, elevations, symbols, a
// name with an ampersand written as XML says, a waypoint with no name.
const QByteArray garmin = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<gpx xmlns="http://www.topografix.com/GPX/1/1" xmlns:gpxx="http://www.garmin.com/xmlschemas/GpxExtensions/v3" creator="GPSMAP 8612" version="1.1">
  <metadata><link href="http://www.garmin.com"><text>Garmin International</text></link><time>2026-04-11T11:02:13Z</time></metadata>
  <wpt lat="34.4412980" lon="-86.1955320">
    <ele>181.4</ele><time>2026-04-10T14:20:31Z</time>
    <name>Hump &amp; Grass</name><cmt>12 ft top</cmt><sym>Fishing Area</sym>
    <extensions><gpxx:WaypointExtension><gpxx:Depth>3.66</gpxx:Depth></gpxx:WaypointExtension></extensions>
  </wpt>
  <wpt lat="34.3981" lon="-86.2113"><name>Marina docks</name><desc>Back row</desc></wpt>
  <wpt lat="-33.9" lon="151.2"></wpt>
  <trk><name>Run to the hump</name><trkseg><trkpt lat="34.40" lon="-86.20"/></trkseg></trk>
</gpx>
)";

} // namespace

void TestWaypoints::readsWhatAChartplotterWrites()
{
    // The track and its trkpt are not counted: only the three wpt elements come back, in the order
    // the file gives them.
    const QList<Waypoint> read = readGpx(garmin);
    QCOMPARE(read.size(), 3);
    // The &amp; entity is expanded, so the name reads back with a bare ampersand.
    QCOMPARE(read[0].name, QString("Hump & Grass"));
    QCOMPARE(read[0].latitude, 34.4412980);
    QCOMPARE(read[0].longitude, -86.1955320);
    // The first waypoint's note comes from cmt and the second's from desc, since the second has no
    // cmt.
    QCOMPARE(read[0].note, QString("12 ft top"));
    QCOMPARE(read[1].note, QString("Back row"));
    QCOMPARE(read[2].name, QString("Waypoint 3")); // named by its number
}

void TestWaypoints::refusesAFileWhole_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named");
    // Plain text fails as XML at once, and the refusal names the line where reading stopped.
    QTest::newRow("no XML") << QByteArray("name,lat,lon\nHump,34.1,-86.2\n") << "(line 1)";
    QTest::newRow("no GPX") << QByteArray("<kml><Placemark/></kml>")
                            << "no GPX file (it begins with <kml>)";
    // Entities that expand into more entities; the file must be refused for its document type
    // rather than read.
    QTest::newRow("document type with entities")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY "
                      "b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><gpx><wpt lat=\"1\" lon=\"1\"><name>&b;"
                      "</name></wpt></gpx>")
        << "document type";
    // A document type fetched from outside gets the same refusal, even though the gpx element is
    // empty.
    QTest::newRow("outside entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE gpx SYSTEM \"http://example.com/x.dtd\">"
                      "<gpx/>")
        << "document type";
    // An entity that nothing declares is refused by its name, so the message must contain it.
    QTest::newRow("undeclared entity")
        << QByteArray("<gpx><wpt lat=\"1\" lon=\"1\"><name>&secret;</name></wpt></gpx>")
        << "secret";
    QTest::newRow("latitude 91")
        << QByteArray("<gpx><wpt lat=\"34.1\" lon=\"-86\"/>\n<wpt lat=\"91\" lon=\"-86\"/></gpx>")
        << "(line 2): the latitude \"91\" is none on the earth";
    QTest::newRow("longitude not a number")
        << QByteArray("<gpx><wpt lat=\"34.1\" lon=\"east\"/></gpx>") << "the longitude \"east\"";
    // The first 400 bytes of the chartplotter file stop mid-document, and the XML reader's own
    // end-of-document error is passed on.
    QTest::newRow("cut off") << garmin.left(400) << "Premature end of document";
    // The blanks alone fill largestGpxFile bytes, so the tags push the file just over that limit;
    // the refusal is expected to state a size of 16.0 MB.
    QByteArray huge = "<gpx>" + QByteArray(largestGpxFile, ' ') + "</gpx>";
    QTest::newRow("50 MB") << huge << "is 16.0 MB";
}

void TestWaypoints::refusesAFileWhole()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, named);
    try {
        const auto read = readGpx(file);
        // Reaching this line means readGpx returned instead of throwing, which fails the row and
        // reports how many waypoints it read.
        QFAIL(qPrintable(QStringLiteral("read %1 waypoints").arg(read.size())));
    } catch (const StoreError& e) {
        // A StoreError passes only if its message holds the row's expected words.
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
    }
}

void TestWaypoints::anImportLeavesOutWhatTheLakeHas()
{
    testkit::ProgramFolder folder;
    // store must succeed on a file in this first form.
    testkit::makeFirstVersion(folder.logDatabase()); // no waypoints table yet
    const auto file = Connection::openOwn(folder.logDatabase(), Connection::Mode::ReadWrite);
    // The name differs from the file's Hump & Grass only in case, and the spot lies kilometres
    // from it.
    Waypoint hump{0, "Guntersville", "HUMP & GRASS", 34.40, -86.10, 12.0, {}};
    Waypoint docks{0, "Guntersville", "Docks", 34.398120, -86.211320, {}, {}};
    // Same name and coordinates as the file's Marina docks, but on another lake, so it must not
    // count as a duplicate.
    Waypoint elsewhere{0, "Pickwick", "Marina docks", 34.3981, -86.2113, {}, {}};
    for (Waypoint* w : {&hump, &docks, &elsewhere})
        store(*file, *w);

    // The plan compares the file only against the waypoints Guntersville already holds.
    const WaypointPlan plan =
        planWaypoints(waypointsOf(*file, "Guntersville"), readGpx(garmin), "Guntersville");
    QCOMPARE(plan.added.size(), 1);
    QCOMPARE(plan.added[0].name, QString("Waypoint 3"));
    // Hump & Grass is left out for its name alone, though its case differs and it lies elsewhere;
    // Marina docks is left out for lying 3 m from Docks, though its name differs.
    QCOMPARE(plan.leftOut, QStringList({"Hump & Grass (the lake has a spot of that name)",
                                        "Marina docks (3 m from Docks)"}));
    // Only plan.added is written, so hump, docks and the new Waypoint 3 make three on
    // Guntersville.
    importWaypoints(*file, plan);
    // The lake is matched without regard to case.
    QCOMPARE(waypointsOf(*file, "guntersville").size(), 3);
    // An empty lake name lists every waypoint: three on Guntersville and one on Pickwick.
    QCOMPARE(waypointsOf(*file, "").size(), 4);

    // All or none: a waypoint the table refuses takes the others with it.
    WaypointPlan broken;
    // A latitude of 95 lies off the earth, so the second waypoint is refused.
    broken.added = {Waypoint{0, "Pickwick", "Ledge", 35.0, -88.2, {}, {}},
                    Waypoint{0, "Pickwick", "Nowhere", 95.0, -88.2, {}, {}}};
    QVERIFY_THROWS_EXCEPTION(StoreError, importWaypoints(*file, broken));
    // Ledge was not kept either: Pickwick still holds only the Marina docks stored above.
    QCOMPARE(waypointsOf(*file, "Pickwick").size(), 1);
}

void TestWaypoints::writtenFilesReadBack()
{
    const QList<Waypoint> kept = {
        Waypoint{1, "Guntersville", "Hump <north>", 34.4412981, -86.1955321, 12.5, "grass & rock"},
        Waypoint{2, "Guntersville", "Docks", 34.3981, -86.2113, {}, {}}};
    const QByteArray gpx = writeGpx(kept);
    // The written file opens with the GPX 1.1 namespace and version.
    QVERIFY(gpx.contains("<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\""));
    const QList<Waypoint> read = readGpx(gpx);
    QCOMPARE(read.size(), 2);
    // The angle brackets in the name survive the round trip, so writeGpx escapes them.
    QCOMPARE(read[0].name, QString("Hump <north>"));
    // Coordinates need not come back equal, only within 5 cm, which allows for rounding in the
    // written decimals.
    QVERIFY(metresBetween(read[0].latitude, read[0].longitude, kept[0].latitude,
                          kept[0].longitude) < 0.05);
    // Lake, depth and note come back folded into one note, parted by semicolons.
    QCOMPARE(read[0].note, QString("Guntersville; depth 12.5; grass & rock"));
}

QTEST_GUILESS_MAIN(TestWaypoints)
#include "tst_waypoints.moc"
