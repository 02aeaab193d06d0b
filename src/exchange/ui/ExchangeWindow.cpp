// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ui/ExchangeWindow.h"

#include "data/StoreError.h"
#include "exchange/SharedCopy.h"
#include "exchange/TableExport.h"
#include "shell/WindowRegistry.h"
#include "widgets/ScreenParts.h"
#include "widgets/TaskPanel.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// Each name must match a button made by command below, since the running handler uses findChild's
// result without a check. The import button is left out, so it stays usable while an export runs.
const char* const commandNames[] = {"cmdExportWorkbook", "cmdExportCsvFolder", "cmdSharedCopy"};

// Used only in the messages shown to the user. The path handed to the export keeps the form the
// dialog gave.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// The layout fills top to bottom in call order, so the order of the text and command calls below
// is the order on screen.
ExchangeWindow::ExchangeWindow(const Services& services, WindowRegistry& registry, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmExchange"));
    setWindowTitle(QStringLiteral("Spreadsheets"));
    parts::closeOnEscape(this);

    auto* layout = new QVBoxLayout(this);
    const auto text = [this, layout](const char* name, const char* words) {
        auto* label = parts::label(this, QLatin1String(name), QString::fromUtf8(words));
        label->setWordWrap(true);
        layout->addWidget(label);
    };
    // Ties a new button's click to a member slot, so each export starts from its own button.
    const auto command = [this, layout](const char* name, const char* caption, const char* tooltip,
                                        void (ExchangeWindow::*slot)()) {
        auto* b = parts::button(this, QLatin1String(name), QLatin1String(caption),
                                QLatin1String(tooltip));
        connect(b, &QPushButton::clicked, this, slot);
        layout->addWidget(b, 0, Qt::AlignLeft);
    };
    text("Label1", "Every list of records (the schedule, the logs, the gear, the contacts and "
                   "the rest) can be taken to a spreadsheet: a workbook with a sheet for each, "
                   "or a folder holding a CSV file for each. The vault's records are not among "
                   "them; they are exported from the open vault only.");
    command("cmdExportWorkbook", "Export All to a Workbook...",
            " Write every list to one Excel workbook, a sheet each ",
            &ExchangeWindow::exportWorkbook);
    command("cmdExportCsvFolder", "Export All as CSV Files...",
            " Write every list to a CSV file of its own in a folder ",
            &ExchangeWindow::exportCsvFolder);
    text("Label2", "A copy to share holds every record but the vault's, the contacts and the "
                   "memberships, which stay in it empty. Hand it to a partner to open as a log "
                   "book of their own.");
    command("cmdSharedCopy", "Copy to Share...",
            " Write a copy of the log book without the private records ",
            &ExchangeWindow::writeSharedCopy);
    text("Label3", "Records kept in a spreadsheet come in from a CSV file: tournaments with "
                   "their logs, practice logs, contacts and the lists of lakes, trails, "
                   "divisions and launch areas. Every row is checked before anything is stored.");
    auto* importButton =
        parts::button(this, QStringLiteral("cmdImport"), QStringLiteral("Import a CSV File..."),
                      QStringLiteral(" Bring records in from a CSV file "));
    // The import button is wired through the registry rather than a slot here, and it is not in
    // commandNames.
    registry.connectCommand(importButton, QStringLiteral("frmImport"), this, false);
    layout->addWidget(importButton, 0, Qt::AlignLeft);
    m_result = parts::label(this, QStringLiteral("lblResult"), QString());
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_result);
    // The int is ignored. A done of 0 gives the bare caption, and 1500 gives "Writing the
    // records... 1500 written".
    m_task = new TaskPanel(this, [](int, qint64 done) {
        return done > 0 ? QStringLiteral("Writing the records... %1 written").arg(done)
                        : QStringLiteral("Writing the records...");
    });
    // While a task runs, the three export buttons are disabled, so a second export cannot start on
    // the same panel.
    connect(m_task, &TaskPanel::runningChanged, this, [this](bool running) {
        for (const char* name : commandNames)
            findChild<QPushButton*>(QLatin1String(name))->setEnabled(!running);
    });
    layout->addWidget(m_task);
    layout->addStretch(1);
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"),
                               QStringLiteral(" Close "));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(520, 420);
}

bool ExchangeWindow::isBusy() const
{
    return m_task->isRunning();
}

// An empty path means the dialog was cancelled, and nothing runs. The database path is read here
// on the window thread; the worker gets only copies of it and of the chosen path.
void ExchangeWindow::exportWorkbook()
{
    const QString path = chooseSavePath(
        *m_services.files, this, QStringLiteral("Export All to a Workbook"),
        QStringLiteral("Excel workbooks (*.xlsx)"), QStringLiteral("Creelwise.xlsx"), {".xlsx"});
    if (path.isEmpty())
        return;
    const QString database = m_services.logDatabase();
    run(
        [database, path](TaskProgress& progress) {
            // The table list is read inside the worker, so opening the database for it does not
            // hold up the window.
            exchange::exportXlsx(database, exchange::exportableTables(database), path, &progress);
        },
        QStringLiteral("Every list was exported to %1.").arg(native(path)));
}

// As exportWorkbook, but the user chooses a folder, and exportCsvFolder writes each table's file
// into it.
void ExchangeWindow::exportCsvFolder()
{
    const QString folder =
        m_services.files->chooseFolder(this, QStringLiteral("Choose the folder for the CSV files"));
    if (folder.isEmpty())
        return;
    const QString database = m_services.logDatabase();
    run([database, folder](
            TaskProgress& progress) { exchange::exportCsvFolder(database, folder, &progress); },
        QStringLiteral("Every list was exported to a CSV file of its name in %1.")
            .arg(native(folder)));
}

void ExchangeWindow::writeSharedCopy()
{
    const QString path = chooseSavePath(*m_services.files, this, QStringLiteral("Copy to Share"),
                                        QStringLiteral("Log books (*.mdb)"),
                                        QStringLiteral("creeldb3 shared.mdb"), {".mdb"});
    if (path.isEmpty())
        return;
    // Refuses a target that QFileInfo takes for the same file as the log database, before any work
    // starts.
    if (QFileInfo(path) == QFileInfo(m_services.logDatabase())) {
        m_services.messages->warn(this, QStringLiteral("The copy to share cannot take the place "
                                                       "of the log book itself. Choose another "
                                                       "name or folder."));
        return;
    }
    const QString database = m_services.logDatabase();
    // The progress is not handed on, so the panel gets no count from this work.
    run([database, path](TaskProgress&) { exchange::writeSharedCopy(database, path); },
        QStringLiteral("A copy to share was written to %1, without the vault's records, the "
                       "contacts and the memberships.")
            .arg(native(path)));
}

// Clears the last result first, so an earlier message does not stand beside a task that is still
// running.
void ExchangeWindow::run(std::function<void(TaskProgress&)> work, const QString& done)
{
    m_result->clear();
    m_task->run(
        [work = std::move(work)](TaskProgress& progress) {
            work(progress);
            return true;
        },
        [this, done](TaskOutcome<bool> outcome) {
            // With no error, the done text is the only report.
            if (!outcome.error) {
                m_result->setText(done);
                return;
            }
            // A cancel is told quietly in the result label. Any other StoreError goes to a
            // critical message box, and the label stays empty.
            if (outcome.error->kind() == StoreError::Kind::Cancelled)
                m_result->setText(QStringLiteral("The export was cancelled."));
            else
                m_services.messages->show(this, MessageService::Icon::Critical,
                                          outcome.error->message());
        });
}

} // namespace creel
