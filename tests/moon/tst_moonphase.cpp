// SPDX-License-Identifier: GPL-3.0-or-later
// The moon phase series and the serial date conversions, against the published values.
#include "CoreKit.h"
#include "data/SerialDate.h"
#include "moon/LunarReport.h"
#include "moon/MoonPhase.h"

#include <QtTest>
#include <cmath>

using namespace creel;
using namespace creel::moon;

namespace {

// This turns ISO text into the serial date the moon functions take: days as a double, with 0 at
// 1899-12-30T00:00, as serialDatesAroundTheEpoch checks.
double serialOf(const QString& isoMoment)
{
    return serial::fromDateTime(QDateTime::fromString(isoMoment, Qt::ISODate));
}

// The back conversion goes to whole-second ISO text, so instants compare exactly to the second.
QString momentOf(double serialDate)
{
    return serial::toDateTime(serialDate).toString(Qt::ISODate);
}

} // namespace

class TestMoonPhase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }

    void phaseInstants_data();
    void phaseInstants();
    void momentValues_data();
    void momentValues();
    void nextAndPreviousPhases_data();
    void nextAndPreviousPhases();
    void serialAndJulianDays_data();
    void serialAndJulianDays();
    void serialDatesAroundTheEpoch_data();
    void serialDatesAroundTheEpoch();
    void degreesKeepSineAndCosine_data();
    void degreesKeepSineAndCosine();
    void phaseNamesChangeAtTheInstant_data();
    void phaseNamesChangeAtTheInstant();
    void endOfALongLunation();
    void lunationSearchFromAnyStart();
    void captions_data();
    void captions();
    void report();
};

void TestMoonPhase::phaseInstants_data()
{
    // Phase 0 is the new moon and 2 is the full moon, as the row names show. The last two columns
    // are the expected Julian day and the same instant as local ISO text.
    QTest::addColumn<int>("lunation");
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("julianDay");
    QTest::addColumn<QString>("moment");
    QTest::newRow("670 new") << 670 << 0 << 2443192.65117 << "1977-02-18T03:37:41";
    QTest::newRow("953 new") << 953 << 0 << 2451550.26025 << "2000-01-06T18:14:45";
    QTest::newRow("953 full") << 953 << 2 << 2451564.69546 << "2000-01-21T04:41:27";
    QTest::newRow("0 new, the epoch") << 0 << 0 << 2423407.01399 << "1922-12-18T12:20:09";
}

void TestMoonPhase::phaseInstants()
{
    QFETCH(int, lunation);
    QFETCH(int, phase);
    QFETCH(double, julianDay);
    QFETCH(QString, moment);
    const double jde = phaseInstant(lunation, phase);
    // The tolerance of 0.000005 day is about 0.43 s, which is under the half second that the ISO
    // text rounds to.
    QVERIFY2(std::fabs(jde - julianDay) < 0.000005, qPrintable(QString::number(jde, 'f', 6)));
    QCOMPARE(momentOf(julianDayToDate(jde)), moment);
    if (lunation == 0)
        QVERIFY(std::fabs(julianDayToDate(jde) - 8388.51399) < 0.000005);
}

void TestMoonPhase::momentValues_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("lunation");
    QTest::addColumn<double>("age");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("illumination");
    QTest::addColumn<QString>("name");
    // 10 January 00:00 is 3 d 5 h 45 m 15 s after the new moon of 6 January 18:14:45, which is
    // 3.23975 days. That is why the angle is about 39.5 degrees.
    QTest::newRow("2000-01-10") << "2000-01-10T00:00:00" << 953 << 3.23975 << 39.495 << 11.416
                                << "Waxing Crescent";
    // An age of −1 marks a row whose age is not checked; see the test in momentValues.
    QTest::newRow("2007-01-01") << "2007-01-01T00:00:00" << 1039 << -1.0 << 139.163 << 87.828
                                << "Waxing Gibbous";
}

void TestMoonPhase::momentValues()
{
    QFETCH(QString, moment);
    QFETCH(int, lunation);
    QFETCH(double, age);
    QFETCH(double, angle);
    QFETCH(double, illumination);
    QFETCH(QString, name);
    const double s = serialOf(moment);
    QCOMPARE(lunationNumber(s), lunation);
    if (age >= 0)
        QVERIFY(std::fabs(moonAge(s) - age) < 0.000005);
    // Angle and illumination are compared to 0.0005, and the value actually got is printed on
    // failure.
    QVERIFY2(std::fabs(moonAngle(s) - angle) < 0.0005, qPrintable(QString::number(moonAngle(s))));
    QVERIFY2(std::fabs(moonIllumination(s) - illumination) < 0.0005,
             qPrintable(QString::number(moonIllumination(s))));
    QCOMPARE(moonPhaseName(s), name);
}

void TestMoonPhase::nextAndPreviousPhases_data()
{
    QTest::addColumn<QString>("moment");
    // Phase numbers are 0 new, 1 first quarter, 2 full and 3 last quarter, matching the row names.
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("instant");
    QTest::newRow("next full") << "2000-01-10T00:00:00" << 2 << true << "2000-01-21T04:41:27";
    QTest::newRow("next new") << "2000-01-10T00:00:00" << 0 << true << "2000-02-05T13:04:22";
    QTest::newRow("next first quarter")
        << "2000-01-10T00:00:00" << 1 << true << "2000-01-14T13:35:09";
    QTest::newRow("next last quarter")
        << "2000-01-10T00:00:00" << 3 << true << "2000-01-28T07:57:50";
    QTest::newRow("next full 2007") << "2007-01-01T00:00:00" << 2 << true << "2007-01-03T13:58:29";
    // Looking back from 10 January, the new moon of 6 January, which opens lunation 953, is the
    // previous one.
    QTest::newRow("previous new begins the lunation")
        << "2000-01-10T00:00:00" << 0 << false << "2000-01-06T18:14:45";
    // The full moon of 21 January is still ahead, so the previous full moon is 22 December 1999.
    QTest::newRow("previous full, one lunation back")
        << "2000-01-10T00:00:00" << 2 << false << "1999-12-22T17:32:19";
    // Exactly at the full moon, the next one is a lunation on and the previous one back.
    QTest::newRow("next from the very instant")
        << "2000-01-21T04:41:27" << 2 << true << "2000-02-19T16:27:44";
}

void TestMoonPhase::nextAndPreviousPhases()
{
    QFETCH(QString, moment);
    QFETCH(int, phase);
    QFETCH(bool, next);
    QFETCH(QString, instant);
    double s = serialOf(moment);
    // The ISO text loses the fraction of a second, so this row starts from the computed instant
    // itself. From exactly there, nextPhase must skip that instant and return 19 February.
    if (moment == "2000-01-21T04:41:27")
        s = julianDayToDate(phaseInstant(953, FullMoon));
    const double found = next ? nextPhase(s, Phase(phase)) : previousPhase(s, Phase(phase));
    QCOMPARE(momentOf(found), instant);
}

void TestMoonPhase::serialAndJulianDays_data()
{
    QTest::addColumn<double>("julianDay");
    QTest::addColumn<double>("serialDate");
    // Serial 0 is Julian day 2415018.5, so 1.5 days on is 2415020.0.
    QTest::newRow("noon after the epoch") << 2415020.0 << 1.5;
    QTest::newRow("morning before the epoch") << 2415017.75 << -1.25;
    QTest::newRow("the epoch") << 2415018.5 << 0.0;
    QTest::newRow("15 October 1582") << 2299160.5 << -115858.0;
    // 4 October 1582 is followed by 15 October. The Julian day steps by one while the serial steps
    // by eleven, from −115858 to −115869.
    QTest::newRow("4 October 1582 (Julian), the day before") << 2299159.5 << -115869.0;
    QTest::newRow("4 October 1582 at noon") << 2299160.0 << -115869.5;
}

void TestMoonPhase::serialAndJulianDays()
{
    QFETCH(double, julianDay);
    QFETCH(double, serialDate);
    // QCOMPARE on doubles is a fuzzy compare, and both directions must agree.
    QCOMPARE(julianDayToDate(julianDay), serialDate);
    QCOMPARE(dateToJulianDay(serialDate), julianDay);
}

void TestMoonPhase::serialDatesAroundTheEpoch_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<double>("serialDate");
    QTest::newRow("the epoch") << "1899-12-30T00:00:00" << 0.0;
    QTest::newRow("noon a day on") << "1899-12-31T12:00:00" << 1.5;
    // The fraction adds to the whole days in the same direction: 29 December at 06:00 is −1.25,
    // not −0.75.
    QTest::newRow("a morning before") << "1899-12-29T06:00:00" << -1.25;
    QTest::newRow("the reform") << "1582-10-15T00:00:00" << -115858.0;
    QTest::newRow("2000-01-10") << "2000-01-10T00:00:00" << 36535.0;
}

void TestMoonPhase::serialDatesAroundTheEpoch()
{
    QFETCH(QString, moment);
    QFETCH(double, serialDate);
    QCOMPARE(serialOf(moment), serialDate);
    QCOMPARE(momentOf(serialDate), moment);
}

void TestMoonPhase::degreesKeepSineAndCosine_data()
{
    QTest::addColumn<double>("degrees");
    // The list mixes small angles with negative ones, angles above one turn and a very large
    // multiple, to check the reduction over many turns.
    for (double d : {0.0, 30.0, 359.7, -359.7, 720.5, -1080.25, 385.81693528 * 5000})
        QTest::addRow("%g", d) << d;
}

void TestMoonPhase::degreesKeepSineAndCosine()
{
    QFETCH(double, degrees);
    // degreesToRadians reduces the angle. The result stays under 2π in magnitude yet keeps sine
    // and cosine to within 1e-9.
    const double reduced = degreesToRadians(degrees);
    const double plain = degrees * M_PI / 180;
    QVERIFY(std::fabs(std::sin(reduced) - std::sin(plain)) < 1e-9);
    QVERIFY(std::fabs(std::cos(reduced) - std::cos(plain)) < 1e-9);
    QVERIFY(std::fabs(reduced) < 2 * M_PI);
}

void TestMoonPhase::phaseNamesChangeAtTheInstant_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("at");
    QTest::newRow("first quarter") << 1 << "Waxing Crescent"
                                   << "Waxing Gibbous";
    QTest::newRow("full moon") << 2 << "Waxing Gibbous"
                               << "Waning Gibbous";
    QTest::newRow("last quarter") << 3 << "Waning Gibbous"
                                  << "Waning Crescent";
}

void TestMoonPhase::phaseNamesChangeAtTheInstant()
{
    QFETCH(int, phase);
    QFETCH(QString, before);
    QFETCH(QString, at);
    // The name must change at the phase instant itself. 0.0001 day, about 8.6 s, before it, the
    // earlier name still holds.
    const double instant = julianDayToDate(phaseInstant(953, phase));
    QCOMPARE(moonPhaseName(instant), at);
    QCOMPARE(moonPhaseName(instant - 0.0001), before);
}

void TestMoonPhase::endOfALongLunation()
{
    // Lunations are not all alike: find one that outlasts the mean month.
    for (int n = 1000; n < 1200; ++n) {
        const double start = julianDayToDate(phaseInstant(n, NewMoon));
        const double end = julianDayToDate(phaseInstant(n + 1, NewMoon));
        // The test looks for the first lunation from 1000 on that runs more than 0.01 day past
        // synodicMonth.
        if (end - start <= synodicMonth + 0.01)
            continue;
        // 0.002 day (about 173 s) before the next new moon, the moment still belongs to lunation
        // n. Its angle is past 360 and its illumination is under 0.1.
        const double late = end - 0.002;
        QCOMPARE(lunationNumber(late), n);
        QVERIFY(moonAngle(late) > 360);
        QVERIFY(moonIllumination(late) < 0.1);
        // Here the picture is 101, the new-moon picture, and not angle / 2 + 101.
        QCOMPARE(LunarReport::at(serial::toDateTime(late), false).picture, 101);
        return;
    }
    QFAIL("no long lunation found");
}

void TestMoonPhase::lunationSearchFromAnyStart()
{
    // The first estimate can be off either way; the search walks to the right lunation.
    for (double s = -100000; s < 80000; s += 997.3) {
        const int n = lunationNumber(s);
        const double t = dateToJulianDay(s) + halfSecond;
        QVERIFY(phaseInstant(n, NewMoon) <= t);
        QVERIFY(phaseInstant(n + 1, NewMoon) > t);
        QVERIFY(moonAge(s) >= -halfSecond);
    }
    // −115865 lies in the 1582 gap between serials −115869 and −115858, so it has no valid date
    // and its phase name is empty.
    QVERIFY(!phaseNameDateValid(-115865));
    QCOMPARE(moonPhaseName(-115865), QString());
    QCOMPARE(julianDayToDate(1757593.5), 0.0);
}

void TestMoonPhase::captions_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("caption");
    QTest::newRow("waxing gibbous") << "2007-01-01T00:00:00"
                                    << "Moon Waxing Gibbous 88% of Full";
    QTest::newRow("waxing crescent") << "2000-01-10T00:00:00"
                                     << "Moon Waxing Crescent 11% of Full";
    QTest::newRow("just after new") << "2000-01-06T20:00:00"
                                    << "Moon Waxing Crescent 100% of New";
    QTest::newRow("just after full") << "2000-01-21T06:00:00"
                                     << "Moon Waning Gibbous 100% of Full";
    QTest::newRow("waning crescent") << "2000-02-01T00:00:00"
                                     << "Moon Waning Crescent 81% of New";
}

void TestMoonPhase::captions()
{
    QFETCH(QString, moment);
    QFETCH(QString, caption);
    const LunarReport report = LunarReport::at(QDateTime::fromString(moment, Qt::ISODate), false);
    QCOMPARE(report.caption, caption);
}

void TestMoonPhase::report()
{
    const LunarReport next = LunarReport::at(QDateTime(QDate(2000, 1, 10), QTime(0, 0)), false);
    // The status shows the given moment itself, with seconds dropped.
    QCOMPARE(next.status, QString("Night of Monday January 10 2000 00:00"));
    const QStringList lines = next.details.split("\r\n");
    QCOMPARE(lines.size(), 6);
    // Only the leading digits are compared, and the unit sign is checked separately at the end of
    // the line.
    QCOMPARE(lines[0].left(19), QString("Illumination: 11.41"));
    QVERIFY(lines[0].endsWith('%'));
    QCOMPARE(lines[1].left(12), QString("Angle: 39.49"));
    QVERIFY(lines[1].endsWith(QChar(0x00B0)));
    // Phase instants are written as month/day/year with a 12-hour clock.
    QCOMPARE(lines[2], QString("Next Full Moon: 1/21/2000 4:41:27 AM"));
    QCOMPARE(lines[3], QString("Next New Moon: 2/5/2000 1:04:22 PM"));
    QCOMPARE(lines[4], QString("Next First Quarter: 1/14/2000 1:35:09 PM"));
    QCOMPARE(lines[5], QString("Next Last Quarter: 1/28/2000 7:57:50 AM"));
    // For angle 39.495: 39.495 / 2 + 101 = 120.7475, which rounds to picture 121.
    QCOMPARE(next.picture, roundHalfEven(float(next.angle / 2 + 101)));

    // The previous view looks from the day before: a full moon of the last 24 hours is not
    // listed, the one before it is.
    const QDateTime afterFull(QDate(2000, 1, 21), QTime(20, 0));
    // At 20:00 on 21 January, the full moon at 04:41 that day is within the last 24 hours. So the
    // listed full moon is the one of 22 December 1999.
    const QStringList previous = LunarReport::at(afterFull, true).details.split("\r\n");
    QCOMPARE(previous[2], QString("Prev Full Moon: 12/22/1999 5:32:19 PM"));
    QCOMPARE(previous[3], QString("Prev New Moon: 1/6/2000 6:14:45 PM"));
    QVERIFY(previous[4].startsWith("Prev First Quarter: 1/14/2000"));
    QVERIFY(previous[5].startsWith("Prev Last Quarter: 12/29/1999"));
}

QTEST_GUILESS_MAIN(TestMoonPhase)
#include "tst_moonphase.moc"
