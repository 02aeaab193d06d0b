#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

namespace creel {

class DataSource;
class RecordEditor;

// Points and standings (frmPoints): one record per trail and division the angler fishes,
// with points, ranking, weight and fish as the angler types them. Nothing is computed.
class PointsWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit PointsWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* points() const { return m_points; }

private:
    DataSource* m_points = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
