// SPDX-License-Identifier: GPL-3.0-or-later
// The lunar calendar window, with the clock placed where each case needs it.
#include "ScriptedServices.h"
#include "moon/LakePositions.h"
#include "moon/MoonPictures.h"
#include "moon/ui/LunarCalendarWindow.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

using namespace creel;

// Each slot runs against a freshly opened main window. init starts the program, sets the scripted
// clock and opens the screen, and cleanup ends it, so no case sees another's selected date, lake
// or toggle. m_window and m_env are not declared here and come from the ScreenTest base.
class TestLunarCalendar : public QObject, testkit::ScreenTest<LunarCalendarWindow> {
    Q_OBJECT
private slots:
    // The locale is fixed once for the whole run, because the compared texts carry English day and
    // month names.
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void opensOnTodayAndFollowsTheClock();
    void anotherDayShowsTheEndOfItsNight();
    void monthSteps_data();
    void monthSteps();
    void midnightReturnsToToday();
    void labelClickTogglesThePreviousPhases();
    void picturesFollowTheAngle();
    void sunAndMoonAtALake();

private:
    // Each helper looks its widget up by object name on every call. They therefore stay usable
    // after closeScreen and openScreen within one case, as sunAndMoonAtALake does.
    QString status() const
    {
        return m_window->findChild<QStatusBar*>("StatusBar1")->currentMessage();
    }
    QString text(const char* label) const { return m_window->findChild<QLabel*>(label)->text(); }
    QCalendarWidget* calendar() const { return m_window->findChild<QCalendarWidget*>("Calendar1"); }
};

void TestLunarCalendar::init()
{
    startProgram();
    // The clock is set after startProgram but before openScreen, so the window takes 21:15:30 on 9
    // January 2007 as its today from the moment it opens.
    m_env->clock.set(QDateTime(QDate(2007, 1, 9), QTime(21, 15, 30)));
    openScreen("frmMain");
}

void TestLunarCalendar::cleanup()
{
    endProgram();
}

void TestLunarCalendar::opensOnTodayAndFollowsTheClock()
{
    QCOMPARE(m_window->windowTitle(), QString("Lunar Calendar"));
    // Before the first tick, the status shows midnight of the selected day, 00:00. Only a tick
    // brings in the clock's time, 21:15.
    QCOMPARE(status(), QString("Night of Tuesday January 9 2007 00:00"));
    QCOMPARE(calendar()->selectedDate(), QDate(2007, 1, 9));
    // Timer1 fires every 1000 ms, so in the running program the status follows the clock each
    // second. Here the test calls tick directly instead of waiting.
    auto* timer = m_window->findChild<QTimer*>("Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(text("Label2").startsWith("Illumination: "));
    QVERIFY(text("Label2").contains("\r\nNext Full Moon: "));
    // Only the start of the caption is compared, because the percentage that follows depends on
    // the exact moment.
    QVERIFY(text("Label1").startsWith("Moon Waning Gibbous "));

    m_window->tick(); // within a second, the present time
    QCOMPARE(status(), QString("Night of Tuesday January 9 2007 21:15"));
    // After 32 seconds the minute turns to 21:16, and one tick shows it. Seconds never appear in
    // the status text.
    m_env->clock.set(QDateTime(QDate(2007, 1, 9), QTime(21, 16, 2)));
    m_window->tick();
    QCOMPARE(status(), QString("Night of Tuesday January 9 2007 21:16"));
}

void TestLunarCalendar::anotherDayShowsTheEndOfItsNight()
{
    calendar()->setSelectedDate(QDate(2007, 1, 8));
    // Setting the date alone does not redraw the window; the clicked signal does. For a day other
    // than today, the window shows the end of that night, so 8 January gives Tuesday 9 January at
    // 00:00.
    emit calendar()->clicked(QDate(2007, 1, 8));
    QCOMPARE(status(), QString("Night of Tuesday January 9 2007 00:00"));
    m_window->tick();
    // For a day that is not today, the tick keeps that moment instead of jumping to the clock's
    // time.
    QCOMPARE(m_window->shownMoment(), QDateTime(QDate(2007, 1, 9), QTime(0, 0)));
}

void TestLunarCalendar::monthSteps_data()
{
    // Each row gives the day selected, the button clicked (Command1 one month back, Command2 one
    // month on), the moment shown right after the click, and the moment after the next tick.
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QDateTime>("afterTick");
    // 8 January shows 9 January 00:00, and one month back lands on 9 December 00:00. The tick then
    // treats 9 December as another day and shows the end of its night, 10 December 00:00.
    QTest::newRow("back from another day")
        << QDate(2007, 1, 8) << "Command1" << QDateTime(QDate(2006, 12, 9), QTime(0, 0))
        << QDateTime(QDate(2006, 12, 10), QTime(0, 0));
    // From today, the clock time 21:15:30 is kept and moved to 9 February. The next tick treats 9
    // February as another day and shows 10 February 00:00.
    QTest::newRow("forward from today")
        << QDate(2007, 1, 9) << "Command2" << QDateTime(QDate(2007, 2, 9), QTime(21, 15, 30))
        << QDateTime(QDate(2007, 2, 10), QTime(0, 0));
    // 30 March shows 31 March 00:00. One month back would be 31 February, so the step lands on 28
    // February; the tick then gives 1 March 00:00.
    QTest::newRow("31 March back to the end of February")
        << QDate(2007, 3, 30) << "Command1" << QDateTime(QDate(2007, 2, 28), QTime(0, 0))
        << QDateTime(QDate(2007, 3, 1), QTime(0, 0));
}

void TestLunarCalendar::monthSteps()
{
    QFETCH(QDate, selected);
    QFETCH(QString, button);
    QFETCH(QDateTime, moment);
    QFETCH(QDateTime, afterTick);
    calendar()->setSelectedDate(selected);
    // The first tick settles the shown moment for the selected day, so the button steps from that
    // moment rather than from the moment of opening.
    m_window->tick();
    click(qPrintable(button));
    QCOMPARE(m_window->shownMoment(), moment);
    QCOMPARE(calendar()->selectedDate(), moment.date());
    // After a step, the focus moves to the moon picture instead of staying on the button.
    QVERIFY(m_window->findChild<QLabel*>("Picture1")->hasFocus());
    m_window->tick();
    QCOMPARE(m_window->shownMoment(), afterTick);
}

void TestLunarCalendar::midnightReturnsToToday()
{
    calendar()->setSelectedDate(QDate(2006, 6, 1));
    m_window->tick();
    m_env->clock.set(QDateTime(QDate(2007, 1, 9), QTime(23, 59, 59)));
    m_window->tick();
    // A day far from today stays selected while the clock runs, even at 23:59:59.
    QCOMPARE(calendar()->selectedDate(), QDate(2006, 6, 1)); // a second before, nothing yet
    m_env->clock.set(QDateTime(QDate(2007, 1, 10), QTime(0, 0, 0)));
    m_window->tick();
    // Once the clock passes midnight into 10 January, the tick brings the calendar back to the new
    // today and shows its start. This happens even though another day was selected.
    QCOMPARE(calendar()->selectedDate(), QDate(2007, 1, 10));
    QCOMPARE(m_window->shownMoment(), QDateTime(QDate(2007, 1, 10), QTime(0, 0)));
    QCOMPARE(status(), QString("Night of Wednesday January 10 2007 00:00"));
}

void TestLunarCalendar::labelClickTogglesThePreviousPhases()
{
    auto* details = m_window->findChild<QLabel*>("Label2");
    QCOMPARE(details->toolTip(), QString("Click to select between next and previous"));
    // Each left click flips the view between next and previous phase instants. The second click
    // below brings back the next view.
    QTest::mouseClick(details, Qt::LeftButton);
    QVERIFY(m_window->showsPrevious());
    // Lines are separated by CR LF. The first two hold the moon's values and the last four hold
    // the phases, in the order full, new, first quarter, last quarter.
    const QStringList lines = details->text().split("\r\n");
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[2].startsWith("Prev Full Moon: "));
    QVERIFY(lines[3].startsWith("Prev New Moon: "));
    QVERIFY(lines[4].startsWith("Prev First Quarter: "));
    QVERIFY(lines[5].startsWith("Prev Last Quarter: "));
    QTest::mouseClick(details, Qt::LeftButton);
    QVERIFY(details->text().contains("Next Full Moon: "));
}

void TestLunarCalendar::picturesFollowTheAngle()
{
    // Every 45th picture from first to last is sampled. Each one is 100 by 100 with a black corner
    // at (2,2), where the disc does not reach.
    for (int n = moon::firstPicture; n <= moon::lastPicture; n += 45) {
        const QImage picture = moon::moonPicture(n);
        QCOMPARE(picture.size(), QSize(100, 100));
        QCOMPARE(picture.pixelColor(2, 2).value(), 0); // black ground
    }
    // This reads the grey level on row 50, the middle row, at column x: 30 lies left of centre and
    // 70 right of it.
    const auto brightness = [](int n, int x) { return qGray(moon::moonPicture(n).pixel(x, 50)); };
    // New moon dim all over; first quarter lit on the right; full moon lit; last quarter left.
    QVERIFY(brightness(101, 30) < 60 && brightness(101, 70) < 60);
    QVERIFY(brightness(146, 30) < 60 && brightness(146, 70) > 150);
    QVERIFY(brightness(191, 30) > 150 && brightness(191, 70) > 150);
    QVERIFY(brightness(236, 30) > 150 && brightness(236, 70) < 60);
    QVERIFY(brightness(280, 30) < 60 && brightness(280, 70) < 60);
    QVERIFY(brightness(146, 30) > 0); // the dark side is dimmed, not black
    // The same number gives an equal image, so the picture depends on the number alone.
    QCOMPARE(moon::moonPicture(150), moon::moonPicture(150));

    // The window keeps the number it shows in the pictureNumber property, and that number must lie
    // in the valid range.
    const int shown = m_window->findChild<QLabel*>("Picture1")->property("pictureNumber").toInt();
    QVERIFY(shown >= moon::firstPicture && shown <= moon::lastPicture);
}

void TestLunarCalendar::sunAndMoonAtALake()
{
    // No lake has a position yet: the panel says where to give one.
    QVERIFY(!get("cboLake")->isEnabled());
    // With no saved positions, the lake list is disabled and the panel's title points to Database
    // Options.
    QVERIFY(get<QGroupBox>("jcSolunar")->title().contains("Database Options"));

    // Positions are read when the screen opens, so the screen is closed before the saves and
    // reopened after them.
    closeScreen();
    m_env->clock.set(QDateTime(QDate(2027, 4, 15), QTime(9, 0)));
    // Two lakes are saved, one in each hemisphere and each in its own time zone.
    solunar::savePosition(m_env->logDatabase(), {"Glenbawn", -32.09, 150.99, "Australia/Sydney"});
    solunar::savePosition(m_env->logDatabase(), {"Guntersville", 34.42, -86.23, "America/Chicago"});
    openScreen("frmMain");
    auto* lake = get<QComboBox>("cboLake");
    QCOMPARE(lake->count(), 2);
    lake->setCurrentText("Guntersville");
    const auto shown = [this] { return text("lblSolunar"); };
    // Only the first digits of each time are compared ("06:1", "13:5"), so a small shift in the
    // calculation still passes. The full text goes into the failure message.
    QVERIFY2(shown().startsWith("Guntersville, Thursday April 15 2027 (America/Chicago)\n"
                                "Sunrise 06:1"),
             qPrintable(shown()));
    QVERIFY(shown().contains("Moonrise 13:5"));
    QVERIFY(shown().contains("\nMajor "));
    // Another day, another lake; the tick leaves the panel alone.
    calendar()->setSelectedDate(QDate(2027, 4, 4));
    emit calendar()->clicked(QDate(2027, 4, 4));
    // Clicking another day and then changing the lake both redraw the panel, which now shows
    // Glenbawn on 4 April in Sydney time.
    lake->setCurrentText("Glenbawn");
    QVERIFY2(shown().startsWith("Glenbawn, Sunday April 4 2027 (Australia/Sydney)\nSunrise 06:0"),
             qPrintable(shown()));
    // The tick refreshes the moon side, but the panel must keep the chosen day instead of going
    // back to today.
    m_window->tick();
    QVERIFY(shown().startsWith("Glenbawn, Sunday April 4 2027"));

    // The month table of the lake, in the print preview.
    QVERIFY(QFile::copy(CREELWISE_LAYOUTS_DIR "/solunar.rpt", m_env->folder() + "/solunar.rpt"));
    click("cmdSolunarTable");
    // The scripted printer collects what would be printed, and exactly one document is expected.
    QCOMPARE(m_env->printer.documents.size(), size_t(1));
    const QString table = m_env->printer.documents.front().text();
    QVERIFY2(table.contains("Solunar Table Glenbawn, April 2027 (Australia/Sydney)"),
             qPrintable(table.left(200)));
    // April 2027 ends on Friday the 30th, so the table must run to the last day of the month.
    QVERIFY(table.contains("Fri 30"));
}

QTEST_MAIN(TestLunarCalendar)
#include "tst_lunarcalendar.moc"
