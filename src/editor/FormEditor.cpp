// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FormEditor.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/RecordGrid.h"
#include "widgets/DatePicker.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <stdexcept>

namespace creel {

RecordGrid* makeGrid(DataSource* source, const GridSetup& setup, QWidget* parent)
{
    auto* grid = new RecordGrid(source, setup.columns, parent);
    grid->setObjectName(setup.name);
    grid->setEditable(setup.editable);
    // Widths go to the first columns in order; columns beyond the list keep their width.
    for (int column = 0; column < setup.widths.size(); ++column)
        grid->setColumnWidth(column, setup.widths[column]);
    // A row style is applied only when one is given.
    if (setup.style)
        grid->gridModel()->setRowStyle(setup.styledField, setup.style);
    // The minimum height is the header plus leastRows default rows plus the frame on both edges: a
    // 24-pixel header, 3 rows of 20 and a 1-pixel frame give 24 + 60 + 2 = 86.
    if (setup.leastRows > 0) {
        grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                               setup.leastRows * grid->verticalHeader()->defaultSectionSize() +
                               2 * grid->frameWidth());
    }
    return grid;
}

FormEditor::FormEditor(QWidget* window, QWidget* host, const Services& services, EditorSetup setup,
                       QList<QWidget*> disabledInEdit)
    : QObject(host), m_window(window), m_host(host), m_dateControl(setup.dateControl),
      m_services(services)
{
    // The source is opened first because the binder, the fields and the grid all take it.
    m_source = DataSource::open(m_window, setup.source, services.logDatabase(), setup.recordSource,
                                setup.kind);
    m_binder = new FieldBinder(m_source, m_window);
    // makeFields replaces the standard form and may call addBinder, showInBrowseOnly and
    // showInEditOnly; when it is used, m_form stays null.
    m_fields = setup.makeFields ? setup.makeFields(*this, m_host) : makeForm(setup);

    m_grid = makeGrid(m_source, setup.grid, m_host);

    const CountSetup& count = setup.count;
    if (count.place == CountSetup::Place::Label)
        m_count = count.shared ? count.shared : parts::label(m_host, count.label, count.initial);

    // The editor is made last, once the fields, grid and count exist, because it takes this whole
    // object.
    m_editor = new RecordEditor(*this, setup, std::move(disabledInEdit));

    m_binder->showCurrent();
    // Binders added by makeFields are shown here too, so every panel starts on the current record;
    // after that each redraws itself when the current record changes.
    for (FieldBinder* binder : std::as_const(m_moreBinders))
        binder->showCurrent();
    // A label of its own shows the count at once; the window title and a shared label keep
    // their caption until the window is first activated.
    if (count.place == CountSetup::Place::Label && !count.shared)
        m_editor->refreshCount();
}

FieldBinder* FormEditor::addBinder()
{
    // The new binder shares this editor's source and is parented to the window.
    auto* binder = new FieldBinder(m_source, m_window);
    m_moreBinders << binder;
    return binder;
}

StartsNewOnDay::Outcome FormEditor::startNewOnDay(const QDate& day)
{
    // The picker is looked up first, so a missing or wrongly typed date control throws before any
    // new record is started.
    DatePicker* picker = datePicker(m_dateControl);
    // A record the user is still writing is never overwritten with another day.
    if (m_editor->isEditing())
        return StartsNewOnDay::Outcome::RecordPending;
    m_editor->newRecord();
    // newRecord can fail to enter edit mode; then no date is set.
    if (!m_editor->isEditing())
        return StartsNewOnDay::Outcome::Failed;
    picker->setDate(day);
    return StartsNewOnDay::Outcome::Started;
}

QWidget* FormEditor::control(const QString& name) const
{
    // findChild searches the whole host tree; when two controls share a name, the first found is
    // returned.
    auto* found = m_host->findChild<QWidget*>(name);
    if (!found) {
        throw std::logic_error("The screen " + m_window->objectName().toStdString() +
                               " has no control " + name.toStdString() + ".");
    }
    return found;
}

DatePicker* FormEditor::datePicker(const QString& name) const
{
    auto* picker = qobject_cast<DatePicker*>(control(name));
    if (!picker) {
        throw std::logic_error("The control " + name.toStdString() + " of the screen " +
                               m_window->objectName().toStdString() + " is no date picker.");
    }
    return picker;
}

QWidget* FormEditor::makeForm(const EditorSetup& setup)
{
    auto* panel = parts::panel(m_host, setup.fieldsPanel, setup.fieldsTitle);
    m_form = new QFormLayout(panel);
    FieldFactory(setup.table, m_binder, m_services).addRows(m_form, panel, setup.fields);
    // Every long-text box in the panel gets the setup's memo height, because the factory leaves
    // their height open.
    for (auto* memo : panel->findChildren<QPlainTextEdit*>())
        memo->setFixedHeight(setup.memoHeight);
    return panel;
}

} // namespace creel
