// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace creel {

// Where the file dialogs open: in the folder the user last chose in one, remembered in the
// program's settings, else in the user's Documents folder; never in whatever folder the
// program happened to be started from.
class DialogFolder {
public:
    explicit DialogFolder(const QString& programFolder);

    // The path a dialog opens on: a preset that names its own folder stands; a bare name
    // ("creeldb3", "Season 2026.csv") goes into the folder.
    QString start(const QString& presetName) const;
    // Remembers the folder of what the user chose: a file's folder, or the folder itself.
    void chosen(const QString& path, bool isFolder);
    // The last folder chosen while it is there, else the user's Documents folder.
    QString folder() const;

private:
    QString m_programFolder;
};

} // namespace creel
