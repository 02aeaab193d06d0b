// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/ScheduleScreen.h"

#include "data/DataSource.h"
#include "editor/FormScreen.h"
#include "tournament/TournamentParts.h"
#include "widgets/ScreenParts.h"
#include "widgets/SolunarPanel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace creel {
namespace {

// Handed to the field factory with the Entry Fee field as that field's message.
const QString feeMessage = QStringLiteral("Please enter numbers only - for the Entry Fee.");

// The fields in the order the form reads; the entry fee stands after the date with its "$".
QList<FieldControl> fieldControls()
{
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

// Makes each control with factory.make rather than whole rows at once, so the fee can share its
// row with a "$" label; the binder and services come from the editor, so these controls are made
// for the Tournament table like the rest of the form.
QWidget* tournamentFields(FormEditor& editor, QWidget* parent)
{
    auto* panel =
        parts::panel(parent, QStringLiteral("jcFrames2"), QStringLiteral("Tournament Information"));
    auto* form = new QFormLayout(panel);
    FieldFactory factory(QStringLiteral("Tournament"), editor.binder(), editor.services());
    for (const FieldControl& entry : fieldControls()) {
        QWidget* control = factory.make(panel, entry);
        // The fee is matched by its field name, so renaming that field in the list would drop the
        // "$".
        if (entry.field == QLatin1String("Entry Fee")) {
            auto* feeRow = new QHBoxLayout;
            feeRow->addWidget(new QLabel(QStringLiteral("$"), panel));
            feeRow->addWidget(control);
            form->addRow(entry.caption, feeRow);
        } else {
            // Any control the factory makes as plain text is held to 64 pixels high, whichever
            // field it is.
            if (auto* notes = qobject_cast<QPlainTextEdit*>(control))
                notes->setFixedHeight(64);
            form->addRow(entry.caption, control);
        }
    }
    return panel;
}

QWidget* information(QWidget* parent)
{
    auto* info = parts::panel(parent, QStringLiteral("jcFrames6"), QStringLiteral("Information:"));
    auto* infoText = new QLabel(
        QStringLiteral("This form is for entering the Tournaments that you will be fishing. It "
                       "allows you to set up your schedule and is also the header information "
                       "for your tournament logs."),
        info);
    infoText->setWordWrap(true);
    (new QVBoxLayout(info))->addWidget(infoText);
    return info;
}

// A new user finds the drop-downs empty: one line says where they are filled.
QWidget* listsHint(QWidget* screen)
{
    const struct {
        const char* dataSource;
        const char* caption;
    } lists[] = {{"DatTournament", "Tournament"},
                 {"DatDivision", "Division"},
                 {"DatLakes", "Lake / River"},
                 {"DatLaunch", "Launch Area"}};
    QStringList empty;
    for (const auto& list : lists) {
        // The data sources are found by the object names given in the field list, so this works
        // only once the fields are built; a list whose source is not found is not counted as
        // empty.
        auto* source = screen->findChild<DataSource*>(QLatin1String(list.dataSource));
        if (source && source->recordCount() == 0)
            empty << QLatin1String(list.caption);
    }
    // The last comma becomes " and ": three empty lists read "Tournament, Division and Lake /
    // River" with "lists are" and "them", while one reads "The Division list is empty: fill it
    // ...".
    QString names = empty.join(QStringLiteral(", "));
    if (empty.size() > 1)
        names.replace(names.lastIndexOf(QStringLiteral(", ")), 2, QStringLiteral(" and "));
    auto* hint = parts::label(
        screen, QStringLiteral("lblListsEmpty"),
        QStringLiteral("The %1 %2 empty: fill %3 with Database Options on the main menu.")
            .arg(names, empty.size() == 1 ? QStringLiteral("list is") : QStringLiteral("lists are"),
                 empty.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")));
    hint->setWordWrap(true); // never wider than the window
    // The counts are read once, when the screen is built, so the hint keeps its text until the
    // screen is made again; with no empty list it stays hidden.
    hint->setVisible(!empty.isEmpty());
    return hint;
}

} // namespace

FormScreen* makeScheduleScreen(const Services& services)
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmAddtourn");
    s.title = QStringLiteral("Tournament Schedule");
    s.heading = QStringLiteral("Tournament Schedule");
    s.columnWidth = 370;
    EditorSetup& e = s.editor;
    // The schedule opens newest first: the table is read once, in that order.
    e.recordSource = tournamentparts::byDate;
    // Fields come from tournamentFields instead of a plain field list, for the "$" row and the
    // notes height.
    e.makeFields = &tournamentFields;
    e.grid = tournamentparts::grid();
    e.count = {CountSetup::Place::Label,
               QStringLiteral("Label11"),
               QStringLiteral("Tournaments are Scheduled."),
               {},
               QStringLiteral(" Tournaments are scheduled.")};
    e.noun = QStringLiteral("Tournament");
    e.requiredControl = QStringLiteral("DBCombo1");
    e.requiredMessage = QStringLiteral("Please enter a Tournament Name or press Cancel to exit.");
    e.question = EditorSetup::Question::Dated;
    e.questionWords = QStringLiteral("Are you sure you want to delete the Tournament on ");
    e.todayOnNew = true;
    // Both a new record and an edit put the focus on the date first.
    e.focusOnNew = e.focusOnEdit = QStringLiteral("DTPicker1");
    e.layout.commandPanel = QStringLiteral("jcFrames4");
    e.layout.standardCommands(QStringLiteral("Tournament"),
                              QStringLiteral("tournament schedule.rpt"));
    e.layout.savePanel = QStringLiteral("jcFrames3");
    e.layout.hintName = QStringLiteral("Label9");
    e.layout.hintText = editorwords::mustSaveOrCancel;
    e.layout.hintBeside = true;
    e.layout.sortPanel = QStringLiteral("jcFrames5");
    e.layout.sortTitle = QStringLiteral("Sort By:");
    e.layout.sorts = tournamentparts::sorts(tournamentparts::byTournamentNewestFirst);
    e.layout.editLabelName = QStringLiteral("Label12");
    e.layout.editLabelText = editorwords::editModeWide;
    // listsHint looks up the data sources among the screen's children, so it relies on the fields
    // already existing when this lambda runs.
    return new FormScreen(services, s, [](FormScreen& screen) -> QList<ScreenPanel> {
        return {{information(&screen), ScreenPanel::Place::ColumnTop, false},
                {listsHint(&screen), ScreenPanel::Place::AboveGridLine, false},
                {tournamentparts::solunarPanel(screen.source(), screen.services(), false, &screen),
                 ScreenPanel::Place::BelowPanels, false}};
    });
}

} // namespace creel
