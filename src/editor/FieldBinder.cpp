// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FieldBinder.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "editor/BoundComboBox.h"
#include "widgets/DatePicker.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace creel {

// The latch collects read failures from showCurrent and passes them on as storeFailed; every
// change of the current record redraws all bound controls, and a reset of the source clears the
// latch.
FieldBinder::FieldBinder(DataSource* source, QObject* parent)
    : QObject(parent), m_source(source), m_readFailure(new FailureLatch(this))
{
    connect(m_readFailure, &FailureLatch::failed, this, &FieldBinder::storeFailed);
    connect(source, &DataSource::currentChanged, this, &FieldBinder::showCurrent);
    connect(source, &DataSource::reset, m_readFailure, &FailureLatch::clear);
}

// Line boxes, including a combo's editor, accept any length; a bound combo's own store failures
// are forwarded through this binder's storeFailed.
void FieldBinder::bind(QWidget* control, const QString& field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        parts::takeAnyLength(edit);
    if (auto* combo = qobject_cast<BoundComboBox*>(control)) {
        parts::takeAnyLength(combo->lineEdit());
        connect(combo, &BoundComboBox::storeFailed, this, &FieldBinder::storeFailed);
    }
    // shown starts empty, so until showCurrent runs, collect counts any control with text as
    // changed.
    m_bindings.append({control, field, QString()});
}

// This text is what collect compares with the text showCurrent recorded, so both sides use the
// same form: a date picker gives ISO text such as yyyy-MM-dd, and an unknown control gives "", so
// it never counts as changed.
QString FieldBinder::controlText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* picker = qobject_cast<const DatePicker*>(control))
        return picker->isEmpty() ? QString() : picker->date().toString(Qt::ISODate);
    return {};
}

// A date goes to the record as a QDate and an empty picker as a null QVariant; every other control
// gives its text.
QVariant FieldBinder::controlValue(const QWidget* control)
{
    if (auto* picker = qobject_cast<const DatePicker*>(control))
        return picker->isEmpty() ? QVariant() : QVariant(picker->date());
    return controlText(control);
}

void FieldBinder::setControlValue(QWidget* control, const QVariant& value)
{
    // A picker takes only a valid QDate; any other value, a date string included, clears it.
    if (auto* picker = qobject_cast<DatePicker*>(control)) {
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
            picker->setDate(value.toDate());
        else
            picker->clear();
        return;
    }
    const QString text = fieldvalue::displayText(value);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        // The cursor goes to the start so that a long value shows its beginning.
        edit->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    } else if (auto* bound = qobject_cast<BoundComboBox*>(control)) {
        bound->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setEditText(text);
    }
}

void FieldBinder::showCurrent()
{
    const bool open = m_source->isOpen();
    // A record is there when the source is open and either a pending record is being edited or the
    // record set has a current row; otherwise each control is set from a null value and shows
    // empty.
    const bool hasRecord = open && (m_source->isEditing() || m_source->recordset().hasCurrent());
    for (Binding& b : m_bindings) {
        if (!b.control)
            continue;
        QVariant value;
        // A field that cannot be read leaves value null, so that control shows empty while the
        // others still show, and the failure goes to the latch instead of out of the slot.
        try {
            if (hasRecord)
                value = m_source->field(b.field);
        } catch (const StoreError& e) {
            m_readFailure->note(e.message());
        }
        setControlValue(b.control, value);
        // shown is read back from the control rather than taken from the value, so collect
        // compares the control's text with itself: a box that showed "12" and was retyped as "12"
        // counts as unchanged.
        b.shown = controlText(b.control);
    }
}

void FieldBinder::collect()
{
    // Gather first, then set: setting a field tells the controls to show the record again,
    // which would put stored values over what the user typed into the boxes not yet read.
    QList<QPair<QString, QVariant>> changed;
    // A date still being typed is read first, so that what is saved is what the box shows.
    for (const Binding& b : std::as_const(m_bindings))
        if (auto* picker = qobject_cast<DatePicker*>(b.control.data()))
            picker->finishTyping();
    for (const Binding& b : std::as_const(m_bindings)) {
        // A control deleted since binding is skipped by the null QPointer test.
        if (b.control && controlText(b.control) != b.shown)
            changed.append({b.field, controlValue(b.control)});
    }
    RecordSet& set = m_source->recordset();
    // Fields are set in the order the controls were bound.
    for (const auto& [field, value] : changed)
        set.setField(field, value);
}

// Takes effect at the next setLocked; such a control stays locked even after setLocked(false).
void FieldBinder::keepLocked(QWidget* control)
{
    m_alwaysLocked.append(control);
}

void FieldBinder::setLocked(bool lockAll)
{
    for (const Binding& b : std::as_const(m_bindings)) {
        QWidget* control = b.control;
        const bool locked = lockAll || m_alwaysLocked.contains(control);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setReadOnly(locked);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setReadOnly(locked);
        else if (auto* combo = qobject_cast<BoundComboBox*>(control))
            combo->setLocked(locked);
        else if (qobject_cast<QLabel*>(control))
            continue; // a label only ever shows
        else if (control) {
            // Other controls, such as date pickers, are disabled instead of made read-only.
            control->setEnabled(!locked);
            continue; // disabled controls look it already
        }
        // Line boxes, memos and bound combos stay enabled while read-only, so they get the
        // read-only look here.
        parts::lookReadOnly(control, locked);
    }
}

} // namespace creel
