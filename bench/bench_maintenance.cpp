// SPDX-License-Identifier: GPL-3.0-or-later
// Backup, restore and repair of a log database of 100,000 tournaments, each against what
// the engine's own copy takes on the same file in the same run: the backup interface for a
// backup and a restore, VACUUM INTO for a repair. Goal: at most 1.5 times as long.
#include "BenchFixture.h"
#include "maintenance/DatabaseMaintenance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

using namespace creel;

namespace {

// Times a single run of work in milliseconds, with no repeats and no median, so each figure is one
// wall-clock measurement.
double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void engineBackup(const QString& from, const QString& to)
{
    // Removing the target first makes the backup start from no file.
    QFile::remove(to);
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    sqlite3_open_v2(QFile::encodeName(from).constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open(QFile::encodeName(to).constData(), &target);
    // A step of -1 copies every page in one step, so the engine's copy is timed in one pass.
    sqlite3_backup* copy = sqlite3_backup_init(target, "main", source, "main");
    sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    sqlite3_close(target);
    sqlite3_close(source);
}

void engineVacuum(const QString& from, const QString& to)
{
    // VACUUM INTO requires that its target file not exist (or be empty), so the previous copy is
    // removed first.
    QFile::remove(to);
    sqlite3* source = nullptr;
    sqlite3_open(QFile::encodeName(from).constData(), &source);
    // The target path is put inside single quotes as an SQL string literal.
    const QByteArray sql = "VACUUM INTO '" + QFile::encodeName(to) + "'";
    sqlite3_exec(source, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(source);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir program;
    QTemporaryDir away;
    bench::fillTournaments(program.path(), 100000);
    const QString log = QDir(program.path()).filePath("creeldb3.mdb");
    const QString copy = QDir(away.path()).filePath("engine.mdb");
    const QDateTime now = QDateTime::currentDateTime();

    // Order matters here. The engine's copy runs first, then ours; restore reads the backup that
    // ours has just written into away; and engineVacuum reuses the engine.mdb path, replacing the
    // copy.
    const double engineCopy = timed([&] { engineBackup(log, copy); });
    const double ourBackup = timed([&] { maintenance::backup(log, away.path(), now); });
    const QString backup = QDir(away.path()).filePath("creeldb3.mdb");
    const double ourRestore = timed([&] { maintenance::restore(log, backup, now); });
    const double engineCompact = timed([&] { engineVacuum(log, copy); });
    // Repair is given a time one second after the time given to backup and restore.
    const double ourRepair = timed([&] { maintenance::repair(log, now.addSecs(1)); });

    std::printf("file %.1f MB\n", QFileInfo(log).size() / 1e6);
    std::printf("%-8s %10s %10s %6s\n", "task", "ours ms", "engine ms", "ratio");
    // The ratio is ours over the engine's, so 150 ms against 100 ms prints 1.50, at the goal.
    // Backup and restore are both measured against the same engine backup.
    std::printf("%-8s %10.1f %10.1f %6.2f\n", "backup", ourBackup, engineCopy,
                ourBackup / engineCopy);
    std::printf("%-8s %10.1f %10.1f %6.2f\n", "restore", ourRestore, engineCopy,
                ourRestore / engineCopy);
    std::printf("%-8s %10.1f %10.1f %6.2f\n", "repair", ourRepair, engineCompact,
                ourRepair / engineCompact);
    return 0;
}
