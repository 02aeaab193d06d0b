#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

namespace creel {

class DataSource;
class RecordEditor;

// Best tournaments (frmBest): the angler's best results, past and present, typed in by
// hand and independent of the schedule. Date2 keeps a sortable copy of the date.
class BestWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit BestWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* best() const { return m_best; }

private:
    DataSource* m_best = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
