#include "data/ProgramSettings.h"

#include <QDir>

namespace creel {

ProgramSettings::ProgramSettings(const QString& programFolder)
    : QSettings(QDir(programFolder).filePath(fileName), QSettings::IniFormat)
{
}

void ProgramSettings::countSave(const QString& programFolder)
{
    ProgramSettings settings(programFolder);
    settings.setValue(savesSinceBackup, settings.value(savesSinceBackup).toInt() + 1);
}

} // namespace creel
