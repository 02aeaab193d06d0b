// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/NumericKeyFilter.h"

#include "platform/Services.h"

#include <QKeyEvent>
#include <QWidget>

namespace creel {

// The box is the parent, so the filter is deleted with the box it watches.
NumericKeyFilter::NumericKeyFilter(QWidget* box, MessageService& messages, QString message)
    : QObject(box), m_box(box), m_messages(messages), m_message(std::move(message))
{
    box->installEventFilter(this);
}

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the box are looked at; everything else goes on as usual.
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    // Keys held with Ctrl, Alt or Meta are shortcuts and pass untouched.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    // Keys that type nothing, such as arrows or Delete, pass. Otherwise only the first character
    // is judged.
    if (text.isEmpty() || passes(text.at(0)))
        return false;
    m_messages.show(m_box->window(), MessageService::Icon::Warning, m_message);
    m_box->setFocus();
    // Returning true discards the key, so the box never sees it.
    return true;
}

} // namespace creel
