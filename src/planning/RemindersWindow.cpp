// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/RemindersWindow.h"

#include "editor/FormEditor.h"
#include "editor/RecordGrid.h"
#include "widgets/ScreenParts.h"
#include "widgets/ShapedWindow.h"

#include <QBrush>
#include <QDate>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// The same date-ordered query serves as the record source and as the only sort, so sorting brings
// back the opening order.
EditorSetup remindersSetup(const Clock* clock)
{
    const QString byDate = QStringLiteral("Select * FROM Reminders Order By Date");
    EditorSetup e;
    e.table = QStringLiteral("Reminders");
    e.recordSource = byDate;
    e.fieldsTitle = QStringLiteral("Reminder");
    e.fields = {{"DTPicker1", "Date:", "Date"}, {"Text1", "Reminder:", "Reminder"}};
    e.grid.columns = {{"Date", "Date"}, {"Reminder", "Reminder"}};
    // Only the first column, the date, gets a width.
    e.grid.widths = {100};
    // Past reminders are dimmed, today's stand out.
    e.grid.styledField = QStringLiteral("Date");
    // The clock pointer is captured and asked for today on every call, so the styling follows the
    // current day whenever the grid asks again; the clock must outlive the grid. With today on
    // 2024-05-10, a reminder for the 9th is gray, one for the 10th is bold and one for the 11th is
    // plain; a value that is no valid date gets no styling.
    e.grid.style = [clock](const QVariant& value, int role) -> QVariant {
        const QDate day = value.toDate();
        const QDate today = clock->today();
        if (!day.isValid())
            return {};
        if (role == Qt::ForegroundRole && day < today)
            return QBrush(Qt::gray);
        if (role == Qt::FontRole && day == today) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    };
    // Given by position: the place, label, initial text and phrase that the contacts setup sets by
    // name, with the fourth member left empty.
    e.count = {CountSetup::Place::Label,
               QStringLiteral("Label1"),
               QStringLiteral("Reminders are listed."),
               {},
               QStringLiteral(" Reminders are listed.")};
    e.noun = QStringLiteral("Reminder");
    e.requiredControl = QStringLiteral("Text1");
    e.requiredMessage = QStringLiteral("Please enter a Reminder or click Cancel.");
    e.question = EditorSetup::Question::Dated;
    e.questionWords = QStringLiteral("Are you sure you want to delete this Reminder for ");
    e.todayOnNew = true;
    e.focusOnNew = e.focusOnEdit = QStringLiteral("Text1");
    e.layout.commandPanel = QStringLiteral("jcFrames3");
    e.layout.standardCommands(QStringLiteral("Reminder"), QStringLiteral("reminders.rpt"));
    e.layout.savePanel = QStringLiteral("jcFrames4");
    e.layout.hintName = QStringLiteral("Label2");
    // The hint stands beside the fields and carries the shared must-save-or-cancel words.
    e.layout.hintText = editorwords::mustSaveOrCancel;
    e.layout.hintBeside = true;
    e.layout.sortPanel = QStringLiteral("jcFrames5");
    e.layout.sorts = {{{"cmdSort", "  Sort", " Sort by Date "}, byDate}};
    e.layout.sortColumns = 1;
    e.layout.editLabelName = QStringLiteral("Label3");
    e.layout.editLabelText = editorwords::editModeWide;
    return e;
}

} // namespace

// Lays out the editor's parts: the fields on the left with the command, save, sort, edit-mode and
// count widgets stacked on their right, then the grid caption, the grid and the Exit button.
RemindersWindow::RemindersWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmReminders"));
    setWindowTitle(QStringLiteral("Reminders"));

    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"),
                               QStringLiteral(" Close "));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // Exit has to exist before this call because it is handed to the editor in its list of
    // widgets.
    m_form = new FormEditor(this, this, services, remindersSetup(services.clock), {exit});
    const EditorPanels& panels = m_form->panels();

    auto* layoutBox = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    upper->addWidget(m_form->fields(), 1);
    auto* side = new QVBoxLayout;
    // The widgets are stacked in this order down the right side of the fields.
    for (QWidget* w : QList<QWidget*>{panels.commands, panels.save, panels.sort, panels.editLabel,
                                      m_form->count()})
        side->addWidget(w);
    upper->addLayout(side);
    layoutBox->addLayout(upper);
    layoutBox->addWidget(new QLabel(editorwords::gridCaption, this));
    layoutBox->addWidget(m_form->grid(), 1);
    layoutBox->addWidget(exit, 0, Qt::AlignRight);
    resize(windowsize::standard);
}

// Forwards to the form editor, which owns the record editor.
RecordEditor* RemindersWindow::editor() const
{
    return m_form->editor();
}

// The reminders' data source is the form editor's source.
DataSource* RemindersWindow::reminders() const
{
    return m_form->source();
}

StartsNewOnDay::Outcome RemindersWindow::startNewOnDay(const QDate& day)
{
    // The outcome comes straight from the form editor, and CalendarWindow uses it to decide
    // whether to close.
    return m_form->startNewOnDay(day);
}

} // namespace creel
