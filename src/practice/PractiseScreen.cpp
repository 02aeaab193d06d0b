// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PractiseScreen.h"

#include "data/DataSource.h"
#include "data/SerialDate.h"
#include "editor/FieldBinder.h"
#include "editor/FormScreen.h"
#include "editor/PicturePanel.h"
#include "logbook/CatchesWindow.h"
#include "logbook/LogPanels.h"
#include "moon/MoonPhase.h"
#include "widgets/DatePicker.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace creel {
namespace {

using logpanels::ShownField;

// Shared by the record source and the Date sort command, so the list first appears in the same
// order that command gives, newest day first; change both together.
const QString byDate = QStringLiteral("Select * FROM Practise Order By Date Desc");

// Caption and field pairs for the read-only display panels; captions here may differ from the edit
// captions, as Ramp does.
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

// The edit panel's controls. DTPicker1 and Text2 are referred to by name in makePractiseScreen as
// the focus targets and the required control, so renaming one means changing both places.
QList<FieldControl> tripControls()
{
    return {{"DTPicker1", "Date Fished:", "Date"},      {"Text2", "Lake / River:", "Lake"},
            {"Text3", "Marina / Launch Area:", "Ramp"}, {"Text4", "Fish Caught:", "Fish Caught"},
            {"Text5", "Total Pounds:", "Total Pounds"}, {"Text6", "Big Fish Weight:", "Big Fish"}};
}

// The log in browse mode, and the edit panel that takes its place in edit mode.
QWidget* practiceLog(FormEditor& editor, QWidget* parent)
{
    // A second binder, used by the display side only; the edit panel uses the editor's main
    // binder, so each side has its own bindings to the same source.
    FieldBinder* binder = editor.addBinder();
    // The scrolling panel has an inner widget that holds the content and a viewport that is what
    // gets shown and swapped.
    const logpanels::ScrollingPanel panel = logpanels::scrollingPanel(
        parent, QStringLiteral("Picture3"), QStringLiteral("Picture4"), QStringLiteral("VScroll2"));
    auto* column = new QVBoxLayout(panel.inner);
    column->addWidget(logpanels::displayPanel(panel.inner, QStringLiteral("jcTrip"),
                                              QStringLiteral("Trip Information"), tripShown, binder,
                                              2)
                          .box);
    column->addWidget(logpanels::displayPanel(panel.inner, QStringLiteral("jcWeather"),
                                              QStringLiteral("Weather Conditions"), weatherShown,
                                              binder, 2)
                          .box);
    auto* fishing =
        logpanels::displayPanel(panel.inner, QStringLiteral("jcFishing"),
                                QStringLiteral("Fishing Conditions"), fishingShown, binder, 2)
            .box;
    column->addWidget(fishing);
    // Remarks sit below the three panels as a read-only view of the Notes field.
    column->addWidget(new QLabel(QStringLiteral("Remarks:"), panel.inner));
    auto* remarks = new QPlainTextEdit(panel.inner);
    remarks->setObjectName(QStringLiteral("Text12"));
    remarks->setReadOnly(true);
    parts::lookReadOnly(remarks, true);
    // Makes Tab move focus on, instead of typing a tab into the read-only box.
    remarks->setTabChangesFocus(true);
    remarks->setFixedHeight(70);
    // A dark blue text colour sets the remarks apart from the panels above.
    look::setTextColour(remarks, QColor(0x10, 0x30, 0xa0));
    binder->bind(remarks, QStringLiteral("Notes"));
    column->addWidget(remarks);

    // The edit panel binds its controls through editor.binder(), the binder the editor saves
    // through, with Label59 as its label's name and Notes as its remarks field.
    QWidget* edit =
        logpanels::editPanel(parent, editor.binder(), editor.services(), QStringLiteral("Practise"),
                             QStringLiteral("Label59"), tripControls(), QStringLiteral("Notes"));
    // Only one of the two is visible at a time: the viewport in browse mode, the edit panel in
    // edit mode.
    editor.showInBrowseOnly(panel.viewport);
    editor.showInEditOnly(edit);
    // Both sit in one zero-margin vertical layout, so the visible one takes the same place.
    auto* place = new QWidget(parent);
    auto* stack = new QVBoxLayout(place);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(panel.viewport);
    stack->addWidget(edit);
    return place;
}

} // namespace

// Describes the screen as a FormScreenSetup; practiceLog builds the fields, and the last argument
// adds the extra parts once the screen and its editor exist.
FormScreen* makePractiseScreen(const Services& services)
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmPractise");
    s.title = QStringLiteral("Practice Logs");
    s.heading = QStringLiteral("Practice / Fun Fishing Logs");
    s.words = QStringLiteral("Log Prefishing or Practice sessions - or just for fun fishing trips. "
                             "Information could be useful for future Tournaments.");
    s.wordsName = QStringLiteral("Label1");
    s.columnWidth = 250;
    // Left empty, so the grid gets no caption text.
    s.gridCaption.clear();
    EditorSetup& e = s.editor;
    e.recordSource = byDate;
    e.makeFields = &practiceLog;
    // Three grid columns; widths are given for the first two only, 100 and 200.
    e.grid.columns = {{"Date", "Date"}, {"Lake / River", "Lake"}, {"Marina / Ramp", "Ramp"}};
    e.grid.widths = {100, 200};
    e.grid.editable = false;
    // The count goes into the label named Label62, followed by the closing words.
    e.count = {CountSetup::Place::Label,
               QStringLiteral("Label62"),
               {},
               {},
               QStringLiteral(" Logs are saved.")};
    e.noun = QStringLiteral("Log");
    e.requiredControl = QStringLiteral("Text2");
    e.requiredMessage = QStringLiteral("Please enter a Lake or River or click Cancel.");
    // A new log starts with today's date in the date picker.
    e.todayOnNew = true;
    // A moon phase left empty is filled from the day fished.
    e.beforeSave = [](FormEditor& editor) {
        // Controls are looked up by object name; a missing control or one of another type casts to
        // null, and the check below then skips the fill.
        auto* picker = qobject_cast<DatePicker*>(editor.control(QStringLiteral("DTPicker1")));
        auto* moon = qobject_cast<QComboBox*>(editor.control(QStringLiteral("Combo11")));
        // Fills only when the moon box is empty and a date is picked. It writes straight to the
        // source's field, so a phase typed or chosen by the user is never replaced.
        if (moon && picker && moon->currentText().isEmpty() && !picker->isEmpty())
            editor.source()->setField(QStringLiteral("Moon Phase"),
                                      moon::moonPhaseOf(picker->date()));
        // Returns true in every case, so this step never blocks a save.
        return true;
    };
    e.refreshAfterDelete = true;
    // A new log starts at the date, an edit at the lake.
    e.focusOnNew = QStringLiteral("DTPicker1");
    e.focusOnEdit = QStringLiteral("Text2");
    // The standard commands for the noun Log, with practise.rpt as the report file.
    e.layout.standardCommands(QStringLiteral("Log"), QStringLiteral("practise.rpt"));
    e.layout.commandColumns = 2;
    e.layout.hintName = QStringLiteral("Label60");
    e.layout.sortTitle = QStringLiteral("Sort By:");
    // The Lake sort orders by Date as well, so logs on the same lake come out in date order.
    e.layout.sorts = {{{"cmdDate", "Date", " Sort List by Date "}, byDate},
                      {{"cmdLake", "Lake / River", " Sort by Lake / River "},
                       QStringLiteral("Select * FROM Practise Order By Lake, Date")}};
    e.layout.sortColumns = 2;
    return new FormScreen(services, s, [](FormScreen& screen) -> QList<ScreenPanel> {
        // The catches command is added on the next free row of the command grid, spanning both of
        // its two columns.
        QGridLayout* commands = screen.editor()->panels().commandGrid;
        commands->addWidget(catchesCommand(screen.editor()->panels().commands, screen.services(),
                                           screen.source(), QStringLiteral("Practise"), &screen),
                            commands->rowCount(), 0, 1, 2);
        // The picture panel works on the same source and Practise table and is placed below the
        // panels.
        return {{new PicturePanel(screen.services(), screen.source(), QStringLiteral("Practise"),
                                  &screen),
                 ScreenPanel::Place::BelowPanels, true}};
    });
}

} // namespace creel
