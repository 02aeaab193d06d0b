#pragma once

#include "platform/Services.h"

#include <QWidget>

namespace creel {

class DataSource;
class RecordEditor;

// Reminders (frmReminders): dated notes in date order. They are never announced by
// themselves; past ones are dimmed and today's stand in bold.
class RemindersWindow : public QWidget {
    Q_OBJECT
public:
    explicit RemindersWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* reminders() const { return m_reminders; }

private:
    DataSource* m_reminders = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
