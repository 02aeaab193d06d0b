#include "data/DeliveredDatabases.h"

#include "data/Schema.h"
#include "data/StoreError.h"
#include "vault/VaultKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace creel::delivered {
namespace {

void execute(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
        throw StoreError(text);
    }
}

void writeFile(const QString& path, const DatabaseSchema& schema, const QString& passwordHash)
{
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        throw StoreError(reason);
    }
    try {
        execute(db, QStringLiteral("BEGIN"));
        for (const auto& table : schema.tables)
            execute(db, schema::createStatement(table));
        if (!passwordHash.isEmpty()) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO \"Pass\" (\"Password\") VALUES (?)", -1, &insert,
                               nullptr);
            const QByteArray hash = passwordHash.toUtf8();
            sqlite3_bind_text(insert, 1, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(insert);
            sqlite3_finalize(insert);
            if (rc != SQLITE_DONE)
                throw StoreError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        execute(db, QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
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
    deliver(folder, schema::logDatabase(), QString(), outcome);
    const QString vaultPath = QDir(folder).absoluteFilePath(schema::vaultFileName);
    if (QFileInfo::exists(vaultPath))
        outcome.kept << vaultPath;
    else
        deliver(folder, schema::vaultDatabase(), vault::hashPassword(vaultPassword.toUtf8()),
                outcome);
    return outcome;
}

} // namespace creel::delivered
