// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Services.h"

#include "data/Schema.h"

#include <QDir>

namespace creel {

QString Services::programFile(const QString& fileName) const
{
    return QDir(programFolder).filePath(fileName);
}

QString Services::ownFilesFolder() const
{
    // An empty share folder means the layouts and help pages sit in the program folder.
    return shareFolder.isEmpty() ? programFolder : shareFolder;
}

QString Services::sharedFile(const QString& fileName) const
{
    return QDir(ownFilesFolder()).filePath(fileName);
}

QString Services::logDatabase() const
{
    return programFile(schema::logFileName);
}

QString Services::vaultDatabase() const
{
    return programFile(schema::vaultFileName);
}

QString chooseSavePath(FileDialogService& files, QWidget* parent, const QString& title,
                       const QString& filter, const QString& presetName,
                       const QStringList& suffixes)
{
    const QString path = files.saveFile(parent, title, filter, presetName);
    // A cancelled dialog or an empty suffix list returns the path unchanged.
    if (path.isEmpty() || suffixes.isEmpty())
        return path;
    // The match ignores case. With suffixes {".csv"}: "Season.CSV" stays as it is, "Season"
    // becomes "Season.csv", and "Season.txt" becomes "Season.txt.csv".
    for (const QString& suffix : suffixes)
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path;
    return path + suffixes.first();
}

} // namespace creel
