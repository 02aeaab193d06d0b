#include "tournament/WinningsWindow.h"

#include "data/DataSource.h"
#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGrid.h"
#include "tournament/TournamentParts.h"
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

const QStringList prizeTypes = {"Money", "Boat and Motor", "Boat", "Motor", "Fishing Gear"};
const QString mustSave = QStringLiteral(" Must Save or Cancel before exiting. ");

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
    rightBox->setFixedWidth(340);
    rightBox->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(rightBox);
    layout->addLayout(upper);
    layout->addWidget(
        new QLabel(QStringLiteral("Click the left column to make a selection"), side));
    layout->addWidget(grid, 1);
    return side;
}

} // namespace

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
    for (QPushButton* b : {m_winningsButton, m_sponsorsButton}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        switchRow->addWidget(b);
    }
    switchRow->addStretch();
    connect(m_winningsButton, &QPushButton::clicked, this, [this] { showSponsors(false); });
    connect(m_sponsorsButton, &QPushButton::clicked, this, [this] { showSponsors(true); });

    m_sides = new QStackedWidget(this);
    m_sides->addWidget(buildWinnings(bar));
    m_sides->addWidget(buildSponsors(bar));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 18);
    layout->addWidget(bar);
    layout->addWidget(switches);
    layout->addWidget(m_sides, 1);
    showSponsors(false);
}

void WinningsWindow::showSponsors(bool sponsors)
{
    m_sides->setCurrentIndex(sponsors ? 1 : 0);
    (sponsors ? m_sponsorsButton : m_winningsButton)->setChecked(true);
}

QWidget* WinningsWindow::buildWinnings(parts::TitleBar* bar)
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("PicWinnings"));
    auto* source = DataSource::open(this, QStringLiteral("Data1"), m_services.logDatabase(),
                                    tournamentparts::byDate);
    auto* binder = new FieldBinder(source, this);

    auto* fields =
        parts::panel(side, QStringLiteral("jcFrames2"), QStringLiteral("Tournament Information"));
    auto* form = new QFormLayout(fields);
    // What the schedule and the log window stored, shown in grey boxes that never unlock.
    for (const auto& [name, caption, field] :
         {std::tuple{"Text11", "Date:", "Date"}, std::tuple{"Text9", "Tournament:", "Tournament"},
          std::tuple{"Text10", "Lake / River:", "Lake"},
          std::tuple{"Text12", "Placed:", "Place of Finish"}}) {
        auto* grey = new QLineEdit(fields);
        grey->setObjectName(QLatin1String(name));
        grey->setStyleSheet(QStringLiteral("background: #d4d0c8"));
        binder->bind(grey, QLatin1String(field));
        binder->keepLocked(grey);
        form->addRow(QLatin1String(caption), grey);
    }
    FieldFactory(QStringLiteral("Tournament"), binder, m_services)
        .addRows(form, fields,
                 {{"Combo1", "Type:", "Type", prizeTypes},
                  {"Text4",
                   "Winnings:",
                   "Winnings",
                   {},
                   {},
                   "Please enter numbers only.\nEnter the Value of prize if not Money."},
                  {"Text5", "Notes:", "Winotes"}});
    auto* note = new QLabel(QStringLiteral("Only the \"white boxes\" are editable. The gray boxes "
                                           "are copied from the Tournament schedule and Logs "
                                           "forms."),
                            fields);
    note->setWordWrap(true);
    form->addRow(note);

    auto* grid = tournamentparts::listGrid(source, side, QStringLiteral("Lake / River"));
    grid->setEditable(true);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Tournament");
    parameters.emptyEditMessage =
        tournamentparts::noTournamentYet(QStringLiteral("enter winnings for"));
    EditorLayout layout;
    layout.editCommand = {"cmdEdit", "Edit", " Edit this Tournament "};
    layout.reportPanel = QStringLiteral("jcReports");
    layout.reports = {
        {{"cmdPrinttotwin", "Total Winnings", " Total Winnings Report "}, "totalwins.rpt"},
        {{"cmdPrinttourn", "Tournament", " Individual Tournament Winnings Report  "},
         "winnings.rpt"}};
    layout.hintName = QStringLiteral("Label13");
    layout.hintText = mustSave;
    layout.sortTitle = QStringLiteral("Sort By:");
    layout.sorts =
        tournamentparts::sorts(tournamentparts::byTournamentOnly, tournamentparts::byLakeOnly);
    layout.editLabelName = QStringLiteral("Label12");
    layout.editLabelText = QStringLiteral("  Edit Mode  ");
    EditorElements elements;
    elements.grid = grid;
    elements.disabledInEdit = {m_winningsButton, m_sponsorsButton, bar->exitButton(),
                               bar->minimizeButton()};
    elements.focusAfterEdit = fields->findChild<QWidget*>(QStringLiteral("Combo1"));
    elements.focusAfterSave = elements.focusAfterCancel =
        fields->findChild<QWidget*>(QStringLiteral("Text4"));
    m_winnings = new RecordEditor(this, source, binder, m_services, parameters, layout, elements);
    const EditorPanels& panels = m_winnings->panels();
    binder->showCurrent();
    return arrangeSide(
        side, QStringLiteral("Tournament Winnings"), QString(), fields,
        {panels.commands, panels.save, panels.reports, panels.sort, panels.editLabel}, grid);
}

QWidget* WinningsWindow::buildSponsors(parts::TitleBar* bar)
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("PicSponsors"));
    auto* source = DataSource::open(this, QStringLiteral("Data2"), m_services.logDatabase(),
                                    QStringLiteral("Sponser"));
    auto* binder = new FieldBinder(source, this);

    auto* fields =
        parts::panel(side, QStringLiteral("jcFrames3"), QStringLiteral("Sponsor Information"));
    FieldFactory(QStringLiteral("Sponser"), binder, m_services)
        .addRows(new QFormLayout(fields), fields,
                 {{"Text3", "Sponsor Name:", "Sponsor Name"},
                  {"Text1", "Full Address:", "Full Address"},
                  {"Text8", "Sponsor Phone:", "Sponsor Phone"},
                  {"Text2", "Items Donated:", "Items Donated"},
                  {"Text6", "Total Value:", "Total Value"},
                  {"Text7", "Notes:", "Notes"}});
    auto* name = fields->findChild<QWidget*>(QStringLiteral("Text3"));

    auto* grid = new RecordGrid(source,
                                {{QStringLiteral("Sponsor Name"), QStringLiteral("Sponsor Name")},
                                 {QStringLiteral("Sponsor Phone"), QStringLiteral("Sponsor Phone")},
                                 {QStringLiteral("Total Value"), QStringLiteral("Total Value")}},
                                side);
    grid->setObjectName(QStringLiteral("DBGrid2"));
    grid->setColumnWidth(0, 240);
    grid->setColumnWidth(1, 160);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Sponsor");
    parameters.requiredControl = name;
    parameters.requiredMessage = QStringLiteral("Please enter a Sponser Name or click Cancel.");
    parameters.deleteQuestion = EditorParameters::askNaming(name);
    EditorLayout layout;
    layout.commandPanel = QStringLiteral("jcMenus");
    layout.newCommand = {"cmdNews", "New", " Add a new Sponsor "};
    layout.editCommand = {"cmdEdits", "Edit", " Edit this Sponsor "};
    layout.deleteCommand = {"cmdDeletes", "Delete", " Delete this Sponsor "};
    layout.reports = {
        {{"cmdPrints", "  Sponsor Details", " Print Preview "}, "sponsor.rpt"},
        {{"cmdPrintsgt", "Total Value", " Total Value of Sponsor Donations  "}, "sponsorgt.rpt"}};
    layout.commandColumns = 3;
    layout.savePanel = QStringLiteral("jcSaves");
    layout.saveName = QStringLiteral("cmdSaves");
    layout.cancelName = QStringLiteral("cmdCancels");
    layout.hintName = QStringLiteral("Label3");
    layout.hintText = mustSave;
    layout.sortPanel = QStringLiteral("jcSorts");
    layout.sortTitle = QStringLiteral("Sort By:");
    layout.sorts = {{{"cmdSort", "Sponsor", " Sort by Sponsor Name  "},
                     QStringLiteral("Select * FROM Sponser Order By [Sponsor Name]")}};
    layout.editLabelName = QStringLiteral("Label2");
    layout.editLabelText = QStringLiteral("  Edit Mode  ");
    EditorElements elements;
    elements.grid = grid;
    elements.disabledInEdit = {m_winningsButton, m_sponsorsButton, bar->exitButton(),
                               bar->minimizeButton()};
    elements.focusAlwaysOn(name);
    m_sponsors = new RecordEditor(this, source, binder, m_services, parameters, layout, elements);
    const EditorPanels& panels = m_sponsors->panels();
    binder->showCurrent();
    return arrangeSide(side, QStringLiteral("Sponsor Donations"),
                       QStringLiteral("List your Sponsors and the items they furnish.  "), fields,
                       {panels.commands, panels.save, panels.sort, panels.editLabel}, grid);
}

} // namespace creel
