// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BoundComboBox.h"

#include "editor/LookupListModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

namespace creel {

BoundComboBox::BoundComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Completion would change the case of typed text to that of a list entry; the text is
    // stored exactly as shown.
    setCompleter(nullptr);
    // Sizing to the contents would read every entry of a long list at the first show.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    auto* list = new QListView(this);
    list->setUniformItemSizes(true); // lays out a long list without reading every entry
    setView(list);
}

void BoundComboBox::setLookupList(DataSource* list, const QString& field)
{
    auto* entries = new LookupListModel(list, field, this);
    connect(entries, &LookupListModel::storeFailed, this, &BoundComboBox::storeFailed);
    // A list read again resets the drop-down, which would clear the text the record shows.
    connect(entries, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_textBeforeReset = text(); });
    connect(entries, &QAbstractItemModel::modelReset, this, [this] { setText(m_textBeforeReset); });
    const QString current = text();
    setModel(entries);
    setText(current);
}

void BoundComboBox::setLocked(bool locked)
{
    m_locked = locked;
    lineEdit()->setReadOnly(locked);
}

void BoundComboBox::setText(const QString& text)
{
    // The entry is looked for only when the list opens: a record move reads no list.
    setCurrentIndex(-1);
    setEditText(text);
    lineEdit()->setCursorPosition(0); // a long name shows from its start
}

void BoundComboBox::showPopup()
{
    if (m_locked)
        return;
    const QString shown = text();
    const int index = findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
    setEditText(shown);
    QComboBox::showPopup();
}

void BoundComboBox::keyPressEvent(QKeyEvent* event)
{
    if (m_locked) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            event->accept();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void BoundComboBox::wheelEvent(QWheelEvent* event)
{
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace creel
