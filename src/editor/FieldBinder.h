// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

namespace creel {

class DataSource;
class FailureLatch;

// Ties a screen's controls to the fields of one data source: every control shows its
// field of the current record; before Save the controls' changed values go into the
// pending record. Knows text boxes, multi-line boxes, combo boxes (fixed lists and lookup
// drop-downs), date pickers and labels (which only show). It never throws out of a signal:
// a record that cannot be read shows empty controls and is reported once via storeFailed.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(DataSource* source, QObject* parent = nullptr);

    // A one-line box takes text of any length: what is pasted is what is stored.
    void bind(QWidget* control, const QString& field);

    // Shows the current record (or the pending one) in every bound control.
    void showCurrent();
    // Puts every control whose value differs from what it showed into the pending record.
    void collect();
    // Locked controls show their value and take no input.
    void setLocked(bool locked);
    // A bound control that only ever shows its field, in edit mode too (a grey box).
    void keepLocked(QWidget* control);

    // What the control holds as text; dates as ISO text, an empty date as "".
    static QString controlText(const QWidget* control);
    static void setControlValue(QWidget* control, const QVariant& value);
    static QVariant controlValue(const QWidget* control);

signals:
    void storeFailed(const QString& message);

private:
    struct Binding {
        QPointer<QWidget> control;
        QString field;
        QString shown;
    };
    DataSource* m_source;
    QList<Binding> m_bindings;
    QList<QPointer<QWidget>> m_alwaysLocked;
    FailureLatch* m_readFailure;
};

} // namespace creel
