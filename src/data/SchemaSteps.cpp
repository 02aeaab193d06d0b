// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/SchemaSteps.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "tasks/TaskProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace creel::schema {
namespace {

// Counts rows per table in the order given, so two lists built from the same names compare table
// by table. Each Statement is stepped once: count(*) always yields one row.
QList<qint64> rowCounts(const std::shared_ptr<Connection>& file, const QStringList& tables)
{
    QList<qint64> counts;
    for (const QString& table : tables) {
        Statement count(file, QStringLiteral("SELECT count(*) FROM ") + sqlIdentifier(table));
        count.step();
        counts << count.int64(0);
    }
    return counts;
}

QStringList tablesOf(const std::shared_ptr<Connection>& file)
{
    // Sorted by name, and excluding SQLite's own sqlite_ tables, so two files compare equal
    // exactly when they hold the same user tables.
    Statement names(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QStringList tables;
    while (names.step())
        tables << names.value(0).toString();
    return tables;
}

int versionOf(const std::shared_ptr<Connection>& file)
{
    Statement version(file, QStringLiteral("PRAGMA user_version"));
    return version.step() ? int(version.int64(0)) : 0;
}

// A copy of the file as it is committed, checked whole and table by table against it before
// anything is changed; written beside its name and put in place only when complete.
// While it lives, the engine asks progress every few thousand steps of a statement on the
// connection whether to go on, so that a cancel stops even a long copy.
class StopsOnCancel {
public:
    // Installs a handler on this connection only when there is a progress object. SQLite calls it
    // every 4096 virtual-machine steps.
    StopsOnCancel(Connection& connection, TaskProgress* progress) : m_db(connection.handle())
    {
        if (progress)
            sqlite3_progress_handler(m_db, 4096, &StopsOnCancel::stop, progress);
    }
    // Removes the handler, so later statements on the connection are not checked against a
    // progress object that may be gone. Copying is deleted so that only one object ever removes
    // it.
    ~StopsOnCancel() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    StopsOnCancel(const StopsOnCancel&) = delete;
    StopsOnCancel& operator=(const StopsOnCancel&) = delete;

private:
    // A nonzero return makes SQLite interrupt the running statement, which then fails.
    static int stop(void* progress) { return static_cast<TaskProgress*>(progress)->isCancelled(); }
    sqlite3* m_db;
};

// Example: path creeldb3.mdb at version 1 writes creeldb3.mdb.version-1.new, checks it, then
// renames it to creeldb3.mdb.version-1. The stale ".new" is removed first because VACUUM INTO
// refuses a target file that exists and is not empty.
QString writeBackup(const std::shared_ptr<Connection>& source, const QString& path, int version)
{
    const QString backup = upgradeBackupName(path, version);
    const QString aside = backup + QStringLiteral(".new");
    QFile::remove(aside);
    try {
        Statement copy(source, QStringLiteral("VACUUM INTO ?1"));
        copy.bind(1, aside);
        copy.step();
        // The copy is reopened read-only and checked on its own. It must pass integrity_check
        // ("ok"), hold the same tables as the source, and hold the same row count in each.
        const auto written = Connection::openOwn(aside, Connection::Mode::ReadOnly);
        Statement check(written, QStringLiteral("PRAGMA integrity_check"));
        const bool sound = check.step() && check.value(0).toString() == QLatin1String("ok");
        const QStringList tables = tablesOf(source);
        if (!sound || tablesOf(written) != tables ||
            rowCounts(written, tables) != rowCounts(source, tables))
            throw StoreError(QStringLiteral("The copy %1 does not hold what the file holds.")
                                 .arg(describeFile(aside)));
    } catch (const StoreError&) {
        // A copy that failed or was interrupted is deleted before the error goes on, so no partial
        // file is left beside the database.
        QFile::remove(aside);
        throw;
    }
    QFile::remove(backup); // a copy of an upgrade that failed before
    // QFile::rename does not replace an existing file, which is why the old backup is removed just
    // above. The read-only connection to the copy was closed at the end of the try block, before
    // this rename.
    if (!QFile::rename(aside, backup)) {
        QFile::remove(aside);
        throw StoreError(
            QStringLiteral("The copy %1 could not be given its name.").arg(describeFile(backup)));
    }
    return backup;
}

void removeOldBackups(const QString& path)
{
    const QFileInfo file(path);
    const QString pattern = file.fileName() + QStringLiteral(".version-*");
    // "<name>.version-*" matches every copy left by any earlier upgrade, whatever its version, and
    // also any leftover ".new" file.
    for (const QFileInfo& left : file.dir().entryInfoList({pattern}, QDir::Files))
        QFile::remove(left.absoluteFilePath());
}

// "('Largemouth'), ('Smallmouth'), ..."
QString startingSpeciesValues()
{
    QStringList rows;
    for (const QString& species : startingSpecies())
        rows << QStringLiteral("('%1')").arg(species);
    return rows.join(QStringLiteral(", "));
}

} // namespace

QStringList startingSpecies()
{
    return {QStringLiteral("Largemouth"), QStringLiteral("Smallmouth"), QStringLiteral("Spotted"),
            QStringLiteral("Other")};
}

const std::vector<SchemaStep>& steps()
{
    // Built once. Versions run 2 to 11 in ascending order. The last version must equal
    // fileVersion, and both applySteps and upgradeLogDatabase rely on this order.
    static const std::vector<SchemaStep> all = {
        {2, picturesTable, createPicturesTable(), Privacy::Shared},
        {3,
         QStringLiteral("Lake Positions"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS [Lake Positions] (Lake TEXT PRIMARY KEY NOT "
                         "NULL, Latitude REAL NOT NULL, Longitude REAL NOT NULL, Zone TEXT NOT "
                         "NULL)")},
         Privacy::Shared},
        {4,
         QStringLiteral("Vault Key"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS \"Vault Key\" (Salt BLOB, OpsLimit INTEGER, "
                         "MemLimit INTEGER, Nonce BLOB, Sealed BLOB)")},
         Privacy::Vault},
        {5,
         QStringLiteral("Season Sponsors"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS [Season Sponsors] (Season INTEGER NOT NULL, "
                         "[Sponsor Name] TEXT NOT NULL, PRIMARY KEY (Season, [Sponsor Name]))")},
         Privacy::Shared},
        {6,
         QStringLiteral("Points Rules"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS [Points Rules] (Trail TEXT COLLATE NOCASE "
                         "PRIMARY KEY, [By Place] TEXT, [Place Points] TEXT, Start INTEGER, Step "
                         "INTEGER, Floor INTEGER, Entering INTEGER, [Big Fish] INTEGER, [Best Of] "
                         "INTEGER, [Drop Worst] INTEGER)")},
         Privacy::Shared},
        {7,
         QStringLiteral("Big Fish Awards"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS [Big Fish Awards] (Date TEXT NOT NULL, "
                         "Trail TEXT COLLATE NOCASE NOT NULL, PRIMARY KEY (Date, Trail))")},
         Privacy::Shared},
        // Every fish of a tournament or practice day: its record's table and row, the day of
        // a tournament of several. Weights are hundredths of an ounce or grams, lengths
        // hundredths of an inch or millimetres, as Metric says.
        {8,
         QStringLiteral("Catches"),
         {QStringLiteral(
              "CREATE TABLE IF NOT EXISTS Catches (Id INTEGER PRIMARY KEY, Owner TEXT NOT NULL "
              "COLLATE NOCASE, Record INTEGER NOT NULL, Day INTEGER NOT NULL DEFAULT 1 CHECK "
              "(Day >= 1), Time TEXT, Species TEXT, Weight INTEGER CHECK (Weight > 0), Length "
              "INTEGER CHECK (Length > 0), Metric INTEGER NOT NULL DEFAULT 0 CHECK (Metric IN "
              "(0, 1)), Lure TEXT, [Lure Color] TEXT, Depth TEXT, Structure TEXT, Spot TEXT, Fate "
              "TEXT NOT NULL DEFAULT 'Kept' CHECK (Fate IN ('Kept', 'Released', 'Culled')), Notes "
              "TEXT) STRICT"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS [Catches of a day] ON Catches (Owner, "
                         "Record, Day)")},
         Privacy::Shared},
        {9,
         QStringLiteral("Species"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS Species (Species TEXT)"),
          QStringLiteral("INSERT INTO Species (Species) SELECT column1 FROM (VALUES %1) WHERE "
                         "NOT EXISTS (SELECT 1 FROM Species)")
              .arg(startingSpeciesValues())},
         Privacy::Shared},
        {10,
         QStringLiteral("Trail Limits"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS [Trail Limits] (Trail TEXT COLLATE NOCASE "
                         "PRIMARY KEY, Fish INTEGER NOT NULL CHECK (Fish BETWEEN 1 AND 25))")},
         Privacy::Shared},
        {11,
         QStringLiteral("Waypoints"),
         {QStringLiteral("CREATE TABLE IF NOT EXISTS Waypoints (Id INTEGER PRIMARY KEY, Lake TEXT "
                         "NOT NULL COLLATE NOCASE, Name TEXT NOT NULL, Latitude REAL NOT NULL "
                         "CHECK (Latitude BETWEEN -90 AND 90), Longitude REAL NOT NULL CHECK "
                         "(Longitude BETWEEN -180 AND 180), Depth REAL, Note TEXT)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS [Waypoints of a lake] ON Waypoints (Lake)")},
         Privacy::Shared},
    };
    return all;
}

// Linear, case-insensitive scan of the steps by table name.
const SchemaStep* stepOf(const QString& table)
{
    for (const SchemaStep& step : steps())
        if (step.table.compare(table, Qt::CaseInsensitive) == 0)
            return &step;
    return nullptr;
}

QStringList personalTables()
{
    // Starts from the four delivered personal tables and appends each step that is not Shared.
    // That includes Vault steps, so today the list gains "Vault Key".
    QStringList tables = {QStringLiteral("Personal"), QStringLiteral("Credit Card"),
                          QStringLiteral("Contacts"), QStringLiteral("Memberships")};
    for (const SchemaStep& step : steps())
        if (step.privacy != Privacy::Shared)
            tables << step.table;
    return tables;
}

bool isVaultStep(const QString& table)
{
    const SchemaStep* step = stepOf(table);
    return step && step->privacy == Privacy::Vault;
}

// Does nothing when the table exists. An unknown table fails the assertion in debug builds and
// returns silently otherwise. The file's user_version is left as it is.
void ensureTable(Connection& connection, const QString& table)
{
    const SchemaStep* step = stepOf(table);
    Q_ASSERT(step);
    if (!step || connection.hasTable(table))
        return;
    for (const QString& statement : step->statements)
        connection.execute(statement);
}

QString upgradeBackupName(const QString& path, int version)
{
    // Example: "creeldb3.mdb" with version 1 gives "creeldb3.mdb.version-1".
    return path + QStringLiteral(".version-%1").arg(version);
}

void applySteps(Connection& connection, int from, const std::vector<SchemaStep>& steps)
{
    int to = from;
    for (const SchemaStep& step : steps) {
        if (step.version <= from)
            continue;
        for (const QString& statement : step.statements)
            connection.execute(statement);
        to = step.version;
    }
    connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(to));
}

Upgrade upgradeLogDatabase(const QString& path, TaskProgress* progress)
{
    return upgradeLogDatabase(path, steps(), progress);
}

Upgrade upgradeLogDatabase(const QString& path, const std::vector<SchemaStep>& steps,
                           TaskProgress* progress)
{
    // Before each phase, a cancel is turned into an exception and nothing of that phase runs;
    // otherwise the phase is reported.
    const auto report = [progress](UpgradePhase phase) {
        if (progress) {
            progress->throwIfCancelled();
            progress->report(phase);
        }
    };
    report(UpgradePhase::Reading);
    // With no steps at all, the latest version is 1, the version of the delivered tables.
    const int latest = steps.empty() ? 1 : steps.back().version;
    const auto file = Connection::openOwn(path, Connection::Mode::ReadWrite);
    // stops is declared after file, so it is destroyed first and removes its handler while the
    // connection is still open.
    const StopsOnCancel stops(*file, progress);
    Upgrade upgrade;
    // A file from before versions were kept is the delivered one.
    upgrade.from = std::max(versionOf(file), 1);
    upgrade.to = upgrade.from;
    // Here backup stays empty and to equals from. Old copies are removed only when the file is
    // exactly current, never for a newer file.
    if (upgrade.from >= latest) {
        // Up to date, or newer and never touched; either way it opened well.
        if (upgrade.from == latest)
            removeOldBackups(path);
        return upgrade;
    }
    try {
        // The backup is written before any step runs, so that any later failure leaves both the
        // untouched file and a checked copy of it.
        report(UpgradePhase::Copying);
        upgrade.backup = writeBackup(file, path, upgrade.from);
    } catch (const StoreError&) {
        // A copy stopped by a cancel fails as "interrupted"; it is the cancel that is told.
        if (progress && progress->isCancelled())
            throw TaskProgress::cancelledError();
        throw;
    }
    try {
        report(UpgradePhase::Adding);
        // If commit is not reached, the transaction is undone, as the catch below relies on.
        Connection::Transaction steps_(*file);
        applySteps(*file, upgrade.from, steps);
        steps_.commit();
    } catch (const StoreError& e) {
        // The transaction is undone: the file is as it was, and so its copy is not needed.
        QFile::remove(upgrade.backup);
        if (progress && progress->isCancelled())
            throw TaskProgress::cancelledError();
        // The wrapped error keeps the original StoreError's kind and adds the path to its message.
        throw StoreError(QStringLiteral("The database file %1 could not be brought up to this "
                                        "version of Creelwise, and is as it was:\n%2")
                             .arg(describeFile(path), e.message()),
                         e.kind());
    }
    // The backup name stays in upgrade for the caller; the next start with an up-to-date file
    // removes it.
    upgrade.to = latest;
    return upgrade;
}

} // namespace creel::schema
