#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

namespace creel {

class DataSource;
class RecordEditor;

// The tournament notebook (frmNotebook): a free page of notes for each scheduled
// tournament, kept in the tournament's own record. Adds and deletes nothing.
class NotebookWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit NotebookWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* tournaments() const { return m_tournaments; }

private:
    DataSource* m_tournaments = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
