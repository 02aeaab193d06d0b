// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/ExpensesScreen.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "editor/FieldBinder.h"
#include "editor/FormScreen.h"
#include "tournament/TournamentParts.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace creel {
namespace {

// Passed as the last member of each amount box's field spec; the total and the list of other
// expenses are made without it.
const QString numbersOnly = QStringLiteral("Please enter numbers only.");

// The amounts, top to bottom, in the order Save adds them: Text1 for the first, and so on.
QString amountControl(int index)
{
    // Index 0 gives "Text1" and index 9 gives "Text10". Save finds the boxes through this same
    // function, so the names built and the names read always agree. They stay apart from the
    // total's "Text11" and the list's "Text12" only while there are at most ten amounts.
    return QStringLiteral("Text%1").arg(index + 1);
}

// Four labels that only show the current record's Date, Tournament, Lake and Division; each is
// bound through the binder, which fills it from the record, and none of them takes input.
QWidget* tournamentHeader(FieldBinder* binder, QWidget* parent)
{
    auto* header = parts::panel(parent, QStringLiteral("jcFrames1"), QStringLiteral("Tournament"));
    auto* form = new QFormLayout(header);
    for (const auto& [name, caption, field] :
         {std::tuple{"Label1", "Date:", "Date"}, std::tuple{"Label2", "Tournament:", "Tournament"},
          std::tuple{"Label3", "Lake / River:", "Lake"},
          std::tuple{"Label40", "Division:", "Division"}}) {
        auto* shown = parts::label(header, QLatin1String(name), QString());
        binder->bind(shown, QLatin1String(field));
        form->addRow(QLatin1String(caption), shown);
    }
    return header;
}

QWidget* expenseBoxes(FormEditor& editor, QWidget* parent)
{
    // Two columns of amounts, read top to bottom, left column first; the total below the
    // right one, and the list of the other expenses across both.
    auto* panel = parts::panel(parent, QStringLiteral("jcFrames2"), QStringLiteral("Expenses"));
    auto* grid = new QGridLayout(panel);
    FieldFactory factory(QStringLiteral("Tournament"), editor.binder(), editor.services());
    // Each amount takes three grid columns: caption, a "$" sign and the box. Logical column 0 uses
    // grid columns 0 to 2 and column 1 uses 3 to 5.
    const auto place = [&](int row, int column, const QString& caption, QWidget* box) {
        grid->addWidget(new QLabel(caption, panel), row, column * 3);
        grid->addWidget(new QLabel(QStringLiteral("$"), panel), row, column * 3 + 1);
        grid->addWidget(box, row, column * 3 + 2);
    };
    const QStringList& amounts = schema::expenseFields();
    // Half the amounts, rounded up, go in the left column. Ten amounts give 5 rows per column;
    // seven give 4, so indexes 0 to 3 sit on the left and 4 to 6 on the right.
    const int perColumn = int(amounts.size() + 1) / 2;
    for (int index = 0; index < amounts.size(); ++index) {
        const QString caption = amounts[index] + QLatin1Char(':');
        QWidget* box = factory.make(
            panel, {amountControl(index), caption, amounts[index], {}, {}, numbersOnly});
        // With perColumn 5, index 7 lands at row 2 (7 % 5) in column 1 (7 / 5).
        place(index % perColumn, index / perColumn, caption, box);
    }
    // The total is Save's to write: a grey box in both modes.
    QWidget* total = factory.make(panel, {"Text11", "Total =", "Total"});
    editor.binder()->keepLocked(total);
    look::setLockedBox(total);
    // The total sits in the row after the last amount row, under the right column.
    place(perColumn, 1, QStringLiteral("Total ="), total);
    // Two rows below the amounts: first the caption row across both halves, then the list, which
    // spans all six grid columns.
    grid->addWidget(new QLabel(QStringLiteral("List of \"Other\" Expenses"), panel), perColumn + 1,
                    0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Itemized ..."), panel), perColumn + 1, 3, 1, 3);
    auto* list = factory.make(panel, {"Text12", "List of \"Other\" Expenses", "Explist"});
    list->setMinimumHeight(64);
    grid->addWidget(list, perColumn + 2, 0, 1, 6);
    // Only the box columns stretch, so extra width goes to the entry boxes while the captions and
    // "$" signs keep their size.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    return panel;
}

// The purpose, the tournament and its expenses, one above the other.
QWidget* expensesPage(FormEditor& editor, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* purpose = parts::label(
        page, QStringLiteral("Label32"),
        QStringLiteral("Record your Tournament Expenses for Sponsors and Income Tax purposes."));
    purpose->setWordWrap(true);
    column->addWidget(purpose);
    column->addWidget(tournamentHeader(editor.binder(), page));
    column->addWidget(expenseBoxes(editor, page));
    return page;
}

// A panel whose one button starts the system calculator through the shell service; when that call
// reports failure, a critical message is shown over the screen.
QWidget* calculatorPanel(FormScreen* screen)
{
    auto* panel =
        parts::panel(screen, QStringLiteral("jcFrames3"), QStringLiteral("Window Action"));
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
    // The screen is the connection's context object, so the handler is disconnected when the
    // screen is destroyed.
    QObject::connect(calculator, &QPushButton::clicked, screen, [screen] {
        if (!screen->services().shell->startCalculator())
            screen->services().messages->show(screen, MessageService::Icon::Critical,
                                              QStringLiteral("Can not find Calculator.exe"));
    });
    column->addWidget(calculator);
    return panel;
}

} // namespace

// Adds the parsed amounts one by one. It gives up at the first text money::parse refuses, or at
// the first addition __builtin_add_overflow reports as overflowing qint64, and the partial sum
// left in sum is dropped. An empty list sums to 0, not to none.
std::optional<qint64> addThemUp(const QStringList& texts)
{
    qint64 sum = 0;
    for (const QString& text : texts) {
        const std::optional<qint64> amount = money::parse(text);
        if (!amount || __builtin_add_overflow(sum, *amount, &sum))
            return std::nullopt;
    }
    return sum;
}

FormScreen* makeExpensesScreen(const Services& services)
{
    FormScreenSetup s;
    s.window = QStringLiteral("frmExpenses");
    s.title = QStringLiteral("Tournament Expenses");
    s.heading = QStringLiteral("Tournament Expenses");
    s.columnWidth = 330;
    EditorSetup& e = s.editor;
    e.recordSource = tournamentparts::byDate;
    // makeFields receives the FormEditor, so expensesPage and every box it makes are bound through
    // that editor's binder.
    e.makeFields = &expensesPage;
    e.grid = tournamentparts::listGrid(QStringLiteral("Lake / River"));
    e.grid.editable = true;
    e.noun = QStringLiteral("Tournament");
    e.emptyEditMessage = tournamentparts::noTournamentYet(QStringLiteral("enter expenses for"));
    // Save adds the amounts up; the exact sum is stored, and the box shows it to the cent,
    // which is what the record keeps once the user moves on or closes the window.
    auto total = std::make_shared<qint64>(0);
    // Reads the amount boxes in the order amountControl names them, which is the order
    // expenseFields lists them.
    e.beforeSave = [total](FormEditor& editor) {
        QStringList texts;
        for (int index = 0; index < schema::expenseFields().size(); ++index)
            texts << FieldBinder::controlText(editor.control(amountControl(index)));
        const std::optional<qint64> sum = addThemUp(texts);
        // The record keeps the total rounded to the cent once the user moves on: a sum whose
        // cents lie past what a money field holds is refused now, before anything is stored.
        if (!sum || !money::parse(money::formatCents(*sum)))
            throw StoreError(QStringLiteral("An expense is not an amount of money."));
        *total = *sum;
        // The exact sum goes into the record first, in money::format's form; afterSave replaces it
        // with the cents form.
        editor.source()->setField(QStringLiteral("Total"), money::format(*total));
        return true;
    };
    // Rewrites both the record's Total and the "Text11" box with the same cents text, so the field
    // and the box agree.
    e.afterSave = [total](FormEditor& editor) {
        const QString cents = money::formatCents(*total);
        editor.source()->setField(QStringLiteral("Total"), cents);
        FieldBinder::setControlValue(editor.control(QStringLiteral("Text11")), cents);
    };
    e.saveFailure = {
        QStringLiteral("Either an Expense box is blank or you do not have a dollar amount "
                       "entered.\nCheck all expense boxes and click the Save button again."),
        QStringLiteral("Fishing Expenses Error"), MessageService::Icon::Critical};
    // Text1 is the first amount box, made by expensesPage through amountControl(0).
    e.focusOnEdit = QStringLiteral("Text1");
    e.layout.editCommand = {"cmdEdit", "Edit", " Add or Edit Expenses "};
    e.layout.commandColumns = 1;
    e.layout.reportPanel = QStringLiteral("jcReports");
    e.layout.reports = {
        {{"cmdTotal", "  Total Expenses", " Grand Total Report "}, "totalexpenses.rpt"},
        {{"cmdTournament", "Tournament", " Tournament Expense Report "}, "expenses.rpt"}};
    e.layout.savePanel = QStringLiteral("jcSave");
    e.layout.hintName = QStringLiteral("Label30");
    e.layout.hintBeside = true;
    e.layout.sortTitle = QStringLiteral("Sort List by:");
    e.layout.sorts = tournamentparts::sorts(tournamentparts::byTournament, tournamentparts::byLake,
                                            QStringLiteral("cmdTrail"));
    e.layout.editLabelName = QStringLiteral("Label31");

    // Runs once the screen and its editor exist, since it reads the title bar and the editor's
    // panels; the calculator panel it returns is placed below the editor's panels.
    return new FormScreen(services, s, [](FormScreen& screen) -> QList<ScreenPanel> {
        parts::TitleBar* bar = screen.titleBar();
        bar->exitButton()->setToolTip(QStringLiteral(" Exit "));
        bar->minimizeButton()->setToolTip(QStringLiteral(" Minimize to Taskbar "));
        const EditorPanels& panels = screen.formEditor()->panels();
        auto* editHint =
            new QLabel(QStringLiteral("Click this button to insert or Edit the Expenses for this "
                                      "Tournament. \nExpenses will be Totaled on \"Save\"."),
                       panels.commands);
        editHint->setWordWrap(true);
        // The edit hint goes at row 0, column 1 of the command grid, beside the single command
        // column.
        panels.commandGrid->addWidget(editHint, 0, 1);
        // Beside the window in either mode; the figures are copied by hand.
        return {{calculatorPanel(&screen), ScreenPanel::Place::BelowPanels, false}};
    });
}

} // namespace creel
