// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace creel {

// The one owner of the engine's handles. Every database file and every statement the
// program opens is held by one of these, so that no early return and no throw leaves a
// statement unfinalized or a file open.
struct SqliteClose {
    void operator()(sqlite3* db) const noexcept;
};
struct SqliteFinalize {
    void operator()(sqlite3_stmt* stmt) const noexcept;
};
using DatabaseHandle = std::unique_ptr<sqlite3, SqliteClose>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, SqliteFinalize>;

namespace sqlite {

// Opens path with the engine's open flags. A file opened read-only cannot roll back the
// journal a crash left beside it, and the engine then refuses every read with "attempt
// to write a readonly database": such a journal is rolled back first through a writing
// open, so that what is read is what was last committed. Throws a StoreError naming the
// file; its kind says what went wrong.
DatabaseHandle open(const QString& path, int flags);

// Prepares the first statement of sql; tail, when given, is pointed at what follows it.
// Throws a StoreError with the engine's words.
StatementHandle prepare(sqlite3* db, const QByteArray& sql, const char** tail = nullptr);

// Runs sql, which may hold several statements; throws a StoreError with the engine's words.
void execute(sqlite3* db, const QByteArray& sql);

// Whether a crash left a journal beside path that the next writing open rolls back.
bool hasStaleJournal(const QString& path);

} // namespace sqlite
} // namespace creel
