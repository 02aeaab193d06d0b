/*
 * Builds the points window by hand over the Points table of the log database: a field binder over
 * the table, detail controls made from the field list, an editable grid, and a record editor that
 * runs new, edit, delete and print. One data source is shared by the binder, the grid and the
 * editor. The order of steps matters: controls must exist before they are looked up by name and
 * handed to the editor, and the binder shows the current record only once every control is bound.
 */
#include "tournament/PointsWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace creel {
namespace {

// The trail's field lacks its "a" ("Tournment Trail"), in the table and in the grid alike;
// stored files rely on the name. The trail list's own field is spelt in full.
QList<FieldControl> fieldControls()
{
    return {
        {"DBCombo1",
         "Tournament Trail:",
         "Tournment Trail",
         {},
         {"Data2", "Trails", "Tournament Trail"}},
        {"DBCombo2", "Division:", "Division", {}, {"Data3", "Division", "Division"}},
        {"Text2", "Points:", "Points"},
        {"Text3", "Ranking:", "Ranking"},
        {"Text4", "Total Weight:", "Total Weight"},
        {"Text5", "Total Fish:", "Total Fish"},
        {"Text6", "Remarks:", "Remarks"},
    };
}

} // namespace

PointsWindow::PointsWindow(const Services& services, QWidget* parent) : ShapedWindow(parent)
{
    setObjectName(QStringLiteral("frmPoints"));
    setWindowTitle(QStringLiteral("Tournament Rankings"));

    m_points = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(),
                                QStringLiteral("Points"));
    auto* binder = new FieldBinder(m_points, this);

    auto* details = parts::panel(this, QStringLiteral("jcFrames2"), QStringLiteral("Details"));
    FieldFactory(QStringLiteral("Points"), binder, services)
        .addRows(new QFormLayout(details), details, fieldControls());
    // The trail combo is found by name only after addRows has made it; looked up any earlier it
    // would be null, and the required check, the delete question and the focus rule would all get
    // a null control.
    auto* trail = findChild<QWidget*>(QStringLiteral("DBCombo1"));

    auto* bar = parts::titleBar(this, QStringLiteral("Points and Standings"));
    auto* grid =
        new RecordGrid(m_points,
                       {{QStringLiteral("Tournment Trail"), QStringLiteral("Tournment Trail")},
                        {QStringLiteral("Division"), QStringLiteral("Division")}},
                       this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditable(true);
    grid->setColumnWidth(0, 260);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Trail");
    parameters.requiredControl = trail;
    parameters.requiredMessage = QStringLiteral("Please enter a Trail or click Cancel.");
    parameters.deleteQuestion = EditorParameters::askNaming(trail);

    EditorLayout layout;
    layout.newCommand = {"cmdNew", "New", " Add New Trail "};
    layout.editCommand = {"cmdEdit", "Edit", " Edit this Trail "};
    layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Trail "};
    layout.reports = {{{"cmdPrint", "Print", " Points Report "}, "points.rpt"}};
    layout.commandColumns = 2;
    layout.hintName = QStringLiteral("Label9");
    layout.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    layout.editLabelName = QStringLiteral("Label8");

    EditorElements elements;
    elements.grid = grid;
    // Exit and minimize are disabled while a record is edited, matching the hint that Save or
    // Cancel must come first.
    elements.disabledInEdit = {bar->exitButton(), bar->minimizeButton()};
    elements.focusAlwaysOn(trail);
    m_editor = new RecordEditor(this, m_points, binder, services, parameters, layout, elements);
    const EditorPanels& panels = m_editor->panels();

    auto* words = parts::label(this, QStringLiteral("Label1"),
                               QStringLiteral("Keep track of your Points and Standing in each of "
                                              "the Tournament Trails that you fish."));
    words->setWordWrap(true);
    parts::arrangeScreen(this, bar, details,
                         {words, panels.commands, panels.save, panels.editLabel}, 280,
                         QStringLiteral("Click the left column to make a selection"), grid);
    // Last, so the first record fills controls that all exist and are bound.
    binder->showCurrent();
}

} // namespace creel
