// SPDX-License-Identifier: GPL-3.0-or-later
#include "maintenance/BackupReminder.h"

#include "data/FieldValue.h"
#include "data/SettingKeys.h"

namespace creel::backupreminder {
namespace {

QString daysAgo(qint64 days)
{
    // Zero and negative counts, as for a backup dated after now, read "today"; 1 reads "yesterday"
    // and 3 reads "3 days ago".
    if (days <= 0)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("yesterday");
    return QStringLiteral("%1 days ago").arg(days);
}

} // namespace

State read(const QString& programFolder)
{
    const ProgramSettings kept(programFolder);
    return {settings::read(kept, settings::lastBackup),
            settings::read(kept, settings::lastBackupFolder),
            settings::read(kept, settings::savesSinceBackup)};
}

void backupMade(const QString& programFolder, const QDateTime& when, const QString& folder)
{
    // saves goes back to 0, so isDue turns false again until 30 days pass or 10 more saves are
    // counted.
    ProgramSettings kept(programFolder);
    settings::write(kept, settings::lastBackup, when);
    settings::write(kept, settings::lastBackupFolder, folder);
    settings::write(kept, settings::savesSinceBackup, 0);
    kept.sync();
}

bool isDue(const State& state, const QDateTime& now)
{
    // Days are counted in calendar dates, not hours: a backup on the 1st is due on the 31st
    // whatever the time. With no backup yet, only the save count can make it due.
    if (state.saves >= dueAfterSaves)
        return true;
    return state.last.isValid() && state.last.date().daysTo(now.date()) >= dueAfterDays;
}

QString text(const State& state, const QDateTime& now)
{
    QString line = state.last.isValid() ? QStringLiteral("Last backup: %1 (%2).")
                                              .arg(fieldvalue::dateText(state.last.date()),
                                                   daysAgo(state.last.date().daysTo(now.date())))
                                        : QStringLiteral("No backup has been made yet.");
    // With 2 saves the line gains " 2 records saved since."; with 0 nothing is added.
    if (state.saves > 0)
        line += state.saves == 1 ? QStringLiteral(" 1 record saved since.")
                                 : QStringLiteral(" %1 records saved since.").arg(state.saves);
    if (isDue(state, now))
        line += QStringLiteral(" Time to make one: Exit and Backup Database.");
    return line;
}

} // namespace creel::backupreminder
