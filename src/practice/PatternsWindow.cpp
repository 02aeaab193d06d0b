/*
 * Builds the Fishing Patterns window by hand. It opens the Patterns table as a data source and
 * makes one binder on it, then lays out the lake box, eight choice lists two to a row, and the
 * Pattern and Remarks boxes, with a title bar and a two-column record grid. A RecordEditor takes
 * the source, that binder and these widgets, along with the command, sort and count settings, and
 * its panels are then placed beside the fields. The binder shows the current record only after all
 * of this exists.
 */
#include "practice/PatternsWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "logbook/ConditionLists.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// The fixed choices for the Month list, the one list that does not come from a condition list.
const QStringList months = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};

// The eight lists in the order the focus moves through them, two to a row; each offers the
// tournament log's list of its condition (the lure the best lure's).
QList<FieldControl> listControls()
{
    // Makes one entry: the control's object name, its caption, the Patterns field it edits, and as
    // its choices the entries of the condition list named last, which differs from the field only
    // for the lure.
    const auto list = [](const char* control, const char* caption, const char* field,
                         const char* conditionField) {
        return FieldControl{QLatin1String(control), QLatin1String(caption), QLatin1String(field),
                            conditionList(QLatin1String(conditionField)).entries};
    };
    // This order is both the focus order and, through the index in the constructor's loop, the
    // grid position; the Pattern and Remarks rows below assume exactly eight entries.
    return {{"Combo1", "Month:", "Month", months},
            list("Combo5", "Moon Phase:", "Moon Phase", "Moon Phase"),
            list("Combo2", "Air Temperature:", "Air Temp", "Air Temp"),
            list("Combo6", "Water Temperature:", "Water Temp", "Water Temp"),
            list("Combo3", "Lure:", "Lure", "Best Lure"),
            list("Combo7", "Lure Color:", "Lure Color", "Lure Color"),
            list("Combo4", "Structure:", "Structure", "Structure"),
            list("Combo8", "Best Depth:", "Best Depth", "Best Depth")};
}

} // namespace

PatternsWindow::PatternsWindow(const Services& services, QWidget* parent) : ShapedWindow(parent)
{
    setObjectName(QStringLiteral("frmPatterns"));
    setWindowTitle(QStringLiteral("Fishing Patterns"));

    // The source is named Data1, reads the whole Patterns table from the log database with no
    // Order By, and is kept for the patterns() accessor.
    m_patterns = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(),
                                  QStringLiteral("Patterns"));
    // The one binder for this window; it serves the factory below and is later handed to the
    // RecordEditor, so both work on the same controls.
    auto* binder = new FieldBinder(m_patterns, this);

    auto* details =
        parts::panel(this, QStringLiteral("jcFrames1"), QStringLiteral("Pattern Details"));
    auto* grid = new QGridLayout(details);
    FieldFactory factory(QStringLiteral("Patterns"), binder, services);
    // Text1 is the control the editor checks as required and the one focused after New and Edit,
    // both set through the lake pointer further down.
    QWidget* lake = factory.make(details, {"Text1", "Lake / River:", "Lake"});
    grid->addWidget(new QLabel(QStringLiteral("Lake / River:"), details), 0, 0);
    grid->addWidget(lake, 0, 1, 1, 3);
    // previous carries the tab chain: each new box is set to follow it, so focus runs lake, the
    // eight lists in order, then Pattern and Remarks.
    QWidget* previous = lake;
    int index = 0;
    for (const FieldControl& entry : listControls()) {
        QWidget* box = factory.make(details, entry);
        // Two lists per row from row 1. Index 0 goes to row 1 with the caption in column 0 and the
        // box in column 1, index 1 goes to row 1 in columns 2 and 3, and index 7 goes to row 4 in
        // columns 2 and 3.
        const int row = 1 + index / 2;
        const int column = (index % 2) * 2;
        auto* caption = new QLabel(entry.caption, details);
        caption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // never cut short
        // The 60-pixel floor keeps each box usable in a narrow window while its caption keeps its
        // full text.
        box->setMinimumWidth(60);
        grid->addWidget(caption, row, column);
        grid->addWidget(box, row, column + 1);
        setTabOrder(previous, box);
        previous = box;
        ++index;
    }
    // Rows 5 and 6 follow the four rows of lists; with more or fewer than eight lists these
    // numbers must move. Both boxes span columns 1 to 3 like the lake and are held at 52 pixels
    // high.
    for (const auto& [control, caption, field, row] :
         {std::tuple{"Text2", "Pattern:", "Pattern", 5},
          std::tuple{"Text3", "Remarks:", "Remarks", 6}}) {
        QWidget* box = factory.make(details, {control, caption, field});
        box->setFixedHeight(52);
        grid->addWidget(new QLabel(QLatin1String(caption), details), row, 0);
        grid->addWidget(box, row, 1, 1, 3);
        setTabOrder(previous, box);
        previous = box;
    }

    auto* bar = parts::titleBar(this, QStringLiteral("Fishing Patterns"));
    // The grid reads the same source as the fields; only the first column's width is set, to 260.
    auto* list = new RecordGrid(m_patterns,
                                {{QStringLiteral("Lake / River"), QStringLiteral("Lake")},
                                 {QStringLiteral("Month"), QStringLiteral("Month")}},
                                this);
    list->setObjectName(QStringLiteral("DBGrid1"));
    list->setColumnWidth(0, 260);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Pattern");
    parameters.requiredControl = lake;
    parameters.requiredMessage = QStringLiteral("Please enter a Lake or click Cancel.");
    // The question is built when a delete is asked, from the lake box's text at that moment: with
    // Clear Lake in the box it reads "Are you sure you want to delete this Pattern for Clear Lake
    // ?".
    parameters.deleteQuestion = [lake] {
        return QStringLiteral("Are you sure you want to delete this Pattern for ") +
               FieldBinder::controlText(lake) + QStringLiteral(" ?");
    };
    parameters.refreshAfterDelete = true;

    EditorLayout layout;
    layout.commandPanel = QStringLiteral("jcFrames4");
    layout.newCommand = {"cmdNew", "New", " Add a new Pattern "};
    layout.editCommand = {"cmdEdit", "Edit", " Edit this Pattern "};
    layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Pattern "};
    // A single report command, cmdPrint, tied to the report file patterns.rpt.
    layout.reports = {{{"cmdPrint", "Print", " Pattern Reports "}, "patterns.rpt"}};
    layout.commandColumns = 2;
    layout.savePanel = QStringLiteral("jcFrames3");
    layout.hintName = QStringLiteral("Label13");
    // The hint text matches the title bar buttons being disabled during edit below.
    layout.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    layout.sortTitle = QStringLiteral("Sort By:");
    // The months sort as the texts they are, April first: the order anglers have known.
    layout.sorts = {{{"cmdMonth", "Month", " Sort by Month  "},
                     QStringLiteral("Select * FROM Patterns Order By Month")},
                    {{"cmdLake", "Lake / River", " Sort by Lake / River "},
                     QStringLiteral("Select * FROM Patterns Order By Lake")}};
    layout.sortColumns = 2;
    layout.editLabelName = QStringLiteral("Label12");

    EditorElements elements;
    elements.grid = list;
    // While editing, the title bar's exit and minimize buttons are turned off, so the window
    // cannot be left in the middle of an edit.
    elements.disabledInEdit = {bar->exitButton(), bar->minimizeButton()};
    // The count goes into the window title, so no label is given (nullptr); the last two strings
    // are the spacer and the closing words passed for the count text.
    elements.count = {CountDisplay::Place::WindowTitle, nullptr, QStringLiteral("  "),
                      QStringLiteral(" Fishing Patterns Saved")};
    elements.focusAfterNew = elements.focusAfterEdit = lake;
    // The editor is built only after every control it refers to exists; its panels are read back
    // right away so that arrangeScreen can place them.
    m_editor = new RecordEditor(this, m_patterns, binder, services, parameters, layout, elements);
    const EditorPanels& panels = m_editor->panels();

    auto* words = parts::label(
        this, QStringLiteral("Label1"),
        QStringLiteral("Record winning patterns from previous Tournaments or general patterns for "
                       "any lake or river. Make a selection from the drop-down boxes or type in "
                       "your own description."));
    words->setWordWrap(true);
    // Places the title bar, the detail panel, a column of the words and the editor's panels at
    // width 230, and the grid with its caption.
    parts::arrangeScreen(this, bar, details,
                         {words, panels.commands, panels.save, panels.sort, panels.editLabel}, 230,
                         QStringLiteral("Click the left column to make a selection"), list);
    // Runs last, so the controls are filled with the current record only once the editor and
    // layout are complete.
    binder->showCurrent();
}

} // namespace creel
