#include "exchange/ui/ImportWindow.h"

#include "data/FieldValue.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "tasks/AsyncTask.h"
#include "widgets/ScreenParts.h"
#include "widgets/TaskPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {

using namespace exchange;

namespace {

constexpr int previewRows = 20;
const QString leftOut = QStringLiteral("(leave out)");

// What a check hands back to the window: the file as read, the mapping it was checked
// with, and the plan.
struct Checked {
    std::shared_ptr<const CsvFile> file;
    Mapping mapping;
    std::shared_ptr<const ImportPlan> plan;
};

QString shownValue(const QString& table, const QString& field, const QVariant& stored)
{
    const TableSchema* schema = schema::logDatabase().table(table);
    const FieldSchema* f = schema ? schema->field(field) : nullptr;
    return f ? fieldvalue::displayText(fieldvalue::fromStorage(f->kind, stored))
             : stored.toString();
}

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
    choices->setColumnStretch(1, 1);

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

    connect(m_table, &QComboBox::currentIndexChanged, this, [this] {
        m_file.reset(); // another table: the columns are matched afresh
        check();
    });
    connect(m_encoding, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showingMapping)
            check();
    });
    connect(m_task, &TaskPanel::runningChanged, this, [this](bool running) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_table, m_encoding, m_mapping,
                                                          findChild<QWidget*>("cmdBrowse")})
            w->setEnabled(!running);
        m_import->setEnabled(!running && m_plan && m_plan->accepted() > 0);
    });
}

const ImportTarget& ImportWindow::target() const
{
    return *importTarget(m_table->currentData().toString());
}

bool ImportWindow::isWorking() const
{
    return m_checkRunning || m_task->isRunning();
}

void ImportWindow::chooseFile()
{
    const QString path = m_services.files->openFile(
        this, QStringLiteral("Import a CSV File"),
        QStringLiteral("CSV files (*.csv *.txt);;All Files (*)"), QString());
    if (!path.isEmpty())
        openFile(path);
}

void ImportWindow::openFile(const QString& path)
{
    m_path->setText(QDir::toNativeSeparators(path));
    m_file.reset();
    check();
}

Mapping ImportWindow::chosenMapping() const
{
    Mapping mapping;
    for (int row = 0; row < m_mapping->rowCount(); ++row) {
        const auto* box = qobject_cast<QComboBox*>(m_mapping->cellWidget(row, 2));
        mapping << (box && box->currentIndex() > 0 ? box->currentText() : QString());
    }
    return mapping;
}

void ImportWindow::check()
{
    if (m_path->text().isEmpty())
        return;
    const QString path = QDir::fromNativeSeparators(m_path->text());
    // A new file or table: the columns are matched afresh and the encoding found out; else
    // the user's own choices stand.
    const bool fresh = !m_file;
    const std::optional<Encoding> encoding =
        fresh ? std::nullopt : std::optional<Encoding>(Encoding(m_encoding->currentData().toInt()));
    const Mapping mapping = fresh ? Mapping() : chosenMapping();
    const QStringList header = m_file ? m_file->header : QStringList();
    const ImportTarget target = this->target();
    const QHash<QString, QString> remembered =
        rememberedMapping(m_services.programFolder, target.table);
    const QString database = m_services.logDatabase();
    const int id = ++m_checks;
    m_checkRunning = true;
    m_checking->show();
    m_import->setEnabled(false);
    runAsync(
        this,
        [path, encoding, mapping, header, target, remembered, database] {
            auto file = std::make_shared<CsvFile>(readCsv(path, encoding));
            // The same header keeps the choices made; another one is matched afresh.
            const Mapping used = !mapping.isEmpty() && file->header == header
                                     ? mapping
                                     : guessMapping(target, file->header, remembered);
            auto plan = std::make_shared<ImportPlan>(planImport(database, target, *file, used));
            return Checked{std::move(file), used, std::move(plan)};
        },
        [this, id](TaskOutcome<Checked> outcome) {
            if (id != m_checks)
                return; // a later check is on its way
            m_checkRunning = false;
            m_checking->hide();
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
            m_showingMapping = true;
            if (rebuild)
                showMapping(outcome.value->mapping);
            m_encoding->setCurrentIndex(m_encoding->findData(int(m_file->encoding)));
            m_showingMapping = false;
            showPlan();
        });
}

void ImportWindow::showMapping(const Mapping& mapping)
{
    const QStringList fields = importFields(target());
    m_mapping->setRowCount(int(m_file->header.size()));
    for (int row = 0; row < m_file->header.size(); ++row) {
        m_mapping->setItem(row, 0, new QTableWidgetItem(m_file->header[row]));
        const QString first = m_file->rows.isEmpty() ? QString() : m_file->rows[0].cells.value(row);
        m_mapping->setItem(row, 1, new QTableWidgetItem(first));
        auto* box = new QComboBox(m_mapping);
        box->setObjectName(QStringLiteral("cboField%1").arg(row));
        box->addItem(leftOut);
        box->addItems(fields);
        const qsizetype chosen = fields.indexOf(mapping.value(row));
        box->setCurrentIndex(chosen < 0 ? 0 : int(chosen) + 1);
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_showingMapping)
                check();
        });
        m_mapping->setCellWidget(row, 2, box);
    }
}

void ImportWindow::showPlan()
{
    const ImportPlan& plan = *m_plan;
    QStringList captions = {QStringLiteral("Line"), QStringLiteral("Will be")};
    captions += plan.fields;
    m_preview->clear();
    m_preview->setColumnCount(int(captions.size()));
    m_preview->setHorizontalHeaderLabels(captions);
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
        for (int f = 0; f < plan.fields.size(); ++f)
            m_preview->setItem(
                row, f + 2,
                new QTableWidgetItem(shownValue(plan.table, plan.fields[f], planned.values[f])));
    }
    m_preview->resizeColumnsToContents();

    const QList<PlannedRow> refused = plan.refused();
    m_refused->clear();
    for (const PlannedRow& row : refused)
        m_refused->addItem(QStringLiteral("Line %1: %2").arg(row.line).arg(row.refusal));
    const int accepted = plan.accepted();
    QString summary;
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
    m_summary->setText(summary);
    m_import->setEnabled(accepted > 0 && !m_task->isRunning());
}

void ImportWindow::import()
{
    if (!m_plan || m_plan->accepted() == 0 || isWorking())
        return;
    rememberMapping(m_services.programFolder, target().table, m_file->header, chosenMapping());
    const std::shared_ptr<const ImportPlan> plan = m_plan;
    const QString database = m_services.logDatabase();
    const QString caption = target().caption;
    m_task->run(
        [plan, database](TaskProgress& progress) { return runImport(database, *plan, &progress); },
        [this, caption](TaskOutcome<int> outcome) {
            if (outcome.error) {
                if (outcome.error->kind() != StoreError::Kind::Cancelled)
                    m_services.messages->show(this, MessageService::Icon::Critical,
                                              QStringLiteral("Nothing was imported.\n") +
                                                  outcome.error->message());
                return;
            }
            m_services.messages->show(this, MessageService::Icon::Information,
                                      QStringLiteral("%1 imported into %2.")
                                          .arg(parts::recordsWere(*outcome.value), caption));
            check(); // the rows stored now count as there already
        });
}

} // namespace creel
