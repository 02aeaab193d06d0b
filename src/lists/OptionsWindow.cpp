// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/OptionsWindow.h"

#include "catches/CatchLog.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/SchemaSteps.h"
#include "editor/FieldBinder.h"
#include "editor/FormEditor.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "lists/LakePositionPanel.h"
#include "lists/WaypointPanel.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"
#include "widgets/ShapedWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <sqlite3.h>

namespace creel {

// One lookup list and the names its controls carry.
struct LookupList {
    // Also the key of the list everywhere else: m_panels, m_editors and showList are keyed by it,
    // and every control name the editor gets is a prefix plus it.
    const char* ending; // of the command names: cmdNewtrail
    // The record source of the editor and the table FieldFactory binds the name box against.
    const char* table;
    // The one column of the list: bound to the name box and shown as the grid's only column.
    const char* field;
    // The data source name the editor opens for this list.
    const char* source;
    // Object name of the name box; it is also the required control and takes focus on both New and
    // Edit.
    const char* nameField;
    const char* grid;
    const char* column;
    const char* panel;
    const char* frame;
    // Object name of the selector button; showList finds the button by it, so it must be unique in
    // the window.
    const char* selector;
    const char* selectorCaption;
    const char* noun; // of the delete refusal
    // Warning shown when the name box is left empty on save.
    const char* required;
};

namespace {

// In the order the data sources are set up.
const LookupList lookupLists[] = {
    {"div", "Division", "Division", "DatDivision", "Text4", "DBGrid4",
     "Tournament Trail - Divisions", "PicDivisions", "Tournament Divisions", "cmdDivisions",
     "Divisions", "Division", "Please enter a Division or click Cancel."},
    {"lake", "Lakes", "Lake / River", "DatLakes", "Text1", "DBGrid1", "Lake / River", "PicLakes",
     "Lakes / Rivers Fished", "cmdLakes", "Lakes / Rivers", "Lake / River",
     "Please enter a Lake or River or click Cancel."},
    {"launch", "Launch", "Launch", "DatLaunch", "Text3", "DBGrid3", "Marinas / Launch Areas",
     "PicLaunch", "Marinas / Launch Areas", "cmdLaunch", "Marinas / Ramps", "Ramp",
     "Please enter a Marina or Launch Area or click Cancel."},
    {"trail", "Trails", "Tournament Trail", "DatTrails", "Text2", "DBGrid2", "Tournament Trail",
     "PicTrails", "Tournament Trails Fished", "cmdTrails", "Tournament Trails", "Trail",
     "Please enter a Tournament Trail or click Cancel."},
    {"species", "Species", "Species", "DatSpecies", "Text5", "DBGrid5", "Species", "PicSpecies",
     "Species of Fish Caught", "cmdSpecies", "Species", "Species",
     "Please enter a Species or click Cancel."},
};

// The order of the selector buttons on the screen.
const char* const selectorOrder[] = {"trail", "lake", "launch", "div", "species"};

} // namespace

// Builds the frame first, then the lists, then the selector buttons, and last shows the trail
// list; the lists and buttons are built in different orders from two tables.
OptionsWindow::OptionsWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Database Options"));
    resize(windowsize::standard);

    auto* layout = new QVBoxLayout(this);
    m_titleBar = parts::titleBar(this, QStringLiteral("Database Options"));
    layout->addWidget(m_titleBar);
    auto* explanation = parts::label(
        this, QStringLiteral("lblExplain"),
        QStringLiteral("Enter the Tournament Trails, Divisions, Lakes, Rivers, and Launch Areas "
                       "that you use - to have them available in drop-down boxes when filling "
                       "out other forms."));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto* row = new QHBoxLayout;
    auto* select = parts::panel(this, QStringLiteral("jcSelect"), QStringLiteral("Select"));
    // m_select must be set here, before buildList runs, since each list's editor is handed it
    // along with the title bar's exit and minimize buttons.
    m_select = select;
    auto* selectColumn = new QVBoxLayout(select);
    m_selectors = new QButtonGroup(this);
    // Exclusive, so checking one selector in showList unchecks the rest.
    m_selectors->setExclusive(true);
    row->addWidget(select);
    auto* lists = new QVBoxLayout;
    row->addLayout(lists, 1);
    layout->addLayout(row, 1);

    // The species list came with the catches: a file that has not had it yet gets it now,
    // and one that cannot be written to shows the other lists without it.
    bool hasSpecies = false;
    // Should anything in the lambda fail before its last line, hasSpecies stays false and the
    // species list and its button are left out.
    guarded(*m_services.messages, this, [&] {
        const auto file = Connection::open(m_services.logDatabase());
        // sqlite3_db_readonly gives 1 for a read-only file and -1 for an unknown schema name, so
        // the table is created only when the main database is writable.
        if (!file->hasTable(catches::speciesTable) &&
            sqlite3_db_readonly(file->handle(), "main") == 0)
            schema::ensureTable(*file, catches::speciesTable);
        // Checked again rather than assumed, so a file that was read-only and had no table ends
        // with hasSpecies false.
        hasSpecies = file->hasTable(catches::speciesTable);
    });
    // Every list passes except "species", which passes only when the table is there.
    const auto shown = [hasSpecies](const char* ending) {
        return hasSpecies || qstrcmp(ending, "species") != 0;
    };
    // All panels share one column; showList keeps only one of them visible at a time.
    for (const LookupList& list : lookupLists) {
        if (!shown(list.ending))
            continue;
        QWidget* panel = buildList(list);
        m_panels.insert(QLatin1String(list.ending), panel);
        lists->addWidget(panel);
    }
    // Buttons follow selectorOrder, so the screen shows trail first though lookupLists starts with
    // div; every ending here must also be in lookupLists, as the find_if result is dereferenced
    // unchecked.
    for (const char* ending : selectorOrder) {
        if (!shown(ending))
            continue;
        const LookupList& list =
            *std::find_if(std::begin(lookupLists), std::end(lookupLists),
                          [ending](const LookupList& l) { return qstrcmp(l.ending, ending) == 0; });
        auto* button = parts::button(select, QLatin1String(list.selector),
                                     QLatin1String(list.selectorCaption));
        button->setCheckable(true);
        m_selectors->addButton(button);
        selectColumn->addWidget(button);
        const QString key = QLatin1String(ending);
        // The key is captured by value, so each button keeps its own ending.
        connect(button, &QPushButton::clicked, this, [this, key] { showList(key); });
    }
    selectColumn->addStretch();
    // Shows the trail panel and checks its button; trail is never left out by the species check.
    showList(QStringLiteral("trail"));
}

// Sets up one FormEditor from the table entry, lays its fields, grid and command panels into a
// titled panel, adds the lake's extra pages, and records the editor by its ending.
QWidget* OptionsWindow::buildList(const LookupList& list)
{
    const QString ending = QLatin1String(list.ending);
    auto* panel = parts::panel(this, QLatin1String(list.panel), QLatin1String(list.frame));

    EditorSetup e;
    e.source = QLatin1String(list.source);
    e.recordSource = QLatin1String(list.table);
    // The entry is captured by reference; it sits in the namespace-scope lookupLists array, which
    // outlives the editor.
    e.makeFields = [&list](FormEditor& editor, QWidget* parent) -> QWidget* {
        auto* row = new QWidget(parent);
        auto* nameRow = new QHBoxLayout(row);
        nameRow->setContentsMargins(0, 0, 0, 0);
        nameRow->addWidget(new QLabel(QStringLiteral("Name:"), row));
        nameRow->addWidget(
            FieldFactory(QLatin1String(list.table), editor.binder(), editor.services())
                .make(row, {QLatin1String(list.nameField), {}, QLatin1String(list.field)}),
            1);
        return row;
    };
    e.requiredControl = QLatin1String(list.nameField);
    e.requiredMessage = QLatin1String(list.required);
    // A single read-only column with no widths given.
    e.grid.name = QLatin1String(list.grid);
    e.grid.columns = {{QLatin1String(list.column), QLatin1String(list.field)}};
    e.grid.widths = {};
    e.grid.editable = false;
    e.noun = QLatin1String(list.noun);
    e.focusOnNew = e.focusOnEdit = QLatin1String(list.nameField);
    EditorLayout& commands = e.layout;
    // Each name is a prefix plus the ending: for the trail list, "cmdNew" + "trail" gives
    // cmdNewtrail and "jcSave" + "trail" gives jcSavetrail, so every list's controls have distinct
    // names.
    commands.commandPanel = QStringLiteral("jcMenu") + ending;
    commands.commandTitle.clear();
    commands.newCommand = {QStringLiteral("cmdNew") + ending, QStringLiteral("New")};
    commands.editCommand = {QStringLiteral("cmdEdit") + ending, QStringLiteral("Edit")};
    commands.deleteCommand = {QStringLiteral("cmdDelete") + ending, QStringLiteral("Delete")};
    commands.savePanel = QStringLiteral("jcSave") + ending;
    commands.saveTitle.clear();
    commands.saveName = QStringLiteral("cmdSave") + ending;
    commands.cancelName = QStringLiteral("cmdCancel") + ending;
    commands.hintName = QStringLiteral("lblHint") + ending;
    commands.hintText = editorwords::mustSaveOrCancel;
    // The hint text is editorwords::mustSaveOrCancel, placed beside the save panel.
    commands.hintBeside = true;
    auto* form = new FormEditor(this, panel, m_services, e,
                                {m_select, m_titleBar->exitButton(), m_titleBar->minimizeButton()});

    auto* column = new QVBoxLayout(panel);
    column->addWidget(form->fields());
    column->addWidget(form->grid(), 1);
    column->addWidget(form->panels().commands);
    column->addWidget(form->panels().save);
    if (ending == QLatin1String("lake")) {
        // The lake's position and its spots share the room under the list, a page each.
        auto* pages = new QTabWidget(panel);
        pages->setObjectName(QStringLiteral("tabLake"));
        // Both pages get the lake editor's data source, so they read the lake that is current in
        // this list.
        auto* position = new LakePositionPanel(m_services, form->source(), pages);
        auto* spots = new WaypointPanel(m_services, form->source(), pages);
        pages->addTab(position, QStringLiteral("Position"));
        pages->addTab(spots, QStringLiteral("Spots"));
        // While the lake record is in edit mode both pages are disabled, and enabled again when
        // editing ends.
        for (QWidget* page : {static_cast<QWidget*>(position), static_cast<QWidget*>(spots)})
            connect(form->editor(), &RecordEditor::modeChanged, page,
                    [page](bool editing) { page->setEnabled(!editing); });
        column->addWidget(pages);
    }
    // editor() answers from this map, so only lists that were built can be found.
    m_editors.insert(ending, form->editor());
    return panel;
}

// Hides every panel whose key differs; an unknown ending hides them all and checks no new button,
// so the previously checked selector stays checked.
void OptionsWindow::showList(const QString& ending)
{
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it)
        it.value()->setVisible(it.key() == ending);
    for (const LookupList& list : lookupLists) {
        if (QLatin1String(list.ending) != ending)
            continue;
        if (auto* button = findChild<QPushButton*>(QLatin1String(list.selector)))
            button->setChecked(true);
    }
}

// QHash::value gives nullptr for an ending that was never built, such as species when the file has
// no species table.
RecordEditor* OptionsWindow::editor(const QString& ending) const
{
    return m_editors.value(ending);
}

} // namespace creel
