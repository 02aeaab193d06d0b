// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DatabaseCheck.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace creel {
namespace {

QString whatToDo(const QString& folder)
{
    // The folder is shown with native separators, so the command can be pasted as it stands.
    return QStringLiteral("\nRestore a backup of the file, or make fresh databases with\n"
                          "    creelwise --create-databases \"%1\"\n(files that exist are kept).")
        .arg(QDir::toNativeSeparators(folder));
}

// The first table or field of the schema that the file lacks, in words; empty when the
// file has them all.
QString missingPart(Connection& connection, const DatabaseSchema& schema)
{
    for (const TableSchema& table : schema.tables) {
        auto columns = connection.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        columns->bind(1, table.name);
        QSet<QString> present;
        while (columns->step())
            present.insert(columns->value(0).toString().toLower());
        if (present.isEmpty())
            return QStringLiteral("the table \"%1\" is missing").arg(table.name);
        for (const FieldSchema& field : table.fields) {
            if (!present.contains(field.name.toLower()))
                return QStringLiteral("the table \"%1\" has no field \"%2\"")
                    .arg(table.name, field.name);
        }
    }
    return {};
}

} // namespace

QString databaseProblem(const QString& path, const DatabaseSchema& schema, int& newerVersion)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Set before anything can fail, so every return leaves it defined.
    newerVersion = 0;
    try {
        auto connection = Connection::open(path, Connection::Mode::ReadOnly);
        auto version = connection->prepare(QStringLiteral("PRAGMA user_version"));
        // A newer file is reported only through newerVersion; it is still checked for its tables
        // and can give an empty result.
        if (version->step() && version->int64(0) > schema::fileVersion)
            newerVersion = int(version->int64(0));
        const QString missing = missingPart(*connection, schema);
        if (!missing.isEmpty()) {
            return QStringLiteral("The database file %1 is not one Creelwise can use: %2.")
                       .arg(describeFile(path), missing) +
                   whatToDo(folder);
        }
    } catch (const StoreError& e) {
        // Failures to open or read, such as a file that is no database, come back as the store's
        // own message with the same advice.
        return e.message() + whatToDo(folder);
    }
    // Saving needs the file and its folder (for the engine's journal) writable.
    if (!QFileInfo(path).isWritable() || !QFileInfo(folder).isWritable()) {
        // Checked after the connection above has gone out of scope; a folder that cannot be
        // written blocks saving even when the file itself can be written.
        return QStringLiteral("The database file %1 is read-only, so nothing could be saved.\n"
                              "Allow writing to the file and to its folder, then start "
                              "Creelwise again.")
            .arg(describeFile(path));
    }
    return {};
}

} // namespace creel
