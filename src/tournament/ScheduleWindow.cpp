/*
 * Builds the tournament schedule window. One data source over the Tournament table, read newest
 * first, feeds a field binder, the record grid and a RecordEditor that owns the command, save,
 * sort and edit-mode panels. The constructor makes the fields first, because later steps look
 * controls up by object name. It then hands the editor its words, commands and widgets, and lays
 * the editor's panels into a fixed side column. A hint under the fields names the lookup lists
 * that hold no records, and only when everything is in place does the binder show the current
 * record and the editor refresh the count.
 */
#include "tournament/ScheduleWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "tournament/TournamentParts.h"
#include "widgets/DatePicker.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// Handed to the field factory with the Entry Fee entry, the only field in this list that carries a
// message.
const QString feeMessage = QStringLiteral("Please enter numbers only - for the Entry Fee.");

// The fields in the order the form reads; the entry fee stands after the date with its "$".
QList<FieldControl> fieldControls()
{
    // Each entry gives the control's object name, its caption and the Tournament field it binds
    // to. A fourth element holds fixed choices, as for Days. The first name in a fifth element is
    // the list source that buildListsHint later looks up by that same name.
    return {
        {"DTPicker1", "Date:", "Date"},
        {"Text1", "Entry Fee:", "Entry Fee", {}, {}, feeMessage},
        {"DBCombo1",
         "Tournament:",
         "Tournament",
         {},
         {"DatTournament", "Trails", "Tournament Trail"}},
        {"DBCombo4", "Division:", "Division", {}, {"DatDivision", "Division", "Division"}},
        {"DBCombo2", "Lake / River:", "Lake", {}, {"DatLakes", "Lakes", "Lake / River"}},
        {"DBCombo3", "Launch Area:", "Ramp", {}, {"DatLaunch", "Launch", "Launch"}},
        {"Combo1", "Days:", "Days", {"1 Day", "2 Days", "3 Days", "4 Days", "5 Days"}},
        {"Text5", "Notes:", "Notes"},
    };
}

} // namespace

ScheduleWindow::ScheduleWindow(const Services& services, QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmAddtourn"));
    setWindowTitle(QStringLiteral("Tournament Schedule"));

    // The schedule opens newest first: the table is read once, in that order.
    m_schedule = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(),
                                  tournamentparts::byDate);
    // The binder works on the same source that the grid and the editor are given below.
    m_binder = new FieldBinder(m_schedule, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 18);
    auto* bar = parts::titleBar(this, QStringLiteral("Tournament Schedule"));
    layout->addWidget(bar);

    // buildFields runs before any findChild below. The date picker and DBCombo1 exist only once
    // the factory has made them, so calling this later would leave picker and requiredControl
    // null.
    QWidget* fields = buildFields();
    auto* grid = tournamentparts::grid(m_schedule, this);
    auto* count =
        parts::label(this, QStringLiteral("Label11"), QStringLiteral("Tournaments are Scheduled."));
    auto* picker = findChild<DatePicker*>(QStringLiteral("DTPicker1"));

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Tournament");
    // The tournament drop-down is the control that must hold a value; requiredMessage gives the
    // words for when it does not.
    parameters.requiredControl = findChild<QWidget*>(QStringLiteral("DBCombo1"));
    parameters.requiredMessage =
        QStringLiteral("Please enter a Tournament Name or press Cancel to exit.");
    // Built from these words and the picker, so the date shown can end the question.
    parameters.deleteQuestion = EditorParameters::askWithDate(
        QStringLiteral("Are you sure you want to delete the Tournament on "), picker);
    // A new record starts dated today by the services' clock, not on the date of the record shown
    // before.
    parameters.newDefaults = [this, picker] { picker->setDate(m_services.clock->today()); };

    EditorLayout commands;
    commands.commandPanel = QStringLiteral("jcFrames4");
    commands.newCommand = {"cmdNew", "New", " Add a new Tournament "};
    commands.editCommand = {"cmdEdit", "Edit", " Edit this Tournament "};
    commands.deleteCommand = {"cmdDelete", "Delete", " Delete this Tournament "};
    // The only report command: Print opens the schedule report.
    commands.reports = {{{"cmdPrint", "Print", " Print Preview "}, "tournament schedule.rpt"}};
    commands.savePanel = QStringLiteral("jcFrames3");
    commands.hintName = QStringLiteral("Label9");
    commands.hintText = QStringLiteral(" Must Save or Cancel before exiting. ");
    commands.hintBeside = true;
    commands.sortPanel = QStringLiteral("jcFrames5");
    commands.sortTitle = QStringLiteral("Sort By:");
    // Sorting by name puts the newest of each tournament first; lake and date keep the defaults of
    // tournamentparts::sorts, byLake and byDate.
    commands.sorts = tournamentparts::sorts(tournamentparts::byTournamentNewestFirst);
    commands.editLabelName = QStringLiteral("Label12");
    commands.editLabelText = QStringLiteral("  Edit Mode  ");

    EditorElements elements;
    elements.grid = grid;
    // While a record is edited the user can leave only by Save or Cancel, so the title bar's exit
    // and minimize go in the list the editor disables then.
    elements.disabledInEdit = {bar->exitButton(), bar->minimizeButton()};
    // The label made above carries the count; its first text stands until refreshCount runs at the
    // end of the constructor.
    elements.count = {
        CountDisplay::Place::Label, count, {}, QStringLiteral(" Tournaments are scheduled.")};
    elements.focusAfterNew = picker;
    elements.focusAfterEdit = picker;
    m_editor =
        new RecordEditor(this, m_schedule, m_binder, services, parameters, commands, elements);
    const EditorPanels& panels = m_editor->panels();

    // The panels that come and go share one column of fixed width, so the fields never shift.
    auto* side = new QWidget(this);
    side->setFixedWidth(370);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildInformation());
    column->addWidget(panels.commands);
    column->addWidget(panels.save);
    column->addWidget(panels.sort);
    column->addWidget(panels.editLabel);
    column->addWidget(count);
    // The stretch keeps the panels at the top of the column when some of them are hidden.
    column->addStretch();

    auto* upper = new QHBoxLayout;
    // The fields take whatever width the fixed side column leaves.
    upper->addWidget(fields, 3);
    upper->addWidget(side, 2);
    layout->addLayout(upper);
    // The lists hint sits between the fields and the grid caption, and stays hidden when no list
    // is empty.
    layout->addWidget(buildListsHint());
    layout->addWidget(parts::label(this, QStringLiteral("lblGridCaption"),
                                   QStringLiteral("Click the left column to make a selection")));
    // Stretch 1 gives the grid all the height left over.
    layout->addWidget(grid, 1);

    // Runs last, after every control is bound and every panel exists, so the first record fills
    // the fields and the count matches the table.
    m_binder->showCurrent();
    m_editor->refreshCount();
}

// Makes every control through one FieldFactory for the Tournament table, in fieldControls order,
// and adds each one as a captioned row of the form.
QWidget* ScheduleWindow::buildFields()
{
    auto* panel =
        parts::panel(this, QStringLiteral("jcFrames2"), QStringLiteral("Tournament Information"));
    auto* form = new QFormLayout(panel);
    FieldFactory factory(QStringLiteral("Tournament"), m_binder, m_services);
    for (const FieldControl& entry : fieldControls()) {
        QWidget* control = factory.make(panel, entry);
        // The fee gets its own row layout so a "$" label stands before the box, while the row
        // keeps the entry's caption.
        if (entry.field == QLatin1String("Entry Fee")) {
            auto* feeRow = new QHBoxLayout;
            feeRow->addWidget(new QLabel(QStringLiteral("$"), panel));
            feeRow->addWidget(control);
            form->addRow(entry.caption, feeRow);
        } else {
            // Of these controls only the notes box comes back as a plain text editor; it is held
            // at 64 pixels rather than growing with the form.
            if (auto* notes = qobject_cast<QPlainTextEdit*>(control))
                notes->setFixedHeight(64);
            form->addRow(entry.caption, control);
        }
    }
    return panel;
}

QWidget* ScheduleWindow::buildListsHint()
{
    // A new user finds the drop-downs empty: one line says where they are filled.
    const struct {
        const char* dataSource;
        const char* caption;
    } lists[] = {{"DatTournament", "Tournament"},
                 {"DatDivision", "Division"},
                 {"DatLakes", "Lake / River"},
                 {"DatLaunch", "Launch Area"}};
    QStringList empty;
    for (const auto& list : lists) {
        // A list source not found by name is passed over, so it never shows as empty.
        auto* source = findChild<DataSource*>(QLatin1String(list.dataSource));
        if (source && source->recordCount() == 0)
            empty << QLatin1String(list.caption);
    }
    QString names = empty.join(QStringLiteral(", "));
    // Only the last separator becomes "and". Three empty lists read "Division, Lake / River and
    // Launch Area", two read "Division and Launch Area", and one stays as its caption.
    if (empty.size() > 1)
        names.replace(names.lastIndexOf(QStringLiteral(", ")), 2, QStringLiteral(" and "));
    // Singular and plural follow the count, so one empty list gives "The Division list is empty:
    // fill it ...". With no empty list the text is still built, but the label is hidden.
    auto* hint = parts::label(
        this, QStringLiteral("lblListsEmpty"),
        QStringLiteral("The %1 %2 empty: fill %3 with Database Options on the main menu.")
            .arg(names, empty.size() == 1 ? QStringLiteral("list is") : QStringLiteral("lists are"),
                 empty.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")));
    hint->setWordWrap(true); // never wider than the window
    hint->setVisible(!empty.isEmpty());
    return hint;
}

// A fixed panel of words on what the schedule is for; nothing in it is bound to the data.
QWidget* ScheduleWindow::buildInformation()
{
    auto* info = parts::panel(this, QStringLiteral("jcFrames6"), QStringLiteral("Information:"));
    auto* infoText = new QLabel(
        QStringLiteral("This form is for entering the Tournaments that you will be fishing. It "
                       "allows you to set up your schedule and is also the header information "
                       "for your tournament logs."),
        info);
    infoText->setWordWrap(true);
    (new QVBoxLayout(info))->addWidget(infoText);
    return info;
}

} // namespace creel
