// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/LogsWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FormEditor.h"
#include "editor/RecordGrid.h"
#include "logbook/CatchesWindow.h"
#include "logbook/LogPanels.h"
#include "shell/WindowRegistry.h"
#include "tournament/TournamentParts.h"
#include "widgets/ScreenParts.h"
#include "widgets/SolunarPanel.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace creel {
namespace {

using logpanels::ShownField;

// The names each have a row, so that long ones show whole.
const QList<ShownField> informationShown = {{"Date:", "Date"},
                                            {"Division:", "Division"},
                                            {"Tournament:", "Tournament", true},
                                            {"Lake / River:", "Lake", true},
                                            {"Launch Area:", "Ramp", true}};

const QList<ShownField> resultsShown = {
    {" Finished:", "Place of Finish"},  {" Contestants:", "Number of Contestants"},
    {" Winnings:", "Winnings"},         {" Points:", "Points"},
    {" Fish Caught:", "Fish Caught"},   {" Fish Weighed:", "Fish Weighed"},
    {" Total Weight:", "Total Pounds"}, {" Big Fish:", "Big Fish"}};

const QList<ShownField> conditionsShown = {
    {" Best Lure:", "Best Lure"},   {" Lure Color:", "Lure Color"},
    {" Structure:", "Structure"},   {" Best Depth:", "Best Depth"},
    {" Water Temp:", "Water Temp"}, {" Water Color:", "Water Color"},
    {" Air Temp:", "Air Temp"},     {" Weather:", "Weather"},
    {" Wind Speed:", "Wind Speed"}, {" Wind Direction:", "Wind Direction"},
    {" Moon Phase:", "Moon Phase"}};

// The edit panel's boxes for the results; all but the place of finish take numbers only.
QList<FieldControl> resultControls()
{
    const QString numbers = QStringLiteral("Please enter numbers only.");
    return {{"Text10", "Place of Finish:", "Place of Finish"},
            {"Text2", "Number of Contestants:", "Number of Contestants", {}, {}, numbers},
            {"Text3", "Winnings:", "Winnings", {}, {}, numbers},
            {"Text4", "Points Earned:", "Points", {}, {}, numbers},
            {"Text5", "Fish Caught:", "Fish Caught", {}, {}, numbers},
            {"Text6", "Fish Weighed:", "Fish Weighed", {}, {}, numbers},
            {"Text7", "Total Pounds:", "Total Pounds", {}, {}, numbers},
            {"Text8", "Big Fish Weight:", "Big Fish", {}, {}, numbers}};
}

} // namespace

// The title bar, the More Stuff panel and the Find button are made first because they go to the
// FormEditor in one list with the bar's minimize and exit buttons; the side column and the outer
// layout can only follow the editor, since they are built from its panels, count, fields and grid.
LogsWindow::LogsWindow(const Services& services, WindowRegistry& registry, QWidget* parent)
    : ShapedWindow(parent), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmLogs"));
    setWindowTitle(QStringLiteral("Tournament Logs"));

    auto* bar = parts::titleBar(this, QStringLiteral("Tournament Logs"), QStringLiteral("Label20"));
    auto* stuff = buildStuff();
    auto* search = parts::button(this, QStringLiteral("cmdSearch"), QStringLiteral("   Find"),
                                 QStringLiteral(" Search the Logs "));
    connect(search, &QPushButton::clicked, this,
            [this] { m_registry.open(QStringLiteral("frmFind"), this, false); });

    // The editor works on the DatLogs source in date order, and its field area is whatever
    // buildLog returns when the FormEditor calls makeFields with itself and the parent to use.
    EditorSetup e;
    e.source = QStringLiteral("DatLogs");
    e.recordSource = tournamentparts::byDate;
    e.makeFields = [this](FormEditor& editor, QWidget* parent) { return buildLog(editor, parent); };
    // The shared tournament grid, made editable here only.
    e.grid = tournamentparts::grid();
    e.grid.editable = true;
    // The count shows in a label named Label51, with the caption and the words after the number
    // given here.
    e.count = {CountSetup::Place::Label,
               QStringLiteral("Label51"),
               QStringLiteral("Logs Saved"),
               {},
               QStringLiteral(" Logs are Saved.")};
    e.noun = QStringLiteral("Tournament Log");
    e.emptyEditMessage = tournamentparts::noTournamentYet(QStringLiteral("log"));
    // Edit puts the cursor in the place-of-finish box, whose object name resultControls sets; the
    // two names must stay the same.
    e.focusOnEdit = QStringLiteral("Text10");
    e.layout.editCommand = {"cmdEdit", "Edit Log", " Add to or Edit this Tournament Log "};
    e.layout.commandColumns = 2;
    e.layout.hintName = QStringLiteral("Label72");
    e.layout.sortTitle = QStringLiteral("Sort List by:");
    // The sorts shared by the tournament screens, built with byTournament as their argument.
    e.layout.sorts = tournamentparts::sorts(tournamentparts::byTournament);
    e.layout.sortColumns = 2;
    m_form = new FormEditor(this, this, services, e,
                            {stuff, bar->minimizeButton(), bar->exitButton(), search});
    // addOwnCommands reads m_form->panels(), so it can only run once the FormEditor exists.
    addOwnCommands();
    // The edit panel needs the room of the large window to leave the grid a few rows.
    connect(m_form->editor(), &RecordEditor::modeChanged, this, [this](bool editing) {
        if (editing)
            growToLarge();
    });
    // These panels belong to the editor; the loop below moves them into the side column, because
    // QLayout::addWidget gives them the column's widget as their parent.
    const EditorPanels& panels = m_form->panels();

    auto* side = new QWidget(this);
    side->setFixedWidth(215);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // From the top of the column: commands, save panel, More Stuff, sort, Find, then the count.
    for (QWidget* w :
         QList<QWidget*>{panels.commands, panels.save, stuff, panels.sort, search, m_form->count()})
        column->addWidget(w);
    // The sun and moon of the days fished, under the conditions, while the log is browsed.
    QWidget* solunar =
        tournamentparts::solunarPanel(m_form->source(), services, true, m_form->fields());
    // Hidden in edit mode, along with the results and conditions it sits among, so the edit panel
    // gets their room.
    connect(m_form->editor(), &RecordEditor::modeChanged, solunar,
            [solunar](bool editing) { solunar->setVisible(!editing); });
    // The fields widget is the one buildLog returns, and its layout is a QVBoxLayout, so the cast
    // holds.
    auto* log = qobject_cast<QVBoxLayout*>(m_form->fields()->layout());
    // buildLog adds information, results, conditions and edit at places 0 to 3; the conditions box
    // jcFrames2 is at 2, so the sun and moon go in at 3, under the conditions and above the edit
    // panel.
    log->insertWidget(
        log->indexOf(m_form->fields()->findChild<QWidget*>(QStringLiteral("jcFrames2"))) + 1,
        solunar);
    // The stretch keeps the side column's widgets packed at the top.
    column->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 16);
    layout->setSpacing(4);
    layout->addWidget(bar);
    auto* upper = new QHBoxLayout;
    // The log takes all the width the fixed 215-pixel side column leaves.
    upper->addWidget(m_form->fields(), 1);
    upper->addWidget(side);
    layout->addLayout(upper);
    // The grid's stretch of 1 lets it share the window's spare height with the row above.
    layout->addWidget(m_form->grid(), 1);
}

// Both accessors pass straight through to the FormEditor, which exists once the constructor has
// run.
RecordEditor* LogsWindow::editor() const
{
    return m_form->editor();
}

DataSource* LogsWindow::logs() const
{
    return m_form->source();
}

// The reports panel and the picture are commands of the log window's own menu.
void LogsWindow::addOwnCommands()
{
    // Reports goes to row 0, column 1 of the editor's two-column command grid; the picture and
    // catches commands each fill the two columns of rows 1 and 2.
    const EditorPanels& panels = m_form->panels();
    auto* reports = parts::button(panels.commands, QStringLiteral("cmdPrint"),
                                  QStringLiteral("Reports"), QStringLiteral(" Print Preview "));
    connect(reports, &QPushButton::clicked, this,
            [this] { m_registry.open(QStringLiteral("frmReports"), this, false); });
    auto* picture =
        parts::button(panels.commands, QStringLiteral("cmdPicture"), QStringLiteral("View Picture"),
                      QStringLiteral(" View Picture from Tournament "));
    // The picture window is opened through the registry with false, as Reports is, so the log
    // window stays shown behind it.
    m_registry.connectCommand(picture, QStringLiteral("frmPicture"), this, false);
    panels.commandGrid->addWidget(reports, 0, 1);
    panels.commandGrid->addWidget(picture, 1, 0, 1, 2);
    // The catches command gets the log's own source and the word Tournament.
    panels.commandGrid->addWidget(
        catchesCommand(panels.commands, m_services, m_form->source(), QStringLiteral("Tournament"),
                       this),
        2, 0, 1, 2);
}

// The log in browse mode (information, results, conditions) and the edit panel that takes
// their place in edit mode, one above the other.
QWidget* LogsWindow::buildLog(FormEditor& editor, QWidget* parent)
{
    // One new binder serves all three display panels; the edit panel binds to editor.binder(), so
    // what shows in browse mode and what is edited are bound apart.
    FieldBinder* display = editor.addBinder();
    auto* log = new QWidget(parent);
    auto* left = new QVBoxLayout(log);
    left->setContentsMargins(0, 0, 0, 0);
    // The information panel gets no browse-only or edit-only call, so it shows in both modes,
    // above the edit panel.
    left->addWidget(logpanels::displayPanel(log, QStringLiteral("jcFrames1"),
                                            QStringLiteral("Tournament Information"),
                                            informationShown, display, 2)
                        .box);
    QWidget* results =
        logpanels::displayPanel(log, QStringLiteral("jcFrames3"),
                                QStringLiteral("Tournament Results"), resultsShown, display, 3)
            .box;
    // The conditions are given the same display binder so that the Notes box follows the current
    // record with the other fields.
    QWidget* conditions = buildConditions(display);
    QWidget* edit =
        logpanels::editPanel(log, editor.binder(), m_services, QStringLiteral("Tournament"),
                             QStringLiteral("Label73"), resultControls(), QStringLiteral("Memo"));
    left->addWidget(results);
    left->addWidget(conditions);
    // A stretch of 1 lets the edit panel fill the height the hidden display panels free up.
    left->addWidget(edit, 1);
    // In edit mode results and conditions hide and the edit panel shows; in browse mode it is the
    // other way round.
    editor.showInBrowseOnly(results);
    editor.showInBrowseOnly(conditions);
    editor.showInEditOnly(edit);
    return log;
}

QWidget* LogsWindow::buildConditions(FieldBinder* display)
{
    // Made with this window as parent, the box is moved under the log widget once buildLog adds it
    // to its layout.
    const logpanels::DisplayPanel panel = logpanels::displayPanel(
        this, QStringLiteral("jcFrames2"), QStringLiteral("Tournament Conditions"), conditionsShown,
        display, 2);
    // Shows the same Memo field the edit panel edits, read-only, so changes only go in through
    // Edit.
    auto* notes = new QPlainTextEdit(panel.box);
    notes->setObjectName(QStringLiteral("Text1"));
    notes->setReadOnly(true);
    parts::lookReadOnly(notes, true);
    // A fixed 44-pixel box with a bar always shown shows that notes run longer than the box; Tab
    // leaves the box rather than typing a tab.
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setTabChangesFocus(true);
    notes->setFixedHeight(44);
    // rowCount is one past the last row filled, so Notes takes a new row below the conditions, its
    // box spanning every column after the caption.
    const int row = panel.grid->rowCount();
    panel.grid->addWidget(new QLabel(QStringLiteral(" Notes:"), panel.box), row, 0);
    panel.grid->addWidget(notes, row, 1, 1, panel.grid->columnCount() - 1);
    display->bind(notes, QStringLiteral("Memo"));
    return panel.box;
}

QWidget* LogsWindow::buildStuff()
{
    // The tournament's other records; each window minimizes the log window while it is open.
    auto* stuff = parts::panel(this, QStringLiteral("jcStuff"), QStringLiteral("More Stuff"));
    // Each entry is an object name, caption, tooltip and the registry name of the window it opens.
    auto* stuffGrid = new QGridLayout(stuff);
    const struct {
        const char* name;
        const char* caption;
        const char* tooltip;
        const char* window;
    } more[] = {
        {"cmdNotebook", "Notebook", " Show Notebook ", "frmNotebook"},
        {"cmdExpenses", "Expenses", " Show Expenses Form ", "frmExpenses"},
        {"cmdWinnings", "Winnings", " Show Winnings and Sponsors ", "frmWinnings"},
        {"cmdPoints", "Rankings", " Show Rankings and Standings ", "frmPoints"},
        {"cmdBest", "Best Tournaments", " Show Best Tournaments ", "frmBest"},
        {"cmdSeason", "Season", " Show the Season Ledger ", "frmSeason"},
        {"cmdStats", "What Worked", " Show what worked: statistics of the logs ", "frmStats"}};
    int index = 0;
    for (const auto& m : more) {
        auto* b = parts::button(stuff, QLatin1String(m.name), QLatin1String(m.caption),
                                QLatin1String(m.tooltip));
        // Passing true makes each of these windows minimize the log window while it is open.
        m_registry.connectCommand(b, QLatin1String(m.window), this, true);
        // The four short captions pair up; the long ones below take a whole row each.
        if (index < 4)
            stuffGrid->addWidget(b, index / 2, index % 2);
        else
            stuffGrid->addWidget(b, index - 2, 0, 1, 2);
        ++index;
    }
    return stuff;
}

} // namespace creel
