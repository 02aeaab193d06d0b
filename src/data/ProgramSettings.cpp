// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ProgramSettings.h"

#include "data/SettingKeys.h"

#include <QDir>

namespace creel {

ProgramSettings::ProgramSettings(const QString& programFolder)
    : QSettings(QDir(programFolder).filePath(fileName), QSettings::IniFormat)
{
}

void ProgramSettings::countSave(const QString& programFolder)
{
    ProgramSettings kept(programFolder);
    // Reads the count kept since the last backup and writes it back one higher, in the settings
    // file of the given folder.
    settings::write(kept, settings::savesSinceBackup,
                    settings::read(kept, settings::savesSinceBackup) + 1);
}

} // namespace creel
