// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/BestScreen.h"

#include "data/FieldValue.h"
#include "editor/FieldBinder.h"
#include "editor/FormScreen.h"

#include <QLineEdit>

namespace creel {

// Describes the screen as data in a FormScreenSetup and its EditorSetup and lets FormScreen build
// it; the fields, grid columns, sorts, report and texts are the same ones BestWindow sets up by
// hand.
FormScreen* makeBestScreen(const Services& services)
{
    // Newest first by Date2, the key worked out from Date; this one query is both the opening
    // record source and the Date sort, so opening the screen and clicking Date give the same
    // order.
    const QString byDate = QStringLiteral("Select * FROM [Best Tournament] Order By Date2 Desc");
    FormScreenSetup s;
    s.window = QStringLiteral("frmBest");
    s.title = QStringLiteral(" Best Tournaments");
    s.heading = QStringLiteral("My Best Tournaments");
    s.words =
        QStringLiteral("Record information about your best Tournaments both past and present.");
    s.wordsName = QStringLiteral("Label1");
    s.columnWidth = 300;
    EditorSetup& e = s.editor;
    e.table = QStringLiteral("Best Tournament");
    e.recordSource = byDate;
    e.fieldsPanel = QStringLiteral("jcFrames2");
    e.fieldsTitle = QStringLiteral("Tournament Details");
    e.fields = {
        {"Text1", "Tournament:", "Tournament"},     {"DTPicker1", "Date:", "Date"},
        {"Text2", "Lake / River:", "Lake"},         {"Text3", "Fish Weighed:", "Fish Weighed"},
        {"Text4", "Total Weight:", "Total Weight"}, {"Text5", "Big Fish:", "Big Fish"},
        {"Text6", "Winnings:", "Winnings"},         {"Text7", "Remarks:", "Remarks"},
    };
    e.grid.columns = {{"Date", "Date"}, {"Tournament", "Tournament"}, {"Lake / River", "Lake"}};
    // Widths are given for the Date and Tournament columns only; Lake / River keeps whatever width
    // the grid gives it.
    e.grid.widths = {105, 240};
    e.noun = QStringLiteral("Tournament");
    e.requiredMessage = QStringLiteral("Please enter a Tournament Name or click Cancel.");
    e.todayOnNew = true;
    e.focusAlwaysOn(QStringLiteral("Text1"));
    // Date2 is filled from Date through fieldvalue::dateKey, so the list can be ordered on Date2
    // while the angler only ever edits Date.
    e.derived = {{QStringLiteral("Date"), QStringLiteral("Date2"), &fieldvalue::dateKey}};
    e.layout.commandPanel = QStringLiteral("jcFrames4");
    e.layout.standardCommands(QStringLiteral("Best Tournament"), QStringLiteral("mybest.rpt"));
    e.layout.commandColumns = 2;
    e.layout.savePanel = QStringLiteral("jcFrames3");
    e.layout.hintName = QStringLiteral("Label9");
    e.layout.sortTitle = QStringLiteral("Sort List by:");
    // Each sort button swaps the record source for its own query; the Date button reuses byDate,
    // so it restores the opening order.
    e.layout.sorts = {
        {{"cmdDate", "Date", " Sort by Date "}, byDate},
        {{"cmdTrail", "Tournament", " Sort by Tournament "},
         QStringLiteral("Select * FROM [Best Tournament] Order By Tournament")},
        {{"cmdLake", "Lake / River", " Sort by Lake / River "},
         QStringLiteral("Select * FROM [Best Tournament] Order By Lake")},
    };
    e.layout.editLabelName = QStringLiteral("Label5");
    e.layout.editLabelText = editorwords::editModeWide;
    // The hidden key field is not in e.fields, so it is added here, after FormScreen has built the
    // form, as a child of the editor's fields panel.
    auto* screen = new FormScreen(services, s);

    // The sort key stays out of sight; Save and a date changed in the grid write it.
    auto* key = new QLineEdit(screen->formEditor()->fields());
    key->setObjectName(QStringLiteral("Text8"));
    key->hide();
    screen->formEditor()->binder()->bind(key, QStringLiteral("Date2"));
    // Called after the bind so that the hidden field also holds the current record's Date2 from
    // the start, not just after the next move.
    screen->formEditor()->binder()->showCurrent();
    return screen;
}

} // namespace creel
