/*
 * Builds the Database Options window for four lookup lists: divisions, lakes and rivers, launch
 * areas, and tournament trails. The lookupLists table drives construction: for each entry
 * buildList creates a query DataSource on the log database, a panel with a bound Name field, a
 * one-column RecordGrid, New/Edit/Delete and Save/Cancel panels, and a RecordEditor. Panels and
 * editors are kept in maps keyed by the list's ending. The selector buttons follow selectorOrder
 * rather than the table's order, and a click calls showList, which leaves only that list's panel
 * visible. The window opens on the trails.
 */
#include "gear/OptionsWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "editor/ScreenParts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {

// One lookup list and the names its controls carry.
struct LookupList {
    // The ending is both the key of m_panels and m_editors and the suffix of every control name,
    // so endings must be distinct.
    const char* ending; // of the command names: cmdNewtrail
    const char* table;
    const char* field;
    const char* source;
    const char* nameField;
    const char* grid;
    const char* column;
    const char* panel;
    const char* frame;
    const char* selector;
    const char* selectorCaption;
    const char* noun; // of the delete refusal
    const char* required;
};

namespace {

// In the order the data sources are set up.
const LookupList lookupLists[] = {
    {"div", "Division", "Division", "DatDivision", "Text4", "DBGrid4",
     "Tournament Trail - Divisions", "PicDivisions", "Tournament Divisions", "cmdDivisions",
     "Divisions", "Division", "Please enter a Division or click Cancel."},
    {"lake", "Lakes", "Lake / River", "DatLakes", "Text1", "DBGrid1", "Lake / River", "PicLakes",
     "Lakes / Rivers Fished", "cmdLakes", "Lakes / Rivers", "Lake / River",
     "Please enter a Lake or River or click Cancel."},
    {"launch", "Launch", "Launch", "DatLaunch", "Text3", "DBGrid3", "Marinas / Launch Areas",
     "PicLaunch", "Marinas / Launch Areas", "cmdLaunch", "Marinas / Ramps", "Ramp",
     "Please enter a Marina or Launch Area or click Cancel."},
    {"trail", "Trails", "Tournament Trail", "DatTrails", "Text2", "DBGrid2", "Tournament Trail",
     "PicTrails", "Tournament Trails Fished", "cmdTrails", "Tournament Trails", "Trail",
     "Please enter a Tournament Trail or click Cancel."},
};

// The order of the selector buttons on the screen.
const char* const selectorOrder[] = {"trail", "lake", "launch", "div"};

} // namespace

OptionsWindow::OptionsWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Database Options"));
    resize(640, 520);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(parts::titleBar(this, QStringLiteral("Database Options")));
    auto* explanation = parts::label(
        this, QStringLiteral("lblExplain"),
        QStringLiteral("Enter the Tournament Trails, Divisions, Lakes, Rivers, and Launch Areas "
                       "that you use - to have them available in drop-down boxes when filling "
                       "out other forms."));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto* row = new QHBoxLayout;
    auto* select = parts::panel(this, QStringLiteral("jcSelect"), QStringLiteral("Select"));
    auto* selectColumn = new QVBoxLayout(select);
    m_selectors = new QButtonGroup(this);
    m_selectors->setExclusive(true);
    row->addWidget(select);
    auto* lists = new QVBoxLayout;
    row->addLayout(lists, 1);
    layout->addLayout(row, 1);

    // All four panels go into one column; showList hides all but one.
    for (const LookupList& list : lookupLists) {
        QWidget* panel = buildList(list);
        m_panels.insert(QLatin1String(list.ending), panel);
        lists->addWidget(panel);
    }
    // Every ending here must match an entry in lookupLists, since the find_if result is
    // dereferenced without checking for the end.
    for (const char* ending : selectorOrder) {
        const LookupList& list =
            *std::find_if(std::begin(lookupLists), std::end(lookupLists),
                          [ending](const LookupList& l) { return qstrcmp(l.ending, ending) == 0; });
        auto* button = parts::button(select, QLatin1String(list.selector),
                                     QLatin1String(list.selectorCaption));
        button->setCheckable(true);
        m_selectors->addButton(button);
        selectColumn->addWidget(button);
        const QString key = QLatin1String(ending);
        // The key is captured by value, so each button shows its own list.
        connect(button, &QPushButton::clicked, this, [this, key] { showList(key); });
    }
    selectColumn->addStretch();
    // Hides the other three panels and checks cmdTrails.
    showList(QStringLiteral("trail"));
}

QWidget* OptionsWindow::buildList(const LookupList& list)
{
    const QString ending = QLatin1String(list.ending);
    // The source is set up and refreshed before the grid and binder are attached, so the final
    // showCurrent has records to show.
    auto* source = new DataSource(QLatin1String(list.source), this);
    source->setDatabaseName(m_services.logDatabase());
    source->setRecordSource(QLatin1String(list.table));
    source->setKind(RecordSet::Kind::Query);
    source->refresh();

    auto* panel = parts::panel(this, QLatin1String(list.panel), QLatin1String(list.frame));
    auto* column = new QVBoxLayout(panel);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name:"), panel));
    auto* name = new QLineEdit(panel);
    name->setObjectName(QLatin1String(list.nameField));
    nameRow->addWidget(name, 1);
    column->addLayout(nameRow);

    auto* grid =
        new RecordGrid(source, {{QLatin1String(list.column), QLatin1String(list.field)}}, panel);
    grid->setObjectName(QLatin1String(list.grid));
    column->addWidget(grid, 1);

    auto* menu = parts::panel(panel, QStringLiteral("jcMenu") + ending, QString());
    auto* menuRow = new QHBoxLayout(menu);
    // For the lake list this creates cmdNewlake, cmdEditlake and cmdDeletelake.
    for (const auto& [verb, caption] :
         {std::pair{"cmdNew", "New"}, {"cmdEdit", "Edit"}, {"cmdDelete", "Delete"}})
        menuRow->addWidget(
            parts::button(menu, QLatin1String(verb) + ending, QLatin1String(caption)));
    column->addWidget(menu);

    auto* save = parts::panel(panel, QStringLiteral("jcSave") + ending, QString());
    auto* saveRow = new QHBoxLayout(save);
    saveRow->addWidget(
        parts::button(save, QStringLiteral("cmdSave") + ending, QStringLiteral("Save")));
    saveRow->addWidget(
        parts::button(save, QStringLiteral("cmdCancel") + ending, QStringLiteral("Cancel")));
    saveRow->addWidget(new QLabel(QStringLiteral(" Must Save or Cancel before exiting. "), save),
                       1);
    column->addWidget(save);

    auto* binder = new FieldBinder(source, panel);
    binder->bind(name, QLatin1String(list.field));

    EditorParameters parameters;
    parameters.noun = QLatin1String(list.noun);
    parameters.requiredControl = name->objectName();
    parameters.requiredMessage = QLatin1String(list.required);
    parameters.firstControl = name->objectName();
    // The name is read when the question is asked, e.g. "Are you sure you want to delete Bay ?",
    // including the space before the question mark.
    parameters.deleteQuestion = [name] {
        return QStringLiteral("Are you sure you want to delete ") + name->text() +
               QStringLiteral(" ?");
    };
    parameters.commandSuffix = ending;
    EditorElements elements;
    elements.browseOnly = {menu};
    elements.editOnly = {save};
    // findChild searches the window by object name. jcSelect is created in the constructor before
    // any buildList call, so it is found; a name with no match yields a null pointer.
    elements.disabledInEdit = {findChild<QWidget*>(QStringLiteral("jcSelect")), grid,
                               findChild<QWidget*>(QStringLiteral("cmdExit")),
                               findChild<QWidget*>(QStringLiteral("cmdMinimize"))};
    auto* editor = new RecordEditor(this, source, binder, m_services, parameters, elements);
    // Failed stores in the grid are reported through this list's editor.
    connect(grid, &RecordGrid::storeFailed, editor, &RecordEditor::reportFailure);
    m_editors.insert(ending, editor);
    binder->showCurrent();
    return panel;
}

// Shows only the panel whose key equals ending and checks its selector. An unknown ending hides
// all four panels and checks none.
void OptionsWindow::showList(const QString& ending)
{
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it)
        it.value()->setVisible(it.key() == ending);
    for (const LookupList& list : lookupLists) {
        if (QLatin1String(list.ending) == ending)
            findChild<QPushButton*>(QLatin1String(list.selector))->setChecked(true);
    }
}

// Returns a null pointer for an ending with no list.
RecordEditor* OptionsWindow::editor(const QString& ending) const
{
    return m_editors.value(ending);
}

} // namespace creel
