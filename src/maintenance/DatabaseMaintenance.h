// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace creel {
class StoreError;
class TaskProgress;
} // namespace creel

// Backup, restore and repair of the log database, each done so that there is never a
// moment without one valid creeldb3.mdb: every new file is written beside its target under
// a temporary name, checked, forced to disk and only then renamed into place, and a file
// that would be replaced is first kept under a dated name. Every failure throws a
// StoreError and leaves the files as they were.
namespace creel::maintenance {

// Throws a StoreError naming what is wrong unless path is a sound log database: the
// engine's check of every page and record passes (Full), every table and field of the
// schema is there, and it holds nothing else that runs (no trigger, no view).
enum class Depth { Full, Structure };
void verifyLogDatabase(const QString& path, Depth depth = Depth::Full,
                       const TaskProgress* progress = nullptr);
// Whether error says the file itself is unfit (damaged, not ours, from a newer version),
// rather than that it could not be reached.
bool isRefusal(const StoreError& error);

// Writes a backup of the log database into folder as creeldb3.mdb; a creeldb3.mdb already
// there is kept under a dated name. The program folder itself is refused. Returns the path.
//
// Each task may run off the window thread. It reports its Step to progress and stops with a
// StoreError of the kind Cancelled, every file as it was, when progress is cancelled before
// the Renaming step; once renaming has begun it runs to its end.
enum class Step { Copying = 1, Checking, Syncing, Renaming, Pictures };
QString stepText(Step step);

QString backup(const QString& logDatabase, const QString& folder, const QDateTime& now,
               TaskProgress* progress = nullptr);

// Puts the checked file chosen in place of the log database, after keeping a checked copy
// of the current one under a dated name beside it. Returns that copy's path.
QString restore(const QString& logDatabase, const QString& chosen, const QDateTime& now,
                TaskProgress* progress = nullptr);

// The pictures kept in the program folder travel with its backups, in a Pictures folder
// beside the backup's creeldb3.mdb: a backup copies those the backup folder lacks, each
// checked by its hash, and returns how many.
int backupPictures(const QString& logDatabase, const QString& folder,
                   TaskProgress* progress = nullptr);
// A restore brings back those of the backup folder that the program folder lacks, and
// returns the names of the pictures the restored database names that are in neither.
QStringList restorePictures(const QString& logDatabase, const QString& backupFolder,
                            TaskProgress* progress = nullptr);

// Compacts the log database into creeldb31.mdb, checks it holds every row, and renames it
// over the log database. A damaged file is reported, never replaced. Returns the new size.
qint64 repair(const QString& logDatabase, const QDateTime& now, TaskProgress* progress = nullptr);

// "creeldb3 2026-05-14 093000.mdb": the name a kept file gets.
QString datedName(const QString& path, const QDateTime& now);

// Tests stand in for a failing disk here: called after each named step ("copied",
// "verified", "synced", "kept", "renamed"); a throw from it is a failure at that point.
void setStepHook(std::function<void(const QString& step)> hook);

} // namespace creel::maintenance
