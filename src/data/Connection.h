// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/SqliteHandle.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace creel {

class Connection;
class StoreError;

// One prepared statement. Values go in and come out as QVariant: NULL as an invalid
// variant, integers as qint64, reals as double, text as QString.
class Statement {
public:
    Statement(std::shared_ptr<Connection> connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value); // 1-based, as in SQLite
    bool step();                                 // true while a row is there
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    // The column's text as the file holds it, UTF-8, without a copy: valid only until the
    // next step. For passes over many rows that compare far more than they keep.
    QByteArray rawText(int column) const;
    bool isNull(int column) const;
    // The column's storage class: SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or
    // SQLITE_BLOB.
    int type(int column) const;

private:
    std::shared_ptr<Connection> m_connection;
    StatementHandle m_stmt;
};

// An open database file. Connections are shared per file and mode, so that every record
// set of one file sees the others' writes at once.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // Opens an existing file; a missing or unreadable file throws a StoreError that names
    // the file and its folder. No file is ever created here. For the window thread only: a
    // call from any other thread stops the program.
    static std::shared_ptr<Connection> open(const QString& path, Mode mode = Mode::ReadWrite);
    // A connection of its own, shared with no record set: what work off the window thread
    // reads through, since one connection is never used by two threads.
    static std::shared_ptr<Connection> openOwn(const QString& path, Mode mode);
    // Whether any record set of this process holds the file open.
    static bool isOpen(const QString& path);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // How long a statement waits for another program's lock before it gives up. Tests
    // shorten it; connections opened afterwards use the new value.
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db.get(); }
    std::unique_ptr<Statement> prepare(const QString& sql);
    void execute(const QString& sql);
    // Whether the file holds the table: tables the program adds are made on first use.
    bool hasTable(const QString& table);
    QString lastError() const;
    // The engine's last failure as a StoreError in the user's words, naming the file.
    StoreError failure() const;

    // All the writes between begin and commit land together or not at all.
    class Transaction {
    public:
        explicit Transaction(Connection& connection);
        ~Transaction();
        void commit();

    private:
        Connection& m_connection;
        bool m_done = false;
    };

private:
    Connection(const QString& path, DatabaseHandle db) : m_path(path), m_db(std::move(db)) {}
    QString m_path;
    DatabaseHandle m_db;
};

// "The database file "creeldb3.mdb" was not found in the folder "/home/x"." and the like.
QString describeFile(const QString& path);
// What a failure of the engine means for the user, in plain words: locked by another
// program, disk full, read-only, damaged. The engine's own words follow only where they
// say more than the code.
QString describeFailure(const QString& path, int code, const QString& engineMessage);

} // namespace creel
