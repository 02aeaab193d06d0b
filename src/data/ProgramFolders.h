// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace creel {

// Where the program reads its own files and where it keeps the angler's.
//
// A folder install (scripts/run.sh, the build's program folder, --program-folder) keeps
// both in one folder, as it always has. An installed package cannot write its own folder,
// so it reads its layouts and help from share/creelwise beside its bin folder and keeps the
// angler's databases, settings and pictures in the user's data folder.
struct ProgramFolders {
    QString data;  // the databases, creelwise.ini, Pictures/, the lock: all that is written
    QString share; // the report layouts, the help pages, the delivered databases: read only
    bool installed = false;

    // givenFolder: --program-folder, or empty. userDataFolder: the desktop's data folder for
    // the program (QStandardPaths::AppDataLocation), used only by an installed package. The
    // executable's folder is a folder install when it holds a log database of its own, or
    // when there is no share/creelwise beside it.
    static ProgramFolders locate(const QString& executableFolder, const QString& givenFolder,
                                 const QString& userDataFolder);

    // An installed package's first start: makes the data folder and copies into it the
    // delivered databases it lacks, readable by the user alone (the vault's is among them).
    // A file that is there is never touched. Returns what went wrong, or an empty string.
    QString prepare() const;
};

} // namespace creel
