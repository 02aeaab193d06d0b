// SPDX-License-Identifier: GPL-3.0-or-later
#include "maintenance/ui/MaintenanceWindow.h"

#include "data/Connection.h"
#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "maintenance/BackupReminder.h"
#include "maintenance/DatabaseMaintenance.h"
#include "pictures/PictureStore.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"
#include "widgets/TaskPanel.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

using Icon = MessageService::Icon;
// Used by both the backup save dialog and the restore open dialog, so only .mdb files are offered.
const QString filter = QStringLiteral("Database Files (*.mdb)");
// Shown when fileIsFree refuses, and, with the error added, when a repair fails for a reason other
// than a refusal or a cancel.
const QString notRunning =
    QStringLiteral("Can't find database.\nPlease make sure that Creelwise is not running.");

// Unlike parts::label, these paragraphs get no object name and wrap to the panel width; the panel
// they are given as parent owns them.
QLabel* text(QWidget* parent, const QString& words)
{
    auto* label = new QLabel(words, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Kibibytes with up to 15 significant digits and no fixed decimals: 1536 bytes gives "1.5 KB",
// 2048 gives "2 KB", 1000 gives "0.9765625 KB".
QString MaintenanceWindow::sizeText(qint64 bytes)
{
    return QString::number(double(bytes) / 1024.0, 'g', 15) + QStringLiteral(" KB");
}

// The object names given here are the keys that later code uses with findChild: the panels in
// showTask and at the constructor's end, the buttons while a task runs, and Label9 after a repair.
// A name changed here must change there too, or the lookup returns null.
MaintenanceWindow::MaintenanceWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmDbutility"));
    setWindowTitle(QStringLiteral(" Creelwise Database Utility"));
    auto* layout = new QVBoxLayout(this);
    auto* title =
        parts::label(this, QStringLiteral("Label12"), QStringLiteral("Database Maintenance"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    layout->addWidget(title);

    auto* tasks = parts::panel(this, QStringLiteral("jcFrames5"), QStringLiteral("Select a Task"));
    auto* taskRow = new QHBoxLayout(tasks);
    // Each task button only reveals its panel through showTask; the work itself starts from the
    // button inside that panel.
    for (const auto& [name, caption, panel] :
         {std::tuple{"cmdDbackup", "Backup Database", "jcBackup"},
          std::tuple{"cmdDrestore", "Restore Database", "jcRestore"},
          std::tuple{"cmdDrepair", "Repair Database", "jcRepair"}}) {
        auto* b = parts::button(tasks, QLatin1String(name), QLatin1String(caption));
        const QString target = QLatin1String(panel);
        // target is a QString made anew on each pass, so the lambda keeps its own copy.
        connect(b, &QPushButton::clicked, this, [this, target] { showTask(target); });
        taskRow->addWidget(b);
    }
    layout->addWidget(tasks);

    auto* description =
        parts::panel(this, QStringLiteral("jcDescrip"), QStringLiteral("Description"));
    auto* d = new QVBoxLayout(description);
    d->addWidget(text(description, "This utility allows you to backup the database for future "
                                   "reinstallations, restore the backups, and compact and "
                                   "repair the database."));
    d->addWidget(text(description, "Begin by selecting a task from above."));
    layout->addWidget(description);

    auto* backupPanel =
        parts::panel(this, QStringLiteral("jcBackup"), QStringLiteral("Database Backup"));
    auto* b = new QVBoxLayout(backupPanel);
    b->addWidget(text(backupPanel,
                      "You should always backup the database after adding a lot of new "
                      "information or deleting several logs. If you have just viewed your "
                      "information, then there is no need to do a backup."));
    b->addWidget(text(backupPanel,
                      "When you click the Backup button, a Folder Dialog box appears. Just "
                      "navigate to the folder, floppy drive, USB drive, or wherever you want to "
                      "save the backup and then click the \"Save\" button. The file will be "
                      "saved as \"creeldb3\"."));
    // Filled by showLastBackup at the end of the constructor, and again after each backup that
    // succeeds.
    m_lastBackup = parts::label(backupPanel, QStringLiteral("lblLastBackup"), QString());
    b->addWidget(m_lastBackup);
    auto* backupButton = parts::button(backupPanel, QStringLiteral("cmdBackup"), "Backup");
    connect(backupButton, &QPushButton::clicked, this, &MaintenanceWindow::backup);
    b->addWidget(backupButton, 0, Qt::AlignLeft);
    layout->addWidget(backupPanel);

    auto* restorePanel =
        parts::panel(this, QStringLiteral("jcRestore"), QStringLiteral("Restore Backup"));
    auto* r = new QVBoxLayout(restorePanel);
    r->addWidget(
        text(restorePanel, "This will restore a previously saved backup of your database."));
    r->addWidget(text(restorePanel,
                      "Clicking the \"Restore\" button opens a Folder Dialog box. Navigate to "
                      "the folder, floppy disk, or wherever you saved your backup database and "
                      "select the \"creeldb3\" file. Click the \"Open\" button and your backup "
                      "will be restored to the program. Restart Creelwise and your backed up "
                      "information will be displayed."));
    auto* restoreButton = parts::button(restorePanel, QStringLiteral("cmdRestore"), "Restore");
    connect(restoreButton, &QPushButton::clicked, this, &MaintenanceWindow::restore);
    r->addWidget(restoreButton, 0, Qt::AlignLeft);
    layout->addWidget(restorePanel);

    auto* repairPanel =
        parts::panel(this, QStringLiteral("jcRepair"), QStringLiteral("Database Repair"));
    auto* p = new QVBoxLayout(repairPanel);
    auto* sizes = new QGroupBox(QStringLiteral("Database Size"), repairPanel);
    auto* sizeGrid = new QHBoxLayout(sizes);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Current Size:"), sizes));
    // The current size is read once, when the window is built; a missing file shows "?".
    const QFileInfo file(services.logDatabase());
    sizeGrid->addWidget(parts::label(sizes, QStringLiteral("Label8"),
                                     file.exists() ? sizeText(file.size()) : QStringLiteral("?")));
    sizeGrid->addWidget(new QLabel(QStringLiteral("After Repair:"), sizes));
    // Stays "?" until a repair succeeds and writes the new size here.
    sizeGrid->addWidget(parts::label(sizes, QStringLiteral("Label9"), QStringLiteral("?")));
    p->addWidget(sizes);
    p->addWidget(text(repairPanel,
                      "If Creelwise has been closed by accident, such as a crash or computer "
                      "malfunction, you should immediately do a Repair before using the program "
                      "again."));
    p->addWidget(text(repairPanel,
                      "The \"Repair\" button not only fixes a damaged database, it also "
                      "compresses or get rids of the empty records that remain when you delete "
                      "items."));
    p->addWidget(text(repairPanel, "Do a Repair at least once or twice a year. This will keep "
                                   "the database in good shape and at a minimum size."));
    auto* repairButton = parts::button(repairPanel, QStringLiteral("cmdRepair"), "Repair");
    connect(repairButton, &QPushButton::clicked, this, &MaintenanceWindow::repair);
    p->addWidget(repairButton, 0, Qt::AlignLeft);
    layout->addWidget(repairPanel);

    // Step 0 is shown before the task reports anything; other numbers are the maintenance Step
    // values 1 to 5, each named by stepText. The second argument is ignored.
    m_task = new TaskPanel(this, [](int step, qint64) {
        return step == 0 ? QStringLiteral("Starting…")
                         : maintenance::stepText(maintenance::Step(step));
    });
    layout->addWidget(m_task);
    // One task at a time, and the window stays until it has ended.
    connect(m_task, &TaskPanel::runningChanged, this, [this](bool running) {
        // cmdExit is created after this connect, which works because the lookup happens when the
        // signal arrives; every listed name must exist by then. jcFrames5 holds the three task
        // buttons.
        for (const char* name : {"jcFrames5", "cmdBackup", "cmdRestore", "cmdRepair", "cmdExit"})
            findChild<QWidget*>(QLatin1String(name))->setEnabled(!running);
        // A close asked for during a task was deferred by closeEvent; it is carried out here once
        // the task reports that it has stopped.
        if (!running && m_closeWhenDone)
            close();
    });

    // Goes through closeEvent like the title-bar close, so the same deferral applies.
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    layout->addStretch();
    layout->addWidget(exit, 0, Qt::AlignRight);
    // All three task panels start hidden, so only the description shows until a task is picked.
    for (const char* hidden : {"jcBackup", "jcRestore", "jcRepair"})
        findChild<QWidget*>(QLatin1String(hidden))->hide();
    showLastBackup();
    resize(560, 460);
}

// showTask("jcRestore") hides the description and the other two panels and shows jcRestore; the
// description never comes back once a task has been picked.
void MaintenanceWindow::showTask(const QString& panel)
{
    findChild<QWidget*>(QStringLiteral("jcDescrip"))->hide();
    for (const char* name : {"jcBackup", "jcRestore", "jcRepair"})
        findChild<QWidget*>(QLatin1String(name))->setVisible(panel == QLatin1String(name));
}

bool MaintenanceWindow::fileIsFree()
{
    // Free means the othersRunning hook, if one is set, returns false, and Connection::isOpen
    // reports the log database closed; an unset hook counts as false. Otherwise the user is warned
    // and the caller stops before any task starts.
    const bool othersRunning = m_services.othersRunning && m_services.othersRunning();
    if (!othersRunning && !Connection::isOpen(m_services.logDatabase()))
        return true;
    m_services.messages->show(this, Icon::Warning, notRunning,
                              QStringLiteral("Database not found"));
    return false;
}

void MaintenanceWindow::showLastBackup()
{
    // The settings are read on each call, so the label reflects what backupMade just wrote. It
    // shows the date, short local time and folder; unlike backupreminder::text, it gives no day
    // count or due hint.
    const backupreminder::State last = backupreminder::read(m_services.programFolder);
    m_lastBackup->setText(
        last.last.isValid()
            ? QStringLiteral("Last backup: %1 in %2")
                  .arg(fieldvalue::dateText(last.last.date()) + QLatin1Char(' ') +
                           QLocale().toString(last.last.time(), QLocale::ShortFormat),
                       last.folder)
            : QStringLiteral("No backup has been made yet."));
}

bool MaintenanceWindow::isBusy() const
{
    // True from run until the task's end, which includes the stretch after Renaming when a cancel
    // is no longer heeded.
    return m_task->isRunning();
}

void MaintenanceWindow::closeEvent(QCloseEvent* event)
{
    // A task is stopped before the window goes, so that no file is left half done.
    if (m_task->isRunning()) {
        // The close is ignored now and retried from the runningChanged handler once the task has
        // ended, cancelled or not; a task that is already renaming finishes first.
        m_closeWhenDone = true;
        m_task->cancel();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void MaintenanceWindow::backup()
{
    // The dialog opens on a folder of backups beside the records, never the records' own
    // folder, which holds a creeldb3.mdb already; the user may choose any other.
    const QString backups = QDir(m_services.programFolder).filePath(QStringLiteral("Backups"));
    // mkpath makes the Backups folder if it is absent, so the dialog can open in it; an existing
    // folder is left as it is.
    QDir().mkpath(backups);
    const QString chosen =
        m_services.files->saveFile(this, QStringLiteral("Save Database Backup"), filter,
                                   QDir(backups).filePath(QStringLiteral("creeldb3")));
    // Unlike restore, a cancelled dialog returns silently here. The free check comes after the
    // dialog, so a busy database is reported only once a folder has been chosen.
    if (chosen.isEmpty() || !fileIsFree())
        return;
    // Only the folder is used: maintenance::backup names the file itself from the schema, so a
    // different file name typed in the dialog is dropped.
    const QString folder = QFileInfo(chosen).absolutePath();
    const QString database = m_services.logDatabase();
    // Taken once before the task, so every dated name the task gives is based on this moment; the
    // lambda captures the strings and the time by value.
    const QDateTime now = m_services.clock->now();
    m_task->run(
        [=](TaskProgress& progress) {
            // The pictures first: a backup cancelled among them leaves the earlier
            // database backup as it was, and the pictures already copied serve the next.
            maintenance::backupPictures(database, folder, &progress);
            maintenance::backup(database, folder, now, &progress);
            // This count is read as outcome.value in the handler below.
            return pictures::keptElsewhere(database);
        },
        [this, folder](const TaskOutcome<int>& outcome) {
            if (outcome.error) {
                m_services.messages->show(this, Icon::Warning,
                                          QStringLiteral("Backup has not been saved.\n") +
                                              outcome.error->message());
                return;
            }
            // The clock is read again, so the recorded time is when the backup finished, not the
            // click; saves since the backup go back to zero.
            backupreminder::backupMade(m_services.programFolder, m_services.clock->now(), folder);
            showLastBackup();
            m_services.messages->show(this, Icon::Information,
                                      QStringLiteral("Backup has been saved."));
            // Pictures an older version kept by their full path cannot go with the backup.
            if (const int elsewhere = *outcome.value; elsewhere > 0)
                m_services.messages->show(
                    this, Icon::Information,
                    QStringLiteral("%1 kept outside the program folder, so the backup does not "
                                   "carry %2.\nCopy In, in the Picture Viewer, keeps them with "
                                   "the records; then make the backup again.")
                        .arg(elsewhere == 1
                                 ? QStringLiteral("1 tournament's picture is")
                                 : QStringLiteral("%1 tournaments' pictures are").arg(elsewhere),
                             elsewhere == 1 ? QStringLiteral("it") : QStringLiteral("them")));
        });
}

void MaintenanceWindow::restore()
{
    const QString chosen = m_services.files->openFile(
        this, QStringLiteral("Restore Backup Database"), filter, QString());
    // Unlike backup, a cancelled dialog is reported as not restored.
    if (chosen.isEmpty()) {
        m_services.messages->warn(this, QStringLiteral("Database has not been restored."));
        return;
    }
    // Checked after the dialog, so the user picks a file before learning that the database is
    // busy.
    if (!fileIsFree())
        return;
    const QString database = m_services.logDatabase();
    const QDateTime now = m_services.clock->now();
    m_task->run(
        [=](TaskProgress& progress) {
            // Any failure of the database restore ends the task here and is shown as not restored;
            // the pictures are tried only after it succeeds.
            maintenance::restore(database, chosen, now, &progress);
            // The database is back in place: a picture that fails is told, not the restore.
            try {
                const QStringList missing = maintenance::restorePictures(
                    database, QFileInfo(chosen).absolutePath(), &progress);
                // An empty string means no picture is missing, and the handler then shows no
                // second message.
                return missing.isEmpty()
                           ? QString()
                           : QStringLiteral("These pictures of the restored tournaments were "
                                            "in neither the backup's Pictures folder nor the "
                                            "program's:\n") +
                                 missing.join(QLatin1Char('\n'));
            } catch (const StoreError& e) {
                // Only a StoreError is turned into text here; the restored database stays in place
                // either way.
                return QStringLiteral("The pictures were not all brought back:\n") + e.message();
            }
        },
        [this](const TaskOutcome<QString>& outcome) {
            if (outcome.error) {
                m_services.messages->warn(this,
                                          QStringLiteral("Database has not been restored.\n") +
                                              outcome.error->message());
                return;
            }
            m_services.messages->show(
                this, Icon::Information,
                QStringLiteral("Your backup copy of the database has been restored !"));
            if (!outcome.value->isEmpty())
                m_services.messages->warn(this, *outcome.value);
        });
}

void MaintenanceWindow::repair()
{
    // Repair has no dialog, so the free check is the first thing it does.
    if (!fileIsFree())
        return;
    const QString database = m_services.logDatabase();
    const QDateTime now = m_services.clock->now();
    // The task's result is the repaired file's size in bytes, shown through sizeText in Label9.
    m_task->run(
        [=](TaskProgress& progress) { return maintenance::repair(database, now, &progress); },
        [this](const TaskOutcome<qint64>& outcome) {
            if (!outcome.error) {
                m_services.messages->show(this, Icon::Information,
                                          QStringLiteral("DataBase has been repaired !"));
                // Label8 keeps the size from when the window opened, so the two labels compare
                // before and after.
                findChild<QLabel*>(QStringLiteral("Label9"))->setText(sizeText(*outcome.value));
                return;
            }
            // Kinds such as Locked, ReadOnly and Missing fall to the last branch, under the
            // notRunning text.
            const StoreError& e = *outcome.error;
            // A damaged file is said to be damaged, a cancel as what it is; anything else
            // is the file being in use.
            if (maintenance::isRefusal(e))
                m_services.messages->show(this, Icon::Warning,
                                          e.message() +
                                              QStringLiteral("\nRestore a backup of the database."),
                                          QStringLiteral("Database not repaired"));
            else if (e.kind() == StoreError::Kind::Cancelled)
                m_services.messages->show(this, Icon::Warning, e.message(),
                                          QStringLiteral("Database not repaired"));
            else
                m_services.messages->show(this, Icon::Warning,
                                          notRunning + QLatin1Char('\n') + e.message(),
                                          QStringLiteral("Database not found"));
        });
}

} // namespace creel
