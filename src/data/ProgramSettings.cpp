#include "data/ProgramSettings.h"

#include <QDir>

namespace creel {

ProgramSettings::ProgramSettings(const QString& programFolder)
    : QSettings(QDir(programFolder).filePath(fileName), QSettings::IniFormat)
{
}

} // namespace creel
