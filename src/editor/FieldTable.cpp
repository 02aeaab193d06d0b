/*
 * Builds a screen's bound controls from FieldControl entries by the schema kind of each field:
 * date pickers, multi-line boxes, drop-downs with an optional lookup list, and line boxes with an
 * optional numeric key filter. make checks the field against the schema, creates the control under
 * the given parent, names it and binds it to its field through the FieldBinder. addRows does this
 * for each entry in turn and adds each control to a form row with its caption. The kind comes from
 * the schema alone, so an entry's multiLine flag has no effect here.
 */
#include "editor/FieldTable.h"

#include "data/DataSource.h"
#include "data/Schema.h"
#include "editor/BoundComboBox.h"
#include "editor/FieldBinder.h"
#include "widgets/DatePicker.h"
#include "widgets/KeyFilter.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

namespace creel {

FieldFactory::FieldFactory(const QString& table, FieldBinder* binder, const Services& services)
    : m_table(table), m_binder(binder), m_services(services)
{
}

// Throws std::logic_error when the table or the field is not in the schema, before any widget is
// made.
QWidget* FieldFactory::make(QWidget* parent, const FieldControl& spec)
{
    const TableSchema* table = schema::findTable(m_table);
    const FieldSchema* field = table ? table->field(spec.field) : nullptr;
    if (!field) {
        throw std::logic_error("The table " + m_table.toStdString() + " has no field " +
                               spec.field.toStdString() + ".");
    }
    QWidget* control = nullptr;
    switch (field->kind) {
    case FieldKind::Date: {
        auto* picker = new DatePicker(parent);
        picker->setClock(m_services.clock);
        control = picker;
        break;
    }
    case FieldKind::LongText: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setTabChangesFocus(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        control = memo;
        break;
    }
    case FieldKind::FixedList:
    case FieldKind::Lookup: {
        auto* combo = new BoundComboBox(parent);
        // Fixed entries are added first; a lookup list with its own data source, parented to the
        // combo, is attached only when the entry names a lookup table.
        combo->addItems(spec.entries);
        if (!spec.lookup.table.isEmpty()) {
            auto* list = DataSource::open(combo, spec.lookup.dataSource,
                                          m_services.logDatabase(), spec.lookup.table);
            combo->setLookupList(list, spec.lookup.listField);
        }
        control = combo;
        break;
    }
    case FieldKind::Number:
    case FieldKind::Money:
    case FieldKind::Text:
    case FieldKind::DateKey: {
        auto* edit = new QLineEdit(parent);
        // The numeric key filter is made only when the entry carries a message; its pointer is not
        // kept.
        if (!spec.keyMessage.isEmpty())
            new NumericKeyFilter(edit, *m_services.messages, spec.keyMessage);
        control = edit;
        break;
    }
    }
    // The objectName is set before binding so that a search by name finds the control.
    control->setObjectName(spec.control);
    m_binder->bind(control, spec.field);
    return control;
}

void FieldFactory::addRows(QFormLayout* form, QWidget* parent, const QList<FieldControl>& specs)
{
    // Rows appear in the order of specs; if make throws, the rows already added stay in the form.
    for (const FieldControl& spec : specs)
        form->addRow(spec.caption, make(parent, spec));
}

} // namespace creel
