// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CreelPicture.h"

#include <QPainter>

namespace creel {

QPixmap creelPicture()
{
    // A transparent pixmap shows only the drawn shapes over any background.
    QPixmap picture(200, 150);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc8, 0xa8, 0x5a), 3));
    p.setBrush(QColor(0x4f, 0x7f, 0x3a));
    p.drawEllipse(QRectF(30, 45, 120, 60)); // the bass
    // The tail's point at x 150 meets the body's right edge (30 + 120) at its middle height, 75
    // (45 + 30).
    const QPolygonF tail{{150, 75}, {190, 45}, {190, 105}};
    p.drawPolygon(tail);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(52, 62, 12, 12));
    return picture;
}

} // namespace creel
