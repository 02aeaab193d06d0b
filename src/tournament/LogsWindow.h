// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

namespace creel {

class DataSource;
class FieldBinder;
class FormEditor;
class RecordEditor;
class WindowRegistry;

// The tournament logs (frmLogs): how each scheduled tournament went, on the log fields of
// its Tournament record. Browse mode shows the log in display panels; Edit swaps them for
// a scrolling panel of editable controls. Also the hub of the tournament screens.
class LogsWindow : public ShapedWindow {
    Q_OBJECT
public:
    LogsWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

    RecordEditor* editor() const;
    DataSource* logs() const;

private:
    QWidget* buildLog(FormEditor& editor, QWidget* parent);
    QWidget* buildConditions(FieldBinder* display);
    QWidget* buildStuff();
    void addOwnCommands();

    Services m_services;
    WindowRegistry& m_registry;
    FormEditor* m_form = nullptr;
};

} // namespace creel
