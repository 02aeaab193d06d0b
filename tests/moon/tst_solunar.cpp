// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreKit.h"
#include "moon/LakePositions.h"
#include "moon/Solunar.h"
#include "moon/SolunarTable.h"
#include "reports/ReportEngine.h"

#include <QFile>
#include <QTest>

using namespace creel;
using namespace creel::solunar;

namespace {

// Names and member pointers are in the same order, so timeColumns[i] names the field read through
// timeFields[i]. matchesTheReference maps both to CSV columns 5, 6, 8, 9, 10, 11, 13 and 14.
const char* const timeColumns[] = {"sunrise",  "sunset",  "dawn",    "dusk",
                                   "moonrise", "moonset", "transit", "underfoot"};

std::optional<QDateTime> DayTimes::*const timeFields[] = {
    &DayTimes::sunrise,  &DayTimes::sunset,  &DayTimes::dawn,    &DayTimes::dusk,
    &DayTimes::moonrise, &DayTimes::moonset, &DayTimes::transit, &DayTimes::underfoot};

AllDay allDayFrom(const QString& text)
{
    // "up" and "down" mark a body that stays above or below the horizon all day. Any other text,
    // including an empty field, means No.
    return text == "up" ? AllDay::Up : text == "down" ? AllDay::Down : AllDay::No;
}

Place guntersville()
{
    // The western longitude is written as a negative number.
    return {34.42, -86.23, QTimeZone("America/Chicago")};
}

} // namespace

class TestSolunar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void matchesTheReference_data();
    void matchesTheReference();
    void timesAreOnTheLakesClock();
    void periodsSurroundTheirEvents();
    void periodsWithinFishingHours();
    void widthsComeFromTheSettings();
    void readsDegrees_data();
    void readsDegrees();
    void readsACommandLinePosition();
    void positionsAreKeptOnFirstUse();
    void aStoredPositionIsCheckedAsATypedOne_data();
    void aStoredPositionIsCheckedAsATypedOne();
    void monthTableAsCsv();
    void aDayWithTwoMoonrisesShowsBoth();
    void monthTablePrints();
};

// Rows of the kept reference: times computed once by an independent library
// (tests/data/solunar-reference.mjs) for lakes of both hemispheres, daylight-saving changes and
// polar days.
void TestSolunar::matchesTheReference_data()
{
    QTest::addColumn<QStringList>("row");
    // The file must open and start with a 15-column header. Each later line becomes one row, named
    // by place and day, so a failure names its row.
    QFile file(QStringLiteral(CREELWISE_TEST_DATA_DIR "/solunar-reference.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList header = QString::fromUtf8(file.readLine()).trimmed().split(',');
    QCOMPARE(header.size(), 15);
    while (!file.atEnd()) {
        const QStringList row = QString::fromUtf8(file.readLine()).trimmed().split(',');
        QTest::newRow(qPrintable(row[0] + " " + row[4])) << row;
    }
}

void TestSolunar::matchesTheReference()
{
    QFETCH(QStringList, row);
    // place,latitude,longitude,zone,day,sunrise,sunset,sun,dawn,dusk,moonrise,moonset,moon,
    // transit,underfoot
    const Place place{row[1].toDouble(), row[2].toDouble(), QTimeZone(row[3].toUtf8())};
    // The zone name in column 3 must be known to the system's zone data, otherwise the row fails
    // here.
    QVERIFY(place.zone.isValid());
    const QDate day = QDate::fromString(row[4], Qt::ISODate);
    const DayTimes times = Calculator(place).day(day);
    // The all-day flags for the sun (column 7) and the moon (column 12) are checked before the
    // times.
    QCOMPARE(times.sun, allDayFrom(row[7]));
    QCOMPARE(times.moon, allDayFrom(row[12]));

    const int columns[] = {5, 6, 8, 9, 10, 11, 13, 14};
    for (int i = 0; i < 8; ++i) {
        const QString expected = row[columns[i]];
        const std::optional<QDateTime>& got = times.*timeFields[i];
        const QString what = QStringLiteral("%1: expected %2, got %3")
                                 .arg(timeColumns[i], expected.isEmpty() ? "none" : expected,
                                      got ? got->toString("HH:mm:ss") : "none");
        // An event must exist exactly when the reference gives a time for it; an empty field means
        // none.
        QVERIFY2(got.has_value() == !expected.isEmpty(), qPrintable(what));
        if (!got)
            continue;
        // Each time must fall on the asked day in the lake's zone and lie within 60 seconds of the
        // reference.
        QCOMPARE(got->date(), day);
        const int seconds = QTime(0, 0).secsTo(QTime::fromString(expected, "HH:mm:ss"));
        const int ours = QTime(0, 0).secsTo(got->time());
        QVERIFY2(std::abs(seconds - ours) <= 60, qPrintable(what));
    }
}

void TestSolunar::timesAreOnTheLakesClock()
{
    // The day summer time starts is 23 hours long: the morning is on standard time and the
    // evening on daylight time.
    const DayTimes change = Calculator(guntersville()).day(QDate(2027, 3, 14));
    // On 14 March 2027, both sunrise and sunset carry −5 × 3600 = −18000 s. On a January day,
    // sunrise carries −21600 s.
    QCOMPARE(change.sunrise->offsetFromUtc(), -5 * 3600);
    QCOMPARE(change.sunset->offsetFromUtc(), -5 * 3600);
    const DayTimes winter = Calculator(guntersville()).day(QDate(2027, 1, 14));
    QCOMPARE(winter.sunrise->offsetFromUtc(), -6 * 3600);
    // A southern and western position reads as such: the sun rises there in the morning.
    const DayTimes south =
        Calculator({-32.09, 150.99, QTimeZone("Australia/Sydney")}).day(QDate(2027, 1, 15));
    // South latitude and east longitude must both be read with their signs. A January day there
    // has sunrise before 07:00 and sunset after 19:00.
    QVERIFY(south.sunrise->time() < QTime(7, 0));
    QVERIFY(south.sunset->time() > QTime(19, 0));
}

void TestSolunar::periodsSurroundTheirEvents()
{
    const DayTimes d = Calculator(guntersville()).day(QDate(2027, 4, 15));
    // Moonrise, moonset, overhead and underfoot all fall on this day: four periods.
    QCOMPARE(d.periods.size(), 4);
    // Periods come out sorted by start time.
    for (int i = 1; i < d.periods.size(); ++i)
        QVERIFY(d.periods[i - 1].start <= d.periods[i].start);
    for (const Period& p : d.periods) {
        // Major periods reach 60 minutes each side of their centre and minor periods 30; these are
        // the default widths from widthsComeFromTheSettings.
        const int minutes = p.kind == Period::Kind::Major ? 60 : 30;
        QCOMPARE(p.centre.secsTo(p.end), minutes * 60);
        QCOMPARE(p.start.secsTo(p.centre), minutes * 60);
    }
    QVERIFY(d.inMajor(*d.transit));
    // The major period ends 60 minutes after transit, so 59 minutes is inside it and 61 minutes is
    // outside.
    QVERIFY(d.inMajor(d.transit->addSecs(59 * 60)));
    QVERIFY(!d.inMajor(d.transit->addSecs(61 * 60)));
    QVERIFY(!d.inMajor(*d.moonrise)); // a minor period
    // A day without a moonset has no period for it.
    const DayTimes noSet = Calculator(guntersville()).day(QDate(2027, 3, 14));
    QVERIFY(!noSet.moonset);
    // With no moonset there are three periods instead of four, and the day's description says so.
    QCOMPARE(noSet.periods.size(), 3);
    QVERIFY(describe(noSet).contains("no moonset"));
}

void TestSolunar::periodsWithinFishingHours()
{
    const DayTimes d = Calculator(guntersville()).day(QDate(2027, 4, 15));
    const QTimeZone zone("America/Chicago");
    // Fishing 06:00 to 15:00: the underfoot period (around 08:26) whole, the moonrise minor
    // period (around 13:57) whole; overhead (20:52) and moonset (03:03) outside.
    const QList<Period> inside =
        d.periodsWithin(QDateTime(d.day, QTime(6, 0), zone), QDateTime(d.day, QTime(15, 0), zone));
    QCOMPARE(inside.size(), 2);
    QCOMPARE(inside[0].kind, Period::Kind::Major);
    QCOMPARE(inside[1].kind, Period::Kind::Minor);
    // Cut to the hours when they overlap an end.
    const QList<Period> cut =
        d.periodsWithin(QDateTime(d.day, QTime(8, 0), zone), QDateTime(d.day, QTime(9, 0), zone));
    QCOMPARE(cut.size(), 1);
    QCOMPARE(cut[0].start.time(), QTime(8, 0));
    QCOMPARE(cut[0].end.time(), QTime(9, 0));
}

void TestSolunar::widthsComeFromTheSettings()
{
    QTemporaryDir folder;
    // A folder with no saved settings gives the default major width of 60 minutes.
    QCOMPARE(PeriodWidths::fromSettings(folder.path()).majorMinutes, 60);
    PeriodWidths{90, 45}.save(folder.path());
    const PeriodWidths read = PeriodWidths::fromSettings(folder.path());
    QCOMPARE(read.majorMinutes, 90);
    QCOMPARE(read.minorMinutes, 45);
    const DayTimes d = Calculator(guntersville(), read).day(QDate(2027, 4, 15));
    // The earliest period of 15 April is around the moonset at 03:03, a minor one, so it spans 2 ×
    // 45 minutes.
    QCOMPARE(d.periods.first().start.secsTo(d.periods.first().end), 2 * 45 * 60);
    // A width nobody could mean falls back to the usual one.
    PeriodWidths{0, 900}.save(folder.path());
    // Both saved widths are rejected, so both widths fall back to 60 and 30.
    QCOMPARE(PeriodWidths::fromSettings(folder.path()).majorMinutes, 60);
    QCOMPARE(PeriodWidths::fromSettings(folder.path()).minorMinutes, 30);
}

void TestSolunar::readsDegrees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<double>("expected"); // NaN: refused
    const double refused = std::nan("");
    QTest::newRow("decimal") << "34.42" << true << 34.42;
    QTest::newRow("negative") << "-86.23" << false << -86.23;
    // 34 + 25.2 / 60 = 34.42, and N keeps the value positive.
    QTest::newRow("degrees minutes") << "34 25.2 N" << true << 34.42;
    // 86 + 13 / 60 + 48 / 3600 = 86.23, and W makes it negative.
    QTest::newRow("marks") << "86°13'48\"W" << false << -86.23;
    // The letter may come first: S turns 32 + 5.4 / 60 into −32.09.
    QTest::newRow("letter first") << "S 32 5.4" << true << -32.09;
    QTest::newRow("lower case") << "150 59.4 e" << false << 150.99;
    QTest::newRow("pole") << "90" << true << 90.0;
    QTest::newRow("beyond the pole") << "90.5" << true << refused;
    QTest::newRow("beyond the date line") << "180.01" << false << refused;
    // A letter must suit the axis, so E is refused on a latitude.
    QTest::newRow("east on a latitude") << "34 E" << true << refused;
    QTest::newRow("sixty minutes") << "34 60" << true << refused;
    QTest::newRow("decimals before minutes") << "34.5 20" << true << refused;
    // Giving both a sign and a letter is refused, even when they agree.
    QTest::newRow("sign and letter") << "-34 S" << true << refused;
    QTest::newRow("words") << "north" << true << refused;
    QTest::newRow("empty") << "" << true << refused;
}

void TestSolunar::readsDegrees()
{
    QFETCH(QString, text);
    QFETCH(bool, latitude);
    QFETCH(double, expected);
    const std::optional<double> read = parseDegrees(text, latitude);
    if (std::isnan(expected)) {
        QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
        return;
    }
    QVERIFY(read);
    // The tolerance is 1e-9 because minute and second arithmetic is not exact in binary.
    QVERIFY2(std::abs(*read - expected) < 1e-9, qPrintable(QString::number(*read, 'f', 9)));
}

void TestSolunar::readsACommandLinePosition()
{
    const auto south = parsePosition("-32.09,150.99");
    QVERIFY(south);
    QCOMPARE(south->first, -32.09);
    QCOMPARE(south->second, 150.99);
    // A position needs both numbers, and a latitude of 95 is out of range.
    QVERIFY(!parsePosition("-32.09"));
    QVERIFY(!parsePosition("95,10"));
}

void TestSolunar::positionsAreKeptOnFirstUse()
{
    testkit::ProgramFolder folder;
    const QString db = folder.logDatabase();
    // makeFirstVersion builds a database without the Lake Positions table, as the count below
    // confirms.
    testkit::makeFirstVersion(db);
    // A file of an earlier version has no table, and reading leaves it so.
    QVERIFY(positions(db).isEmpty());
    QVERIFY(!positionOf(db, "Guntersville"));
    // Reading must not create the table; it is created only when a position is saved.
    QCOMPARE(testkit::scalar(db, "SELECT count(*) FROM sqlite_master WHERE name = "
                                 "'Lake Positions'")
                 .toInt(),
             0);
    savePosition(db, {"Guntersville", 34.42, -86.23, "America/Chicago"});
    savePosition(db, {"Pickwick", 34.98, -88.25, "America/Chicago"});
    // Saving under a name already stored replaces that row, so two lakes remain.
    savePosition(db, {"Guntersville", 34.40, -86.20, "America/Chicago"}); // replaces
    QCOMPARE(positions(db).size(), 2);
    const auto read = positionOf(db, "Guntersville");
    QVERIFY(read);
    QCOMPARE(read->latitude, 34.40);
    QVERIFY(read->place().zone.isValid());
    clearPosition(db, "Pickwick");
    QCOMPARE(positions(db).size(), 1);
    // A zone name the system does not know gives a place with an invalid zone.
    QVERIFY(!LakePosition({"X", 0, 0, "Not/AZone"}).place().zone.isValid());
}

void TestSolunar::aStoredPositionIsCheckedAsATypedOne_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("problem");
    // Each change is an SQL SET clause applied to the saved row, bypassing savePosition. problem
    // is the expected start of the position's problem text, or empty for none.
    QTest::newRow("latitude far out") << "Latitude = 1e308"
                                      << "its latitude 1e+308 is not between";
    QTest::newRow("both far out") << "Latitude = -1e308, Longitude = -1e308"
                                  << "its latitude -1e+308 is not between";
    QTest::newRow("longitude out") << "Longitude = 200"
                                   << "its longitude 200 is not between";
    QTest::newRow("a path for a zone")
        << "Zone = '../../../etc/passwd'"
        << "its time zone \"../../../etc/passwd\" is not one this computer knows";
    // Setting Zone to itself leaves the row as saved, so there is no problem.
    QTest::newRow("as saved") << "Zone = Zone"
                              << "";
}

// Another program may have written the file: a position read back is checked as a typed one
// is, and one that fails is no place to work out times for.
void TestSolunar::aStoredPositionIsCheckedAsATypedOne()
{
    QFETCH(QString, change);
    QFETCH(QString, problem);
    testkit::ProgramFolder folder;
    const QString db = folder.logDatabase();
    savePosition(db, {"Guntersville", 34.42, -86.23, "America/Chicago"});
    testkit::execute(db, "UPDATE [Lake Positions] SET " + change);
    const auto read = positionOf(db, "Guntersville");
    QVERIFY(read);
    QVERIFY2(problem.isEmpty() ? read->problem().isEmpty() : read->problem().startsWith(problem),
             qPrintable(read->problem()));
    // A position with a problem gives an invalid zone, so no times can be worked out for it.
    QCOMPARE(read->place().zone.isValid(), problem.isEmpty());
}

void TestSolunar::monthTableAsCsv()
{
    const MonthTable table = monthTable("Guntersville", guntersville(), 2027, 4);
    QCOMPARE(table.days.size(), 30);
    // trimmed drops the final line break, so 30 days plus the header give 31 lines.
    const QStringList lines = toCsv(table).trimmed().split("\r\n");
    QCOMPARE(lines.size(), 31);
    QVERIFY(lines[0].startsWith("Date,Civil Dawn,Sunrise,Sunset,"));
    const QStringList fifteenth = lines[15].split(',');
    QCOMPARE(fifteenth.size(), lines[0].split(',').size());
    QCOMPARE(fifteenth[0], QString("2027-04-15"));
    // Sunrise sits close to a minute boundary, so either minute is accepted.
    QVERIFY2(fifteenth[2] == "06:13" || fifteenth[2] == "06:14", qPrintable(lines[15]));
    // A midnight-sun day has no sunrise: an empty field, not a wrong time.
    const MonthTable north =
        monthTable("Tromso", {69.65, 18.96, QTimeZone("Europe/Oslo")}, 2027, 6);
    const QStringList midsummer = toCsv(north).split("\r\n")[21].split(',');
    QCOMPARE(midsummer[0], QString("2027-06-21"));
    QVERIFY(midsummer[2].isEmpty());
    QVERIFY(midsummer[3].isEmpty());
}

void TestSolunar::monthTablePrints()
{
    const MonthTable table =
        monthTable("Tromso", {69.65, 18.96, QTimeZone("Europe/Oslo")}, 2027, 12);
    const reports::ReportDocument document =
        monthReport(table, QStringLiteral(CREELWISE_LAYOUTS_DIR), QDate(2026, 12, 12));
    const QString text = document.text();
    QVERIFY2(text.contains("Solunar Table Tromso, December 2027 (Europe/Oslo)"),
             qPrintable(text.left(300)));
    // Fields are separated by tabs. On a day the sun stays below the horizon, "(down)" is printed
    // in place of its times.
    QVERIFY2(text.contains("Wed 1\t08:48\t(down)\t(down)"), qPrintable(text.left(600)));
    QVERIFY(text.contains("Tue 21"));
}

// Far north the moon can rise, or set, twice in one day: every pass of the moon's rising
// altitude over a month at Tromsø, found by sampling each minute, is in the day's times.
void TestSolunar::aDayWithTwoMoonrisesShowsBoth()
{
    Calculator calculator({69.65, 18.96, QTimeZone("Europe/Oslo")});
    int twice = 0;
    for (QDate day(2027, 1, 1); day < QDate(2028, 1, 1); day = day.addDays(1)) {
        const DayTimes times = calculator.day(day);
        // This is the Julian day of local midnight: seconds since 1970-01-01T00:00 UTC divided by
        // 86400, plus 2440587.5, which is the Julian day of that instant.
        const double from =
            QDateTime(day, QTime(0, 0), calculator.place().zone).toSecsSinceEpoch() / 86400.0 +
            2440587.5;
        int rises = 0;
        int sets = 0;
        double before = calculator.skyAt(from).moonAltitude;
        // The altitude is sampled at each of the 1440 minutes. A rise is counted when the altitude
        // goes from below zero to zero or above, and a set on the opposite change.
        for (int minute = 1; minute <= 24 * 60; ++minute) {
            const double now = calculator.skyAt(from + minute / 1440.0).moonAltitude;
            rises += before < 0 && now >= 0;
            sets += before >= 0 && now < 0;
            before = now;
        }
        // The reported counts include the second rise and second set when there is one.
        const int reportedRises =
            int(times.moonrise.has_value()) + int(times.secondMoonrise.has_value());
        const int reportedSets =
            int(times.moonset.has_value()) + int(times.secondMoonset.has_value());
        QVERIFY2(reportedRises == rises && reportedSets == sets,
                 qPrintable(QString("%1: %2 rises and %3 sets, %4 and %5 reported")
                                .arg(day.toString(Qt::ISODate))
                                .arg(rises)
                                .arg(sets)
                                .arg(reportedRises)
                                .arg(reportedSets)));
        if (!times.secondMoonrise && !times.secondMoonset)
            continue;
        ++twice;
        const QString told = describe(times);
        // first and second are the event that happens twice that day: the rises if there is a
        // second moonrise, otherwise the sets.
        const auto& first = times.secondMoonrise ? times.moonrise : times.moonset;
        const auto& second = times.secondMoonrise ? times.secondMoonrise : times.secondMoonset;
        QVERIFY(*first < *second && second->date() == day);
        // The description joins the two clock times with " and ".
        QVERIFY2(told.contains(clockText(first) + " and " + clockText(second)), qPrintable(told));
        // Each rise and set has its minor period.
        QCOMPARE(std::count_if(times.periods.begin(), times.periods.end(),
                               [](const Period& p) { return p.kind == Period::Kind::Minor; }),
                 qsizetype(reportedRises + reportedSets));
        MonthTable table;
        table.days = {times};
        // Row 1 is the only day in this table. Its last two CSV fields are the second moonrise and
        // second moonset.
        const QStringList fields = toCsv(table).split("\r\n")[1].split(',');
        QCOMPARE(fields.mid(fields.size() - 2),
                 (QStringList{clockText(times.secondMoonrise), clockText(times.secondMoonset)}));
    }
    // At least one day of 2027 must have a doubled event, otherwise the checks above never ran.
    QVERIFY(twice > 0);
}

QTEST_MAIN(TestSolunar)
#include "tst_solunar.moc"
