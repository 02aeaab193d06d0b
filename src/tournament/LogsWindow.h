#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

namespace creel {

class DataSource;
class FieldBinder;
class RecordEditor;
class WindowRegistry;

// The tournament logs (frmLogs): how each scheduled tournament went, on the log fields of
// its Tournament record. Browse mode shows the log in display panels; Edit swaps them for
// a scrolling panel of editable controls. Also the hub of the tournament screens.
class LogsWindow : public ShapedWindow {
    Q_OBJECT
public:
    LogsWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* logs() const { return m_logs; }

private:
    QWidget* buildInformation();
    QWidget* buildResults();
    QWidget* buildConditions();
    QWidget* buildEditPanel();
    QWidget* buildStuff();

    Services m_services;
    WindowRegistry& m_registry;
    DataSource* m_logs = nullptr;
    FieldBinder* m_display = nullptr;
    FieldBinder* m_edit = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
