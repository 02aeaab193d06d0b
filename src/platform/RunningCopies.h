// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace creel {

// Every running copy of the program holds a shared lock on creelwise.lock in the program
// folder, so that the maintenance window can tell whether another copy has the databases
// open before it replaces a file.
class RunningCopies {
public:
    explicit RunningCopies(const QString& programFolder);
    ~RunningCopies();
    RunningCopies(const RunningCopies&) = delete;
    RunningCopies& operator=(const RunningCopies&) = delete;

    // Whether another process holds the lock too. A folder where no lock can be made
    // (read-only) counts as nobody else running.
    bool othersRunning();

private:
    int m_fd = -1;
};

} // namespace creel
