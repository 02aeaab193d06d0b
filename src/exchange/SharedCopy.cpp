// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/SharedCopy.h"

#include "data/Connection.h"
#include "data/SchemaSteps.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace creel::exchange {

const QStringList& privateTables()
{
    static const QStringList tables = schema::personalTables();
    return tables;
}

void writeSharedCopy(const QString& logDatabase, const QString& path)
{
    const QFileInfo target(path);
    const auto notWritten = [&path](const QString& why) {
        return StoreError(QStringLiteral("The shared copy was not saved to %1:\n%2")
                              .arg(QDir::toNativeSeparators(path), why));
    };
    if (!target.absoluteDir().exists())
        throw notWritten(QStringLiteral("The folder does not exist."));
    QTemporaryFile aside(target.absoluteDir().filePath(QStringLiteral(".shared-XXXXXX.mdb")));
    if (!aside.open())
        throw notWritten(aside.errorString());
    const QString asidePath = aside.fileName();
    aside.close();
    QFile::remove(asidePath); // the engine makes the file itself

    try {
        {
            // A clean copy of what is committed, whatever a journal beside the file says.
            const auto source = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
            Statement copy(source, QStringLiteral("VACUUM INTO ?1"));
            copy.bind(1, asidePath);
            copy.step();
        }
        const auto copy = Connection::openOwn(asidePath, Connection::Mode::ReadWrite);
        Connection::Transaction emptied(*copy);
        for (const QString& table : privateTables()) {
            if (copy->hasTable(table))
                copy->execute(QStringLiteral("DELETE FROM [%1]").arg(table));
        }
        emptied.commit();
        // Rewritten whole: the pages the private records stood on are gone, not just freed.
        copy->execute(QStringLiteral("VACUUM"));
    } catch (const StoreError& e) {
        // The copy is the file that failed, whatever file the engine's words name; nothing
        // of it stays, its journal neither.
        for (const QString& left : {asidePath, asidePath + QStringLiteral("-journal"),
                                    asidePath + QStringLiteral("-wal")})
            QFile::remove(left);
        throw notWritten(e.kind() == StoreError::Kind::DiskFull
                             ? QStringLiteral("The disk is full.")
                             : whyNotWritten(path, e.message()));
    }
    if (std::rename(QFile::encodeName(asidePath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw notWritten(QStringLiteral("The file could not be put in place."));
    aside.setAutoRemove(false);
}

} // namespace creel::exchange
