/*
 * Builds the Practice Logs window by hand, on one data source over the Practise table with two
 * binders on it, one for a read-only display panel and one for an edit panel that take turns in
 * the same place. A RecordEditor drives the edit binder, the grid, the commands and the count, and
 * before each save it fills an empty moon phase from the day fished using moonPhaseOf. The build
 * order matters: the named controls are looked up after buildEdit has made them, and both binders
 * show the current record only once the editor exists.
 */
#include "practice/PractiseWindow.h"

#include "data/DataSource.h"
#include "data/SerialDate.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "logbook/LogPanels.h"
#include "moon/MoonPhase.h"
#include "widgets/DatePicker.h"
#include "widgets/ScreenParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace creel {
namespace {

using logpanels::ShownField;

const QString byDate = QStringLiteral("Select * FROM Practise Order By Date Desc");

const QList<ShownField> tripShown = {
    {"Date Fished:", "Date"},          {"Lake / River:", "Lake"},
    {"Marina / Ramp:", "Ramp"},        {"Fish Caught:", "Fish Caught"},
    {"Total Pounds:", "Total Pounds"}, {"Big Fish Weight:", "Big Fish"}};
const QList<ShownField> weatherShown = {{"Weather:", "Weather"},
                                        {"Wind Direction:", "Wind Direction"},
                                        {"Wind Speed:", "Wind Speed"},
                                        {"Air Temperature:", "Air Temp"},
                                        {"Water Temperature:", "Water Temp"},
                                        {"Water Color:", "Water Color"}};
const QList<ShownField> fishingShown = {{"Structure:", "Structure"},
                                        {"Best Depth:", "Best Depth"},
                                        {"Best Lure:", "Best Lure"},
                                        {"Lure Color:", "Lure Color"},
                                        {"Moon Phase:", "Moon Phase"}};

QList<FieldControl> tripControls()
{
    return {{"DTPicker1", "Date Fished:", "Date"},      {"Text2", "Lake / River:", "Lake"},
            {"Text3", "Marina / Launch Area:", "Ramp"}, {"Text4", "Fish Caught:", "Fish Caught"},
            {"Text5", "Total Pounds:", "Total Pounds"}, {"Text6", "Big Fish Weight:", "Big Fish"}};
}

} // namespace

// Derives the phase from the moon's illumination at noon of the day. Each band's lower bound
// belongs to the next phase: 10 gives Dark Moon, 39.9 gives Quarter Moon, 40 gives Half Moon, and
// 85 gives Full Moon.
QString PractiseWindow::moonPhaseOf(const QDate& day)
{
    // Adds half a day to the day's serial number, the noon the variable is named after.
    const double noon = serial::fromDate(day) + 0.5;
    const float lit = moon::moonIllumination(noon);
    if (lit < 15)
        return QStringLiteral("Dark Moon");
    if (lit < 40)
        return QStringLiteral("Quarter Moon");
    if (lit < 85)
        return QStringLiteral("Half Moon");
    return QStringLiteral("Full Moon");
}

PractiseWindow::PractiseWindow(const Services& services, QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmPractise"));
    setWindowTitle(QStringLiteral("Practice Logs"));

    // Data1 starts in byDate order, the same order the Date sort command reloads.
    m_logs = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(), byDate);
    // Two binders on one source: the display one feeds only the read-only panel, and the edit one
    // is the one given to the RecordEditor.
    auto* display = new FieldBinder(m_logs, this);
    auto* edit = new FieldBinder(m_logs, this);

    auto* bar = parts::titleBar(this, QStringLiteral("Practice / Fun Fishing Logs"));
    // buildEdit must run before the findChild calls below, which search the window's children by
    // object name for controls the edit panel created.
    QWidget* shown = buildDisplay(display);
    QWidget* editing = buildEdit(edit);
    auto* grid = new RecordGrid(m_logs,
                                {{QStringLiteral("Date"), QStringLiteral("Date")},
                                 {QStringLiteral("Lake / River"), QStringLiteral("Lake")},
                                 {QStringLiteral("Marina / Ramp"), QStringLiteral("Ramp")}},
                                this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setColumnWidth(0, 100);
    grid->setColumnWidth(1, 200);
    auto* count = parts::label(this, QStringLiteral("Label62"), QString());
    auto* picker = findChild<DatePicker*>(QStringLiteral("DTPicker1"));
    auto* lake = findChild<QWidget*>(QStringLiteral("Text2"));
    auto* moon = findChild<QComboBox*>(QStringLiteral("Combo11"));

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Log");
    parameters.requiredControl = lake;
    parameters.requiredMessage = QStringLiteral("Please enter a Lake or River or click Cancel.");
    parameters.deleteQuestion = EditorParameters::askNaming(lake);
    // Sets the picker to today when a new log starts; the lambda holds its own copy of services.
    parameters.newDefaults = [picker, services] { picker->setDate(services.clock->today()); };
    // A moon phase left empty is filled from the day fished.
    parameters.beforeSave = [this, picker, moon] {
        if (moon->currentText().isEmpty() && !picker->isEmpty())
            m_logs->setField(QStringLiteral("Moon Phase"), moonPhaseOf(picker->date()));
        return true;
    };
    parameters.refreshAfterDelete = true;

    EditorLayout layout;
    layout.newCommand = {"cmdNew", "New", " Add a new Log "};
    layout.editCommand = {"cmdEdit", "Edit", " Edit this Log "};
    layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Log "};
    // A single report command, cmdPrint, tied to the report file practise.rpt.
    layout.reports = {{{"cmdPrint", "Print", " Print Preview "}, "practise.rpt"}};
    layout.commandColumns = 2;
    layout.hintName = QStringLiteral("Label60");
    // The hint text matches the exit and minimize buttons being disabled during edit below.
    layout.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    layout.sortTitle = QStringLiteral("Sort By:");
    layout.sorts = {{{"cmdDate", "Date", " Sort List by Date "}, byDate},
                    {{"cmdLake", "Lake / River", " Sort by Lake / River "},
                     QStringLiteral("Select * FROM Practise Order By Lake, Date")}};
    layout.sortColumns = 2;

    EditorElements elements;
    elements.grid = grid;
    // The editor shows the display panel in browse mode and the edit panel in edit mode, one at a
    // time.
    elements.browseOnly = {shown};
    elements.editOnly = {editing};
    // While editing, the title bar's exit and minimize buttons are turned off.
    elements.disabledInEdit = {bar->exitButton(), bar->minimizeButton()};
    // The count goes into Label62 with the closing words after it; no spacer is given.
    elements.count = {CountDisplay::Place::Label, count, {}, QStringLiteral(" Logs are saved.")};
    // A new log starts at the date picker, an edit at the lake box.
    elements.focusAfterNew = picker;
    elements.focusAfterEdit = lake;
    m_editor = new RecordEditor(this, m_logs, edit, services, parameters, layout, elements);
    const EditorPanels& panels = m_editor->panels();

    // Both panels go into one zero-margin vertical layout, so whichever is visible fills the same
    // place.
    auto* panelsPlace = new QWidget(this);
    auto* stack = new QVBoxLayout(panelsPlace);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(shown);
    stack->addWidget(editing);
    auto* words = parts::label(this, QStringLiteral("Label1"),
                               QStringLiteral("Log Prefishing or Practice sessions - or just for "
                                              "fun fishing trips. Information could be useful "
                                              "for future Tournaments."));
    words->setWordWrap(true);
    // Width 250 for the side column; the grid gets an empty caption.
    parts::arrangeScreen(this, bar, panelsPlace,
                         {words, panels.commands, panels.save, panels.sort, count}, 250, QString(),
                         grid);
    // Both binders are filled so that either panel holds the current record, whichever mode is
    // shown first.
    display->showCurrent();
    edit->showCurrent();
    // Fills the count label, which was created empty.
    m_editor->refreshCount();
}

// Builds the read-only view: the three display panels and the remarks inside a scrolling panel. It
// returns the viewport, the widget that is shown and hidden.
QWidget* PractiseWindow::buildDisplay(FieldBinder* binder)
{
    const logpanels::ScrollingPanel panel = logpanels::scrollingPanel(
        this, QStringLiteral("Picture3"), QStringLiteral("Picture4"), QStringLiteral("VScroll2"));
    auto* column = new QVBoxLayout(panel.inner);
    column->addWidget(logpanels::displayPanel(panel.inner, QStringLiteral("jcTrip"),
                                              QStringLiteral("Trip Information"), tripShown, binder,
                                              2));
    column->addWidget(logpanels::displayPanel(panel.inner, QStringLiteral("jcWeather"),
                                              QStringLiteral("Weather Conditions"), weatherShown,
                                              binder, 2));
    auto* fishing =
        logpanels::displayPanel(panel.inner, QStringLiteral("jcFishing"),
                                QStringLiteral("Fishing Conditions"), fishingShown, binder, 2);
    column->addWidget(fishing);
    column->addWidget(new QLabel(QStringLiteral("Remarks:"), panel.inner));
    auto* remarks = new QPlainTextEdit(panel.inner);
    remarks->setObjectName(QStringLiteral("Text12"));
    remarks->setReadOnly(true);
    parts::lookReadOnly(remarks, true);
    // Makes Tab move focus on, instead of typing into the box.
    remarks->setTabChangesFocus(true);
    remarks->setFixedHeight(70);
    remarks->setStyleSheet(QStringLiteral("color: #1030a0"));
    // The remarks show the Notes field through the display binder, the same one the panels above
    // use.
    binder->bind(remarks, QStringLiteral("Notes"));
    column->addWidget(remarks);
    return panel.viewport;
}

// The edit controls come from the shared edit panel builder, bound through the editor's binder.
// Label59 names its label and Notes its remarks field.
QWidget* PractiseWindow::buildEdit(FieldBinder* binder)
{
    return logpanels::editPanel(this, binder, m_services, QStringLiteral("Practise"),
                                QStringLiteral("Label59"), tripControls(), QStringLiteral("Notes"));
}

} // namespace creel
