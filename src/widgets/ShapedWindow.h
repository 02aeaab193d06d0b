// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <QWidget>

class QSizeGrip;

namespace creel {

// The rounded outline that the main menu and the large record windows share.
namespace outline {
constexpr int width = 763;
constexpr int height = 562;
// The 52 corner points, clockwise from the left edge below the top-left corner.
QPolygon points();
// The same outline stretched to a larger window: the rounded corners keep their shape and
// only the straight edges grow.
QPolygon points(const QSize& size);
} // namespace outline

// The two sizes a record window opens at: the outline's, and the large one for contents
// that need more room.
namespace windowsize {
constexpr QSize standard(outline::width, outline::height);
constexpr QSize large(1000, 700);
} // namespace windowsize

// A frameless window clipped to the outline, painted with its background, and dragged by
// its background with the left button alone. A resizable one opens at the outline's size,
// never gets smaller, and grows by the size grip in its bottom right corner; a fixed one
// (the main menu) keeps the outline's size.
class ShapedWindow : public QWidget {
    Q_OBJECT
public:
    enum class Sizing { Resizable, Fixed };
    explicit ShapedWindow(QWidget* parent = nullptr, Sizing sizing = Sizing::Resizable);

    // A resizable window takes what its contents need as its least size, and grows to the
    // standard or, when that is too small, to the large size; never smaller than it was.
    void fitContents();
    // Grows to the large size (a screen that shows more of the record).
    void growToLarge();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void grow(QSize target);

    QSizeGrip* m_sizeGrip = nullptr;
    QPoint m_grip;
    bool m_gripped = false;
};

} // namespace creel
