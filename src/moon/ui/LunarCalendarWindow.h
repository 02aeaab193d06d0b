// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;

namespace creel {

class SolunarPanel;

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
    // The lakes with a position, read again; the lake chosen stays chosen.
    void reloadLakes();
    // The month table of the lake chosen, for the month of the selected day, in the preview.
    void printMonthTable();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void daySelected();
    void refresh();
    QDateTime momentFromCalendar() const;
    void showSolunar();

    Services m_services;
    QDateTime m_moment;
    bool m_previous = false;
    QCalendarWidget* m_calendar;
    QLabel* m_picture;
    QLabel* m_caption;
    QLabel* m_details;
    QStatusBar* m_status;
    QTimer* m_timer;
    QComboBox* m_lake;
    SolunarPanel* m_solunar;
    QPushButton* m_table;
};

} // namespace creel
