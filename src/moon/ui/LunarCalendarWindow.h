#pragma once

#include "platform/Services.h"

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QLabel;
class QStatusBar;
class QTimer;

namespace creel {

// The lunar calendar (frmMain): the moon for a chosen day, or for the present moment,
// refreshed once a second from the clock.
class LunarCalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit LunarCalendarWindow(const Services& services, QWidget* parent = nullptr);

    const QDateTime& shownMoment() const { return m_moment; }
    bool showsPrevious() const { return m_previous; }

    void now();
    void stepMonths(int months);
    void toggleNextAndPrevious();
    // What the timer does every second.
    void tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void daySelected();
    void refresh();
    QDateTime momentFromCalendar() const;

    Services m_services;
    QDateTime m_moment;
    bool m_previous = false;
    QCalendarWidget* m_calendar;
    QLabel* m_picture;
    QLabel* m_caption;
    QLabel* m_details;
    QStatusBar* m_status;
    QTimer* m_timer;
};

} // namespace creel
