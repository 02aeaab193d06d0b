// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// When the last backup was made and whether it is time for another: after 30 days without
// one, or once 10 records have been saved since, whichever comes first. Kept in the program
// folder's settings, beside the databases.
namespace creel::backupreminder {

constexpr int dueAfterDays = 30;
constexpr int dueAfterSaves = 10;

struct State {
    QDateTime last; // invalid: no backup has been made yet
    QString folder;
    int saves = 0; // records saved since
};

State read(const QString& programFolder);
// A backup was made into folder: the count of saves starts again.
void backupMade(const QString& programFolder, const QDateTime& when, const QString& folder);
bool isDue(const State& state, const QDateTime& now);
// "Last backup: 12/01/2026 (3 days ago)." or "No backup has been made yet.", followed by a
// suggestion to make one when it is due.
QString text(const State& state, const QDateTime& now);

} // namespace creel::backupreminder
