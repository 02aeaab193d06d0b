#include "tournament/LogsWindow.h"

#include "data/DataSource.h"
#include "editor/BoundComboBox.h"
#include "editor/FieldBinder.h"
#include "editor/KeyFilter.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "editor/ScreenParts.h"
#include "shell/WindowRegistry.h"
#include "tournament/ConditionLists.h"
#include "tournament/LogSearchWindow.h"
#include "tournament/ReportsPanel.h"
#include "tournament/TournamentParts.h"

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

struct Shown {
    const char* caption;
    const char* field;
};

const Shown informationShown[] = {{"Date:", "Date"},
                                  {"Tournament:", "Tournament"},
                                  {"Division:", "Division"},
                                  {"Lake / River:", "Lake"},
                                  {"Launch Area:", "Ramp"}};

const Shown resultsShown[] = {
    {" Finished:", "Place of Finish"},  {" Contestants:", "Number of Contestants"},
    {" Winnings:", "Winnings"},         {" Points:", "Points"},
    {" Fish Caught:", "Fish Caught"},   {" Fish Weighed:", "Fish Weighed"},
    {" Total Weight:", "Total Pounds"}, {" Big Fish:", "Big Fish"}};

const Shown conditionsShown[] = {
    {" Best Lure:", "Best Lure"},   {" Lure Color:", "Lure Color"},
    {" Structure:", "Structure"},   {" Best Depth:", "Best Depth"},
    {" Water Temp:", "Water Temp"}, {" Water Color:", "Water Color"},
    {" Air Temp:", "Air Temp"},     {" Weather:", "Weather"},
    {" Wind Speed:", "Wind Speed"}, {" Wind Direction:", "Wind Direction"},
    {" Moon Phase:", "Moon Phase"}};

// The edit panel's boxes for the results; all but the place of finish take numbers only.
struct Typed {
    const char* control;
    const char* caption;
    const char* field;
    bool numeric;
};

const Typed resultBoxes[] = {{"Text10", "Place of Finish:", "Place of Finish", false},
                             {"Text2", "Number of Contestants:", "Number of Contestants", true},
                             {"Text3", "Winnings:", "Winnings", true},
                             {"Text4", "Points Earned:", "Points", true},
                             {"Text5", "Fish Caught:", "Fish Caught", true},
                             {"Text6", "Fish Weighed:", "Fish Weighed", true},
                             {"Text7", "Total Pounds:", "Total Pounds", true},
                             {"Text8", "Big Fish Weight:", "Big Fish", true}};

// Caption and value side by side, two pairs to a row, so that a panel stays short.
QGroupBox* displayPanel(QWidget* parent, const char* name, const char* title, const Shown* first,
                        const Shown* last, FieldBinder* binder, int pairsPerRow)
{
    auto* panel = parts::panel(parent, QLatin1String(name), QLatin1String(title));
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(2);
    int index = 0;
    for (const Shown* s = first; s != last; ++s, ++index) {
        auto* value = new QLabel(panel);
        value->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(s->field).remove(' '));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        const int row = index / pairsPerRow;
        const int column = (index % pairsPerRow) * 2;
        auto* caption = new QLabel(QLatin1String(s->caption), panel);
        caption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // never cut short
        value->setMinimumWidth(10);
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid->addWidget(caption, row, column);
        grid->addWidget(value, row, column + 1);
        binder->bind(value, QLatin1String(s->field));
    }
    for (int c = 1; c < pairsPerRow * 2; c += 2)
        grid->setColumnStretch(c, 1);
    return panel;
}

} // namespace

LogsWindow::LogsWindow(const Services& services, WindowRegistry& registry, QWidget* parent)
    : ShapedWindow(parent), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmLogs"));
    setWindowTitle(QStringLiteral("Tournament Logs"));

    m_logs = new DataSource(QStringLiteral("DatLogs"), this);
    m_logs->setDatabaseName(services.logDatabase());
    m_logs->setRecordSource(QStringLiteral("Select * FROM Tournament Order By Date Desc"));
    m_logs->refresh();
    m_display = new FieldBinder(m_logs, this);
    m_edit = new FieldBinder(m_logs, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 16);
    layout->setSpacing(4);
    layout->addWidget(
        parts::titleBar(this, QStringLiteral("Tournament Logs"), QStringLiteral("Label20")));

    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildInformation());
    left->addWidget(buildResults());
    left->addWidget(buildConditions());
    left->addWidget(buildEditPanel(), 1);
    upper->addLayout(left, 1);
    upper->addWidget(buildCommands());
    layout->addLayout(upper);

    auto* grid = tournamentparts::grid(m_logs, this);
    grid->setEditable(true);
    layout->addWidget(grid, 1);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Tournament Log");
    parameters.countPhrase = QStringLiteral(" Logs are Saved.");
    parameters.firstControl = QStringLiteral("Text10");
    parameters.sorts = {
        {QStringLiteral("cmdDate"), QStringLiteral("Select * FROM Tournament Order By Date Desc")},
        {QStringLiteral("cmdLake"), QStringLiteral("Select * FROM Tournament Order By Lake, Date")},
        {QStringLiteral("cmdTournament"),
         QStringLiteral("Select * FROM Tournament Order By Tournament, Date")}};
    EditorElements elements;
    const auto named = [this](const char* name) {
        return findChild<QWidget*>(QLatin1String(name));
    };
    elements.browseOnly = {named("jcFrames3"), named("jcFrames2"), named("jcMenu")};
    elements.editOnly = {named("Picture1"), named("jcSave")};
    elements.disabledInEdit = {named("jcSort"),  named("jcStuff"),   named("cmdMinimize"),
                               named("cmdExit"), named("cmdSearch"), grid};
    elements.countLabel = findChild<QLabel*>(QStringLiteral("Label51"));
    m_editor = new RecordEditor(this, m_logs, m_edit, services, parameters, elements);
    connect(grid, &RecordGrid::storeFailed, m_editor, &RecordEditor::reportFailure);

    m_display->showCurrent();
    m_edit->showCurrent();
    m_editor->refreshCount();
}

QWidget* LogsWindow::buildInformation()
{
    return displayPanel(this, "jcFrames1", "Tournament Information", std::begin(informationShown),
                        std::end(informationShown), m_display, 3);
}

QWidget* LogsWindow::buildResults()
{
    return displayPanel(this, "jcFrames3", "Tournament Results", std::begin(resultsShown),
                        std::end(resultsShown), m_display, 3);
}

QWidget* LogsWindow::buildConditions()
{
    auto* panel =
        displayPanel(this, "jcFrames2", "Tournament Conditions", std::begin(conditionsShown),
                     std::end(conditionsShown), m_display, 2);
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    auto* notes = new QPlainTextEdit(panel);
    notes->setObjectName(QStringLiteral("Text1"));
    notes->setReadOnly(true);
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
    auto* viewport = new QScrollArea(this);
    viewport->setObjectName(QStringLiteral("Picture1"));
    viewport->setWidgetResizable(true);
    viewport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));

    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("Picture2"));
    auto* form = new QFormLayout(inner);
    auto* editLabel = parts::label(inner, QStringLiteral("Label73"), QStringLiteral(" Edit Mode "));
    editLabel->setStyleSheet(QStringLiteral("color: #a01818; font-weight: bold"));
    form->addRow(editLabel);

    for (const Typed& box : resultBoxes) {
        auto* edit = new QLineEdit(inner);
        edit->setObjectName(QLatin1String(box.control));
        if (box.numeric)
            new NumericKeyFilter(edit, *m_services.messages,
                                 QStringLiteral("Please enter numbers only."));
        form->addRow(QLatin1String(box.caption), edit);
        m_edit->bind(edit, QLatin1String(box.field));
    }
    for (const ConditionList& list : conditionLists()) {
        auto* combo = new BoundComboBox(inner);
        combo->setObjectName(list.control);
        combo->addItems(list.entries);
        form->addRow(list.caption, combo);
        m_edit->bind(combo, list.field);
    }
    auto* remarks = new QPlainTextEdit(inner);
    remarks->setObjectName(QStringLiteral("Text9"));
    remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    remarks->setTabChangesFocus(true);
    remarks->setFixedHeight(80);
    form->addRow(QStringLiteral("Remarks:"), remarks);
    m_edit->bind(remarks, QStringLiteral("Memo"));

    viewport->setWidget(inner);
    // The box that takes the focus is scrolled into view, for those who move by keyboard.
    connect(qApp, &QApplication::focusChanged, viewport, [viewport, inner](QWidget*, QWidget* now) {
        if (now && inner->isAncestorOf(now))
            viewport->ensureWidgetVisible(now);
    });
    return viewport;
}

QWidget* LogsWindow::buildCommands()
{
    auto* side = new QWidget(this);
    side->setFixedWidth(215);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* menu = parts::panel(side, QStringLiteral("jcMenu"), QStringLiteral("Menu"));
    auto* menuGrid = new QGridLayout(menu);
    auto* edit = parts::button(menu, QStringLiteral("cmdEdit"), QStringLiteral("Edit Log"),
                               QStringLiteral(" Add to or Edit this Tournament Log "));
    auto* reports = parts::button(menu, QStringLiteral("cmdPrint"), QStringLiteral("Reports"),
                                  QStringLiteral(" Print Preview "));
    auto* picture =
        parts::button(menu, QStringLiteral("cmdPicture"), QStringLiteral("View Picture"),
                      QStringLiteral(" View Picture from Tournament "));
    picture->setEnabled(false); // the picture viewer comes with a later version
    menuGrid->addWidget(edit, 0, 0);
    menuGrid->addWidget(reports, 0, 1);
    menuGrid->addWidget(picture, 1, 0, 1, 2);
    connect(reports, &QPushButton::clicked, this, &LogsWindow::openReports);
    column->addWidget(menu);

    auto* save = parts::panel(side, QStringLiteral("jcSave"), QStringLiteral("Menu"));
    auto* saveGrid = new QGridLayout(save);
    saveGrid->addWidget(parts::button(save, QStringLiteral("cmdSave"), QStringLiteral("Save")), 0,
                        0);
    saveGrid->addWidget(parts::button(save, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")),
                        0, 1);
    auto* hint = parts::label(save, QStringLiteral("Label72"),
                              QStringLiteral("Click Save or Cancel before you can Exit."));
    hint->setWordWrap(true);
    saveGrid->addWidget(hint, 1, 0, 1, 2);
    column->addWidget(save);

    // The screens of the other tournament records come with later versions.
    auto* stuff = parts::panel(side, QStringLiteral("jcStuff"), QStringLiteral("More Stuff"));
    auto* stuffGrid = new QGridLayout(stuff);
    const struct {
        const char* name;
        const char* caption;
        const char* tooltip;
    } more[] = {{"cmdNotebook", "Notebook", " Show Notebook "},
                {"cmdExpenses", "Expenses", " Show Expenses Form "},
                {"cmdWinnings", "Winnings", " Show Winnings and Sponsors "},
                {"cmdPoints", "Rankings", " Show Rankings and Standings "},
                {"cmdBest", "Best Tournaments", " Show Best Tournaments "}};
    int index = 0;
    for (const auto& m : more) {
        auto* b = parts::button(stuff, QLatin1String(m.name), QLatin1String(m.caption),
                                QLatin1String(m.tooltip));
        b->setEnabled(false);
        const bool last = index == int(std::size(more)) - 1;
        stuffGrid->addWidget(b, index / 2, index % 2, 1, last ? 2 : 1);
        ++index;
    }
    column->addWidget(stuff);

    auto* sort = tournamentparts::sortPanel(side, QStringLiteral("jcSort"),
                                            QStringLiteral("Sort List by:"), true);
    column->addWidget(sort);

    auto* search = parts::button(side, QStringLiteral("cmdSearch"), QStringLiteral("   Find"),
                                 QStringLiteral(" Search the Logs "));
    connect(search, &QPushButton::clicked, this, &LogsWindow::openSearch);
    column->addWidget(search);
    column->addWidget(parts::label(side, QStringLiteral("Label51"), QStringLiteral("Logs Saved")));
    column->addStretch();
    return side;
}

void LogsWindow::openReports()
{
    m_registry.open(
        QStringLiteral("frmReports"), [this] { return new ReportsPanel(m_services); }, this, false);
}

void LogsWindow::openSearch()
{
    m_registry.open(
        QStringLiteral("frmFind"), [this] { return new LogSearchWindow(m_services); }, this, false);
}

} // namespace creel
