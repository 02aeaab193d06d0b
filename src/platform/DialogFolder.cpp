// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DialogFolder.h"

#include "data/SettingKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace creel {
namespace {
} // namespace

DialogFolder::DialogFolder(const QString& programFolder) : m_programFolder(programFolder) {}

// The remembered folder is used only while it still exists as a folder. Documents is used only
// when it exists; otherwise the home folder is returned.
QString DialogFolder::folder() const
{
    const QString last = settings::read(m_programFolder, settings::lastFolder);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString DialogFolder::start(const QString& presetName) const
{
    // A preset with a slash, such as "exports/x.csv" or "/tmp/x.csv", is returned untouched even
    // when relative. A bare "Season.csv" becomes folder()/Season.csv, and an empty preset gives
    // the folder alone.
    if (presetName.contains(QLatin1Char('/')) || QDir::isAbsolutePath(presetName))
        return presetName;
    return presetName.isEmpty() ? folder() : QDir(folder()).filePath(presetName);
}

void DialogFolder::chosen(const QString& path, bool isFolder)
{
    // An empty path means the dialog was cancelled and leaves the remembered folder as it was.
    if (path.isEmpty())
        return;
    const QString kept = isFolder ? QDir(path).absolutePath() : QFileInfo(path).absolutePath();
    settings::write(m_programFolder, settings::lastFolder, kept);
}

} // namespace creel
