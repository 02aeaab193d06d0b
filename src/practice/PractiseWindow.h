#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

class QDate;

namespace creel {

class DataSource;
class RecordEditor;

// The practice logs (frmPractise): days on the water that are not tournaments, with the
// catch and the conditions. Browse mode shows the log in a display panel; Edit swaps it
// for a panel of edit controls at the same place, each keeping its own scroll position.
class PractiseWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit PractiseWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* logs() const { return m_logs; }

    // The moon phase list's entry for a day, from how much of the moon is lit at noon.
    static QString moonPhaseOf(const QDate& day);

private:
    QWidget* buildDisplay(class FieldBinder* binder);
    QWidget* buildEdit(class FieldBinder* binder);

    Services m_services;
    DataSource* m_logs = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
