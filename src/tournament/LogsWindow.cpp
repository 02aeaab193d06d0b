#include "tournament/LogsWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "logbook/LogPanels.h"
#include "shell/WindowRegistry.h"
#include "tournament/TournamentParts.h"
#include "widgets/ScreenParts.h"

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

LogsWindow::LogsWindow(const Services& services, WindowRegistry& registry, QWidget* parent)
    : ShapedWindow(parent), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmLogs"));
    setWindowTitle(QStringLiteral("Tournament Logs"));

    m_logs = DataSource::open(this, QStringLiteral("DatLogs"), services.logDatabase(),
                              tournamentparts::byDate);
    m_display = new FieldBinder(m_logs, this);
    m_edit = new FieldBinder(m_logs, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 16);
    layout->setSpacing(4);
    auto* bar = parts::titleBar(this, QStringLiteral("Tournament Logs"), QStringLiteral("Label20"));
    layout->addWidget(bar);

    auto* information = buildInformation();
    auto* results = buildResults();
    auto* conditions = buildConditions();
    auto* editPanel = buildEditPanel();
    auto* grid = tournamentparts::grid(m_logs, this);
    grid->setEditable(true);
    auto* count = parts::label(this, QStringLiteral("Label51"), QStringLiteral("Logs Saved"));
    auto* stuff = buildStuff();
    auto* search = parts::button(this, QStringLiteral("cmdSearch"), QStringLiteral("   Find"),
                                 QStringLiteral(" Search the Logs "));
    connect(search, &QPushButton::clicked, this,
            [this] { m_registry.open(QStringLiteral("frmFind"), this, false); });

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Tournament Log");
    parameters.emptyEditMessage = tournamentparts::noTournamentYet(QStringLiteral("log"));
    EditorLayout commands;
    commands.editCommand = {"cmdEdit", "Edit Log", " Add to or Edit this Tournament Log "};
    commands.commandColumns = 2;
    commands.hintName = QStringLiteral("Label72");
    commands.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    commands.sortTitle = QStringLiteral("Sort List by:");
    commands.sorts = tournamentparts::sorts(tournamentparts::byTournament);
    commands.sortColumns = 2;
    EditorElements elements;
    elements.grid = grid;
    elements.browseOnly = {results, conditions};
    elements.editOnly = {editPanel};
    elements.disabledInEdit = {stuff, bar->minimizeButton(), bar->exitButton(), search};
    elements.count = {CountDisplay::Place::Label, count, {}, QStringLiteral(" Logs are Saved.")};
    elements.focusAfterEdit = findChild<QWidget*>(QStringLiteral("Text10"));
    m_editor = new RecordEditor(this, m_logs, m_edit, services, parameters, commands, elements);
    const EditorPanels& panels = m_editor->panels();

    // The reports panel and the picture are commands of the log window's own menu.
    auto* menuGrid = static_cast<QGridLayout*>(panels.commands->layout());
    auto* reports = parts::button(panels.commands, QStringLiteral("cmdPrint"),
                                  QStringLiteral("Reports"), QStringLiteral(" Print Preview "));
    connect(reports, &QPushButton::clicked, this,
            [this] { m_registry.open(QStringLiteral("frmReports"), this, false); });
    auto* picture =
        parts::button(panels.commands, QStringLiteral("cmdPicture"), QStringLiteral("View Picture"),
                      QStringLiteral(" View Picture from Tournament "));
    m_registry.connectCommand(picture, QStringLiteral("frmPicture"), this, false);
    menuGrid->addWidget(reports, 0, 1);
    menuGrid->addWidget(picture, 1, 0, 1, 2);

    auto* side = new QWidget(this);
    side->setFixedWidth(215);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(panels.commands);
    column->addWidget(panels.save);
    column->addWidget(stuff);
    column->addWidget(panels.sort);
    column->addWidget(search);
    column->addWidget(count);
    column->addStretch();

    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(information);
    left->addWidget(results);
    left->addWidget(conditions);
    left->addWidget(editPanel, 1);
    upper->addLayout(left, 1);
    upper->addWidget(side);
    layout->addLayout(upper);
    layout->addWidget(grid, 1);

    m_display->showCurrent();
    m_edit->showCurrent();
    m_editor->refreshCount();
}

QWidget* LogsWindow::buildInformation()
{
    return logpanels::displayPanel(this, QStringLiteral("jcFrames1"),
                                   QStringLiteral("Tournament Information"), informationShown,
                                   m_display, 2);
}

QWidget* LogsWindow::buildResults()
{
    return logpanels::displayPanel(this, QStringLiteral("jcFrames3"),
                                   QStringLiteral("Tournament Results"), resultsShown, m_display,
                                   3);
}

QWidget* LogsWindow::buildConditions()
{
    auto* panel = logpanels::displayPanel(this, QStringLiteral("jcFrames2"),
                                          QStringLiteral("Tournament Conditions"), conditionsShown,
                                          m_display, 2);
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    auto* notes = new QPlainTextEdit(panel);
    notes->setObjectName(QStringLiteral("Text1"));
    notes->setReadOnly(true);
    parts::lookReadOnly(notes, true);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->setTabChangesFocus(true);
    notes->setFixedHeight(44);
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral(" Notes:"), panel), row, 0);
    grid->addWidget(notes, row, 1, 1, grid->columnCount() - 1);
    m_display->bind(notes, QStringLiteral("Memo"));
    return panel;
}

QWidget* LogsWindow::buildEditPanel()
{
    return logpanels::editPanel(this, m_edit, m_services, QStringLiteral("Tournament"),
                                QStringLiteral("Label73"), resultControls(),
                                QStringLiteral("Memo"));
}

QWidget* LogsWindow::buildStuff()
{
    // The tournament's other records; each window minimizes the log window while it is open.
    auto* stuff = parts::panel(this, QStringLiteral("jcStuff"), QStringLiteral("More Stuff"));
    auto* stuffGrid = new QGridLayout(stuff);
    const struct {
        const char* name;
        const char* caption;
        const char* tooltip;
        const char* window;
    } more[] = {{"cmdNotebook", "Notebook", " Show Notebook ", "frmNotebook"},
                {"cmdExpenses", "Expenses", " Show Expenses Form ", "frmExpenses"},
                {"cmdWinnings", "Winnings", " Show Winnings and Sponsors ", "frmWinnings"},
                {"cmdPoints", "Rankings", " Show Rankings and Standings ", "frmPoints"},
                {"cmdBest", "Best Tournaments", " Show Best Tournaments ", "frmBest"}};
    int index = 0;
    for (const auto& m : more) {
        auto* b = parts::button(stuff, QLatin1String(m.name), QLatin1String(m.caption),
                                QLatin1String(m.tooltip));
        m_registry.connectCommand(b, QLatin1String(m.window), this, true);
        const bool last = index == int(std::size(more)) - 1;
        stuffGrid->addWidget(b, index / 2, index % 2, 1, last ? 2 : 1);
        ++index;
    }
    return stuff;
}

} // namespace creel
