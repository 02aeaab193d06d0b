// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Connection.h"

#include "data/SqliteHandle.h"
#include "data/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <sqlite3.h>

namespace creel {
namespace {

// Maps a file's key to its shared connection. Weak pointers keep nothing alive: once the last
// record set lets go, the entry expires and the next open makes a new connection.
struct OpenFiles {
    QHash<QString, std::weak_ptr<Connection>> byKey;
};

OpenFiles& openFiles()
{
    static OpenFiles files;
    return files;
}

// canonicalFilePath resolves links and "..", so two spellings of one file share a key; it is empty
// for a file that does not exist, and then the absolute path is used.
QString canonical(const QString& path)
{
    QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

// One file opened read-write and read-only gives two keys, "/data/creel.db|rw" and
// "/data/creel.db|ro", and so two connections.
QString keyOf(const QString& path, Connection::Mode mode)
{
    return canonical(path) +
           (mode == Connection::Mode::ReadOnly ? QStringLiteral("|ro") : QStringLiteral("|rw"));
}

// Milliseconds, 2000 until setBusyTimeout changes it.
int busyTimeoutMs = 2000;

} // namespace

void Connection::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs = milliseconds;
}

int Connection::busyTimeout()
{
    return busyTimeoutMs;
}

QString describeFailure(const QString& path, int code, const QString& engineMessage)
{
    const QString file = QStringLiteral("The database file ") + describeFile(path);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, becomes 266 &
    // 0xff = 10, SQLITE_IOERR, and gets the disk message.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return file + QStringLiteral(" is locked by another program.\nClose the other program "
                                     "that uses it and try again.");
    case SQLITE_FULL:
        return file + QStringLiteral(" cannot grow: the disk is full.\nFree some space on the "
                                     "disk and try again.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return file + QStringLiteral(" is read-only.\nAllow writing to the file and to its "
                                     "folder, then try again.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return file + QStringLiteral(" cannot be read: it is damaged or is not a database.");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return file + QStringLiteral(" cannot be read or written (%1).\nCheck the disk and "
                                     "try again.")
                          .arg(engineMessage);
    default:
        return engineMessage;
    }
}

QString describeFile(const QString& path)
{
    QFileInfo info(path);
    return QStringLiteral("\"%1\" in the folder \"%2\"")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

std::shared_ptr<Connection> Connection::open(const QString& path, Mode mode)
{
    // The shared connections are opened without the engine's mutex and kept in a registry
    // without a lock: both belong to the window thread. Work on another thread that reached
    // here would share them silently, so it stops at once, in every build, naming the file.
    const QCoreApplication* application = QCoreApplication::instance();
    // Without a QCoreApplication there is no window thread to compare with, and the check is
    // skipped.
    if (application && QThread::currentThread() != application->thread())
        qFatal("A shared connection to %s was asked for off the window thread; work on another "
               "thread opens its own (Connection::openOwn).",
               qPrintable(QDir::toNativeSeparators(path)));
    const QString key = keyOf(path, mode);
    // value() yields an empty weak pointer for an unknown key, and lock() on it or on an expired
    // one yields null, so both fall through to a new connection.
    if (auto existing = openFiles().byKey.value(key).lock())
        return existing;
    std::shared_ptr<Connection> connection = openOwn(path, mode);
    openFiles().byKey.insert(key, connection);
    return connection;
}

std::shared_ptr<Connection> Connection::openOwn(const QString& path, Mode mode)
{
    QFileInfo info(path);
    // Checked first so that a missing file raises a StoreError of the Missing kind, which a caller
    // can tell apart from an engine failure.
    if (!info.exists()) {
        throw StoreError(
            QStringLiteral("The database file %1 was not found.").arg(describeFile(path)),
            StoreError::Kind::Missing);
    }
    // Without SQLITE_OPEN_CREATE the engine makes no file; SQLITE_OPEN_NOMUTEX drops the engine's
    // locking, so one connection stays on one thread.
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX;
    DatabaseHandle db = sqlite::open(info.absoluteFilePath(), flags);
    // Pages are read through a mapping of the file rather than copied by a system call each:
    // a grid that pages through a large table reads the same pages again and again.
    sqlite3_exec(db.get(), "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    return std::shared_ptr<Connection>(new Connection(info.absoluteFilePath(), std::move(db)));
}

bool Connection::isOpen(const QString& path)
{
    // True when either mode's connection is still held; an unknown key gives an empty weak
    // pointer, which counts as expired.
    for (auto mode : {Mode::ReadWrite, Mode::ReadOnly}) {
        if (!openFiles().byKey.value(keyOf(path, mode)).expired())
            return true;
    }
    return false;
}

Connection::~Connection() = default;

std::unique_ptr<Statement> Connection::prepare(const QString& sql)
{
    // shared_from_this needs a shared_ptr owner, which open and openOwn give; each statement holds
    // a share, so the connection outlives its statements.
    return std::make_unique<Statement>(shared_from_this(), sql);
}

void Connection::execute(const QString& sql)
{
    try {
        sqlite::execute(handle(), sql.toUtf8());
    } catch (const StoreError& e) {
        // The engine's message is put in the user's words, naming the file, while its code is
        // kept.
        throw StoreError(describeFailure(m_path, e.code(), e.message()), e.code());
    }
}

bool Connection::hasTable(const QString& table)
{
    auto exists =
        prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"));
    exists->bind(1, table);
    return exists->step();
}

QString Connection::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(handle()));
}

StoreError Connection::failure() const
{
    const int code = sqlite3_extended_errcode(handle());
    // describeFailure gets the extended code; the error keeps only the primary code, the low byte.
    return StoreError(describeFailure(m_path, code, lastError()), code & 0xff);
}

Connection::Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    // IMMEDIATE takes the write lock at once, so a file locked by another program fails here,
    // before any write of the transaction is made.
    m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Connection::Transaction::~Transaction()
{
    // Rolls back when commit was never reached or COMMIT failed, as when an exception unwinds past
    // the transaction.
    if (!m_done)
        sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::Transaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    m_done = true;
}

Statement::Statement(std::shared_ptr<Connection> connection, const QString& sql)
    : m_connection(std::move(connection))
{
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_connection->handle(), text.constData(), int(text.size()),
                                      &raw, nullptr);
    // The handle is taken before rc is checked, so whatever the engine returned is finalized by
    // the member as the constructor throws.
    m_stmt.reset(raw);
    if (rc != SQLITE_OK)
        throw m_connection->failure();
}

Statement::~Statement() = default;

void Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // A QVariant that is invalid or holds a null value binds SQL NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt.get(), index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt.get(), index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt.get(), index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes, needed because the local array
            // goes at the end of this block.
            rc = sqlite3_bind_blob(m_stmt.get(), index, bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt.get(), index, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw m_connection->failure();
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The failure is read before the reset so that its code and message are the step's own; the
    // reset readies the statement to run again.
    StoreError error = m_connection->failure();
    sqlite3_reset(m_stmt.get());
    throw error;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt.get());
    // Clearing the bindings makes any parameter left unbound on the next run NULL.
    sqlite3_clear_bindings(m_stmt.get());
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt.get());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt.get(), column));
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt.get(), column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt.get(), column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt.get(), column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(m_stmt.get(), column)),
            sqlite3_column_bytes(m_stmt.get(), column)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt.get(), column)),
                       sqlite3_column_bytes(m_stmt.get(), column)));
    default:
        return QVariant();
    }
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt.get(), column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt.get(), column);
}

QByteArray Statement::rawText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt.get(), column));
    // A NULL column yields a null pointer from the engine, returned as an empty array; fromRawData
    // points into the engine's buffer without copying.
    return QByteArray::fromRawData(text ? text : "",
                                   text ? sqlite3_column_bytes(m_stmt.get(), column) : 0);
}

int Statement::type(int column) const
{
    return sqlite3_column_type(m_stmt.get(), column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt.get(), column) == SQLITE_NULL;
}

} // namespace creel
