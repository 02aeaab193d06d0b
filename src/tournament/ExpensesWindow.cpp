/*
 * Builds the tournament expenses window and its save logic over one data source of tournaments in
 * date order. A FieldBinder ties the header labels, the ten amount boxes, the locked total and the
 * list of other expenses to the current tournament record. A RecordEditor built on the same source
 * and binder supplies the command, save, report and sort panels. On Save the editor runs
 * computeTotal, which adds the boxes with addThemUp, keeps the exact sum in m_total and writes it
 * to Total, then showTotal, which rewrites Total and its box in cents. The constructor's order
 * matters: source, binder, built panels, editor, then showCurrent.
 */
#include "tournament/ExpensesWindow.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/StoreError.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// Passed as the last member of the field spec of each of the ten amount boxes; the total and the
// list are made without it.
const QString numbersOnly = QStringLiteral("Please enter numbers only.");

// The ten amounts, top to bottom, in the order Save adds them.
const struct {
    const char* control;
    const char* caption;
    const char* field;
} amounts[] = {
    {"Text1", "Entry Fee:", "Entry Fee"},
    {"Text2", "Big Fish Pot:", "Big Fish Pot"},
    {"Text3", "Meals:", "Meals"},
    {"Text4", "Launch Fee:", "Launch Fee"},
    {"Text5", "Tackle:", "Tackle"},
    {"Text6", "Lodging:", "Lodging"},
    {"Text7", "Gas:", "Gas"},
    {"Text8", "Licenses:", "Licenses"},
    {"Text9", "Tips:", "Tips"},
    {"Text10", "Other:", "Other"},
};

} // namespace

// Parses and adds each text in turn. The first text money::parse refuses, or the first addition
// __builtin_add_overflow reports as overflowing qint64, makes the result none, and the partial sum
// is dropped. An empty list gives 0.
std::optional<qint64> ExpensesWindow::addThemUp(const QStringList& texts)
{
    qint64 sum = 0;
    for (const QString& text : texts) {
        const std::optional<qint64> amount = money::parse(text);
        if (!amount || __builtin_add_overflow(sum, *amount, &sum))
            return std::nullopt;
    }
    return sum;
}

ExpensesWindow::ExpensesWindow(const Services& services, QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmExpenses"));
    setWindowTitle(QStringLiteral("Tournament Expenses"));

    // The data source comes first: the binder is made on it, and the builders below bind their
    // controls through the binder.
    m_tournaments = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(),
                                     tournamentparts::byDate);
    m_binder = new FieldBinder(m_tournaments, this);

    auto* bar = parts::titleBar(this, QStringLiteral("Tournament Expenses"));
    bar->exitButton()->setToolTip(QStringLiteral(" Exit "));
    bar->minimizeButton()->setToolTip(QStringLiteral(" Minimize to Taskbar "));
    // The three panels are built before the RecordEditor, which is handed the first amount box
    // "Text1" found by name; if the panels were made after it, findChild would return null.
    QWidget* header = buildHeader();
    QWidget* expenses = buildExpenses();
    QWidget* calculator = buildCalculator();
    auto* grid = tournamentparts::listGrid(m_tournaments, this, QStringLiteral("Lake / River"));
    grid->setEditable(true);

    EditorParameters parameters;
    parameters.noun = QStringLiteral("Tournament");
    parameters.emptyEditMessage =
        tournamentparts::noTournamentYet(QStringLiteral("enter expenses for"));
    // beforeSave runs computeTotal and afterSave runs showTotal; m_total carries the sum from the
    // first to the second.
    parameters.beforeSave = [this] { return computeTotal(); };
    parameters.afterSave = [this] { showTotal(); };
    parameters.saveFailure = {
        QStringLiteral("Either an Expense box is blank or you do not have a dollar amount "
                       "entered.\nCheck all expense boxes and click the Save button again."),
        QStringLiteral("Fishing Expenses Error"), MessageService::Icon::Critical};

    EditorLayout layout;
    layout.editCommand = {"cmdEdit", "Edit", " Add or Edit Expenses "};
    layout.commandColumns = 1;
    layout.reportPanel = QStringLiteral("jcReports");
    layout.reports = {
        {{"cmdTotal", "  Total Expenses", " Grand Total Report "}, "totalexpenses.rpt"},
        {{"cmdTournament", "Tournament", " Tournament Expense Report "}, "expenses.rpt"}};
    layout.savePanel = QStringLiteral("jcSave");
    layout.hintName = QStringLiteral("Label30");
    layout.hintText = QStringLiteral("Click Save or Cancel before you can Exit.");
    layout.hintBeside = true;
    layout.sortTitle = QStringLiteral("Sort List by:");
    layout.sorts = tournamentparts::sorts(tournamentparts::byTournament, tournamentparts::byLake,
                                          QStringLiteral("cmdTrail"));
    layout.editLabelName = QStringLiteral("Label31");

    EditorElements elements;
    elements.grid = grid;
    // The exit and minimize buttons are handed to the editor as the ones to disable while a record
    // is edited, in line with the hint "Click Save or Cancel before you can Exit."
    elements.disabledInEdit = {bar->exitButton(), bar->minimizeButton()};
    elements.focusAfterEdit = findChild<QWidget*>(QStringLiteral("Text1"));
    m_editor =
        new RecordEditor(this, m_tournaments, m_binder, services, parameters, layout, elements);
    const EditorPanels& panels = m_editor->panels();
    auto* editHint = new QLabel(
        QStringLiteral("Click this button to insert or Edit the Expenses for this Tournament. "
                       "\nExpenses will be Totaled on \"Save\"."),
        panels.commands);
    editHint->setWordWrap(true);
    // static_cast does no check, so this line relies on the command panel's layout being a
    // QGridLayout. The hint goes at row 0, column 1, beside the one command column.
    static_cast<QGridLayout*>(panels.commands->layout())->addWidget(editHint, 0, 1);

    // The left column holds the purpose line, the tournament header and the expense boxes, top to
    // bottom.
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* purpose =
        parts::label(this, QStringLiteral("Label32"),
                     QStringLiteral("Record your Tournament Expenses for Sponsors and Income Tax "
                                    "purposes."));
    purpose->setWordWrap(true);
    leftLayout->addWidget(purpose);
    leftLayout->addWidget(header);
    leftLayout->addWidget(expenses);
    parts::arrangeScreen(
        this, bar, left,
        {panels.commands, panels.save, panels.reports, panels.sort, calculator, panels.editLabel},
        330, QStringLiteral("Click the left column to make a selection"), grid);
    // Runs last, once every control is bound, so the header labels and all the boxes get the
    // current record's values.
    m_binder->showCurrent();
}

// Four labels that the binder fills from the current record's Date, Tournament, Lake and Division;
// none of them takes input.
QWidget* ExpensesWindow::buildHeader()
{
    auto* header = parts::panel(this, QStringLiteral("jcFrames1"), QStringLiteral("Tournament"));
    auto* form = new QFormLayout(header);
    for (const auto& [name, caption, field] :
         {std::tuple{"Label1", "Date:", "Date"}, std::tuple{"Label2", "Tournament:", "Tournament"},
          std::tuple{"Label3", "Lake / River:", "Lake"},
          std::tuple{"Label40", "Division:", "Division"}}) {
        auto* shown = parts::label(header, QLatin1String(name), QString());
        m_binder->bind(shown, QLatin1String(field));
        form->addRow(QLatin1String(caption), shown);
    }
    return header;
}

QWidget* ExpensesWindow::buildExpenses()
{
    // Two columns of five amounts, read top to bottom, left column first; the total and the
    // list of the other expenses across both.
    auto* panel = parts::panel(this, QStringLiteral("jcFrames2"), QStringLiteral("Expenses"));
    auto* grid = new QGridLayout(panel);
    FieldFactory factory(QStringLiteral("Tournament"), m_binder, m_services);
    // Each logical column takes three grid columns, caption, "$" and box: column 0 uses 0 to 2 and
    // column 1 uses 3 to 5.
    const auto place = [&](int row, int column, const QString& caption, QWidget* box) {
        grid->addWidget(new QLabel(caption, panel), row, column * 3);
        grid->addWidget(new QLabel(QStringLiteral("$"), panel), row, column * 3 + 1);
        grid->addWidget(box, row, column * 3 + 2);
    };
    int index = 0;
    for (const auto& a : amounts) {
        QWidget* box = factory.make(panel, {QLatin1String(a.control),
                                            QLatin1String(a.caption),
                                            QLatin1String(a.field),
                                            {},
                                            {},
                                            numbersOnly});
        // Five amounts per column: "Meals:" at index 2 goes to row 2 of column 0, and "Tips:" at
        // index 8 goes to row 3 of column 1.
        place(index % 5, index / 5, QLatin1String(a.caption), box);
        ++index;
    }
    // The total is Save's to write: a grey box in both modes.
    QWidget* total = factory.make(panel, {"Text11", "Total =", "Total"});
    m_binder->keepLocked(total);
    total->setStyleSheet(QStringLiteral("background: #d4d0c8"));
    // Row 5 of the right column, directly under "Other:", the last amount.
    place(5, 1, QStringLiteral("Total ="), total);
    // Rows 6 and 7: first the captions over both halves, then the list across all six grid
    // columns.
    grid->addWidget(new QLabel(QStringLiteral("List of \"Other\" Expenses"), panel), 6, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Itemized ..."), panel), 6, 3, 1, 3);
    auto* list = factory.make(panel, {"Text12", "List of \"Other\" Expenses", "Explist"});
    list->setMinimumHeight(64);
    grid->addWidget(list, 7, 0, 1, 6);
    // Only the box columns stretch, so extra width widens the boxes and not the captions or "$"
    // signs.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    return panel;
}

QWidget* ExpensesWindow::buildCalculator()
{
    auto* panel = parts::panel(this, QStringLiteral("jcFrames3"), QStringLiteral("Window Action"));
    auto* column = new QVBoxLayout(panel);
    auto* hint = new QLabel(QStringLiteral("Use the Calculator below to add up miscellaneous "
                                           "expenses before inserting them in the form."),
                            panel);
    hint->setWordWrap(true);
    column->addWidget(hint);
    // Beside the window in either mode; the figures are copied by hand.
    auto* calculator =
        parts::button(panel, QStringLiteral("cmdCalculator"), QStringLiteral("Calculator"),
                      QStringLiteral(" Show the Calculator "));
    // If the shell service reports that it could not start the calculator, a critical message is
    // shown over this window.
    connect(calculator, &QPushButton::clicked, this, [this] {
        if (!m_services.shell->startCalculator())
            m_services.messages->show(this, MessageService::Icon::Critical,
                                      QStringLiteral("Can not find Calculator.exe"));
    });
    column->addWidget(calculator);
    return panel;
}

// Reads the ten boxes in the amounts order and sums them with addThemUp. It returns true once the
// exact sum is in m_total and in the record's Total. Otherwise it throws StoreError and leaves
// m_total and the field as they were.
bool ExpensesWindow::computeTotal()
{
    QStringList texts;
    for (const auto& a : amounts)
        texts << FieldBinder::controlText(findChild<QWidget*>(QLatin1String(a.control)));
    const std::optional<qint64> sum = addThemUp(texts);
    // The record keeps the total rounded to the cent once the user moves on: a sum whose
    // cents lie past what a money field holds is refused now, before anything is stored.
    if (!sum || !money::parse(money::formatCents(*sum)))
        throw StoreError(QStringLiteral("An expense is not an amount of money."));
    m_total = *sum;
    m_tournaments->setField(QStringLiteral("Total"), money::format(m_total));
    return true;
}

void ExpensesWindow::showTotal()
{
    // The exact sum is stored; the box shows it to the cent, and that is what the record
    // keeps once the user moves on or closes the window.
    const QString cents = money::formatCents(m_total);
    m_tournaments->setField(QStringLiteral("Total"), cents);
    findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(cents);
}

} // namespace creel
