// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DeliveredDatabases.h"

#include "crypto/VaultKeys.h"
#include "data/Schema.h"
#include "data/SchemaSteps.h"
#include "data/SqliteHandle.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace creel::delivered {
namespace {

void writeFile(const QString& path, const DatabaseSchema& schema, const QString& passwordHash)
{
    const DatabaseHandle db = sqlite::open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Everything is written in one transaction; when a step throws, COMMIT is never reached and
    // the caller removes the aside file.
    sqlite::execute(db.get(), "BEGIN");
    for (const auto& table : schema.tables)
        sqlite::execute(db.get(), schema::createStatement(table).toUtf8());
    // A new log database has every table added since the delivered ones, as an upgraded one.
    if (&schema == &schema::logDatabase()) {
        for (const schema::SchemaStep& step : schema::steps())
            for (const QString& statement : step.statements)
                sqlite::execute(db.get(), statement.toUtf8());
    }
    if (!passwordHash.isEmpty()) {
        const StatementHandle insert =
            sqlite::prepare(db.get(), "INSERT INTO \"Pass\" (\"Password\") VALUES (?)");
        const QByteArray hash = passwordHash.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, since hash lives only in this block.
        sqlite3_bind_text(insert.get(), 1, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw StoreError(QString::fromUtf8(sqlite3_errmsg(db.get())));
    }
    // The version stamp is written last, inside the same transaction as the tables.
    sqlite::execute(db.get(), "PRAGMA user_version = " + QByteArray::number(schema::fileVersion));
    sqlite::execute(db.get(), "COMMIT");
}

// Builds the file beside its final name and moves it there only when complete.
void deliver(const QString& folder, const DatabaseSchema& schema, const QString& passwordHash,
             Outcome& outcome)
{
    const QString target = QDir(folder).absoluteFilePath(schema.fileName);
    if (QFileInfo::exists(target)) {
        outcome.kept << target;
        return;
    }
    const QString aside = target + QStringLiteral(".new");
    // A leftover .new file is removed first, so writeFile starts on a fresh file instead of
    // opening old content.
    QFile::remove(aside);
    try {
        writeFile(aside, schema, passwordHash);
    } catch (const StoreError& e) {
        QFile::remove(aside);
        throw StoreError(QStringLiteral("The database file %1 could not be written: %2")
                             .arg(target, e.message()));
    }
    // rename() refuses an existing target, so a file that appeared meanwhile stays.
    if (!QFile::rename(aside, target)) {
        // The aside file is dropped either way; a target that exists by now counts as kept, as if
        // it had been there at the start.
        QFile::remove(aside);
        if (QFileInfo::exists(target)) {
            outcome.kept << target;
            return;
        }
        throw StoreError(QStringLiteral("The database file %1 could not be written.").arg(target));
    }
    outcome.created << target;
}

} // namespace

Outcome create(const QString& folder, const QString& vaultPassword)
{
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("The folder %1 could not be made.").arg(folder));
    Outcome outcome;
    // The log file comes first; when it fails, the exception leaves before the vault is tried.
    deliver(folder, schema::logDatabase(), QString(), outcome);
    const QString vaultPath = QDir(folder).absoluteFilePath(schema::vaultFileName);
    // Checked here as well as in deliver, so that no password hash is computed for a vault that
    // stays.
    if (QFileInfo::exists(vaultPath))
        outcome.kept << vaultPath;
    else
        deliver(folder, schema::vaultDatabase(), vault::hashPassword(vaultPassword.toUtf8()),
                outcome);
    return outcome;
}

} // namespace creel::delivered
