#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

namespace creel {

class DataSource;
class FieldBinder;
class RecordEditor;

// The tournament schedule (frmAddtourn), where tournaments come into being: each record
// added here is one tournament, and the same record later carries its log, notebook,
// picture, expenses and winnings.
class ScheduleWindow : public ShapedWindow {
    Q_OBJECT
public:
    // Opens its data sources; a missing or unreadable database throws a StoreError.
    explicit ScheduleWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* schedule() const { return m_schedule; }

private:
    QWidget* buildFields();
    QWidget* buildInformation();
    QWidget* buildListsHint();

    Services m_services;
    DataSource* m_schedule = nullptr;
    FieldBinder* m_binder = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
