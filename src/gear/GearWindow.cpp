// SPDX-License-Identifier: GPL-3.0-or-later
#include "gear/GearWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FormEditor.h"
#include "editor/RecordGrid.h"
#include "widgets/FailureLatch.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace creel {
namespace {

// One group box on a family page: the title is the box caption, and the fields become its form
// rows through FieldFactory::addRows.
struct Frame {
    const char* title;
    QList<FieldControl> fields;
};

// What sets one family of gear apart from the others; the three are built from this table.
struct FamilyTable {
    // The table name is the family data source's record source, and it is also the table
    // FieldFactory is given when building the controls.
    const char* table;
    const char* source;
    const char* page;
    // The object name, caption and tooltip of this family's checkable button in the Select panel.
    CommandButton selector;
    const char* grid;
    QList<GridColumn> columns;
    // Only the boats' grid is editable; the rods' and accessories' grids are not.
    bool gridEditable;
    // The frames are laid out side by side. The first field of the first frame becomes both the
    // required control and the control that always takes focus, so every entry needs at least one
    // frame with one field.
    QList<Frame> frames;
    const char* suffix;      // of the command names: "rod" gives cmdNewrod
    const char* panelSuffix; // of the panels: "b" gives jcMenub
    const char* what;        // in the tooltips: "Rod or Reel"
    const char* deleteWhat;  // "Rod and Reel"
    const char* noun;        // the refusal's subject
    // This is passed to the editor as it stands; the rods and boats give an empty string.
    const char* requiredMessage;
    QStringList noneFields; // an exactly empty one becomes "None" on Save
    // The sentence handed to the count setup together with the shared count label.
    const char* phrase;
    // The count's text colour. It is adjusted by look::readable against countGround for the same
    // family, so the two must stay in step.
    QColor colour;
    // The report file that the family's single Print command opens.
    const char* report;
};

// The table is built once, on the first call, as a function-local static. Its entries must stay in
// the Family order (Rods, Boats, Accessories), because the window indexes them with the same int
// it casts to Family and uses as the page index.
const QList<FamilyTable>& families()
{
    // Builds a field entry that differs from the plain brace-initialised ones only in its last
    // member being true; the three empty members stay default. Here it is used for the remarks and
    // notes fields.
    const auto multi = [](const char* c, const char* caption, const char* field) {
        return FieldControl{
            QLatin1String(c), QLatin1String(caption), QLatin1String(field), {}, {}, {}, true};
    };
    static const QList<FamilyTable> table = {
        {"Rods",
         "Data1",
         "PicRods",
         {"cmdRods", "Rods / Reels", " Show Rods and Reels "},
         "DBGrid1",
         {{"Reel Make", "Reel Make"},
          {"Reel Model", "Reel Model"},
          {"Rod Make", "Rod Make"},
          {"Rod Model", "Rod Model"}},
         false,
         {{"Reels",
           {{"Text1", "Make:", "Reel Make"},
            {"Text2", "Model:", "Reel Model"},
            {"Text3", "Type:", "Reel Type"},
            multi("Text4", "Remarks:", "Reel Note")}},
          {"Rods",
           {{"Text5", "Make:", "Rod Make"},
            {"Text6", "Model:", "Rod Model"},
            {"Text7", "Length:", "Rod Length"},
            multi("Text8", "Remarks:", "Rod Note")}}},
         "rod",
         "",
         "Rod or Reel",
         "Rod and Reel",
         "Rod and Reel",
         "",
         {"Reel Make", "Rod Make"},
         " Rods and Reels are saved.",
         QColor(0, 0, 0),
         "rods.rpt"},
        {"Boat",
         "Data2",
         "PicBoat",
         {"cmdBoat", "Boat / Motor", " Show Boats and Motors "},
         "DBGrid2",
         {{"Boat", "Boat"}, {"Motor", "Motor"}},
         true,
         {{"Boat",
           {{"Text9", "Make & Model:", "Boat"},
            {"Text10", "Serial No:", "Serial"},
            multi("Text11", "Notes:", "Maint")}},
          {"Motor",
           {{"Text12", "Make & Model:", "Motor"},
            {"Text13", "Serial No:", "SerialM"},
            multi("Text14", "Notes:", "MaintM")}}},
         "boat",
         "b",
         "Boat or Motor",
         "Boat and Motor",
         "Boat and Motor",
         "",
         {"Boat", "Motor"},
         " Boats and Motors are saved.",
         QColor(0, 0, 192),
         "boat.rpt"},
        {"Equipment",
         "Data3",
         "PicGear",
         {"cmdGear", "Accessories", " Show Accessories "},
         "DBGrid3",
         {{"Item", "Item"}, {"Make", "Make"}, {"Model", "Model"}},
         false,
         {{"Accessories",
           {{"Text20", "Item:", "Item"},
            {"Text15", "Make:", "Make"},
            {"Text16", "Model:", "Model"},
            {"Text17", "Serial No:", "Serial No"},
            {"Text18", "Price:", "Price"},
            multi("Text19", "Remarks:", "Remarks")}}},
         "gear",
         "a",
         "Item",
         "Item",
         "Accessory",
         "Please enter Item Name or click Cancel.",
         {},
         " Equipment Items are saved.",
         QColor(255, 255, 0),
         "equipment.rpt"},
    };
    // The returned reference stays valid for the whole run, so callers and lambdas may keep it.
    return table;
}

} // namespace

GearWindow::GearWindow(const Services& services, QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmFishgear"));
    setWindowTitle(QStringLiteral("Fishing Gear Log"));

    // The title bar's exit and minimize buttons are later handed to each family's FormEditor,
    // together with the selector panel.
    auto* bar = parts::titleBar(this, QStringLiteral("Fishing Gear"));
    auto* selectors = parts::panel(this, QStringLiteral("jcSelect"), QStringLiteral("Select"));
    auto* selectorRow = new QHBoxLayout(selectors);
    // The count label must exist before the pages are built, because buildFamily stores m_count in
    // each family's count setup.
    m_count = parts::label(this, QStringLiteral("Label22"), QStringLiteral("Rods and Reels"));
    m_count->setAlignment(Qt::AlignCenter);
    QFont bold = m_count->font();
    bold.setBold(true);
    m_count->setFont(bold);
    // Without an auto-filled background, the Window colour that showCount puts in the palette
    // would not be painted.
    m_count->setAutoFillBackground(true);

    m_pages = new QStackedWidget(this);
    // Auto-exclusive checkable buttons sharing the selectors parent act as a radio group, so
    // checking one unchecks the other two.
    for (int f = 0; f < 3; ++f) {
        const FamilyTable& family = families()[f];
        auto* button = parts::button(selectors, family.selector.objectName, family.selector.caption,
                                     family.selector.tooltip);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        selectorRow->addWidget(button);
        m_families[f].selector = button;
        connect(button, &QPushButton::clicked, this, [this, f] { select(Family(f)); });
    }
    // The pages are added in index order, so each page's stack index equals its Family value,
    // which select relies on.
    for (int f = 0; f < 3; ++f)
        m_pages->addWidget(buildFamily(f, bar, selectors));
    // This only marks the button. m_shown already defaults to Rods and the first page is current,
    // so select is not called and the count is first coloured on activation or on a selection.
    m_families[Rods].selector->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 18);
    layout->addWidget(bar);
    auto* top = new QHBoxLayout;
    // The selector panel and the count label share the row equally.
    top->addWidget(selectors, 1);
    top->addWidget(m_count, 1);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
}

// Builds one family's page from its table entry. It fills an EditorSetup, lets FormEditor create
// the fields, grid and command panels, records the data source and editor in m_families[f], and
// returns the page for the stack.
QWidget* GearWindow::buildFamily(int f, parts::TitleBar* bar, QWidget* selectors)
{
    const FamilyTable& family = families()[f];
    auto* page = new QWidget(this);
    page->setObjectName(QLatin1String(family.page));
    const QString suffix = QLatin1String(family.suffix);
    const QString what = QLatin1String(family.what);

    EditorSetup e;
    e.source = QLatin1String(family.source);
    e.recordSource = QLatin1String(family.table);
    e.kind = RecordSet::Kind::Table;
    // The family's frames of fields side by side.
    e.makeFields = [&family](FormEditor& editor, QWidget* parent) -> QWidget* {
        auto* frames = new QWidget(parent);
        auto* framesRow = new QHBoxLayout(frames);
        framesRow->setContentsMargins(0, 0, 0, 0);
        FieldFactory factory(QLatin1String(family.table), editor.binder(), editor.services());
        for (const Frame& frame : family.frames) {
            auto* box = new QGroupBox(QLatin1String(frame.title), frames);
            auto* form = new QFormLayout(box);
            factory.addRows(form, box, frame.fields);
            // After the rows are added, each plain-text editor in the box is fixed at 56 pixels
            // high and wraps at the widget width.
            for (auto* memo : box->findChildren<QPlainTextEdit*>()) {
                memo->setFixedHeight(56);
                memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            }
            framesRow->addWidget(box);
        }
        return frames;
    };
    // For rods this is Text1, for boats Text9, for accessories Text20.
    const QString first = family.frames.first().fields.first().control;
    e.requiredControl = first;
    e.requiredMessage = QLatin1String(family.requiredMessage);
    e.grid.name = QLatin1String(family.grid);
    e.grid.columns = family.columns;
    e.grid.widths = {};
    e.grid.editable = family.gridEditable;
    // The count is placed in the shared label. Its colour is made readable on the ground this
    // family will get, and the last member reports whether this family is the one on show.
    e.count = {CountSetup::Place::Label,
               {},
               {},
               {},
               QLatin1String(family.phrase),
               m_count,
               look::readable(family.colour, countGround(Family(f))),
               [this, f] { return m_shown == f; }};
    e.noun = QLatin1String(family.noun);
    e.question = EditorSetup::Question::Custom;
    // The question is built at delete time from the controls' current text. If the reel make reads
    // "A" and the rod make "B", the rods ask "…named A and B?"; any index other than Rods or Boats
    // falls to the accessories wording with Text20.
    e.customQuestion = [f](const FormEditor& editor) {
        const auto text = [&editor](const char* name) {
            return FieldBinder::controlText(editor.control(QLatin1String(name)));
        };
        switch (f) {
        case Rods:
            return QStringLiteral("Are you sure you want to delete the Reel and Rod named ") +
                   text("Text1") + QStringLiteral(" and ") + text("Text5") + QStringLiteral("?");
        case Boats:
            return QStringLiteral("Are you sure you want to delete the Boat named ") +
                   text("Text9") + QStringLiteral("?");
        default:
            return QStringLiteral("Are you sure you want to delete the gear named ") +
                   text("Text20") + QStringLiteral("?");
        }
    };
    // An exactly empty make or motor is stored as "None", without a word.
    e.beforeSave = [noneFields = family.noneFields](FormEditor& editor) {
        for (const QString& field : noneFields) {
            if (editor.source()->field(field).toString().isEmpty())
                editor.source()->setField(field, QStringLiteral("None"));
        }
        return true;
    };
    e.refreshAfterDelete = true;
    e.focusAlwaysOn(first);

    EditorLayout& layout = e.layout;
    // The suffix "" gives jcMenu for rods, "b" gives jcMenub for boats and "a" gives jcMenua for
    // accessories; jcSave follows the same pattern.
    layout.commandPanel = QStringLiteral("jcMenu") + QLatin1String(family.panelSuffix);
    // For boats this gives cmdNewboat with the tooltip " Add a new Boat or Motor ".
    layout.newCommand = {"cmdNew" + suffix, "New", " Add a new " + what + " "};
    layout.editCommand = {"cmdEdit" + suffix, "Edit", " Edit this " + what + " "};
    layout.deleteCommand = {"cmdDelete" + suffix, "Delete",
                            " Delete this " + QLatin1String(family.deleteWhat) + " "};
    if (f == Accessories) {
        layout.newCommand.tooltip = QStringLiteral(" Add a new Item ");
        layout.editCommand.tooltip = QStringLiteral(" Edit this Item ");
        layout.deleteCommand.tooltip = QStringLiteral(" Delete this Item ");
    }
    layout.reports = {
        {{"cmdPrint" + suffix, "Print", " Print Preview "}, QLatin1String(family.report)}};
    layout.savePanel = QStringLiteral("jcSave") + QLatin1String(family.panelSuffix);
    layout.saveName = "cmdSave" + suffix;
    layout.cancelName = "cmdCancel" + suffix;
    layout.hintName = "lblHint" + suffix;
    layout.editLabelName = "lblEditMode" + suffix;
    layout.editLabelText = QStringLiteral("Edit Mode");

    // The FormEditor is parented to the window but builds its parts for the page. The selector
    // panel and the two title-bar buttons are passed in as the widgets it is given beside the
    // page.
    auto* form = new FormEditor(this, page, m_services, e,
                                {selectors, bar->exitButton(), bar->minimizeButton()});
    const EditorPanels& panels = form->panels();
    panels.saveButton->setToolTip(QStringLiteral(" Save the information  "));
    panels.cancelButton->setToolTip(QStringLiteral(" Do not Save "));
    // The edit-mode label goes on row 2 of the save grid, spanning both columns.
    panels.saveGrid->addWidget(panels.editLabel, 2, 0, 1, 2);
    // These are stored for the public accessors and for showCount.
    m_families[f].source = form->source();
    m_families[f].editor = form->editor();

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(form->fields());
    auto* commands = new QHBoxLayout;
    commands->addWidget(panels.commands);
    commands->addWidget(panels.save);
    pageLayout->addLayout(commands);
    pageLayout->addWidget(form->grid(), 1);
    return page;
}

// m_shown is set before showCount, which reads it. Checking the button keeps the selector in step
// when select is called from code rather than by a click.
void GearWindow::select(Family family)
{
    m_shown = family;
    m_families[family].selector->setChecked(true);
    m_pages->setCurrentIndex(family);
    showCount();
}

// Colours the shared label's ground for the family on show, then has that family's editor refresh
// its count.
void GearWindow::showCount()
{
    QPalette palette = m_count->palette();
    palette.setColor(QPalette::Window, countGround(m_shown));
    m_count->setPalette(palette);
    m_families[m_shown].editor->refreshCount();
}

// The yellow of the accessories needs a dark ground to be read; the others the boxes'.
QColor GearWindow::countGround(Family family)
{
    // The fixed dark ground for accessories matches what buildFamily fed to look::readable; the
    // other families follow the application palette's Base colour.
    return family == Accessories ? QColor(40, 48, 64)
                                 : QApplication::palette().color(QPalette::Base);
}

// On activation the count is re-shown only while the rods are on show, through guarded with the
// messages service. The base class still handles every event, including this one.
bool GearWindow::event(QEvent* event)
{
    // On activation the count speaks of the rods only while they are on show.
    if (event->type() == QEvent::WindowActivate && m_shown == Rods)
        guarded(*m_services.messages, this, [this] { showCount(); });
    return ShapedWindow::event(event);
}

} // namespace creel
