// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QWidget>

namespace creel {

class DataSource;
class FailureLatch;
class WindowRegistry;

// The utilities panel (frmUtilities): the planning commands and four counters of stored
// reminders, memberships, contacts and lodging reservations.
class UtilitiesPanel : public QWidget {
    Q_OBJECT
public:
    UtilitiesPanel(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

    // Reads the four tables' counts afresh.
    void refreshCounters();

protected:
    bool event(QEvent* event) override;

private:
    void openLunarCalendar();

    Services m_services;
    WindowRegistry& m_registry;
    QList<QPair<DataSource*, QString>> m_counters; // in the order they are refreshed
    FailureLatch* m_refreshFailure = nullptr;
};

} // namespace creel
