// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/ui/StandingWindow.h"

#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "ledger/StandingReport.h"
#include "ledger/ui/LedgerParts.h"
#include "reports/ui/ReportPreview.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"
#include "widgets/ShapedWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {
namespace {

// Cells are placed by these indices and the itemChanged handler tests BigFishColumn, so the order
// must match the eight headers given to readOnlyTable in the constructor.
enum Column {
    DateColumn,
    LakeColumn,
    FinishColumn,
    FieldColumn,
    BigFishColumn,
    PointsColumn,
    CountsColumn,
    NoteColumn
};

// Every box of the rule is made here, so each one gets an object name, a range and a tooltip in
// the same way.
QSpinBox* spin(QWidget* parent, const char* name, int low, int high, const QString& tip)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setToolTip(tip);
    return box;
}

// Format 'g' with 12 significant digits drops trailing zeros, so a typed 42.0 shows as "42" and
// 42.5 as "42.5".
QString number(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace

StandingWindow::StandingWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmStanding"));
    setWindowTitle(QStringLiteral("Computed Standing"));
    parts::closeOnEscape(this);

    // There are eight headers but seven widths; the column indices in the enum above follow the
    // order of the headers.
    m_events = parts::readOnlyTable(
        this, QStringLiteral("grdStanding"),
        {"Date", "Lake / River", "Finish", "Field", "Big Fish", "Points", "Counts", "Note"},
        {84, 170, 80, 60, 70, 70, 60});
    m_events->setToolTip(QStringLiteral(" Tick Big Fish where you had the big fish of the day "));
    // Ticking the big fish box writes to the database at once. The m_filling test matters because
    // showEvents calls setCheckState on every row, which also emits itemChanged; without the test,
    // each refresh would write every row back.
    connect(m_events, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == BigFishColumn)
            markBigFish(item->row(), item->checkState() == Qt::Checked);
    });

    auto* print = parts::button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"),
                                QStringLiteral(" Print the Standing "));
    connect(print, &QPushButton::clicked, this, &StandingWindow::print);
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"),
                               QStringLiteral(" Close "));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildChoices());
    layout->addWidget(buildRule());
    layout->addWidget(m_events, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildTotals(), 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(exit);
    lower->addLayout(buttons);
    layout->addLayout(lower);
    resize(windowsize::large);

    // Read failures are passed to this latch through note, and a successful refresh calls clear.
    // Whatever it reports through failed is shown as a critical message.
    m_failure = new FailureLatch(this);
    connect(m_failure, &FailureLatch::failed, this, [this](const QString& why) {
        m_services.messages->show(this, MessageService::Icon::Critical, why);
    });
    // fillTrails must come before loadRule, because loadRule reads the current trail text. The
    // explicit loadRule and refresh also cover an empty trail list, where no index change fires
    // and the boxes would otherwise stay unset.
    fillTrails();
    loadRule();
    refresh();
}

QWidget* StandingWindow::buildChoices()
{
    auto* panel = parts::panel(this, QStringLiteral("jcTrail"), QStringLiteral("Trail"));
    auto* row = new QHBoxLayout(panel);
    m_trail = new QComboBox(panel);
    m_trail->setObjectName(QStringLiteral("cboTrail"));
    m_trail->setMinimumContentsLength(24);
    m_year = new QSpinBox(panel);
    m_year->setObjectName(QStringLiteral("spnSeason"));
    // The season is a plain year that starts at today's year from the clock service; the start
    // month of a season comes from the program folder setting in refresh.
    m_year->setRange(1900, 9999);
    m_year->setValue(m_services.clock->today().year());
    row->addWidget(new QLabel(QStringLiteral("Trail:"), panel));
    row->addWidget(m_trail, 1);
    row->addWidget(new QLabel(QStringLiteral("Season:"), panel));
    row->addWidget(m_year);
    // The trail's kept rule is loaded before refresh, so the standing of the new trail is computed
    // with its own rule and not with the boxes of the previous trail.
    connect(m_trail, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        loadRule();
        refresh();
    });
    // A change of year only recomputes; the rule in the boxes stays as it is.
    connect(m_year, &QSpinBox::valueChanged, this, &StandingWindow::refresh);
    return panel;
}

QWidget* StandingWindow::buildRule()
{
    auto* panel =
        parts::panel(this, QStringLiteral("jcRule"), QStringLiteral("Points Rule of the Trail"));
    auto* grid = new QGridLayout(panel);
    m_starter = new QComboBox(panel);
    m_starter->setObjectName(QStringLiteral("cboStarter"));
    // Index 0 is a prompt and not a rule. The starter rules therefore sit at index 1 and up, which
    // is why the activated handler uses index - 1.
    m_starter->addItem(QStringLiteral("Start from a rule..."));
    for (const auto& [name, rule] : ledger::starterRules())
        m_starter->addItem(name);
    m_byPlace = new QComboBox(panel);
    m_byPlace->setObjectName(QStringLiteral("cboByPlace"));
    // rule() and setRule convert between this index and PointsRule::ByPlace by casting, so these
    // three items must stay in the enum's order.
    m_byPlace->addItems({QStringLiteral("Points from a table"),
                         QStringLiteral("Field size - place + 1"),
                         QStringLiteral("A start, less a step each place")});
    m_table = new QLineEdit(panel);
    m_table->setObjectName(QStringLiteral("txtPlaceTable"));
    m_table->setPlaceholderText(QStringLiteral("25, 20, 18, ..."));
    m_table->setToolTip(QStringLiteral(" Points for 1st, 2nd, 3rd ..., separated by commas "));
    // Only digits, spaces and commas can be typed. rule() still drops any piece that does not
    // parse.
    m_table->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ,]*")), m_table));
    m_start = spin(panel, "spnStart", 0, 100000, QStringLiteral(" Points for 1st "));
    m_step = spin(panel, "spnStep", 0, 10000, QStringLiteral(" Points less for each place "));
    m_floor =
        spin(panel, "spnFloor", 0, 100000, QStringLiteral(" The fewest points a place gets "));
    m_entering = spin(panel, "spnEntering", 0, 10000,
                      QStringLiteral(" Points for every tournament fished "));
    m_bigFish = spin(panel, "spnBigFish", 0, 10000,
                     QStringLiteral(" Points for a tournament where you had the big fish "));
    // At 0 the box shows "all" through its special value text, matching the tooltip's "0: all".
    m_bestOf = spin(panel, "spnBestOf", 0, 1000,
                    QStringLiteral(" Only the best N tournaments count; 0: all "));
    m_dropWorst = spin(panel, "spnDropWorst", 0, 1000,
                       QStringLiteral(" The worst K tournaments are dropped "));
    m_bestOf->setSpecialValueText(QStringLiteral("all"));
    m_ruleState = parts::label(panel, QStringLiteral("lblRuleState"), QString());
    auto* save = parts::button(panel, QStringLiteral("cmdSaveRule"), QStringLiteral("Save Rule"),
                               QStringLiteral(" Keep this rule for the trail "));

    grid->addWidget(m_starter, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("By place:"), panel), 0, 2);
    grid->addWidget(m_byPlace, 0, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Table:"), panel), 1, 0);
    grid->addWidget(m_table, 1, 1, 1, 5);
    // Puts the caption in the given column and its box in the next one, so each pair of the rows
    // below takes two grid columns.
    const auto pair = [grid, panel](int row, int column, const QString& caption, QWidget* box) {
        grid->addWidget(new QLabel(caption, panel), row, column);
        grid->addWidget(box, row, column + 1);
    };
    pair(2, 0, QStringLiteral("Start:"), m_start);
    pair(2, 2, QStringLiteral("Step:"), m_step);
    pair(2, 4, QStringLiteral("At least:"), m_floor);
    pair(3, 0, QStringLiteral("Entering:"), m_entering);
    pair(3, 2, QStringLiteral("Big fish:"), m_bigFish);
    pair(4, 0, QStringLiteral("Best:"), m_bestOf);
    pair(4, 2, QStringLiteral("Drop worst:"), m_dropWorst);
    grid->addWidget(m_ruleState, 3, 4, 1, 2);
    grid->addWidget(save, 4, 5);
    grid->setColumnStretch(6, 1); // the boxes keep their size; the room goes to the right

    // activated fires only on a choice made by the user, not on the setCurrentIndex(0) in
    // loadRule. Choosing a starter only fills the boxes; nothing is kept until Save Rule.
    connect(m_starter, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            setRule(ledger::starterRules()[index - 1].second);
    });
    // While setRule fills the boxes this does nothing, so filling seven boxes causes one
    // recompute, from ruleChanged at the end, instead of one per box.
    const auto changed = [this] {
        if (!m_filling)
            ruleChanged();
    };
    connect(m_byPlace, &QComboBox::currentIndexChanged, this, changed);
    connect(m_table, &QLineEdit::textChanged, this, changed);
    for (QSpinBox* box : {m_start, m_step, m_floor, m_entering, m_bigFish, m_bestOf, m_dropWorst})
        connect(box, &QSpinBox::valueChanged, this, changed);
    connect(save, &QPushButton::clicked, this, &StandingWindow::saveRule);
    return panel;
}

QWidget* StandingWindow::buildTotals()
{
    auto* panel = parts::panel(this, QStringLiteral("jcTotals"), QStringLiteral("Standing"));
    auto* form = new QFormLayout(panel);
    // showEvents finds these labels by object name with findChild, so the names here must match
    // the names it uses.
    for (const auto& [name, caption] :
         {std::pair{"lblTotal", "Computed points:"}, std::pair{"lblTyped", "Typed points:"},
          std::pair{"lblDifference", "Difference:"}}) {
        auto* value = parts::label(panel, QLatin1String(name), QString());
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QLatin1String(caption), value);
    }
    return panel;
}

bool StandingWindow::event(QEvent* event)
{
    // Logs and typed points may have changed in another window meanwhile.
    if (event->type() == QEvent::WindowActivate)
        refresh();
    return QWidget::event(event);
}

void StandingWindow::fillTrails()
{
    // A failing read of the trails is noted in the latch rather than shown at once, so
    // construction goes on with whatever the combo box holds.
    guardedBy([this](const QString& why) { m_failure->note(why); },
              [this] { ledgerparts::fillTrails(m_trail, m_services.logDatabase()); });
}

void StandingWindow::showTrail(const QString& trail)
{
    // findText with default flags matches exactly and with case, so the list is filled again when
    // the trail was added elsewhere since the last fill, or is listed only in another case.
    if (m_trail->findText(trail) < 0)
        fillTrails();
    const int index = m_trail->findText(trail, Qt::MatchFixedString); // as typed, any case
    // If no match is found, the current trail stays. A different index emits currentIndexChanged,
    // which loads that trail's rule and refreshes.
    if (index >= 0)
        m_trail->setCurrentIndex(index);
}

ledger::PointsRule StandingWindow::rule() const
{
    ledger::PointsRule rule;
    rule.byPlace = ledger::PointsRule::ByPlace(m_byPlace->currentIndex());
    // Pieces are trimmed before toInt. For example, " 25 , 20 ,18" gives the table 25, 20, 18,
    // while a piece of only spaces, as in "25, ,20", fails to parse and is left out.
    for (const QString& p : m_table->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int points = p.trimmed().toInt(&ok);
        if (ok)
            rule.table << points;
    }
    rule.start = m_start->value();
    rule.step = m_step->value();
    rule.floor = m_floor->value();
    rule.entering = m_entering->value();
    rule.bigFish = m_bigFish->value();
    rule.bestOf = m_bestOf->value();
    rule.dropWorst = m_dropWorst->value();
    return rule;
}

// m_filling suppresses the per-box change handlers and makes refresh return early, so no standing
// is computed from a rule that is only half set.
void StandingWindow::setRule(const ledger::PointsRule& rule)
{
    m_filling = true;
    m_byPlace->setCurrentIndex(int(rule.byPlace));
    QStringList points;
    for (int p : rule.table)
        points << QString::number(p);
    m_table->setText(points.join(QStringLiteral(", ")));
    m_start->setValue(rule.start);
    m_step->setValue(rule.step);
    m_floor->setValue(rule.floor);
    m_entering->setValue(rule.entering);
    m_bigFish->setValue(rule.bigFish);
    m_bestOf->setValue(rule.bestOf);
    m_dropWorst->setValue(rule.dropWorst);
    m_filling = false;
    // ruleChanged is called after m_filling is reset, so its refresh is not skipped.
    ruleChanged();
}

void StandingWindow::ruleChanged()
{
    // Only the boxes of the chosen way of giving points by place take input.
    const auto byPlace = ledger::PointsRule::ByPlace(m_byPlace->currentIndex());
    // The table takes input only for Table, and start, step and floor only for StartStep. With
    // "Field size - place + 1" all four are disabled.
    m_table->setEnabled(byPlace == ledger::PointsRule::ByPlace::Table);
    for (QSpinBox* box : {m_start, m_step, m_floor})
        box->setEnabled(byPlace == ledger::PointsRule::ByPlace::StartStep);
    refresh();
}

// If the trail is empty or the read fails, stored stays empty and the first starter rule is used,
// which requires starterRules to have at least one entry.
void StandingWindow::loadRule()
{
    std::optional<ledger::PointsRule> stored;
    guardedBy([this](const QString& why) { m_failure->note(why); },
              [this, &stored] {
                  if (!m_trail->currentText().isEmpty())
                      stored = ledger::loadRule(m_services.logDatabase(), m_trail->currentText());
              });
    // The starter prompt is reset so that it does not name a rule the boxes may no longer hold.
    m_starter->setCurrentIndex(0);
    setRule(stored.value_or(ledger::starterRules().constFirst().second));
}

void StandingWindow::saveRule()
{
    const QString trail = m_trail->currentText();
    if (trail.isEmpty()) {
        m_services.messages->warn(this, QStringLiteral("There is no trail to keep a rule for."));
        return;
    }
    // Only a successful save refreshes, which then shows "Kept for the trail" in the rule state.
    if (guarded(*m_services.messages, this,
                [&] { ledger::saveRule(m_services.logDatabase(), trail, rule()); }))
        refresh();
}

void StandingWindow::refresh()
{
    // Returns early while setRule or showEvents is filling widgets, so nothing is computed from a
    // half-set state and showEvents is never entered again.
    if (m_filling)
        return;
    // If the computation fails, m_standing and the table keep the last good standing, and the
    // latch holds the failure until a later read succeeds.
    const bool read = guardedBy(
        [this](const QString& why) { m_failure->note(why); },
        [this] {
            const ledger::Season season{m_year->value(),
                                        ledger::startMonthSetting(m_services.programFolder)};
            m_standing = ledger::computeStanding(m_services.logDatabase(), m_trail->currentText(),
                                                 season, rule());
            // The kept rule is read again on each refresh and compared with the boxes, so the
            // state label follows every edit. With no trail there is nothing kept to compare.
            const std::optional<ledger::PointsRule> stored =
                m_trail->currentText().isEmpty()
                    ? std::nullopt
                    : ledger::loadRule(m_services.logDatabase(), m_trail->currentText());
            // No kept rule gives "No rule kept yet". A kept rule equal to the boxes gives "Kept
            // for the trail", and any other kept rule gives "Changed, not saved".
            m_ruleState->setText(!stored             ? QStringLiteral("No rule kept yet")
                                 : *stored == rule() ? QStringLiteral("Kept for the trail")
                                                     : QStringLiteral("Changed, not saved"));
            showEvents();
        });
    if (read)
        m_failure->clear();
}

void StandingWindow::showEvents()
{
    // setCheckState below emits itemChanged; m_filling keeps that from calling markBigFish for
    // each row.
    m_filling = true;
    m_events->setRowCount(int(m_standing.events.size()));
    for (int row = 0; row < m_standing.events.size(); ++row) {
        const ledger::StandingEvent& e = m_standing.events[row];
        const auto cell = [this, row](int column, const QString& text, bool right = false) {
            auto* item = new QTableWidgetItem(text);
            if (right)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_events->setItem(row, column, item);
            return item;
        };
        cell(DateColumn, fieldvalue::dateText(e.date));
        cell(LakeColumn, e.lake);
        cell(FinishColumn, e.finish);
        // A tournament with no known field size shows a blank Field cell.
        cell(FieldColumn, e.fieldSize ? QString::number(*e.fieldSize) : QString(), true);
        auto* bigFish = cell(BigFishColumn, QString());
        // The big fish cell can be checked but has no editable text, so itemChanged from it can
        // only mean a change of check state.
        bigFish->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        bigFish->setCheckState(e.bigFish ? Qt::Checked : Qt::Unchecked);
        cell(PointsColumn, QString::number(e.points), true);
        cell(CountsColumn, e.counted ? QStringLiteral("yes") : QStringLiteral("dropped"));
        cell(NoteColumn, e.note);
    }
    m_filling = false;
    const auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QLatin1String(name))->setText(text);
    };
    set("lblTotal", QStringLiteral("%1  (%2 of %3 tournaments count)")
                        .arg(m_standing.total)
                        .arg(m_standing.counted)
                        .arg(m_standing.events.size()));
    set("lblTyped", m_standing.typed ? number(*m_standing.typed)
                                     : QStringLiteral("none typed in the points window"));
    // A difference of 5 shows "+5 computed against typed". A difference of -3 shows "-3 …", since
    // the minus sign comes from number(). A difference of 0 shows that the figures agree, and no
    // difference leaves the label blank.
    const std::optional<double> difference = m_standing.difference();
    set("lblDifference", !difference ? QString()
                         : *difference == 0
                             ? QStringLiteral("none: the figures agree")
                             : QStringLiteral("%1%2 computed against typed")
                                   .arg(*difference > 0 ? QStringLiteral("+") : QString())
                                   .arg(number(*difference)));
}

void StandingWindow::markBigFish(int row, bool had)
{
    // QList::value returns a default event when the row is out of range. The mark is stored by the
    // event's date and the standing's trail, and a successful mark recomputes the whole standing.
    const ledger::StandingEvent event = m_standing.events.value(row);
    if (guarded(*m_services.messages, this, [&] {
            ledger::markBigFish(m_services.logDatabase(), event.date, m_standing.trail, had);
        }))
        refresh();
}

// The report is made from m_standing, the last standing computed without failure, which is the one
// shown.
void StandingWindow::print()
{
    reports::previewMade(m_services, this, [this] {
        return ledger::standingReport(m_standing, m_services.ownFilesFolder(),
                                      m_services.clock->today());
    });
}

} // namespace creel
