// SPDX-License-Identifier: GPL-3.0-or-later
#include "moon/ui/LunarCalendarWindow.h"

#include "moon/LakePositions.h"
#include "moon/LunarReport.h"
#include "moon/MoonPictures.h"
#include "moon/SolunarTable.h"
#include "reports/ui/ReportPreview.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"
#include "widgets/SolunarPanel.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace creel {

// The build ends in a fixed order: the moment and the selected day, the moon shown, the lakes read
// (which also fills the panel), and only then the timer, so no tick comes before the widgets
// exist.
LunarCalendarWindow::LunarCalendarWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    // The style sheet's QWidget#frmMain selector matches this object name only, so the dark
    // background does not spread to child widgets.
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Lunar Calendar"));
    parts::closeOnEscape(this);
    // The selectors refer to object names such as Label1, Label2 and lblLake. Renaming one of
    // those widgets drops its colour.
    setStyleSheet(
        QStringLiteral("QWidget#frmMain { background: #101820; }"
                       "QLabel#Label1, QLabel#Label2 { color: #d3d3d3; font-weight: bold; }"
                       "QStatusBar { color: #d3d3d3; }"
                       "QGroupBox#jcSolunar, QLabel#lblSolunar, QLabel#lblLake { color: #d3d3d3; }"
                       // The month bar's white words read on a darker blue than the
                       // desktop's highlight.
                       "QWidget#qt_calendar_navigationbar { background: #245f85; }"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("Calendar1"));
    m_calendar->setGridVisible(true);
    grid->addWidget(m_calendar, 0, 0, 1, 3);

    auto* last = parts::button(this, QStringLiteral("Command1"), QStringLiteral("< Last Month"));
    auto* next = parts::button(this, QStringLiteral("Command2"), QStringLiteral("Next Month >"));
    auto* now = parts::button(this, QStringLiteral("Command3"), QStringLiteral("Now"));
    grid->addWidget(last, 1, 0);
    grid->addWidget(now, 1, 1);
    grid->addWidget(next, 1, 2);

    m_picture = parts::label(this, QStringLiteral("Picture1"), QString());
    m_picture->setFixedSize(100, 100);
    // StrongFocus lets now() and stepMonths() take keyboard focus onto the picture, away from the
    // button just clicked.
    m_picture->setFocusPolicy(Qt::StrongFocus);
    grid->addWidget(m_picture, 0, 3, Qt::AlignHCenter | Qt::AlignTop);
    m_caption = parts::label(this, QStringLiteral("Label1"), QString());
    m_details = parts::label(this, QStringLiteral("Label2"), QString());
    m_details->setToolTip(QStringLiteral("Click to select between next and previous"));
    m_details->setCursor(Qt::PointingHandCursor);
    // The filter turns a left click on the details into a switch between next and previous; see
    // eventFilter.
    m_details->installEventFilter(this);
    auto* text = new QVBoxLayout;
    text->addWidget(m_picture, 0, Qt::AlignHCenter);
    text->addWidget(m_caption);
    text->addWidget(m_details);
    text->addStretch();
    grid->addLayout(text, 0, 3, 2, 1);
    // Column 3 holds the picture, caption and details, and is kept at least 300 pixels wide.
    grid->setColumnMinimumWidth(3, 300);
    layout->addLayout(grid);

    // The sun and the moon at a lake with a position, for the selected day.
    auto* lakeRow = new QHBoxLayout;
    auto* lakeLabel = parts::label(this, QStringLiteral("lblLake"), QStringLiteral("Lake:"));
    m_lake = new QComboBox(this);
    m_lake->setObjectName(QStringLiteral("cboLake"));
    m_lake->setMinimumWidth(220);
    lakeLabel->setBuddy(m_lake);
    m_table = parts::button(this, QStringLiteral("cmdSolunarTable"), QStringLiteral("Month Table"),
                            QStringLiteral(" Print the month's sun and moon times for the lake "));
    lakeRow->addWidget(lakeLabel);
    lakeRow->addWidget(m_lake, 1);
    lakeRow->addWidget(m_table);
    layout->addLayout(lakeRow);
    m_solunar = new SolunarPanel(m_services, true, this);
    layout->addWidget(m_solunar);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // One tick a second. Each tick recomputes the moment, so the present time shown keeps moving.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &LunarCalendarWindow::tick);

    connect(last, &QPushButton::clicked, this, [this] { stepMonths(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepMonths(1); });
    connect(now, &QPushButton::clicked, this, &LunarCalendarWindow::now);
    // A click and an activation (Enter or a double click) both recompute the moment from the
    // selected day.
    connect(m_calendar, &QCalendarWidget::clicked, this, &LunarCalendarWindow::daySelected);
    connect(m_calendar, &QCalendarWidget::activated, this, &LunarCalendarWindow::daySelected);
    // The panel follows the selected day and the lake, not the clock's ticks.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            &LunarCalendarWindow::showSolunar);
    // reloadLakes blocks this signal while it refills the list, then calls showSolunar itself
    // once.
    connect(m_lake, &QComboBox::currentIndexChanged, this, &LunarCalendarWindow::showSolunar);
    connect(m_table, &QPushButton::clicked, this, &LunarCalendarWindow::printMonthTable);

    // The first moment is midnight of today. The first tick replaces it with the clock's present
    // time, because the selected day is today.
    m_moment = QDateTime(m_services.clock->today(), QTime(0, 0));
    m_calendar->setSelectedDate(m_moment.date());
    refresh();
    reloadLakes();
    m_timer->start();
}

void LunarCalendarWindow::now()
{
    m_picture->setFocus();
    // now() shows today from midnight. The next tick then moves on to the clock's present time
    // through momentFromCalendar.
    m_moment = QDateTime(m_services.clock->today(), QTime(0, 0));
    m_calendar->setSelectedDate(m_moment.date());
    refresh();
}

void LunarCalendarWindow::stepMonths(int months)
{
    m_picture->setFocus();
    // addMonths keeps the day of the month, or takes the month's last day when it is shorter.
    m_moment = m_moment.addMonths(months);
    m_calendar->setSelectedDate(m_moment.date());
    refresh();
}

void LunarCalendarWindow::toggleNextAndPrevious()
{
    // refresh passes the flag to LunarReport::at, which chooses between the next and the previous
    // phase details.
    m_previous = !m_previous;
    refresh();
}

QDateTime LunarCalendarWindow::momentFromCalendar() const
{
    // Another day is shown at the end of its night, 00:00 of the day after; today follows
    // the clock.
    const QDate selected = m_calendar->selectedDate();
    const QDateTime present = m_services.clock->now();
    // Selecting the 10th while today is the 12th gives 00:00 of the 11th. Selecting today gives
    // the clock's time.
    if (selected != present.date())
        return QDateTime(selected.addDays(1), QTime(0, 0));
    return present;
}

void LunarCalendarWindow::daySelected()
{
    m_moment = momentFromCalendar();
    refresh();
}

void LunarCalendarWindow::tick()
{
    // The moment is recomputed every second, so a day picked by the calendar or the month buttons
    // keeps its end-of-night moment, and today keeps the present time.
    m_moment = momentFromCalendar();
    const QTime clock = m_services.clock->now().time();
    // At exactly midnight now() selects the new today and moves the calendar to it. The refresh
    // below then repeats the one now() made.
    if (clock.hour() == 0 && clock.minute() == 0 && clock.second() == 0)
        now();
    refresh();
}

void LunarCalendarWindow::refresh()
{
    // A single report supplies all four pieces shown: the status text, the details, the caption
    // and the picture number.
    const moon::LunarReport report = moon::LunarReport::at(m_moment, m_previous);
    m_status->showMessage(report.status);
    m_details->setText(report.details);
    m_caption->setText(report.caption);
    m_picture->setPixmap(QPixmap::fromImage(moon::moonPicture(report.picture)));
    // The picture number is kept as a dynamic property of the label, readable through
    // property("pictureNumber").
    m_picture->setProperty("pictureNumber", report.picture);
}

void LunarCalendarWindow::reloadLakes()
{
    // Read before the list is cleared, so the same lake can be chosen again by its text.
    const QString chosen = m_lake->currentText();
    QStringList lakes;
    // The handler given for a failure does nothing with its message. A failure reading positions
    // leaves only the lakes added before it, possibly none.
    guardedBy([](const QString&) {},
              [&] {
                  for (const solunar::LakePosition& p :
                       solunar::positions(m_services.logDatabase()))
                      lakes << p.lake;
              });
    {
        const QSignalBlocker quiet(m_lake); // the list changes, not the user's choice
        m_lake->clear();
        m_lake->addItems(lakes);
        // findText gives -1 when the lake chosen is no longer in the list, and max turns that into
        // the first lake.
        m_lake->setCurrentIndex(std::max(0, m_lake->findText(chosen)));
    }
    // Both the list and the month-table button are disabled when no lake has a position.
    m_lake->setEnabled(!lakes.isEmpty());
    m_table->setEnabled(!lakes.isEmpty());
    // Called by hand because the blocked signals did not reach showSolunar.
    showSolunar();
}

void LunarCalendarWindow::showSolunar()
{
    const QString lake = m_lake->currentText();
    const QDate day = m_calendar->selectedDate();
    // An empty text means no lake has a position. The panel is cleared, and its title tells where
    // to give one.
    if (lake.isEmpty()) {
        m_solunar->clear();
        m_solunar->setTitle(QStringLiteral("Sun and Moon: give a lake its position under Lakes / "
                                           "Rivers in Database Options"));
        return;
    }
    m_solunar->setTitle(QStringLiteral("Sun and Moon"));
    m_solunar->showDay(lake, day);
}

void LunarCalendarWindow::printMonthTable()
{
    const QString lake = m_lake->currentText();
    const QDate day = m_calendar->selectedDate();
    guarded(*m_services.messages, this, [&] {
        const std::optional<solunar::LakePosition> position =
            solunar::positionOf(m_services.logDatabase(), lake);
        // No position, or a zone that is not valid, ends the command quietly with no preview and
        // no message.
        if (!position || !position->place().zone.isValid())
            return;
        const solunar::MonthTable table =
            solunar::monthTable(lake, position->place(), day.year(), day.month(),
                                solunar::PeriodWidths::fromSettings(m_services.programFolder));
        reports::previewMade(m_services, this, [&] {
            // The layout is read from the user's own files folder. Today's date is printed on the
            // table.
            return solunar::monthReport(table, m_services.ownFilesFolder(), m_services.clock->today());
        });
    });
}

void LunarCalendarWindow::changeEvent(QEvent* event)
{
    // Positions are set in Database Options: coming back to the front reads them again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        reloadLakes();
    // The base class still handles every change event, including the activation handled above.
    QWidget::changeEvent(event);
}

bool LunarCalendarWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left button release on the details label is taken. Returning true stops it there, and
    // every other event returns false and goes on to its target.
    if (watched == m_details && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        toggleNextAndPrevious();
        return true;
    }
    return false;
}

} // namespace creel
