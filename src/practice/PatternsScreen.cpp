// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PatternsScreen.h"

#include "editor/FieldBinder.h"
#include "editor/FormScreen.h"
#include "data/ConditionLists.h"
#include "widgets/ScreenParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace creel {
namespace {

// The fixed choices for the Month list, the one list that is not taken from a condition list.
const QStringList months = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};

// The eight lists in the order the focus moves through them, two to a row; each offers the
// tournament log's list of its condition (the lure the best lure's).
QList<FieldControl> listControls()
{
    // Makes one entry: object name, caption, the Patterns field edited, and as choices the entries
    // of the condition list named last, which differs from the field only for the lure.
    const auto list = [](const char* control, const char* caption, const char* field,
                         const char* conditionField) {
        return FieldControl{QLatin1String(control), QLatin1String(caption), QLatin1String(field),
                            conditionList(QLatin1String(conditionField)).entries};
    };
    // This order is the focus order and, through the index in patternDetails, the grid position;
    // the Pattern and Remarks rows there assume exactly eight entries.
    return {{"Combo1", "Month:", "Month", months},
            list("Combo5", "Moon Phase:", "Moon Phase", "Moon Phase"),
            list("Combo2", "Air Temperature:", "Air Temp", "Air Temp"),
            list("Combo6", "Water Temperature:", "Water Temp", "Water Temp"),
            list("Combo3", "Lure:", "Lure", "Best Lure"),
            list("Combo7", "Lure Color:", "Lure Color", "Lure Color"),
            list("Combo4", "Structure:", "Structure", "Structure"),
            list("Combo8", "Best Depth:", "Best Depth", "Best Depth")};
}

// The lake on a row of its own, the eight lists two to a row, the pattern and the remarks
// below, in the order the focus moves.
QWidget* patternDetails(FormEditor& editor, QWidget* parent)
{
    auto* details =
        parts::panel(parent, QStringLiteral("jcFrames1"), QStringLiteral("Pattern Details"));
    auto* grid = new QGridLayout(details);
    FieldFactory factory(QStringLiteral("Patterns"), editor.binder(), editor.services());
    // Text1 is named again in makePatternsScreen as the required control and the focus target for
    // New and Edit, so the names must stay in step; it spans columns 1 to 3 of row 0.
    QWidget* lake = factory.make(details, {"Text1", "Lake / River:", "Lake"});
    grid->addWidget(new QLabel(QStringLiteral("Lake / River:"), details), 0, 0);
    grid->addWidget(lake, 0, 1, 1, 3);
    // previous carries the tab chain: each new box follows it, so focus runs lake, the eight lists
    // in order, then Pattern and Remarks.
    QWidget* previous = lake;
    int index = 0;
    for (const FieldControl& entry : listControls()) {
        QWidget* box = factory.make(details, entry);
        // Two lists per row from row 1. Index 0 goes to row 1 with the caption in column 0 and the
        // box in column 1, index 1 goes to columns 2 and 3 of the same row, and index 7 goes to
        // row 4 in columns 2 and 3.
        const int row = 1 + index / 2;
        const int column = (index % 2) * 2;
        auto* caption = new QLabel(entry.caption, details);
        caption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // never cut short
        box->setMinimumWidth(60);
        grid->addWidget(caption, row, column);
        grid->addWidget(box, row, column + 1);
        QWidget::setTabOrder(previous, box);
        previous = box;
        ++index;
    }
    // Rows 5 and 6 follow the four rows of lists; with more or fewer than eight lists these
    // numbers must move.
    for (const auto& [control, caption, field, row] :
         {std::tuple{"Text2", "Pattern:", "Pattern", 5},
          std::tuple{"Text3", "Remarks:", "Remarks", 6}}) {
        QWidget* box = factory.make(details, {control, caption, field});
        // Both boxes are held at 52 pixels high and span columns 1 to 3 like the lake.
        box->setFixedHeight(52);
        grid->addWidget(new QLabel(QLatin1String(caption), details), row, 0);
        grid->addWidget(box, row, 1, 1, 3);
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    return details;
}

} // namespace

// Describes the screen as a FormScreenSetup and leaves the building to FormScreen, which calls
// patternDetails back with its editor to make the field panel.
FormScreen* makePatternsScreen(const Services& services)
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmPatterns");
    s.title = QStringLiteral("Fishing Patterns");
    s.heading = QStringLiteral("Fishing Patterns");
    s.words = QStringLiteral(
        "Record winning patterns from previous Tournaments or general patterns for any lake or "
        "river. Make a selection from the drop-down boxes or type in your own description.");
    s.wordsName = QStringLiteral("Label1");
    s.columnWidth = 230;
    EditorSetup& e = s.editor;
    // A bare table name with no Order By, so no order is set until a sort command is used.
    e.recordSource = QStringLiteral("Patterns");
    e.makeFields = &patternDetails;
    e.requiredControl = QStringLiteral("Text1");
    // Each column pairs a caption with a field; only the first width, 260, is given.
    e.grid.columns = {{"Lake / River", "Lake"}, {"Month", "Month"}};
    e.grid.widths = {260};
    e.grid.editable = false;
    // The count goes into the window title; the empty members are unused there, and the last two
    // strings are the spacer and the closing words for the count text.
    e.count = {CountSetup::Place::WindowTitle,
               {},
               {},
               QStringLiteral("  "),
               QStringLiteral(" Fishing Patterns Saved")};
    e.noun = QStringLiteral("Pattern");
    e.requiredMessage = QStringLiteral("Please enter a Lake or click Cancel.");
    // A named question: the delete prompt begins with questionWords and names the record.
    e.question = EditorSetup::Question::Named;
    e.questionWords = QStringLiteral("Are you sure you want to delete this Pattern for ");
    e.refreshAfterDelete = true;
    // New and Edit both put focus in the lake box, the field that must be filled.
    e.focusOnNew = e.focusOnEdit = QStringLiteral("Text1");
    e.layout.commandPanel = QStringLiteral("jcFrames4");
    e.layout.standardCommands(QStringLiteral("Pattern"));
    // A single report command, cmdPrint, tied to the report file patterns.rpt.
    e.layout.reports = {{{"cmdPrint", "Print", " Pattern Reports "}, "patterns.rpt"}};
    e.layout.commandColumns = 2;
    e.layout.savePanel = QStringLiteral("jcFrames3");
    e.layout.hintName = QStringLiteral("Label13");
    e.layout.sortTitle = QStringLiteral("Sort By:");
    // The months sort as the texts they are, April first: the order anglers have known.
    e.layout.sorts = {{{"cmdMonth", "Month", " Sort by Month  "},
                       QStringLiteral("Select * FROM Patterns Order By Month")},
                      {{"cmdLake", "Lake / River", " Sort by Lake / River "},
                       QStringLiteral("Select * FROM Patterns Order By Lake")}};
    // Sort buttons two to a row, as the commands above are laid out.
    e.layout.sortColumns = 2;
    e.layout.editLabelName = QStringLiteral("Label12");
    return new FormScreen(services, s);
}

} // namespace creel
