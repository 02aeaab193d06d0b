// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WholeTextTip.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

namespace creel {

void WholeTextTip::install(QLineEdit* box)
{
    // The filter is a child of the box, so it is deleted along with the box.
    box->installEventFilter(new WholeTextTip(box));
}

void WholeTextTip::install(QComboBox* box)
{
    box->installEventFilter(new WholeTextTip(box));
}

QString WholeTextTip::cutText(const QWidget* box)
{
    QString text;
    int room = 0;
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) {
        text = combo->currentText();
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        // A drop-down's room is the width of its edit field as the style lays it out, which leaves
        // out the arrow.
        room =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(box)) {
        text = edit->text();
        room = edit->width() - edit->textMargins().left() - edit->textMargins().right() - 8;
    }
    // Empty text, or text whose pixel width fits the room, gives an empty result, meaning the text
    // is not cut.
    if (text.isEmpty() || box->fontMetrics().horizontalAdvance(text) <= room)
        return {};
    return text;
}

bool WholeTextTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* box = static_cast<QWidget*>(watched);
        const QString whole = cutText(box);
        if (!whole.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, box);
            // Consuming the event keeps the box's own tooltip from showing. Text that fits passes
            // the event on, so that tooltip shows instead.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace creel
