#include "planning/RemindersWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "widgets/DatePicker.h"
#include "widgets/ScreenParts.h"

#include <QBrush>
#include <QDate>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

const QString byDate = QStringLiteral("Select * FROM Reminders Order By Date");

} // namespace

RemindersWindow::RemindersWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmReminders"));
    setWindowTitle(QStringLiteral("Reminders"));

    m_reminders = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(), byDate);
    auto* binder = new FieldBinder(m_reminders, this);

    auto* fields = parts::panel(this, QStringLiteral("jcFrames1"), QStringLiteral("Reminder"));
    FieldFactory(QStringLiteral("Reminders"), binder, services)
        .addRows(new QFormLayout(fields), fields,
                 {{"DTPicker1", "Date:", "Date"}, {"Text1", "Reminder:", "Reminder"}});
    auto* picker = findChild<DatePicker*>(QStringLiteral("DTPicker1"));
    auto* text = findChild<QWidget*>(QStringLiteral("Text1"));

    auto* grid = new RecordGrid(m_reminders,
                                {{QStringLiteral("Date"), QStringLiteral("Date")},
                                 {QStringLiteral("Reminder"), QStringLiteral("Reminder")}},
                                this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditable(true);
    grid->setColumnWidth(0, 100);
    // Past reminders are dimmed, today's stand out.
    const Clock* clock = services.clock;
    grid->gridModel()->setRowStyle(QStringLiteral("Date"),
                                   [clock](const QVariant& value, int role) -> QVariant {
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
                                   });
    auto* count =
        parts::label(this, QStringLiteral("Label1"), QStringLiteral("Reminders are listed."));
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"),
                               QStringLiteral(" Close "));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Reminder");
    parameters.requiredControl = text;
    parameters.requiredMessage = QStringLiteral("Please enter a Reminder or click Cancel.");
    parameters.deleteQuestion = EditorParameters::askWithDate(
        QStringLiteral("Are you sure you want to delete this Reminder for "), picker);
    parameters.newDefaults = [picker, clock] { picker->setDate(clock->today()); };

    EditorLayout layout;
    layout.commandPanel = QStringLiteral("jcFrames3");
    layout.newCommand = {"cmdNew", "New", " Add a new Reminder "};
    layout.editCommand = {"cmdEdit", "Edit", " Edit this Reminder "};
    layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Reminder "};
    layout.reports = {{{"cmdPrint", "Print", " Print Preview "}, "reminders.rpt"}};
    layout.savePanel = QStringLiteral("jcFrames4");
    layout.hintName = QStringLiteral("Label2");
    layout.hintText = QStringLiteral(" Must Save or Cancel before exiting. ");
    layout.hintBeside = true;
    layout.sortPanel = QStringLiteral("jcFrames5");
    layout.sorts = {{{"cmdSort", "  Sort", " Sort by Date "}, byDate}};
    layout.sortColumns = 1;
    layout.editLabelName = QStringLiteral("Label3");
    layout.editLabelText = QStringLiteral("  Edit Mode  ");

    EditorElements elements;
    elements.grid = grid;
    elements.disabledInEdit = {exit};
    elements.count = {
        CountDisplay::Place::Label, count, {}, QStringLiteral(" Reminders are listed.")};
    elements.focusAfterNew = elements.focusAfterEdit = text;
    m_editor = new RecordEditor(this, m_reminders, binder, services, parameters, layout, elements);
    const EditorPanels& panels = m_editor->panels();

    auto* layoutBox = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    upper->addWidget(fields, 1);
    auto* side = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(panels.commands), static_cast<QWidget*>(panels.save),
                       static_cast<QWidget*>(panels.sort), static_cast<QWidget*>(panels.editLabel),
                       static_cast<QWidget*>(count)})
        side->addWidget(w);
    upper->addLayout(side);
    layoutBox->addLayout(upper);
    layoutBox->addWidget(
        new QLabel(QStringLiteral("Click the left column to make a selection"), this));
    layoutBox->addWidget(grid, 1);
    layoutBox->addWidget(exit, 0, Qt::AlignRight);
    resize(680, 480);
    binder->showCurrent();
    m_editor->refreshCount();
}

} // namespace creel
