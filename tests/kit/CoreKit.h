#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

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

} // namespace creel::testkit
