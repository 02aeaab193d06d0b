// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ProgramFolders.h"

#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace creel {
namespace {

// Resolved against the folder above the executable, as in a prefix/bin and prefix/share layout.
const QString shareFolderName = QStringLiteral("share/creelwise");

// Copies source into target through a temporary file in the target's folder, so that a
// copy cut short never stands under the delivered name.
QString copyDelivered(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("The delivered file \"%1\" cannot be read: %2.")
            .arg(QDir::toNativeSeparators(source), in.errorString());
    // The XXXXXX template gives a unique name in the target's own folder, so the rename below
    // stays within one file system.
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    // A short write, with fewer bytes written than the source holds, is a failure; the temporary
    // file is then removed when out is destroyed.
    if (!out.open() || out.write(in.readAll()) != in.size() || !out.flush())
        return QStringLiteral("The file \"%1\" cannot be written: %2.")
            .arg(QDir::toNativeSeparators(target), out.errorString());
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!out.rename(target))
        return QStringLiteral("The file \"%1\" cannot be written: %2.")
            .arg(QDir::toNativeSeparators(target), out.errorString());
    // The file now bears the delivered name, so auto-removal is turned off to keep it when out
    // goes out of scope.
    out.setAutoRemove(false);
    return {};
}

} // namespace

ProgramFolders ProgramFolders::locate(const QString& executableFolder, const QString& givenFolder,
                                      const QString& userDataFolder)
{
    // A folder given explicitly serves for both data and delivered files and is never treated as
    // installed.
    if (!givenFolder.isEmpty())
        return {givenFolder, givenFolder, false};
    const QDir executable(executableFolder);
    const QString share = QDir::cleanPath(executable.filePath(QStringLiteral("../") + shareFolderName));
    // Installed only when no log database sits beside the executable but one exists in the share
    // folder; without a user data folder it falls back to the executable folder.
    const bool packaged = !QFileInfo::exists(executable.filePath(schema::logFileName)) &&
                          QFileInfo::exists(QDir(share).filePath(schema::logFileName));
    if (!packaged || userDataFolder.isEmpty())
        return {executableFolder, executableFolder, false};
    return {userDataFolder, share, true};
}

QString ProgramFolders::prepare() const
{
    if (!installed)
        return {};
    // The owner-only permissions below are applied only to a folder made now, never to one that
    // already existed.
    const bool made = !QFileInfo::exists(data);
    if (!QDir().mkpath(data))
        return QStringLiteral("The folder \"%1\" for your records cannot be made.")
            .arg(QDir::toNativeSeparators(data));
    // The folder holds the vault: nobody else on the computer needs to look into it.
    if (made)
        QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
    for (const QString& name : {schema::logFileName, schema::vaultFileName}) {
        const QString target = QDir(data).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        const QString failure = copyDelivered(QDir(share).filePath(name), target);
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace creel
