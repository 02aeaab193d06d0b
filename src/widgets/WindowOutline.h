#pragma once

#include <QPoint>
#include <QPolygon>
#include <QWidget>

namespace creel {

// The rounded outline that the main menu and the large record windows share.
namespace outline {
constexpr int width = 763;
constexpr int height = 562;
// The 52 corner points, clockwise from the left edge below the top-left corner.
QPolygon points();
} // namespace outline

// A frameless window of the outline's size, clipped to it, painted with its background,
// and dragged by its background with the left button alone.
class ShapedWindow : public QWidget {
    Q_OBJECT
public:
    explicit ShapedWindow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_grip;
    bool m_gripped = false;
};

} // namespace creel
