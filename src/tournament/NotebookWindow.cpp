/*
 * Builds the tournament notebook as a window of its own: one data source over the log database in
 * date order, a binder that shows the current record in three heading labels and an editable notes
 * box, and a RecordEditor that ties the grid, commands and save panel to them. The source and
 * binder come first, because the editor takes both, along with the notes box as its required
 * control and as where focus goes after an edit. The constructor ends with binder->showCurrent(),
 * so the first record's page shows before the user moves. It lays out the same page and commands
 * as makeNotebookScreen, built here by hand.
 */
#include "tournament/NotebookWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "tournament/TournamentParts.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {

NotebookWindow::NotebookWindow(const Services& services, QWidget* parent) : ShapedWindow(parent)
{
    setObjectName(QStringLiteral("frmNotebook"));
    setWindowTitle(QStringLiteral("Tournament Notebook"));

    // The source's parent is this window, and it is opened in date order on the log database.
    m_tournaments = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(),
                                     tournamentparts::byDate);
    // Whatever the binder binds below it fills from and writes to m_tournaments.
    auto* binder = new FieldBinder(m_tournaments, this);

    auto* page =
        parts::panel(this, QStringLiteral("jcFrames1"), QStringLiteral("Additional Notes"));
    auto* pageLayout = new QVBoxLayout(page);
    auto* heading = new QFormLayout;
    // The tournament the page belongs to, shown only.
    for (const auto& [name, caption, field] :
         {std::tuple{"Label2", "Tournament:", "Tournament"}, std::tuple{"Label3", "Date:", "Date"},
          std::tuple{"Label5", "Lake:", "Lake"}}) {
        auto* shown = parts::label(page, QLatin1String(name), QString());
        binder->bind(shown, QLatin1String(field));
        heading->addRow(QLatin1String(caption), shown);
    }
    pageLayout->addLayout(heading);
    auto* notes = new QPlainTextEdit(page);
    notes->setObjectName(QStringLiteral("Text1"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setMinimumHeight(220);
    binder->bind(notes, QStringLiteral("Notebook"));
    pageLayout->addWidget(notes, 1);

    auto* bar = parts::titleBar(this, QStringLiteral("Tournament Notebook"));
    auto* grid = tournamentparts::listGrid(m_tournaments, this, QStringLiteral("Lake"));

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Page");
    parameters.emptyEditMessage =
        tournamentparts::noTournamentYet(QStringLiteral("write notes about"));
    // The required control is the notes box itself, passed as a widget, where the FormScreen setup
    // names it by object name.
    parameters.requiredControl = notes;
    parameters.requiredMessage = QStringLiteral("Please enter some notes or click Cancel.");

    EditorLayout layout;
    layout.commandPanel = QStringLiteral("jcFrames4");
    layout.editCommand = {"cmdEdit", "Edit", " Edit this Page "};
    layout.reports = {{{"cmdPrint", "Print", " Print Preview "}, "notebook.rpt"}};
    layout.commandColumns = 2;
    layout.savePanel = QStringLiteral("jcFrames2");
    layout.hintName = QStringLiteral("Label8");
    layout.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    layout.sortTitle = QStringLiteral("Sort By:");
    layout.sorts =
        tournamentparts::sorts(tournamentparts::byTournamentOnly, tournamentparts::byLakeOnly);
    layout.editLabelName = QStringLiteral("Label9");

    EditorElements elements;
    elements.grid = grid;
    // Exit and minimize are disabled in edit mode, which is what the hint text asks the user to do
    // before leaving.
    elements.disabledInEdit = {bar->exitButton(), bar->minimizeButton()};
    elements.focusAfterEdit = notes;
    m_editor =
        new RecordEditor(this, m_tournaments, binder, services, parameters, layout, elements);
    const EditorPanels& panels = m_editor->panels();

    auto* instruction = parts::label(
        this, QStringLiteral("Label1"),
        QStringLiteral("Select the Tournament that you would like to add extra notes about and "
                       "then click \"Edit\"."));
    instruction->setWordWrap(true);
    // The instruction and the editor's panels form the side column, 300 pixels wide, with no grid
    // caption, as in the FormScreen setup.
    parts::arrangeScreen(this, bar, page,
                         {instruction, panels.commands, panels.save, panels.sort, panels.editLabel},
                         300, QString(), grid);
    // Fills the heading labels and the notes box from the current record.
    binder->showCurrent();
}

} // namespace creel
