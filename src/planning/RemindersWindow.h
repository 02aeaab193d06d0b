// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/StartsNewOnDay.h"
#include "platform/Services.h"

#include <QWidget>

namespace creel {

class DataSource;
class FormEditor;
class RecordEditor;

// Reminders (frmReminders): dated notes in date order, in a window of the desktop's own
// frame. They are never announced by themselves; past ones are dimmed and today's stand in
// bold.
class RemindersWindow : public QWidget, public StartsNewOnDay {
    Q_OBJECT
public:
    explicit RemindersWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const;
    DataSource* reminders() const;
    Outcome startNewOnDay(const QDate& day) override;

private:
    FormEditor* m_form = nullptr;
};

} // namespace creel
