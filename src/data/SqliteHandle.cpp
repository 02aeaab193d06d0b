// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/SqliteHandle.h"

#include "data/Connection.h"
#include "data/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace creel {

void SqliteClose::operator()(sqlite3* db) const noexcept
{
    // When statements opened on this handle are still unfinalized, the engine defers the close
    // until the last of them is finalized, so handles may be released in either order.
    sqlite3_close_v2(db);
}

void SqliteFinalize::operator()(sqlite3_stmt* stmt) const noexcept
{
    sqlite3_finalize(stmt);
}

namespace sqlite {
namespace {

QString engineWords(sqlite3* db, int rc)
{
    // A failed open still usually hands back a handle whose message is more specific than the
    // generic text for rc; without a handle only that generic text is available.
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// A file that cannot be opened, in the user's words where the kind says more than the
// engine does.
StoreError openFailure(const QString& path, int code, const QString& words)
{
    // The mask keeps the primary code of an extended one, so kindOf and the stored code agree
    // whichever form the caller passes.
    if (StoreError::kindOf(code) != StoreError::Kind::Other)
        return StoreError(describeFailure(path, code, words), code & 0xff);
    return StoreError(
        QStringLiteral("The database file %1 cannot be read: %2.").arg(describeFile(path), words),
        code & 0xff);
}

DatabaseHandle openAsIs(const QString& path, int flags)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    // Wrapped before rc is checked, so a handle the engine returns from a failed open is still
    // closed as the throw unwinds.
    DatabaseHandle db(raw);
    if (rc != SQLITE_OK)
        throw openFailure(path, rc, engineWords(db.get(), rc));
    // Extended codes give the error messages more detail; every StoreError built here masks them
    // back to the primary code.
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), Connection::busyTimeout());
    return db;
}

// The engine reads a file lazily: reading the schema makes a file that is not a database
// fail here, and makes a writing open roll a stale journal back.
void touch(sqlite3* db, const QString& path)
{
    const int rc =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The handle's extended code is read, not rc, so the failure carries the engine's fuller
        // reason.
        const int code = sqlite3_extended_errcode(db);
        throw openFailure(path, code, engineWords(db, code));
    }
}

} // namespace

bool hasStaleJournal(const QString& path)
{
    const QFileInfo journal(path + QStringLiteral("-journal"));
    // A zero-length journal holds nothing to roll back, so it does not count as stale.
    return journal.exists() && journal.size() > 0;
}

DatabaseHandle open(const QString& path, int flags)
{
    if ((flags & SQLITE_OPEN_READONLY) && hasStaleJournal(path)) {
        DatabaseHandle writer =
            openAsIs(path, (flags & ~SQLITE_OPEN_READONLY) | SQLITE_OPEN_READWRITE);
        try {
            // The schema read performs the rollback; the writer goes out of scope at the end of
            // this block and is closed before the read-only open below.
            touch(writer.get(), path);
        } catch (const StoreError& e) {
            // Only a refusal to write is reworded; any other failure passes on with its own kind
            // and words.
            if (e.kind() != StoreError::Kind::ReadOnly)
                throw;
            throw StoreError(QStringLiteral("The database file %1 holds changes that a crash "
                                            "left unfinished, and they cannot be undone because "
                                            "the file is read-only.\nAllow writing to the file "
                                            "and to its folder, then try again.")
                                 .arg(describeFile(path)),
                             StoreError::Kind::ReadOnly, e.code());
        }
    }
    DatabaseHandle db = openAsIs(path, flags);
    // A read-only open with no stale journal skips the detour and comes straight here.
    touch(db.get(), path);
    return db;
}

StatementHandle prepare(sqlite3* db, const QByteArray& sql, const char** tail)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, tail);
    // Wrapped before rc is checked, so any statement the engine returns is finalized on the throw;
    // text holding no statement gives a null handle without an error.
    StatementHandle stmt(raw);
    if (rc != SQLITE_OK)
        throw StoreError(engineWords(db, rc), rc & 0xff);
    return stmt;
}

void execute(sqlite3* db, const QByteArray& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        // The engine allocates the message, so it is copied into text first and then freed with
        // the engine's own allocator.
        sqlite3_free(message);
        throw StoreError(text, rc & 0xff);
    }
}

} // namespace sqlite
} // namespace creel
