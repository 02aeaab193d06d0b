// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/NotebookScreen.h"

#include "editor/FieldBinder.h"
#include "editor/FormScreen.h"
#include "tournament/TournamentParts.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace creel {
namespace {

// The tournament the page belongs to, shown only, above the page itself.
QWidget* notebookPage(FormEditor& editor, QWidget* parent)
{
    // The FormScreen's editor calls this through makeFields; the three heading labels and the
    // notes box are bound to the editor's own binder, so they follow its current record.
    auto* page =
        parts::panel(parent, QStringLiteral("jcFrames1"), QStringLiteral("Additional Notes"));
    auto* pageLayout = new QVBoxLayout(page);
    auto* heading = new QFormLayout;
    // Each tuple is a label's object name, its caption and the field it shows.
    for (const auto& [name, caption, field] :
         {std::tuple{"Label2", "Tournament:", "Tournament"}, std::tuple{"Label3", "Date:", "Date"},
          std::tuple{"Label5", "Lake:", "Lake"}}) {
        // The label starts empty; the binder fills it with the field of the current record.
        auto* shown = parts::label(page, QLatin1String(name), QString());
        editor.binder()->bind(shown, QLatin1String(field));
        heading->addRow(QLatin1String(caption), shown);
    }
    pageLayout->addLayout(heading);
    auto* notes = new QPlainTextEdit(page);
    notes->setObjectName(QStringLiteral("Text1"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The 220-pixel minimum keeps a usable page when the window is small; the stretch of 1 below
    // gives it any spare height.
    notes->setMinimumHeight(220);
    // The page is the Notebook field of the tournament's record.
    editor.binder()->bind(notes, QStringLiteral("Notebook"));
    pageLayout->addWidget(notes, 1);
    return page;
}

} // namespace

FormScreen* makeNotebookScreen(const Services& services)
{
    // frmNotebook is the name the log window's Notebook command asks the registry for.
    FormScreenSetup s;
    s.window = QStringLiteral("frmNotebook");
    s.title = QStringLiteral("Tournament Notebook");
    s.heading = QStringLiteral("Tournament Notebook");
    s.words = QStringLiteral("Select the Tournament that you would like to add extra notes about "
                             "and then click \"Edit\".");
    s.wordsName = QStringLiteral("Label1");
    s.columnWidth = 300;
    // Cleared so that the list grid shows no caption above it.
    s.gridCaption.clear();
    EditorSetup& e = s.editor;
    e.recordSource = tournamentparts::byDate;
    e.makeFields = &notebookPage;
    // The list grid shows the Lake field beside the shared tournament columns.
    e.grid = tournamentparts::listGrid(QStringLiteral("Lake"));
    e.noun = QStringLiteral("Page");
    e.emptyEditMessage = tournamentparts::noTournamentYet(QStringLiteral("write notes about"));
    // Named by object name, so it must stay Text1, the name notebookPage gives the notes box.
    e.requiredControl = QStringLiteral("Text1");
    e.requiredMessage = QStringLiteral("Please enter some notes or click Cancel.");
    e.focusOnEdit = QStringLiteral("Text1");
    e.layout.commandPanel = QStringLiteral("jcFrames4");
    e.layout.editCommand = {"cmdEdit", "Edit", " Edit this Page "};
    // A single Print command, tied to the notebook.rpt report.
    e.layout.reports = {{{"cmdPrint", "Print", " Print Preview "}, "notebook.rpt"}};
    e.layout.commandColumns = 2;
    e.layout.savePanel = QStringLiteral("jcFrames2");
    e.layout.hintName = QStringLiteral("Label8");
    e.layout.sortTitle = QStringLiteral("Sort By:");
    e.layout.sorts =
        tournamentparts::sorts(tournamentparts::byTournamentOnly, tournamentparts::byLakeOnly);
    e.layout.editLabelName = QStringLiteral("Label9");
    return new FormScreen(services, s);
}

} // namespace creel
