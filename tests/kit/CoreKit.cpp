// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreKit.h"

#include "data/DeliveredDatabases.h"
#include "data/Schema.h"
#include "data/SchemaSteps.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QtTest>
#include <sqlite3.h>

namespace creel::testkit {

// Each folder gets its own copies of the delivered files, so a test may change or lock its
// databases without touching the master or any other folder; the copies go with the QTemporaryDir
// member when the object goes.
ProgramFolder::ProgramFolder()
{
    // The vault hash costs a tenth of a second; the delivered files are made once per
    // test program and copied for each folder.
    static QTemporaryDir master;
    // The static directory and flag live until the test program exits, so delivered::create runs
    // for the first ProgramFolder only and every later folder just copies.
    static bool made = false;
    if (!made) {
        delivered::create(master.path());
        made = true;
    }
    // QFile::copy does not overwrite, but m_dir is new and empty here, so nothing is in the way of
    // either copy.
    for (const QString& name : {schema::logFileName, schema::vaultFileName})
        QFile::copy(master.filePath(name), m_dir.filePath(name));
}

QString ProgramFolder::logDatabase() const
{
    return m_dir.filePath(schema::logFileName);
}

QString ProgramFolder::vaultDatabase() const
{
    return m_dir.filePath(schema::vaultFileName);
}

void fixLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

namespace {

void fail(const QString& databasePath, const QString& sql, const QString& error)
{
    QTest::qFail(qPrintable(QStringLiteral("SQL failed on %1: %2\n  %3")
                                .arg(QDir(databasePath).dirName(), error, sql)),
                 __FILE__, __LINE__);
}

} // namespace

void makeFirstVersion(const QString& logDatabase)
{
    // The version is set and the drops follow in one script; each table a schema step names is
    // dropped, and IF EXISTS keeps a table that is already absent from failing the script.
    QString sql = QStringLiteral("PRAGMA user_version = 1;");
    for (const schema::SchemaStep& step : schema::steps())
        sql += QStringLiteral("DROP TABLE IF EXISTS %1;").arg(schema::sqlIdentifier(step.table));
    execute(logDatabase, sql);
}

void execute(const QString& databasePath, const QString& sql)
{
    sqlite3* db = nullptr;
    // Read-write without SQLITE_OPEN_CREATE, so a path with no database file fails the test
    // instead of creating an empty database.
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        fail(databasePath, sql, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return;
    }
    char* error = nullptr;
    // sqlite3_exec runs the script's statements in turn and stops at the first error, leaving the
    // statements before it applied.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases SQLite's buffer; a null error becomes an
    // empty text.
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        fail(databasePath, sql, message);
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too; qFatal ends the whole test program, not just the
    // running test.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("%s could not be written", qPrintable(path));
    return path;
}

QVariant scalar(const QString& databasePath, const QString& sql)
{
    sqlite3* db = nullptr;
    QVariant result;
    // Read-only, so a check cannot change the fixture it checks.
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        fail(databasePath, sql, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement is prepared and stepped once, so later statements and rows are
    // ignored.
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // A query that returns no rows reaches SQLITE_DONE and gives an invalid QVariant without
    // failing; COUNT(*) over three rows gives qint64 3.
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER:
            result = qint64(sqlite3_column_int64(stmt, 0));
            break;
        case SQLITE_FLOAT:
            result = sqlite3_column_double(stmt, 0);
            break;
        case SQLITE_TEXT:
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            break;
        // NULL and BLOB values land here and leave the result invalid.
        default:
            break;
        }
    } else if (rc != SQLITE_DONE) {
        fail(databasePath, sql, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

ForeignLock::ForeignLock(const QString& databasePath)
{
    sqlite3_open(databasePath.toUtf8().constData(), &m_db);
    // BEGIN EXCLUSIVE takes the lock at once rather than at the first write, so it is held from
    // construction on.
    if (sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        QTest::qFail("The test could not lock the database.", __FILE__, __LINE__);
}

ForeignLock::~ForeignLock()
{
    // The rollback ends the transaction and releases the lock before the connection closes.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
}

bool writtenByOwnPdfWriter(const QString& pdfPath)
{
    QFile file(pdfPath);
    // Reads the whole file and looks for the first face prefix only; a missing or unreadable file
    // gives false.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("/CRLWSA+");
}

} // namespace creel::testkit
