#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

namespace creel {

class DataSource;
class RecordEditor;

// Fishing patterns (frmPatterns): what caught fish on a lake in a month, the conditions and
// baits that worked. The record count stands in the window title.
class PatternsWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit PatternsWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* patterns() const { return m_patterns; }

private:
    DataSource* m_patterns = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
