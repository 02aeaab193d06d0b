/*
 * Builds the Best Tournaments window by hand: a DataSource over the Best Tournament table feeds a
 * FieldBinder, which ties the detail fields and a hidden sort key to the current record, while a
 * RecordGrid lists the same records. A RecordEditor then takes the source, binder and grid
 * together with the parameters and layout and makes the command, save, sort and edit-mode panels,
 * which arrangeScreen places beside the details. The binder shows the current record last, once
 * every field is bound.
 */
#include "tournament/BestWindow.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "widgets/DatePicker.h"
#include "widgets/ScreenParts.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace creel {
namespace {

// Newest first by Date2; it opens the source and is also the query of the Date sort button.
const QString byDate = QStringLiteral("Select * FROM [Best Tournament] Order By Date2 Desc");

QList<FieldControl> fieldControls()
{
    return {
        {"Text1", "Tournament:", "Tournament"},     {"DTPicker1", "Date:", "Date"},
        {"Text2", "Lake / River:", "Lake"},         {"Text3", "Fish Weighed:", "Fish Weighed"},
        {"Text4", "Total Weight:", "Total Weight"}, {"Text5", "Big Fish:", "Big Fish"},
        {"Text6", "Winnings:", "Winnings"},         {"Text7", "Remarks:", "Remarks"},
    };
}

} // namespace

BestWindow::BestWindow(const Services& services, QWidget* parent) : ShapedWindow(parent)
{
    setObjectName(QStringLiteral("frmBest"));
    setWindowTitle(QStringLiteral(" Best Tournaments"));

    // The source opens on the log database already ordered by byDate, so the first record shown is
    // the newest tournament.
    m_best = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(), byDate);
    auto* binder = new FieldBinder(m_best, this);

    auto* details =
        parts::panel(this, QStringLiteral("jcFrames2"), QStringLiteral("Tournament Details"));
    auto* form = new QFormLayout(details);
    FieldFactory(QStringLiteral("Best Tournament"), binder, services)
        .addRows(form, details, fieldControls());
    // The sort key stays out of sight; Save and a date changed in the grid write it.
    auto* key = new QLineEdit(details);
    key->setObjectName(QStringLiteral("Text8"));
    key->hide();
    binder->bind(key, QStringLiteral("Date2"));
    // These lookups find the controls FieldFactory created by object name, so they must follow
    // addRows; before it findChild would return null and the required check, delete question and
    // new-record default below would have no control.
    auto* name = findChild<QWidget*>(QStringLiteral("Text1"));
    auto* picker = findChild<DatePicker*>(QStringLiteral("DTPicker1"));

    auto* bar = parts::titleBar(this, QStringLiteral("My Best Tournaments"));
    auto* grid = new RecordGrid(m_best,
                                {{QStringLiteral("Date"), QStringLiteral("Date")},
                                 {QStringLiteral("Tournament"), QStringLiteral("Tournament")},
                                 {QStringLiteral("Lake / River"), QStringLiteral("Lake")}},
                                this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditable(true);
    grid->setColumnWidth(0, 105);
    grid->setColumnWidth(1, 240);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Tournament");
    parameters.requiredControl = name;
    parameters.requiredMessage = QStringLiteral("Please enter a Tournament Name or click Cancel.");
    parameters.deleteQuestion = EditorParameters::askNaming(name);
    // Captures the picker and services by value; each new record starts on the clock's today
    // rather than on the date of the record shown before.
    parameters.newDefaults = [picker, services] { picker->setDate(services.clock->today()); };
    // Pairs Date with Date2 through fieldvalue::dateKey; the hidden Text8 bound to Date2 above is
    // the field that carries that key into the record.
    parameters.derived = {{QStringLiteral("Date"), QStringLiteral("Date2"), &fieldvalue::dateKey}};

    EditorLayout layout;
    layout.commandPanel = QStringLiteral("jcFrames4");
    layout.newCommand = {"cmdNew", "New", " Add a new Best Tournament "};
    layout.editCommand = {"cmdEdit", "Edit", " Edit this Best Tournament "};
    layout.deleteCommand = {"cmdDelete", "Delete", " Delete this Best Tournament "};
    layout.reports = {{{"cmdPrint", "Print", " Print Preview "}, "mybest.rpt"}};
    layout.commandColumns = 2;
    layout.savePanel = QStringLiteral("jcFrames3");
    layout.hintName = QStringLiteral("Label9");
    layout.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    layout.sortTitle = QStringLiteral("Sort List by:");
    layout.sorts = {
        {{"cmdDate", "Date", " Sort by Date "}, byDate},
        {{"cmdTrail", "Tournament", " Sort by Tournament "},
         QStringLiteral("Select * FROM [Best Tournament] Order By Tournament")},
        {{"cmdLake", "Lake / River", " Sort by Lake / River "},
         QStringLiteral("Select * FROM [Best Tournament] Order By Lake")},
    };
    layout.editLabelName = QStringLiteral("Label5");
    layout.editLabelText = QStringLiteral("  Edit Mode  ");

    EditorElements elements;
    elements.grid = grid;
    // Exit and minimize are off while a record is being edited, so the window cannot be left with
    // an edit open; the hint text tells the angler the same.
    elements.disabledInEdit = {bar->exitButton(), bar->minimizeButton()};
    elements.focusAlwaysOn(name);
    m_editor = new RecordEditor(this, m_best, binder, services, parameters, layout, elements);
    const EditorPanels& panels = m_editor->panels();

    auto* words = parts::label(
        this, QStringLiteral("Label1"),
        QStringLiteral("Record information about your best Tournaments both past and present."));
    words->setWordWrap(true);
    // The 300 is the same column width BestScreen gives FormScreen.
    parts::arrangeScreen(this, bar, details,
                         {words, panels.commands, panels.save, panels.sort, panels.editLabel}, 300,
                         QStringLiteral("Click the left column to make a selection"), grid);
    // Last, after the key and every field are bound, so all of them, Text8 included, show the
    // current record at once.
    binder->showCurrent();
}

} // namespace creel
