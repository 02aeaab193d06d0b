// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/WinningsWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FormEditor.h"
#include "editor/RecordGrid.h"
#include "tournament/TournamentParts.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace creel {
namespace {

// Fixed choices for the prize Type box, handed to the factory as that entry's fourth element.
const QStringList prizeTypes = {"Money", "Boat and Motor", "Boat", "Motor", "Fishing Gear"};

// A bold heading a fifth larger than the label's own font, used for each side's title.
QLabel* heading(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

// A side: its heading and words on top, the fields beside the editor's panels, the grid.
QWidget* arrangeSide(QWidget* side, const QString& title, const QString& words, QWidget* fields,
                     const QList<QWidget*>& column, QWidget* grid)
{
    // Zero margins let the side sit flush inside the stacked widget; the window's own layout
    // supplies the border.
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(side, title));
    auto* note = new QLabel(words, side);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* upper = new QHBoxLayout;
    upper->addWidget(fields, 1);
    auto* right = new QVBoxLayout;
    for (QWidget* w : column)
        right->addWidget(w);
    right->addStretch();
    auto* rightBox = new QWidget(side);
    // The right column keeps 340 pixels whichever panels show, so the fields beside it do not
    // shift as the editor hides and shows them.
    rightBox->setFixedWidth(340);
    rightBox->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(rightBox);
    layout->addLayout(upper);
    // The grid caption sits just above the grid, and the grid takes all the spare height.
    layout->addWidget(new QLabel(editorwords::gridCaption, side));
    layout->addWidget(grid, 1);
    return side;
}

} // namespace

// The switch buttons are made before either side, because both sides hand them to their editors
// along with the title-bar buttons.
WinningsWindow::WinningsWindow(const Services& services, QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmWinnings"));
    setWindowTitle(QStringLiteral("Winnings and Sponsorships"));

    auto* bar = parts::titleBar(this, QStringLiteral("Winnings and Sponsorships"));
    auto* switches = parts::panel(this, QStringLiteral("jcFrames1"), QString());
    auto* switchRow = new QHBoxLayout(switches);
    m_winningsButton =
        parts::button(switches, QStringLiteral("cmdWinnings"), QStringLiteral("  Winnings"),
                      QStringLiteral(" Switch to Tournament Winnings  "));
    m_sponsorsButton =
        parts::button(switches, QStringLiteral("cmdSponsors"), QStringLiteral("  Sponsors"),
                      QStringLiteral(" Switch to Sponsors Form  "));
    // Checkable and auto-exclusive within one parent, so checking one button unchecks the other
    // and the pair shows which side is up.
    for (QPushButton* b : {m_winningsButton, m_sponsorsButton}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        switchRow->addWidget(b);
    }
    switchRow->addStretch();
    // A click goes through showSponsors, which also switches the stack, so clicking the side
    // already shown changes nothing.
    connect(m_winningsButton, &QPushButton::clicked, this, [this] { showSponsors(false); });
    connect(m_sponsorsButton, &QPushButton::clicked, this, [this] { showSponsors(true); });

    // Page 0 is winnings and page 1 is sponsors; showSponsors depends on this addWidget order.
    m_sides = new QStackedWidget(this);
    m_sides->addWidget(buildWinnings(bar));
    m_sides->addWidget(buildSponsors(bar));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 18);
    layout->addWidget(bar);
    layout->addWidget(switches);
    layout->addWidget(m_sides, 1);
    // The window opens on the winnings side, with its button checked.
    showSponsors(false);
}

void WinningsWindow::showSponsors(bool sponsors)
{
    // Setting the check here keeps the buttons right when showSponsors is called from outside
    // rather than by a click.
    m_sides->setCurrentIndex(sponsors ? 1 : 0);
    (sponsors ? m_sponsorsButton : m_winningsButton)->setChecked(true);
}

// The winnings side edits the same Tournament rows the schedule adds, read newest first, and sets
// only an edit command of its own.
QWidget* WinningsWindow::buildWinnings(parts::TitleBar* bar)
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("PicWinnings"));
    EditorSetup e;
    e.recordSource = tournamentparts::byDate;
    // The editor builds the fields panel through this function, passing its own binder and
    // services.
    e.makeFields = [](FormEditor& editor, QWidget* parent) -> QWidget* {
        auto* fields = parts::panel(parent, QStringLiteral("jcFrames2"),
                                    QStringLiteral("Tournament Information"));
        auto* form = new QFormLayout(fields);
        // What the schedule and the log window stored, shown in grey boxes that never unlock.
        for (const auto& [name, caption, field] :
             {std::tuple{"Text11", "Date:", "Date"},
              std::tuple{"Text9", "Tournament:", "Tournament"},
              std::tuple{"Text10", "Lake / River:", "Lake"},
              std::tuple{"Text12", "Placed:", "Place of Finish"}}) {
            auto* grey = new QLineEdit(fields);
            grey->setObjectName(QLatin1String(name));
            look::setLockedBox(grey);
            // Place of Finish is shown here but written elsewhere; only Type, Winnings and Winotes
            // below change through this side.
            editor.binder()->bind(grey, QLatin1String(field));
            editor.binder()->keepLocked(grey);
            form->addRow(QLatin1String(caption), grey);
        }
        // The notes box binds "Winotes", not "Notes", so the schedule's notes on the same row are
        // left alone.
        FieldFactory(QStringLiteral("Tournament"), editor.binder(), editor.services())
            .addRows(form, fields,
                     {{"Combo1", "Type:", "Type", prizeTypes},
                      {"Text4",
                       "Winnings:",
                       "Winnings",
                       {},
                       {},
                       "Please enter numbers only.\nEnter the Value of prize if not Money."},
                      {"Text5", "Notes:", "Winotes"}});
        auto* note = new QLabel(QStringLiteral("Only the \"white boxes\" are editable. The gray "
                                               "boxes are copied from the Tournament schedule "
                                               "and Logs forms."),
                                fields);
        note->setWordWrap(true);
        form->addRow(note);
        return fields;
    };
    e.grid = tournamentparts::listGrid(QStringLiteral("Lake / River"));
    e.grid.editable = true;
    e.noun = QStringLiteral("Tournament");
    // Shown when Edit is pressed while the table holds no tournament; the words point the user to
    // the schedule.
    e.emptyEditMessage = tournamentparts::noTournamentYet(QStringLiteral("enter winnings for"));
    e.focusOnEdit = QStringLiteral("Combo1");
    // Focus goes to Type on entering edit, and back to the Winnings box after save or cancel.
    e.focusOnSave = e.focusOnCancel = QStringLiteral("Text4");
    e.layout.editCommand = {"cmdEdit", "Edit", " Edit this Tournament "};
    e.layout.reportPanel = QStringLiteral("jcReports");
    e.layout.reports = {
        {{"cmdPrinttotwin", "Total Winnings", " Total Winnings Report "}, "totalwins.rpt"},
        {{"cmdPrinttourn", "Tournament", " Individual Tournament Winnings Report  "},
         "winnings.rpt"}};
    e.layout.hintName = QStringLiteral("Label13");
    e.layout.hintText = editorwords::mustSaveOrCancel;
    e.layout.sortTitle = QStringLiteral("Sort By:");
    // Sorts by name or lake alone, without the date, so rows of one name keep their stored order;
    // the name button keeps the default cmdTournament.
    e.layout.sorts =
        tournamentparts::sorts(tournamentparts::byTournamentOnly, tournamentparts::byLakeOnly);
    e.layout.editLabelName = QStringLiteral("Label12");
    e.layout.editLabelText = editorwords::editModeWide;
    // Both switch buttons go with exit and minimize into the control list given to each editor,
    // the same kind of list the schedule passes as disabledInEdit.
    auto* form = new FormEditor(
        this, side, m_services, e,
        {m_winningsButton, m_sponsorsButton, bar->exitButton(), bar->minimizeButton()});
    m_winnings = form->editor();
    const EditorPanels& panels = form->panels();
    // The winnings side has no heading words and adds a reports panel to its column.
    return arrangeSide(
        side, QStringLiteral("Tournament Winnings"), QString(), form->fields(),
        {panels.commands, panels.save, panels.reports, panels.sort, panels.editLabel},
        form->grid());
}

// The sponsor side runs on its own source, Data2, over the Sponser table as the store spells it,
// with its own fields, grid and a single sort.
QWidget* WinningsWindow::buildSponsors(parts::TitleBar* bar)
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("PicSponsors"));
    EditorSetup e;
    e.source = QStringLiteral("Data2");
    e.recordSource = QStringLiteral("Sponser");
    e.table = QStringLiteral("Sponser");
    e.fieldsPanel = QStringLiteral("jcFrames3");
    e.fieldsTitle = QStringLiteral("Sponsor Information");
    e.fields = {
        {"Text3", "Sponsor Name:", "Sponsor Name"},   {"Text1", "Full Address:", "Full Address"},
        {"Text8", "Sponsor Phone:", "Sponsor Phone"}, {"Text2", "Items Donated:", "Items Donated"},
        {"Text6", "Total Value:", "Total Value"},     {"Text7", "Notes:", "Notes"}};
    // DBGrid2 keeps this grid's name apart from the winnings grid in the same window.
    e.grid.name = QStringLiteral("DBGrid2");
    e.grid.columns = {{"Sponsor Name", "Sponsor Name"},
                      {"Sponsor Phone", "Sponsor Phone"},
                      {"Total Value", "Total Value"}};
    e.grid.widths = {240, 160};
    e.grid.editable = false;
    e.noun = QStringLiteral("Sponsor");
    e.requiredMessage = QStringLiteral("Please enter a Sponser Name or click Cancel.");
    // Text3, the sponsor name, is the focus target for every editor step.
    e.focusAlwaysOn(QStringLiteral("Text3"));
    e.layout.commandPanel = QStringLiteral("jcMenus");
    // Command names end in s (cmdNews, cmdEdits, cmdSaves, cmdCancels) so they differ from the
    // winnings side's names in the same window.
    e.layout.newCommand = {"cmdNews", "New", " Add a new Sponsor "};
    e.layout.editCommand = {"cmdEdits", "Edit", " Edit this Sponsor "};
    e.layout.deleteCommand = {"cmdDeletes", "Delete", " Delete this Sponsor "};
    e.layout.reports = {
        {{"cmdPrints", "  Sponsor Details", " Print Preview "}, "sponsor.rpt"},
        {{"cmdPrintsgt", "Total Value", " Total Value of Sponsor Donations  "}, "sponsorgt.rpt"}};
    // The command panel lays its buttons out in three columns.
    e.layout.commandColumns = 3;
    e.layout.savePanel = QStringLiteral("jcSaves");
    e.layout.saveName = QStringLiteral("cmdSaves");
    e.layout.cancelName = QStringLiteral("cmdCancels");
    e.layout.hintName = QStringLiteral("Label3");
    e.layout.hintText = editorwords::mustSaveOrCancel;
    e.layout.sortPanel = QStringLiteral("jcSorts");
    e.layout.sortTitle = QStringLiteral("Sort By:");
    // A single sort; the column name has a space, so the query brackets it.
    e.layout.sorts = {{{"cmdSort", "Sponsor", " Sort by Sponsor Name  "},
                       QStringLiteral("Select * FROM Sponser Order By [Sponsor Name]")}};
    e.layout.editLabelName = QStringLiteral("Label2");
    e.layout.editLabelText = editorwords::editModeWide;
    auto* form = new FormEditor(
        this, side, m_services, e,
        {m_winningsButton, m_sponsorsButton, bar->exitButton(), bar->minimizeButton()});
    m_sponsors = form->editor();
    const EditorPanels& panels = form->panels();
    return arrangeSide(side, QStringLiteral("Sponsor Donations"),
                       QStringLiteral("List your Sponsors and the items they furnish.  "),
                       form->fields(),
                       {panels.commands, panels.save, panels.sort, panels.editLabel}, form->grid());
}

} // namespace creel
