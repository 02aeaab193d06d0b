// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

struct sqlite3;

// The part of the test kit that needs no widgets: core tests link only this and the core
// library.
namespace creel::testkit {

// A fresh program folder holding the delivered databases; gone with the object.
class ProgramFolder {
public:
    ProgramFolder();
    QString folder() const { return m_dir.path(); }
    QString logDatabase() const;
    QString vaultDatabase() const;

private:
    QTemporaryDir m_dir;
};

// Dates and numbers read the same on every machine that runs the tests.
void fixLocale();

// Runs SQL on a database file outside the record store, to arrange or check a fixture. An
// SQL error fails the running test.
void execute(const QString& databasePath, const QString& sql);
// The first column of the first row; an SQL error fails the running test.
QVariant scalar(const QString& databasePath, const QString& sql);
// Turns a log database into the file the first version wrote: the delivered tables alone,
// file version 1, none of the tables added since.
void makeFirstVersion(const QString& logDatabase);
// Writes bytes as the whole file at path and returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
// True when the report's own PDF writer wrote the file, false when Qt's engine painted it
// (or there is no file): the own writer names its embedded faces CRLWSA+ and CRLWSB+.
bool writtenByOwnPdfWriter(const QString& pdfPath);

// Another program holding the database file locked, for as long as the object lives:
// every write of the record store fails meanwhile, as on a disk that refuses it.
class ForeignLock {
public:
    explicit ForeignLock(const QString& databasePath);
    ~ForeignLock();
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

private:
    ::sqlite3* m_db = nullptr;
};

} // namespace creel::testkit
