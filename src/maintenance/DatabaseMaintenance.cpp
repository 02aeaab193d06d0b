// SPDX-License-Identifier: GPL-3.0-or-later
#include "maintenance/DatabaseMaintenance.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/SqliteHandle.h"
#include "data/StoreError.h"
#include "pictures/PictureStore.h"
#include "tasks/TaskProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <fcntl.h>
#include <future>
#include <sqlite3.h>
#include <unistd.h>

namespace creel::maintenance {
namespace {

std::function<void(const QString&)> stepHook;

void step(const char* name)
{
    if (stepHook)
        stepHook(QLatin1String(name));
}

void report(TaskProgress* progress, Step step, qint64 done = 0, qint64 total = 0)
{
    if (progress)
        progress->report(int(step), done, total);
}

void throwIfCancelled(const TaskProgress* progress)
{
    if (progress)
        progress->throwIfCancelled();
}

// One database file opened by itself, outside the program's shared connections.
class File {
public:
    File(const QString& path, int flags, const TaskProgress* progress = nullptr)
        : m_db(sqlite::open(path, flags))
    {
        // Whole files are read through: mapped, they are read without a copy per page.
        sqlite3_exec(handle(), "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
        // A long statement (the check of every page, the compaction) stops soon after the
        // user cancels, instead of running to its end.
        if (progress)
            sqlite3_progress_handler(handle(), 1000, &File::stopWhenCancelled,
                                     const_cast<TaskProgress*>(progress));
    }
    sqlite3* handle() const { return m_db.get(); }

    QStringList column(const QString& sql) const
    {
        StatementHandle stmt = sqlite::prepare(handle(), sql.toUtf8());
        QStringList out;
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
            out << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
        if (rc != SQLITE_DONE)
            throw StoreError(QString::fromUtf8(sqlite3_errmsg(handle())), rc & 0xff);
        return out;
    }

private:
    static int stopWhenCancelled(void* progress)
    {
        return static_cast<const TaskProgress*>(progress)->isCancelled() ? 1 : 0;
    }
    DatabaseHandle m_db;
};

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The number of rows of every table, to compare a copy with its source.
QList<qint64> rowCounts(const File& file)
{
    QList<qint64> counts;
    for (const QString& table : file.column(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        counts << file.column(QStringLiteral("SELECT count(*) FROM ") + quoted(table))
                      .value(0)
                      .toLongLong();
    return counts;
}

void syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw StoreError(QStringLiteral("The file %1 could not be written to the disk.")
                             .arg(describeFile(path)));
    // The rename that follows must reach the disk too: the folder is synced with it.
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void renameOver(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw StoreError(
            QStringLiteral("The file %1 could not be given its name.").arg(describeFile(to)));
    syncToDisk(to);
}

// Checks the source in full on the other core while work copies it. Nothing writes to the
// file meanwhile (no window is open, no other copy runs), so the copy is a page-exact
// replica of what was checked; reading the new file back would only read the page cache.
template <typename Work>
void whileChecking(const QString& source, TaskProgress* progress, Work work)
{
    auto check = std::async(std::launch::async, [source, progress] {
        verifyLogDatabase(source, Depth::Full, progress);
    });
    try {
        work();
    } catch (...) {
        check.get(); // a damaged source is said to be damaged, whatever the copy tripped on
        throw;
    }
    report(progress, Step::Checking);
    check.get(); // a damaged source fails the task even when its copy went through
    throwIfCancelled(progress);
}

// A consistent copy through the engine's backup interface, whatever a journal beside the
// source says; then checked and forced to disk.
void copyDatabase(const QString& source, const QString& target, TaskProgress* progress)
{
    QFile::remove(target);
    whileChecking(source, progress, [&] {
        File from(source, SQLITE_OPEN_READONLY);
        File to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* copy = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
        // A few megabytes at a time, so that progress shows and a cancel is heard.
        constexpr int pagesAtOnce = 1024;
        int rc = copy ? SQLITE_OK : SQLITE_ERROR;
        while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (progress && progress->isCancelled())
                break;
            rc = sqlite3_backup_step(copy, pagesAtOnce);
            const int total = sqlite3_backup_pagecount(copy);
            report(progress, Step::Copying, total - sqlite3_backup_remaining(copy), total);
        }
        sqlite3_backup_finish(copy);
        throwIfCancelled(progress);
        if (rc != SQLITE_DONE)
            throw StoreError(
                QStringLiteral("The file %1 could not be copied: %2.")
                    .arg(describeFile(source), QString::fromUtf8(sqlite3_errmsg(to.handle()))),
                rc & 0xff);
    });
    step("copied");
    verifyLogDatabase(target, Depth::Structure);
    step("verified");
    report(progress, Step::Syncing);
    syncToDisk(target);
    step("synced");
    throwIfCancelled(progress);
}

// Leaves nothing behind when a step fails.
class TemporaryFile {
public:
    explicit TemporaryFile(QString path) : m_path(std::move(path)) {}
    ~TemporaryFile()
    {
        if (!m_kept)
            QFile::remove(m_path);
    }
    const QString& path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

// A file about to be replaced keeps its content under a dated name, by a hard link so
// that the original name is never missing.
QString keepAside(const QString& path, const QDateTime& now)
{
    const QString kept = datedName(path, now);
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) != 0)
        throw StoreError(QStringLiteral("The file %1 could not be kept before it is replaced.")
                             .arg(describeFile(path)));
    syncToDisk(kept);
    step("kept");
    return kept;
}

} // namespace

void setStepHook(std::function<void(const QString& step)> hook)
{
    stepHook = std::move(hook);
}

QString stepText(Step step)
{
    switch (step) {
    case Step::Copying:
        return QStringLiteral("Copying the database…");
    case Step::Checking:
        return QStringLiteral("Checking every page…");
    case Step::Syncing:
        return QStringLiteral("Writing the copy to the disk…");
    case Step::Renaming:
        return QStringLiteral("Putting the copy in place…");
    case Step::Pictures:
        return QStringLiteral("Copying the pictures…");
    }
    return {};
}

QString datedName(const QString& path, const QDateTime& now)
{
    const QFileInfo file(path);
    const QString stem = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                         now.toString(QStringLiteral(" yyyy-MM-dd HHmmss"));
    QString candidate = stem + QStringLiteral(".mdb");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QStringLiteral(" (%1).mdb").arg(n);
    return candidate;
}

void verifyLogDatabase(const QString& path, Depth depth, const TaskProgress* progress)
{
    if (!QFileInfo(path).isFile())
        throw StoreError(QStringLiteral("The file %1 is not there.").arg(describeFile(path)),
                         StoreError::Kind::Missing);
    bool refused = false;
    const auto refuse = [&path, &refused](const QString& why, StoreError::Kind kind) {
        refused = true;
        throw StoreError(QStringLiteral("The file %1 is not a sound Creelwise database: %2.")
                             .arg(describeFile(path), why),
                         kind);
    };
    try {
        File file(path, SQLITE_OPEN_READONLY, progress);
        // The engine's check of every page and record; it leaves out only the comparison
        // of each index with its table, which costs as much again on a large file.
        if (depth == Depth::Full &&
            file.column(QStringLiteral("PRAGMA quick_check")) != QStringList{QStringLiteral("ok")})
            refuse(QStringLiteral("it is damaged"), StoreError::Kind::Damaged);
        if (!file.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                        "('trigger', 'view')"))
                 .isEmpty())
            refuse(QStringLiteral("it holds triggers or views"), StoreError::Kind::NotOurs);
        for (const TableSchema& table : schema::logDatabase().tables) {
            QSet<QString> present;
            for (const QString& name : file.column(
                     QStringLiteral("SELECT name FROM pragma_table_info(") + QLatin1Char('\'') +
                     QString(table.name).replace('\'', "''") + QStringLiteral("')")))
                present.insert(name.toLower());
            if (present.isEmpty())
                refuse(QStringLiteral("the table \"%1\" is missing").arg(table.name),
                       StoreError::Kind::NotOurs);
            for (const FieldSchema& field : table.fields) {
                if (!present.contains(field.name.toLower()))
                    refuse(QStringLiteral("the table \"%1\" has no field \"%2\"")
                               .arg(table.name, field.name),
                           StoreError::Kind::NotOurs);
            }
        }
    } catch (const StoreError& e) {
        // A file that is locked or read-only says so; what else the engine trips on
        // while reading a file through is damage.
        throwIfCancelled(progress); // an interrupted check says nothing of the file
        if (refused || e.kind() == StoreError::Kind::Cancelled ||
            e.kind() == StoreError::Kind::Locked || e.kind() == StoreError::Kind::ReadOnly)
            throw;
        refuse(e.message(), StoreError::Kind::Damaged);
    }
}

bool isRefusal(const StoreError& error)
{
    return error.kind() == StoreError::Kind::Damaged || error.kind() == StoreError::Kind::NotOurs ||
           error.kind() == StoreError::Kind::Newer;
}

QString backup(const QString& logDatabase, const QString& folder, const QDateTime& now,
               TaskProgress* progress)
{
    const QString target = QDir(folder).absoluteFilePath(schema::logFileName);
    if (QDir(folder).canonicalPath() == QFileInfo(logDatabase).canonicalPath())
        throw StoreError(QStringLiteral("A backup in the program folder would stand in the "
                                        "place of the database itself; choose another folder."));
    TemporaryFile temporary(target + QStringLiteral(".partial"));
    copyDatabase(logDatabase, temporary.path(), progress);
    report(progress, Step::Renaming); // from here on the work is no longer cancelled
    if (QFileInfo::exists(target))
        keepAside(target, now); // an earlier backup is a generation, never overwritten
    renameOver(temporary.path(), target);
    temporary.keep();
    step("renamed");
    return target;
}

QString restore(const QString& logDatabase, const QString& chosen, const QDateTime& now,
                TaskProgress* progress)
{
    if (!QFileInfo(chosen).isFile())
        throw StoreError(QStringLiteral("The file %1 is not there.").arg(describeFile(chosen)));
    // A stale journal of the current file is rolled back first, so that the file kept
    // aside is whole; opening it for writing does that.
    {
        const File current(logDatabase, SQLITE_OPEN_READWRITE);
    }
    // What is checked is the copy that goes in place, so nothing can change in between.
    TemporaryFile temporary(logDatabase + QStringLiteral(".restoring"));
    try {
        copyDatabase(chosen, temporary.path(), progress);
    } catch (const StoreError& e) {
        if (e.kind() != StoreError::Kind::Other)
            throw;
        throw StoreError(QStringLiteral("The file %1 is not a sound Creelwise database: %2")
                             .arg(describeFile(chosen), e.message()),
                         StoreError::Kind::Damaged);
    }
    // A file of a newer version may hold what this one cannot keep: it is not put in place.
    {
        const File copy(temporary.path(), SQLITE_OPEN_READONLY);
        const int version = copy.column(QStringLiteral("PRAGMA user_version")).value(0).toInt();
        if (version > schema::fileVersion)
            throw StoreError(schema::newerFileText(chosen, version), StoreError::Kind::Newer);
    }
    // The file replaced stays as it is under a dated name, sound or not: a restore is what
    // mends a damaged file, and its old bytes may still be wanted.
    report(progress, Step::Renaming); // from here on the work is no longer cancelled
    const QString kept = keepAside(logDatabase, now);
    renameOver(temporary.path(), logDatabase);
    temporary.keep();
    step("renamed");
    return kept;
}

int backupPictures(const QString& logDatabase, const QString& folder, TaskProgress* progress)
{
    const QString programFolder = QFileInfo(logDatabase).absolutePath();
    return pictures::mirror(QDir(programFolder).filePath(pictures::folderName),
                            QDir(folder).filePath(pictures::folderName), progress,
                            int(Step::Pictures));
}

QStringList restorePictures(const QString& logDatabase, const QString& backupFolder,
                            TaskProgress* progress)
{
    const QString programFolder = QFileInfo(logDatabase).absolutePath();
    pictures::mirror(QDir(backupFolder).filePath(pictures::folderName),
                     QDir(programFolder).filePath(pictures::folderName), progress,
                     int(Step::Pictures));
    return pictures::missingKept(programFolder, logDatabase);
}

qint64 repair(const QString& logDatabase, const QDateTime& now, TaskProgress* progress)
{
    if (!QFileInfo(logDatabase).isFile())
        throw StoreError(
            QStringLiteral("The file %1 is not there.").arg(describeFile(logDatabase)));
    const QString target = QFileInfo(logDatabase).absolutePath() + QStringLiteral("/creeldb31.mdb");
    // A compacted file left by an earlier failure is kept aside, never thrown away: it may
    // be the only good copy.
    if (QFileInfo::exists(target)) {
        const QString aside = datedName(target, now);
        if (!QFile::rename(target, aside))
            throw StoreError(QStringLiteral("The file %1 is in the way and cannot be moved.")
                                 .arg(describeFile(target)));
    }
    TemporaryFile temporary(target);
    QList<qint64> before;
    whileChecking(logDatabase, progress, [&] {
        report(progress, Step::Copying);
        File source(logDatabase, SQLITE_OPEN_READWRITE, progress);
        before = rowCounts(source);
        StatementHandle vacuum = sqlite::prepare(source.handle(), "VACUUM INTO ?1");
        const QByteArray path = QFile::encodeName(target);
        sqlite3_bind_text(vacuum.get(), 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(vacuum.get());
        throwIfCancelled(progress);
        if (rc != SQLITE_DONE)
            throw StoreError(QStringLiteral("The database could not be compacted: %1.")
                                 .arg(QString::fromUtf8(sqlite3_errmsg(source.handle()))));
    });
    step("copied");
    verifyLogDatabase(target, Depth::Structure);
    if (rowCounts(File(target, SQLITE_OPEN_READONLY)) != before)
        throw StoreError(QStringLiteral("The compacted database lost rows; nothing was replaced."));
    step("verified");
    report(progress, Step::Syncing);
    syncToDisk(target);
    step("synced");
    throwIfCancelled(progress);
    report(progress, Step::Renaming); // from here on the work is no longer cancelled
    renameOver(target, logDatabase);
    temporary.keep();
    step("renamed");
    return QFileInfo(logDatabase).size();
}

} // namespace creel::maintenance
