#include "moon/ui/LunarCalendarWindow.h"

#include "moon/LunarReport.h"
#include "moon/MoonPictures.h"
#include "widgets/ScreenParts.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace creel {

LunarCalendarWindow::LunarCalendarWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Lunar Calendar"));
    parts::closeOnEscape(this);
    setStyleSheet(
        QStringLiteral("QWidget#frmMain { background: #101820; }"
                       "QLabel#Label1, QLabel#Label2 { color: #d3d3d3; font-weight: bold; }"
                       "QStatusBar { color: #d3d3d3; }"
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
    m_picture->setFocusPolicy(Qt::StrongFocus);
    grid->addWidget(m_picture, 0, 3, Qt::AlignHCenter | Qt::AlignTop);
    m_caption = parts::label(this, QStringLiteral("Label1"), QString());
    m_details = parts::label(this, QStringLiteral("Label2"), QString());
    m_details->setToolTip(QStringLiteral("Click to select between next and previous"));
    m_details->setCursor(Qt::PointingHandCursor);
    m_details->installEventFilter(this);
    auto* text = new QVBoxLayout;
    text->addWidget(m_picture, 0, Qt::AlignHCenter);
    text->addWidget(m_caption);
    text->addWidget(m_details);
    text->addStretch();
    grid->addLayout(text, 0, 3, 2, 1);
    grid->setColumnMinimumWidth(3, 300);
    layout->addLayout(grid);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &LunarCalendarWindow::tick);

    connect(last, &QPushButton::clicked, this, [this] { stepMonths(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepMonths(1); });
    connect(now, &QPushButton::clicked, this, &LunarCalendarWindow::now);
    connect(m_calendar, &QCalendarWidget::clicked, this, &LunarCalendarWindow::daySelected);
    connect(m_calendar, &QCalendarWidget::activated, this, &LunarCalendarWindow::daySelected);

    m_moment = QDateTime(m_services.clock->today(), QTime(0, 0));
    m_calendar->setSelectedDate(m_moment.date());
    refresh();
    m_timer->start();
}

void LunarCalendarWindow::now()
{
    m_picture->setFocus();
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
    m_previous = !m_previous;
    refresh();
}

QDateTime LunarCalendarWindow::momentFromCalendar() const
{
    // Another day is shown at the end of its night, 00:00 of the day after; today follows
    // the clock.
    const QDate selected = m_calendar->selectedDate();
    const QDateTime present = m_services.clock->now();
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
    m_moment = momentFromCalendar();
    const QTime clock = m_services.clock->now().time();
    if (clock.hour() == 0 && clock.minute() == 0 && clock.second() == 0)
        now();
    refresh();
}

void LunarCalendarWindow::refresh()
{
    const moon::LunarReport report = moon::LunarReport::at(m_moment, m_previous);
    m_status->showMessage(report.status);
    m_details->setText(report.details);
    m_caption->setText(report.caption);
    m_picture->setPixmap(QPixmap::fromImage(moon::moonPicture(report.picture)));
    m_picture->setProperty("pictureNumber", report.picture);
}

bool LunarCalendarWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_details && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        toggleNextAndPrevious();
        return true;
    }
    return false;
}

} // namespace creel
