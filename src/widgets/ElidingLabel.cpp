// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace creel {

// The Ignored horizontal policy lets a layout make the label narrower than its text, which is what
// brings elision into play; the minimum keeps at least 10 pixels.
ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent)
{
    setMinimumWidth(10);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

bool ElidingLabel::isElided() const
{
    // Compares the whole text's advance in the current font with the width inside the margins, so
    // a resize alone can change the answer.
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QString ElidingLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    // A text that fits is left to QLabel's own painting.
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Draws the elided text with the label's alignment, palette and enabled state.
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shownText(), foregroundRole());
}

bool ElidingLabel::event(QEvent* event)
{
    // Takes over tooltips only when none was set on the label, and consumes the event either way.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (isElided())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

} // namespace creel
