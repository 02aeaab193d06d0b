// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QWidget>

class QCalendarWidget;

namespace creel {

class WindowRegistry;

// The date calendar (frmCalendar): a month from which the user starts a new tournament or
// a new reminder on the chosen day. It keeps nothing of its own; days that already hold a
// tournament or a reminder stand in bold.
class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    CalendarWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

    // Opens the schedule or the reminders on a new record of the chosen day, and closes
    // the calendar. A window that has a record pending keeps it: the user is told, and the
    // calendar stays open.
    void startNew(const QString& window, const QString& what);

private:
    void markBusyDays();

    Services m_services;
    WindowRegistry& m_registry;
    QCalendarWidget* m_month = nullptr;
};

} // namespace creel
