// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ui/ImportWindow.h"

#include "data/FieldValue.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "tasks/AsyncTask.h"
#include "widgets/ScreenParts.h"
#include "widgets/TaskPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {

using namespace exchange;

namespace {

// The preview shows at most this many of the plan's rows. Refusals further down still reach the
// refused list.
constexpr int previewRows = 20;
// Item 0 of every mapping box. chosenMapping reads index 0 as an empty string, meaning the column
// goes into no field.
const QString leftOut = QStringLiteral("(leave out)");

// What a check hands back to the window: the file as read, the mapping and the rules it
// was checked with, and the plan.
struct Checked {
    // The file as the worker read it, including the encoding it settled on and any first bad line.
    std::shared_ptr<const CsvFile> file;
    // One entry per file column, used by this check: either the user's own choices or a fresh
    // guess.
    Mapping mapping;
    // The rules the plan was built with. Its date order may have been detected from the file
    // rather than chosen.
    ReadingRules rules;
    // Shared with the import task, so a later check that replaces it leaves a running import's
    // plan alive.
    std::shared_ptr<const ImportPlan> plan;
};

// A cell as the preview shows it: a long one cut, so that it neither fills the table nor
// takes the window's time to draw.
QString cut(const QString& text)
{
    // Caps a cell at 200 characters through shortened.
    return shortened(text, 200);
}

// When the log database schema knows the table and field, the stored value goes through
// fromStorage and displayText, so it reads as the field's own windows show it. Otherwise the
// variant's plain text is used.
QString shownValue(const QString& table, const QString& field, const QVariant& stored)
{
    const TableSchema* schema = schema::logDatabase().table(table);
    const FieldSchema* f = schema ? schema->field(field) : nullptr;
    return cut(f ? fieldvalue::displayText(fieldvalue::fromStorage(f->kind, stored))
                 : stored.toString());
}

// The wheel turns a match only in the box the user clicked; over any other it scrolls the
// table, so that reading down a long list of columns changes none of them.
class WheelOnlyWhenFocused : public QObject {
public:
    // Parented to the grid, so it is deleted with it. A single instance serves every mapping box.
    explicit WheelOnlyWhenFocused(QAbstractScrollArea* table) : QObject(table), m_table(table) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events that are not wheel events, and wheel events over the focused box, go on to the
        // box as usual.
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
            return false;
        // Sends the wheel to the grid's viewport so the grid scrolls. Returning true keeps the
        // unfocused box from changing its match.
        QCoreApplication::sendEvent(m_table->viewport(), event);
        return true;
    }

private:
    QAbstractScrollArea* m_table;
};

} // namespace

ImportWindow::ImportWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import a CSV File"));
    parts::closeOnEscape(this);

    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Into:"), this), 0, 0);
    m_table = new QComboBox(this);
    m_table->setObjectName(QStringLiteral("cboTable"));
    // Each item carries its table name as data, and target() looks the target up by that name.
    for (const ImportTarget& target : importTargets())
        m_table->addItem(target.caption, target.table);
    choices->addWidget(m_table, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("File:"), this), 1, 0);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txtFile"));
    m_path->setReadOnly(true);
    parts::lookReadOnly(m_path, true);
    choices->addWidget(m_path, 1, 1);
    auto* browse =
        parts::button(this, QStringLiteral("cmdBrowse"), QStringLiteral("Choose File..."),
                      QStringLiteral(" Choose the CSV file to import "));
    connect(browse, &QPushButton::clicked, this, &ImportWindow::chooseFile);
    choices->addWidget(browse, 1, 2);
    choices->addWidget(new QLabel(QStringLiteral("Encoding:"), this), 2, 0);
    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(QStringLiteral("cboEncoding"));
    m_encoding->setToolTip(QStringLiteral(" How the file's letters are written: found out when "
                                          "the file is read; change it if accents look wrong "));
    for (const Encoding encoding : encodings)
        m_encoding->addItem(encodingName(encoding), int(encoding));
    choices->addWidget(m_encoding, 2, 1);
    // Both the two-digit year label and chosenRules take today from the clock service rather than
    // the system.
    const QDate today = m_services.clock->today();
    choices->addWidget(new QLabel(QStringLiteral("Dates:"), this), 3, 0);
    m_dateOrder = new QComboBox(this);
    m_dateOrder->setObjectName(QStringLiteral("cboDateOrder"));
    m_dateOrder->setToolTip(QStringLiteral(" Which number of a date such as 4/12/2025 is the "
                                           "month: found out from the file's own dates when "
                                           "one has a day above 12 "));
    m_dateOrder->addItem(QStringLiteral("Not known: choose the order"),
                         int(typed::DateOrder::Unknown));
    m_dateOrder->addItem(QStringLiteral("Month first: 4/12/2025 is April 12"),
                         int(typed::DateOrder::MonthFirst));
    m_dateOrder->addItem(QStringLiteral("Day first: 4/12/2025 is 4 December"),
                         int(typed::DateOrder::DayFirst));
    choices->addWidget(m_dateOrder, 3, 1);
    // The label shows a window of 100 years: from 80 years back to 19 years ahead of the current
    // year.
    choices->addWidget(
        parts::label(this, QStringLiteral("lblYears"),
                     QStringLiteral("Two-digit years: %1 to %2")
                         .arg(today.year() - 80)
                         .arg(today.year() + 19)),
        3, 2);
    choices->addWidget(new QLabel(QStringLiteral("Numbers:"), this), 4, 0);
    m_numbers = new QComboBox(this);
    m_numbers->setObjectName(QStringLiteral("cboNumbers"));
    m_numbers->setToolTip(QStringLiteral(" How the file writes its amounts: a currency sign "
                                         "and thousands separators are fine either way "));
    m_numbers->addItem(QStringLiteral("1,234.56"), int(typed::NumberStyle::DecimalPoint));
    m_numbers->addItem(QStringLiteral("1.234,56"), int(typed::NumberStyle::DecimalComma));
    // The default follows the system locale: a comma decimal point selects "1.234,56", anything
    // else "1,234.56".
    m_numbers->setCurrentIndex(QLocale().decimalPoint() == QStringLiteral(",") ? 1 : 0);
    choices->addWidget(m_numbers, 4, 1);
    choices->setColumnStretch(1, 1);

    // The third column holds a QComboBox per file column, set by showMapping. The first two
    // columns are plain items.
    m_mapping = new QTableWidget(0, 3, this);
    m_mapping->setObjectName(QStringLiteral("grdMapping"));
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("Column in the file"),
                                          QStringLiteral("First value"),
                                          QStringLiteral("Goes into")});
    m_mapping->horizontalHeader()->setStretchLastSection(true);
    m_mapping->verticalHeader()->hide();
    m_mapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mapping->setColumnWidth(0, 180);
    m_mapping->setColumnWidth(1, 180);
    m_wheelGuard = new WheelOnlyWhenFocused(m_mapping);

    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("grdPreview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->hide();
    m_summary = parts::label(this, QStringLiteral("lblSummary"),
                             QStringLiteral("Choose the table and the file to import."));
    m_summary->setWordWrap(true);
    m_checking =
        parts::label(this, QStringLiteral("lblChecking"), QStringLiteral("Checking the rows..."));
    m_checking->hide();
    m_refused = new QListWidget(this);
    m_refused->setObjectName(QStringLiteral("lstRefused"));
    m_refused->setMaximumHeight(110);

    m_task = new TaskPanel(
        this, [](int, qint64 done) { return QStringLiteral("Importing... %1 stored").arg(done); });
    m_import = parts::button(this, QStringLiteral("cmdImport"), QStringLiteral("Import"),
                             QStringLiteral(" Store the rows that can be stored, all at once "));
    m_import->setEnabled(false);
    connect(m_import, &QPushButton::clicked, this, &ImportWindow::import);
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"),
                               QStringLiteral(" Close "));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(new QLabel(QStringLiteral("Match the file's columns to the fields:"), this));
    layout->addWidget(m_mapping, 2);
    layout->addWidget(new QLabel(QStringLiteral("What the first rows will become:"), this));
    layout->addWidget(m_preview, 3);
    layout->addWidget(m_summary);
    layout->addWidget(m_checking);
    layout->addWidget(m_refused);
    layout->addWidget(m_task);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_import);
    buttons->addStretch();
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    resize(820, 680);

    // Dropping the file makes the next check fresh, so the encoding is found out again and the
    // columns are matched afresh.
    connect(m_table, &QComboBox::currentIndexChanged, this, [this] {
        m_file.reset(); // another table: the columns are matched afresh
        check();
    });
    for (QComboBox* box : {m_encoding, m_dateOrder, m_numbers})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            // m_showingMapping is set while a check's own results are written back into these
            // boxes. Without the guard, that write-back would start another check.
            if (!m_showingMapping)
                check();
        });
    // Locks every input while an import runs. Afterwards, Import is enabled only when the current
    // plan has rows to store.
    connect(m_task, &TaskPanel::runningChanged, this, [this](bool running) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_table, m_encoding, m_dateOrder,
                                                          m_numbers, m_mapping,
                                                          findChild<QWidget*>("cmdBrowse")})
            w->setEnabled(!running);
        m_import->setEnabled(!running && m_plan && m_plan->accepted() > 0);
    });
}

const ImportTarget& ImportWindow::target() const
{
    // Dereferenced without a check. Every item's data came from importTargets, so the lookup is
    // expected to succeed.
    return *importTarget(m_table->currentData().toString());
}

bool ImportWindow::isWorking() const
{
    // True while a check or an import is on its way, so import() refuses to start in either case.
    return m_checkRunning || m_task->isRunning();
}

void ImportWindow::chooseFile()
{
    const QString path = m_services.files->openFile(
        this, QStringLiteral("Import a CSV File"),
        QStringLiteral("CSV files (*.csv *.txt);;All Files (*)"), QString());
    // A cancelled dialog returns an empty path and leaves the current file and mapping as they
    // were.
    if (!path.isEmpty())
        openFile(path);
}

// Resetting m_file makes check() treat this as a new file, even when the same path is chosen
// again.
void ImportWindow::openFile(const QString& path)
{
    m_path->setText(QDir::toNativeSeparators(path));
    m_file.reset();
    check();
}

Mapping ImportWindow::chosenMapping() const
{
    Mapping mapping;
    // Entry i belongs to file column i. A missing box or the leftOut item gives an empty string,
    // so the positions line up with the header.
    for (int row = 0; row < m_mapping->rowCount(); ++row) {
        const auto* box = qobject_cast<QComboBox*>(m_mapping->cellWidget(row, 2));
        mapping << (box && box->currentIndex() > 0 ? box->currentData().toString() : QString());
    }
    return mapping;
}

ReadingRules ImportWindow::chosenRules() const
{
    ReadingRules rules;
    // The date order can be Unknown when the user has not chosen one and none was detected.
    rules.dateOrder = typed::DateOrder(m_dateOrder->currentData().toInt());
    rules.numbers = typed::NumberStyle(m_numbers->currentData().toInt());
    rules.today = m_services.clock->today();
    return rules;
}

void ImportWindow::showChoice(QComboBox* box, int value)
{
    // A value with no item gives findData -1, and QComboBox then shows no selection.
    box->setCurrentIndex(box->findData(value));
}

void ImportWindow::check()
{
    // Nothing is checked until a file is chosen.
    if (m_path->text().isEmpty())
        return;
    const QString path = QDir::fromNativeSeparators(m_path->text());
    // A new file or table: the columns are matched afresh and the encoding found out; else
    // the user's own choices stand.
    const bool fresh = !m_file;
    // For a fresh check no encoding is passed, so readCsv finds it out; otherwise the box's choice
    // is used.
    const std::optional<Encoding> encoding =
        fresh ? std::nullopt : std::optional<Encoding>(Encoding(m_encoding->currentData().toInt()));
    const Mapping mapping = fresh ? Mapping() : chosenMapping();
    const ReadingRules chosen = chosenRules();
    const QStringList header = m_file ? m_file->header : QStringList();
    const ImportTarget target = this->target();
    const QHash<QString, QString> remembered =
        rememberedMapping(m_services.programFolder, target.table);
    const QString database = m_services.logDatabase();
    // Each check takes a new id. Only the result of the latest one is shown, so a slow earlier
    // check cannot overwrite a newer one.
    const int id = ++m_checks;
    m_checkRunning = true;
    m_checking->show();
    m_import->setEnabled(false);
    // The worker captures copies only and touches no member of the window, since it runs off the
    // window thread.
    runAsync(
        this,
        [path, encoding, mapping, header, target, remembered, database, chosen, fresh] {
            auto file = std::make_shared<CsvFile>(readCsv(path, encoding));
            // The same header keeps the choices made; another one is matched afresh.
            const Mapping used = !mapping.isEmpty() && file->header == header
                                     ? mapping
                                     : guessMapping(target, file->header, remembered);
            // A new file's dates tell their own order, when one of them can.
            ReadingRules rules = chosen;
            // The date order is detected only for a fresh file or table. After that, the user's
            // choice in the box stands.
            if (fresh)
                rules.dateOrder = detectDateOrder(target, *file, used);
            auto plan =
                std::make_shared<ImportPlan>(planImport(database, target, *file, used, rules));
            return Checked{std::move(file), used, rules, std::move(plan)};
        },
        [this, id](TaskOutcome<Checked> outcome) {
            // m_checkRunning and the checking label are left as they are, since the later check
            // will clear them.
            if (id != m_checks)
                return; // a later check is on its way
            m_checkRunning = false;
            m_checking->hide();
            // A failed read or plan clears the file, plan, grids and list, so Import cannot act on
            // a stale plan. The error becomes the summary.
            if (outcome.error) {
                m_file.reset();
                m_plan.reset();
                m_mapping->setRowCount(0);
                m_preview->clear();
                m_preview->setRowCount(0);
                m_refused->clear();
                m_summary->setText(outcome.error->message());
                return;
            }
            // The mapping is shown afresh for another file or table; the user's own
            // choices stay as they are.
            const bool rebuild = !m_file || m_file->header != outcome.value->file->header ||
                                 chosenMapping() != outcome.value->mapping;
            m_file = outcome.value->file;
            m_plan = outcome.value->plan;
            // Blocks the box signals while the results are written back, so they neither start
            // another check nor remember the mapping.
            m_showingMapping = true;
            if (rebuild)
                showMapping(outcome.value->mapping);
            showChoice(m_encoding, int(m_file->encoding));
            showChoice(m_dateOrder, int(outcome.value->rules.dateOrder));
            m_showingMapping = false;
            showPlan();
        });
}

void ImportWindow::showMapping(const Mapping& mapping)
{
    const ImportTarget& into = target();
    const QStringList fields = importFields(into);
    // One grid row per header column. The first-value column is empty when the file has no rows or
    // its first row is shorter.
    m_mapping->setRowCount(int(m_file->header.size()));
    for (int row = 0; row < m_file->header.size(); ++row) {
        m_mapping->setItem(row, 0, new QTableWidgetItem(cut(m_file->header[row])));
        const QString first = m_file->rows.isEmpty() ? QString() : m_file->rows[0].cells.value(row);
        m_mapping->setItem(row, 1, new QTableWidgetItem(cut(first)));
        auto* box = new QComboBox(m_mapping);
        box->setObjectName(QStringLiteral("cboField%1").arg(row));
        // With StrongFocus, a wheel over an unfocused box does not give it focus, so the guard
        // sends the wheel to the grid.
        box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(m_wheelGuard);
        box->addItem(leftOut);
        // The fields under the captions their windows show; the stored name in the tip.
        for (const QString& field : fields) {
            box->addItem(fieldCaption(into, field), field);
            box->setItemData(box->count() - 1, QStringLiteral("Stored as \"%1\"").arg(field),
                             Qt::ToolTipRole);
        }
        // A missing or unknown field gives -1 and selects leftOut. Otherwise one is added to skip
        // leftOut, so the field at index 2 selects box index 3.
        const qsizetype chosen = fields.indexOf(mapping.value(row));
        box->setCurrentIndex(chosen < 0 ? 0 : int(chosen) + 1);
        // While check() writes results back, m_showingMapping makes this handler do nothing.
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (m_showingMapping)
                return;
            // A match is kept as soon as it is made, not only when the file is imported.
            rememberMapping(m_services.programFolder, target().table, m_file->header,
                            chosenMapping());
            check();
        });
        m_mapping->setCellWidget(row, 2, box);
    }
}

void ImportWindow::showPlan()
{
    const ImportPlan& plan = *m_plan;
    QStringList captions = {QStringLiteral("Line"), QStringLiteral("Will be")};
    for (const QString& field : plan.fields)
        captions << fieldCaption(target(), field);
    m_preview->clear();
    m_preview->setColumnCount(int(captions.size()));
    m_preview->setHorizontalHeaderLabels(captions);
    // min(20, rows): for a plan of 7 rows, 7 preview rows are shown.
    const int shown = int(std::min<qsizetype>(previewRows, plan.rows.size()));
    m_preview->setRowCount(shown);
    for (int row = 0; row < shown; ++row) {
        const PlannedRow& planned = plan.rows[row];
        m_preview->setItem(row, 0, new QTableWidgetItem(QString::number(planned.line)));
        auto* status = new QTableWidgetItem(planned.refusal.isEmpty()
                                                ? QStringLiteral("stored")
                                                : QStringLiteral("refused: ") + planned.refusal);
        if (!planned.refusal.isEmpty()) {
            status->setForeground(palette().color(QPalette::PlaceholderText));
            status->setToolTip(planned.refusal);
        }
        m_preview->setItem(row, 1, status);
        // planned.values is read in step with plan.fields, with two columns added for the line and
        // status.
        for (int f = 0; f < plan.fields.size(); ++f)
            m_preview->setItem(
                row, f + 2,
                new QTableWidgetItem(shownValue(plan.table, plan.fields[f], planned.values[f])));
    }
    m_preview->resizeColumnsToContents();
    // A long refusal is read in its tip and in the list below, not across the table.
    m_preview->setColumnWidth(1, std::min(m_preview->columnWidth(1), 240));

    const QList<PlannedRow> refused = plan.refused();
    m_refused->clear();
    for (const PlannedRow& row : refused)
        m_refused->addItem(QStringLiteral("Line %1: %2").arg(row.line).arg(row.refusal));
    const int accepted = plan.accepted();
    QString summary;
    // With no field mapped, the counts are left out and the user is asked to match the columns.
    if (plan.fields.isEmpty())
        summary = QStringLiteral("No column goes into a field yet: match them above.");
    else
        summary = QStringLiteral("%1 of %2 rows will be imported into %3 (%4).")
                      .arg(accepted)
                      .arg(plan.rows.size())
                      .arg(target().caption, encodingName(m_file->encoding));
    if (!refused.isEmpty())
        summary += QStringLiteral(" %1 will be refused, each listed below with its reason.")
                       .arg(refused.size());
    // A firstBadLine above 0 is taken as the line of a byte the chosen encoding could not read.
    if (m_file->firstBadLine > 0)
        summary += QStringLiteral("\nLine %1 holds a byte that is not %2: if letters look "
                                  "wrong, choose the file's encoding.")
                       .arg(m_file->firstBadLine)
                       .arg(encodingName(m_file->encoding));
    m_summary->setText(summary);
    // Import needs at least one accepted row and no import already running.
    m_import->setEnabled(accepted > 0 && !m_task->isRunning());
}

void ImportWindow::import()
{
    // Ignores the click when there is no plan, nothing to store, or a check or import still under
    // way.
    if (!m_plan || m_plan->accepted() == 0 || isWorking())
        return;
    // The mapping is remembered again at import time, as well as on each change made in the grid.
    rememberMapping(m_services.programFolder, target().table, m_file->header, chosenMapping());
    // The worker holds its own reference to the plan, so a check that replaces m_plan meanwhile
    // leaves the import's plan unchanged.
    const std::shared_ptr<const ImportPlan> plan = m_plan;
    const QString database = m_services.logDatabase();
    const QString caption = target().caption;
    m_task->run(
        [plan, database](TaskProgress& progress) { return runImport(database, *plan, &progress); },
        [this, caption](TaskOutcome<int> outcome) {
            if (outcome.error) {
                // A cancel ends without a message. Any other error is shown after the line saying
                // nothing was imported.
                if (outcome.error->kind() != StoreError::Kind::Cancelled)
                    m_services.messages->show(this, MessageService::Icon::Critical,
                                              QStringLiteral("Nothing was imported.\n") +
                                                  outcome.error->message());
                return;
            }
            m_services.messages->show(this, MessageService::Icon::Information,
                                      QStringLiteral("%1 imported into %2.")
                                          .arg(parts::recordsWere(*outcome.value), caption));
            // The check runs again, so the new plan counts the rows just stored as already there.
            check(); // the rows stored now count as there already
        });
}

} // namespace creel
