// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/ui/SeasonLedgerWindow.h"

#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "ledger/SeasonBook.h"
#include "ledger/ui/LedgerParts.h"
#include "ledger/ui/SeasonCharts.h"
#include "reports/ui/ReportPreview.h"
#include "tasks/AsyncTask.h"
#include "widgets/ChartFile.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"
#include "widgets/ShapedWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {
namespace {

// First entry of the trail box. In refresh, index 0 stands for no trail filter, and an empty trail
// is passed instead of this text.
const QString allTrails = QStringLiteral("All Trails");

QString amount(qint64 value)
{
    return money::formatCents(value);
}

// A total and, when some tournaments lack the figure, how many.
QString withMissing(qint64 value, int missing, const QString& what)
{
    // An amount of expenses with 2 tournaments lacking them reads "<amount>  (2 without
    // expenses)". When none are missing only the amount shows.
    QString text = amount(value);
    if (missing > 0)
        text += QStringLiteral("  (%1 without %2)").arg(missing).arg(what);
    return text;
}

} // namespace

// Builds the panels and buttons, then the failure latch, and only then runs the first refresh,
// because refresh reports read failures through m_failure.
SeasonLedgerWindow::SeasonLedgerWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmSeason"));
    setWindowTitle(QStringLiteral("Season Ledger"));
    parts::closeOnEscape(this);

    m_lines = parts::readOnlyTable(this, QStringLiteral("grdLedger"),
                                   {"Date", "Tournament", "Lake", "Entry Fee", "Expenses", "Type",
                                    "Money Won", "Prize Value", "Net", "Missing"},
                                   {84, 160, 130, 80, 80, 70, 84, 84, 80});

    auto* exportButton =
        parts::button(this, QStringLiteral("cmdExport"), QStringLiteral("Export CSV"),
                      QStringLiteral(" Save the ledger as a CSV file "));
    connect(exportButton, &QPushButton::clicked, this, &SeasonLedgerWindow::exportCsv);
    auto* chartButton =
        parts::button(this, QStringLiteral("cmdExportChart"), QStringLiteral("Export Chart"),
                      QStringLiteral(" Save the charts as a PNG picture or a PDF file "));
    connect(chartButton, &QPushButton::clicked, this, &SeasonLedgerWindow::exportChart);
    auto* printButton = parts::button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"),
                                      QStringLiteral(" Print the Season Book "));
    connect(printButton, &QPushButton::clicked, this, &SeasonLedgerWindow::printBook);
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"),
                               QStringLiteral(" Close "));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildChoices());
    m_charts = new SeasonCharts(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("tabLedger"));
    m_pages->addTab(m_lines, QStringLiteral("Ledger"));
    m_pages->addTab(m_charts, QStringLiteral("Charts"));
    layout->addWidget(m_pages, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildTotals(), 3);
    lower->addWidget(buildSponsors(), 2);
    layout->addLayout(lower);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addWidget(chartButton);
    buttons->addWidget(printButton);
    m_readingLabel =
        parts::label(this, QStringLiteral("lblReading"), QStringLiteral("Reading the season..."));
    m_readingLabel->hide();
    buttons->addWidget(m_readingLabel);
    buttons->addStretch();
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    resize(windowsize::large);

    m_failure = new FailureLatch(this);
    // Failures noted by the reads and by the showing steps are shown here as a critical message.
    connect(m_failure, &FailureLatch::failed, this, [this](const QString& why) {
        m_services.messages->show(this, MessageService::Icon::Critical, why);
    });
    refresh();
}

QWidget* SeasonLedgerWindow::buildChoices()
{
    auto* panel = parts::panel(this, QStringLiteral("jcSeason"), QStringLiteral("Season"));
    auto* row = new QHBoxLayout(panel);
    m_year = new QSpinBox(panel);
    m_year->setObjectName(QStringLiteral("spnSeason"));
    m_year->setRange(1900, 9999);
    // The year starts at today's year from the clock service.
    m_year->setValue(m_services.clock->today().year());
    m_startMonth = new QComboBox(panel);
    m_startMonth->setObjectName(QStringLiteral("cboStartMonth"));
    // Each month item carries its number as data, and its index is the month minus 1. The starting
    // selection on the next line relies on that, and season() reads the data back.
    for (int month = 1; month <= 12; ++month)
        m_startMonth->addItem(QLocale().monthName(month), month);
    m_startMonth->setCurrentIndex(ledger::startMonthSetting(m_services.programFolder) - 1);
    m_trail = new QComboBox(panel);
    m_trail->setObjectName(QStringLiteral("cboTrail"));
    m_trail->setMinimumContentsLength(24);
    m_prizes = new QCheckBox(QStringLiteral("Count prizes in the net"), panel);
    m_prizes->setObjectName(QStringLiteral("chkPrizes"));
    // Prizes count in the net until the box is unticked. refresh passes this state to the read as
    // prizesInNet.
    m_prizes->setChecked(true);
    m_prizes->setToolTip(QStringLiteral(" A boat won is not cash: leave prizes out of the net "));

    row->addWidget(new QLabel(QStringLiteral("Season:"), panel));
    row->addWidget(m_year);
    row->addWidget(new QLabel(QStringLiteral("Starts in:"), panel));
    row->addWidget(m_startMonth);
    row->addWidget(new QLabel(QStringLiteral("Trail:"), panel));
    row->addWidget(m_trail, 1);
    row->addWidget(m_prizes);

    // Connected only after the starting values are set, so building the panel starts no read. The
    // window's first refresh comes at the end of the constructor.
    const auto changed = [this] { refresh(); };
    connect(m_year, &QSpinBox::valueChanged, this, changed);
    connect(m_trail, &QComboBox::currentIndexChanged, this, changed);
    connect(m_prizes, &QCheckBox::toggled, this, changed);
    // A new start month is saved to the program folder's settings before the season is read again.
    connect(m_startMonth, &QComboBox::currentIndexChanged, this, [this, changed] {
        ledger::setStartMonthSetting(m_services.programFolder, m_startMonth->currentData().toInt());
        changed();
    });
    return panel;
}

QWidget* SeasonLedgerWindow::buildTotals()
{
    auto* panel = parts::panel(this, QStringLiteral("jcTotals"), QStringLiteral("Season Totals"));
    auto* form = new QFormLayout(panel);
    // showTotals looks these object names up again with findChild and uses the result unchecked,
    // so each name here must match one used there.
    for (const auto& [name, caption] :
         {std::pair{"lblEntryFees", "Entry fees:"}, std::pair{"lblExpenses", "Total expenses:"},
          std::pair{"lblMoneyWon", "Money won:"}, std::pair{"lblPrizeValue", "Prize value:"},
          std::pair{"lblSponsorIncome", "Sponsors:"}, std::pair{"lblNet", "Net of the season:"},
          std::pair{"lblReturn", "Return on entry:"},
          std::pair{"lblCostPerDay", "Cost per tournament day:"},
          std::pair{"lblBest", "Best tournament:"}, std::pair{"lblWorst", "Worst tournament:"},
          std::pair{"lblTrails", "By trail:"}}) {
        auto* value = parts::label(panel, QLatin1String(name), QString());
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        form->addRow(QLatin1String(caption), value);
    }
    return panel;
}

QWidget* SeasonLedgerWindow::buildSponsors()
{
    auto* panel =
        parts::panel(this, QStringLiteral("jcSponsors"), QStringLiteral("Sponsors of the Season"));
    auto* column = new QVBoxLayout(panel);
    auto* words = new QLabel(QStringLiteral("Tick the sponsors whose donations belong to this "
                                            "season; their value counts once, beside the "
                                            "tournaments."),
                             panel);
    words->setWordWrap(true);
    column->addWidget(words);
    m_sponsors = new QListWidget(panel);
    m_sponsors->setObjectName(QStringLiteral("lstSponsors"));
    column->addWidget(m_sponsors, 1);
    // Each tick of a box is written through tick. fillSponsors blocks this signal while it fills
    // the list.
    connect(m_sponsors, &QListWidget::itemChanged, this, &SeasonLedgerWindow::tick);
    return panel;
}

ledger::Season SeasonLedgerWindow::season() const
{
    // The month comes from the selected item's data, not from its index.
    return {m_year->value(), m_startMonth->currentData().toInt()};
}

bool SeasonLedgerWindow::event(QEvent* event)
{
    // Reads again each time the window is activated, so changes made in other windows show on
    // return.
    if (event->type() == QEvent::WindowActivate)
        refresh();
    return QWidget::event(event);
}

void SeasonLedgerWindow::refresh()
{
    // The trails the logs name are listed at once (a moment); the season itself, a pass
    // over every tournament for the net of each season, is read by a task with a connection
    // of its own, and only the last read started is shown.
    const bool listed = guardedBy(
        [this](const QString& why) { m_failure->note(why); },
        [this] { ledgerparts::fillTrails(m_trail, m_services.logDatabase(), {allTrails}); });
    // When the trails cannot be listed no read starts, and what was shown stays on screen.
    if (!listed)
        return;
    ledger::Options options;
    // Index 0 is "All Trails", for which an empty trail is passed.
    options.trail = m_trail->currentIndex() > 0 ? m_trail->currentText() : QString();
    options.prizesInNet = m_prizes->isChecked();
    options.moneyTypes = ledger::moneyTypesSetting(m_services.programFolder);
    struct Read {
        ledger::Ledger ledger;
        QList<ledger::SeasonNet> seasons;
    };
    // Counts the reads started. Together with the decrement in the last callback, this count
    // decides whether the reading label shows.
    ++m_reading;
    showReading();
    m_read.run(
        this,
        [database = m_services.logDatabase(), season = season(), options](const TaskProgress&) {
            return Read{ledger::read(database, season, options),
                        ledger::netBySeason(database, season.startMonth, options)};
        },
        [this](TaskOutcome<Read> outcome) {
            // A failed read is noted, and the last season shown stays.
            if (outcome.error) {
                m_failure->note(outcome.error->message());
                return;
            }
            // Stored before showing, so exports and printing use what was last read even if a
            // showing step then fails.
            m_ledger = std::move(outcome.value->ledger);
            m_seasons = std::move(outcome.value->seasons);
            const bool shown = guardedBy([this](const QString& why) { m_failure->note(why); },
                                         [this] {
                                             showLines();
                                             m_charts->show(m_ledger, m_seasons);
                                             showTotals();
                                             fillSponsors();
                                         });
            // The latch is cleared only when all four showing steps ran without error.
            if (shown)
                m_failure->clear();
        },
        [this] {
            --m_reading;
            showReading();
        });
}

void SeasonLedgerWindow::showReading()
{
    m_readingLabel->setVisible(isReading());
}

void SeasonLedgerWindow::showLines()
{
    // The row count is set first. setItem then gives each new item to the table.
    m_lines->setRowCount(int(m_ledger.lines.size()));
    const auto cell = [this](int row, int column, const QString& text, bool money) {
        auto* item = new QTableWidgetItem(text);
        if (money)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lines->setItem(row, column, item);
    };
    for (int row = 0; row < m_ledger.lines.size(); ++row) {
        const ledger::TournamentLine& line = m_ledger.lines[row];
        const std::optional<qint64> fee = line.entryFee();
        cell(row, 0, fieldvalue::dateText(line.date), false);
        cell(row, 1, line.tournament, false);
        cell(row, 2, line.lake, false);
        // Figures that were not filled in show empty rather than as zero, so a missing figure is
        // told apart from a real zero. The last column lists them with a "no " prefix.
        cell(row, 3, fee ? amount(*fee) : QString(), true);
        cell(row, 4, line.expensesFilled ? amount(line.totalExpenses) : QString(), true);
        cell(row, 5, line.winningsFilled ? line.prizeType : QString(), false);
        cell(row, 6, line.winningsFilled ? amount(line.moneyWon) : QString(), true);
        cell(row, 7, line.winningsFilled ? amount(line.prizeValue) : QString(), true);
        cell(row, 8, amount(line.net), true);
        cell(row, 9, line.missing(QStringLiteral("no ")).join(QStringLiteral(", ")), false);
    }
}

void SeasonLedgerWindow::showTotals()
{
    const ledger::Totals& t = m_ledger.total;
    const auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QLatin1String(name))->setText(text);
    };
    // Takes an index into the ledger's lines. A negative index means there is no best or worst
    // tournament, and gives an empty label.
    const auto named = [this](int index) {
        if (index < 0)
            return QString();
        const ledger::TournamentLine& line = m_ledger.lines[index];
        return QStringLiteral("%1, %2 (%3)")
            .arg(line.tournament, fieldvalue::dateText(line.date), amount(line.net));
    };
    set("lblEntryFees", amount(t.entryFees));
    set("lblExpenses", withMissing(t.expenses, t.withoutExpenses, QStringLiteral("expenses")));
    set("lblMoneyWon", withMissing(t.moneyWon, t.withoutWinnings, QStringLiteral("winnings")));
    set("lblPrizeValue",
        amount(t.prizeValue) +
            (m_ledger.options.prizesInNet ? QString() : QStringLiteral("  (not in the net)")));
    // Sponsors noted without a value are listed beside the amount.
    QString sponsors = amount(m_ledger.sponsors);
    if (!m_ledger.sponsorsNoted.isEmpty())
        sponsors += QStringLiteral("  (no value: %1)")
                        .arg(m_ledger.sponsorsNoted.join(QStringLiteral(", ")));
    set("lblSponsorIncome", sponsors);
    set("lblNet", amount(m_ledger.seasonNet()));
    // The ratio has two decimals in the user's locale. With no entry fees there is no ratio, and
    // the label says so instead.
    const std::optional<double> ratio = t.returnOnEntry();
    set("lblReturn", ratio ? QStringLiteral("%1 won for each 1.00 of entry fees")
                                 .arg(QLocale().toString(*ratio, 'f', 2))
                           : QStringLiteral("no entry fees"));
    const std::optional<qint64> perDay = t.costPerDay();
    set("lblCostPerDay", perDay ? amount(*perDay) : QString());
    set("lblBest", named(m_ledger.best));
    set("lblWorst", named(m_ledger.worst));
    QStringList trails;
    // One line per trail, joined with newlines into the word-wrapped label.
    for (const auto& [trail, totals] : m_ledger.byTrail)
        trails << QStringLiteral("%1: %2 net in %3")
                      .arg(trail, amount(totals.net))
                      .arg(totals.tournaments);
    set("lblTrails", trails.join(QLatin1Char('\n')));
}

void SeasonLedgerWindow::fillSponsors()
{
    // Read whole before the list changes: a failure leaves the list as it was.
    const QList<ledger::SeasonSponsor> sponsors =
        ledger::sponsorsOf(m_services.logDatabase(), m_year->value());
    const QSignalBlocker quiet(m_sponsors); // filling is no tick
    m_sponsors->clear();
    for (const ledger::SeasonSponsor& sponsor : sponsors) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1  (%2)").arg(sponsor.name, sponsor.value), m_sponsors);
        // The plain name is kept in UserRole because the shown text also holds the value, and tick
        // sends this name.
        item->setData(Qt::UserRole, sponsor.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(sponsor.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void SeasonLedgerWindow::tick(QListWidgetItem* item)
{
    // A failed write is shown as a message. refresh follows either way and refills the list from
    // the file, so each box then shows what was stored.
    guarded(*m_services.messages, this, [this, item] {
        ledger::tickSponsor(m_services.logDatabase(), m_year->value(),
                            item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    });
    refresh();
}

void SeasonLedgerWindow::exportCsv()
{
    const QString path = m_services.files->saveFile(
        this, QStringLiteral("Export the Season Ledger"), QStringLiteral("CSV files (*.csv)"),
        QStringLiteral("season %1.csv").arg(m_year->value()));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Written aside and put in place whole: a failure leaves the old file.
    QSaveFile file(path);
    // Exports the ledger from the last completed read, which can lag behind the choices while a
    // newer read is still running.
    const QByteArray csv = ledger::toCsv(m_ledger).toUtf8();
    // A short write also counts as a failure. Without commit, QSaveFile leaves the target
    // untouched, and errorString gives the reason shown.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        m_services.messages->show(this, MessageService::Icon::Critical,
                                  QStringLiteral("The ledger was not saved to %1:\n%2")
                                      .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

void SeasonLedgerWindow::exportChart()
{
    // Suggests "season N.png" for the year. The chosen path goes to SeasonCharts::save, whose
    // returned text tells why a file was not written.
    chartfile::exportCharts(m_services, this, QStringLiteral("season %1.png").arg(m_year->value()),
                            [this](const QString& path) { return m_charts->save(path); });
}

void SeasonLedgerWindow::printBook()
{
    // Builds the book from the last completed read, with today's date from the clock service.
    reports::previewMade(m_services, this, [this] {
        return ledger::seasonBook(m_ledger, m_seasons, m_services.ownFilesFolder(),
                                  m_services.clock->today());
    });
}

} // namespace creel
