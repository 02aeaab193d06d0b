// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/StoreError.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <sqlite3.h>

namespace creel {

StoreError::Kind StoreError::kindOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Kind::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Kind::ReadOnly;
    case SQLITE_FULL:
        return Kind::DiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Kind::Damaged;
    default:
        return Kind::Other;
    }
}

QString whyNotWritten(const QString& path, const QString& systemWords)
{
    // A write that fails for want of room says so in no words of its own: the disk is asked.
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < 64 * 1024)
        return QStringLiteral("The disk is full.");
    if (systemWords.isEmpty() || systemWords == QLatin1String("Unknown error"))
        return QStringLiteral("The file could not be written.");
    return systemWords;
}

} // namespace creel
