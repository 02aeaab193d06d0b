// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FieldFactory.h"

#include "data/DataSource.h"
#include "data/Schema.h"
#include "editor/BoundComboBox.h"
#include "editor/FieldBinder.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericKeyFilter.h"
#include "widgets/WholeTextTip.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

namespace creel {

FieldFactory::FieldFactory(const QString& table, FieldBinder* binder, const Services& services)
    : m_table(table), m_binder(binder), m_services(services)
{
}

// A table or field missing from the schema throws std::logic_error, so a misspelt setup fails
// while the screen is built.
QWidget* FieldFactory::make(QWidget* parent, const FieldControl& entry)
{
    const TableSchema* table = schema::findTable(m_table);
    const FieldSchema* field = table ? table->field(entry.field) : nullptr;
    if (!field) {
        throw std::logic_error("The table " + m_table.toStdString() + " has no field " +
                               entry.field.toStdString() + ".");
    }
    QWidget* control = nullptr;
    // multiLine changes only a Text field: a Text field with multiLine becomes a QPlainTextEdit,
    // while a Number field with multiLine stays a line box.
    const FieldKind kind =
        entry.multiLine && field->kind == FieldKind::Text ? FieldKind::LongText : field->kind;
    switch (kind) {
    case FieldKind::Date: {
        auto* picker = new DatePicker(parent);
        picker->setClock(m_services.clock);
        // The picker's messages get the caption with every colon removed and trimmed: "Lake /
        // River:" becomes "Lake / River".
        picker->setMessages(m_services.messages, QString(entry.caption).remove(QLatin1Char(':')).trimmed());
        control = picker;
        break;
    }
    case FieldKind::LongText: {
        auto* memo = new QPlainTextEdit(parent);
        // Tab moves to the next control rather than inserting a tab character.
        memo->setTabChangesFocus(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        control = memo;
        break;
    }
    case FieldKind::FixedList:
    case FieldKind::Lookup: {
        auto* combo = new BoundComboBox(parent);
        // Fixed entries come first; a lookup list, with its own data source parented to the combo,
        // is attached only when the lookup names a table.
        combo->addItems(entry.entries);
        if (!entry.lookup.table.isEmpty()) {
            auto* list = DataSource::open(combo, entry.lookup.dataSource, m_services.logDatabase(),
                                          entry.lookup.table);
            combo->setLookupList(list, entry.lookup.listField);
        }
        WholeTextTip::install(combo);
        control = combo;
        break;
    }
    case FieldKind::Number:
    case FieldKind::Amount:
    case FieldKind::Money:
    case FieldKind::Text:
    case FieldKind::DateKey: {
        auto* edit = new QLineEdit(parent);
        // The key filter is made only when a message is set; its pointer is not kept here.
        if (!entry.keyMessage.isEmpty())
            new NumericKeyFilter(edit, *m_services.messages, entry.keyMessage);
        WholeTextTip::install(edit);
        control = edit;
        break;
    }
    }
    // FormEditor::control finds controls by this objectName.
    control->setObjectName(entry.control);
    m_binder->bind(control, entry.field);
    return control;
}

void FieldFactory::addRows(QFormLayout* form, QWidget* parent, const QList<FieldControl>& controls)
{
    // Rows appear in the order of controls; if make throws midway, the earlier rows stay in the
    // form.
    for (const FieldControl& entry : controls)
        form->addRow(entry.caption, make(parent, entry));
}

} // namespace creel
