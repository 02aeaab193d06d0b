// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ShapedWindow.h"

#include "widgets/Look.h"

#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QSizeGrip>
#include <algorithm>

namespace creel {
namespace outline {

QPolygon points()
{
    static const int xy[52][2] = {
        {2, 15},    {3, 14},    {4, 11},    {5, 9},     {6, 8},     {7, 7},     {8, 6},
        {10, 5},    {11, 4},    {13, 3},    {14, 3},    {745, 3},   {746, 4},   {747, 4},
        {748, 5},   {749, 5},   {751, 6},   {752, 7},   {753, 8},   {754, 9},   {755, 10},
        {755, 11},  {756, 12},  {756, 13},  {756, 14},  {757, 15},  {757, 17},  {757, 544},
        {756, 545}, {756, 547}, {755, 548}, {754, 550}, {754, 551}, {753, 552}, {752, 553},
        {751, 554}, {750, 554}, {749, 555}, {747, 556}, {746, 557}, {744, 557}, {15, 557},
        {13, 556},  {10, 555},  {9, 554},   {7, 553},   {6, 552},   {5, 550},   {4, 549},
        {3, 547},   {2, 544},   {2, 16}};
    QPolygon polygon;
    polygon.reserve(52);
    for (const auto& p : xy)
        polygon << QPoint(p[0], p[1]);
    return polygon;
}

// Stretches by moving whole corners: each point right of the middle (x above 381, as 763 / 2 is
// 381 in integers) moves right by the extra width, and each point below the middle (y above 281)
// moves down by the extra height. At 1000 by 700 that is 237 and 138. A smaller size gives 0 for
// both, so the outline never shrinks.
QPolygon points(const QSize& size)
{
    const int dx = std::max(0, size.width() - width);
    const int dy = std::max(0, size.height() - height);
    QPolygon polygon = points();
    for (QPoint& p : polygon) {
        if (p.x() > width / 2)
            p.rx() += dx;
        if (p.y() > height / 2)
            p.ry() += dy;
    }
    return polygon;
}

} // namespace outline

ShapedWindow::ShapedWindow(QWidget* parent, Sizing sizing)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // A fixed window gets no size grip, and fitContents and growToLarge do nothing without one.
    if (sizing == Sizing::Fixed) {
        setFixedSize(outline::width, outline::height);
    } else {
        setMinimumSize(outline::width, outline::height);
        resize(outline::width, outline::height);
        m_sizeGrip = new QSizeGrip(this);
        m_sizeGrip->setObjectName(QStringLiteral("sizeGrip"));
        m_sizeGrip->setToolTip(QStringLiteral(" Drag to enlarge the window "));
    }
    // The mask cuts the corners off the window itself; resizeEvent redoes it at each new size.
    setMask(QRegion(outline::points(size()), Qt::OddEvenFill));
}

bool ShapedWindow::event(QEvent* event)
{
    // Panels that show later (the vault's records after Login) may need more room than
    // the window had: it grows to what its contents need, never below the outline.
    if (event->type() == QEvent::LayoutRequest)
        fitContents();
    return QWidget::event(event);
}

void ShapedWindow::fitContents()
{
    if (!m_sizeGrip || !layout())
        return;
    const QSize least = windowsize::standard.expandedTo(layout()->totalMinimumSize());
    // The least size never drops below the outline's. If it matches the current minimum, nothing
    // changed and the window keeps the size it has.
    if (least == minimumSize())
        return;
    setMinimumSize(least);
    // Contents that fit the outline ask for the standard size and others for the large one. A
    // layout needing 900 by 500 makes least 900 by 562, which is not standard, so the window grows
    // toward 1000 by 700.
    grow(least == windowsize::standard ? windowsize::standard : windowsize::large);
}

void ShapedWindow::growToLarge()
{
    if (m_sizeGrip)
        grow(windowsize::large);
}

void ShapedWindow::grow(QSize target)
{
    // As much of the size as the screen holds, and never less than the contents need.
    if (const QScreen* room = screen())
        target = target.boundedTo(room->availableGeometry().size());
    // The target is cut to the screen's free room first, then widened to the current size and the
    // minimum. So the window never shrinks here, and the minimum wins over the screen. With 1280
    // by 650 free, a 763 by 562 window asked for 1000 by 700 becomes 1000 by 650.
    resize(size().expandedTo(target).expandedTo(minimumSize()));
}

void ShapedWindow::resizeEvent(QResizeEvent* event)
{
    setMask(QRegion(outline::points(size()), Qt::OddEvenFill));
    if (m_sizeGrip) {
        // Inside the rounded corner, clear of the outline's border.
        const QSize grip = m_sizeGrip->sizeHint();
        m_sizeGrip->move(width() - grip.width() - 9, height() - grip.height() - 9);
        // Raised so that the window's child widgets cannot cover the grip.
        m_sizeGrip->raise();
    }
    QWidget::resizeEvent(event);
}

void ShapedWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient water(0, 0, 0, height());
    water.setColorAt(0.0, look::waterTop(palette()));
    water.setColorAt(1.0, look::waterBottom(palette()));
    painter.setBrush(water);
    painter.setPen(QPen(look::outline(palette()), 3));
    painter.drawPolygon(outline::points(size()), Qt::OddEvenFill);
}

void ShapedWindow::mousePressEvent(QMouseEvent* event)
{
    // A press of any other button ends a drag; the press point is kept in window coordinates.
    m_gripped = event->button() == Qt::LeftButton;
    if (m_gripped)
        m_grip = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void ShapedWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Exactly the left button: with the right one pressed too, the window stays put.
    if (m_gripped && event->buttons() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // Shifting the window by how far the pointer moved from the press point keeps that point
        // under the pointer.
        move(x() - (m_grip.x() - at.x()), y() - (m_grip.y() - at.y()));
    }
    QWidget::mouseMoveEvent(event);
}

} // namespace creel
