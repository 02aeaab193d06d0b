// SPDX-License-Identifier: GPL-3.0-or-later
// Backup, restore and repair on real files, as a table of cases, with a failing disk
// simulated after each step: afterwards there is exactly one sound creeldb3.mdb holding
// every committed record.
#include "CoreKit.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "maintenance/DatabaseMaintenance.h"
#include "tasks/TaskProgress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

using namespace creel;

namespace {

// The fixed moment passed as now to every operation; dated names come from it, so now.addDays(1)
// gives "creeldb3 2026-05-15 093000.mdb" in backupKeepsEveryGeneration.
const QDateTime now(QDate(2026, 5, 14), QTime(9, 30));

struct Failure {};

// QVERIFY returns only from this helper when it fails, so the calling test goes on and fails later
// on a comparison. Opening WriteOnly truncates, so the file holds exactly the given bytes.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so before-and-after byte comparisons
    // still work when a file has gone.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Leaves path as a crash leaves it: a transaction that had already written pages of the file
// and never committed, with its journal beside it.
void crashMidTransaction(const QString& path)
{
    const QString aside = path + ".crash";
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // A cache of a few pages makes the engine write the uncommitted pages into the file.
    QCOMPARE(sqlite3_exec(db,
                          "PRAGMA cache_size = 2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                          "ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO Tournament "
                          "(Date, Notes) SELECT '2027-01-01', hex(randomblob(300)) FROM n",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // Both copies are taken while the transaction is still open, so the file copy holds the
    // uncommitted pages and the journal copy holds what they replaced.
    QVERIFY(QFile::copy(path, aside));
    QVERIFY(QFile::copy(path + "-journal", aside + "-journal"));
    // The rollback and close make the engine release the file and clear its own journal before the
    // captured pair takes its place.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The original is removed first because QFile::rename does not overwrite an existing
    // destination.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(aside, path));
    QVERIFY(QFile::rename(aside + "-journal", path + "-journal"));
}

// Every file below folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // QDir::Hidden brings in dot-files too, so a hidden file left by a cancelled operation shows
    // up as a difference.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readBytes(folder + "/" + name));
    return files;
}

} // namespace

// init gives each test function, and each data row, a fresh program folder and backup folder;
// cleanup clears the step hook and deletes both.
class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void backupKeepsEveryGeneration();
    void backupRefusesTheProgramFolderAndAReadOnlyFolder();
    void restoreRefusesWhatIsNotASoundDatabase_data();
    void restoreRefusesWhatIsNotASoundDatabase();
    void restorePutsTheBackupInPlaceAndKeepsTheCurrentFile();
    void repairCompactsAndKeepsEveryRow();
    void repairKeepsEveryFishOnItsLog();
    void repairReportsADamagedFileAndReplacesNothing();
    void aStaleCompactedFileNeverBlocksNorIsLost();
    void aFailureAtAnyStepLeavesOneSoundDatabase_data();
    void aFailureAtAnyStepLeavesOneSoundDatabase();
    void aCrashJournalIsRolledBackBeforeAnyRead_data();
    void aCrashJournalIsRolledBackBeforeAnyRead();
    void cancelLeavesEveryFileAsItWas_data();
    void cancelLeavesEveryFileAsItWas();

private:
    QString log() const { return m_program->logDatabase(); }
    qint64 tournaments(const QString& path)
    {
        // The row count serves as the check on records: 2 after init, 3 in the altered earlier
        // backups, 0 after a DELETE.
        return testkit::scalar(path, "SELECT count(*) FROM Tournament").toLongLong();
    }
    std::unique_ptr<testkit::ProgramFolder> m_program;
    std::unique_ptr<QTemporaryDir> m_away; // a backup folder elsewhere
};

void TestMaintenance::init()
{
    m_program = std::make_unique<testkit::ProgramFolder>();
    m_away = std::make_unique<QTemporaryDir>();
    // Two committed tournaments, the baseline count that most tests compare against.
    testkit::execute(log(), "INSERT INTO Tournament (Date, Tournament) VALUES "
                            "('2026-03-07', 'BFL'), ('2026-06-20', 'FLW')");
}

void TestMaintenance::cleanup()
{
    // The hook is cleared first because a failed QVERIFY leaves a test before its own
    // setStepHook({}), and a hook left in place would trip the next test.
    maintenance::setStepHook({});
    m_program.reset();
    m_away.reset();
}

void TestMaintenance::backupKeepsEveryGeneration()
{
    // Into an empty folder the backup takes the plain name creeldb3.mdb.
    const QString first = maintenance::backup(log(), m_away->path(), now);
    QCOMPARE(first, m_away->path() + "/creeldb3.mdb");
    QCOMPARE(tournaments(first), 2);
    testkit::execute(log(), "INSERT INTO Tournament (Date) VALUES ('2026-07-01')");
    // The file already named creeldb3.mdb keeps the earlier generation under a name dated from
    // this call's time, and the new copy takes the plain name.
    maintenance::backup(log(), m_away->path(), now.addDays(1));
    QCOMPARE(tournaments(first), 3);
    const QStringList files = QDir(m_away->path()).entryList({"*.mdb"}, QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{"creeldb3 2026-05-15 093000.mdb", "creeldb3.mdb"}));
    QCOMPARE(tournaments(m_away->path() + "/" + files.first()), 2); // the earlier generation
    // After a successful backup no file with the ".partial" suffix is left beside it.
    QVERIFY(!QFileInfo::exists(first + ".partial"));
}

void TestMaintenance::backupRefusesTheProgramFolderAndAReadOnlyFolder()
{
    QVERIFY_THROWS_EXCEPTION(StoreError, maintenance::backup(log(), m_program->folder(), now));
    QCOMPARE(tournaments(log()), 2);
    // A folder that cannot be written to, as a drive that is gone.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             maintenance::backup(log(), m_away->path() + "/unplugged", now));
    // A refused backup creates nothing here, not even the missing "unplugged" folder.
    QVERIFY(QDir(m_away->path()).isEmpty());
    if (::geteuid() == 0)
        QSKIP("a folder is never read-only to root");
    // Removing write permission leaves only read and enter; it is restored below so QTemporaryDir
    // can delete the folder.
    QFile::setPermissions(m_away->path(), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY_THROWS_EXCEPTION(StoreError, maintenance::backup(log(), m_away->path(), now));
    QFile::setPermissions(m_away->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QDir(m_away->path()).isEmpty());
}

void TestMaintenance::restoreRefusesWhatIsNotASoundDatabase_data()
{
    // kind picks how the chosen backup is spoiled; why is a fragment the error message must
    // contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("not a database") << "text"
                                    << "not a sound";
    QTest::newRow("truncated") << "truncated"
                               << "not a sound";
    QTest::newRow("a table missing") << "missing"
                                     << "\"Lodging\" is missing";
    QTest::newRow("a trigger") << "trigger"
                               << "triggers";
    QTest::newRow("no file") << "none"
                             << "not there";
    QTest::newRow("from a newer version") << "newer"
                                          << QStringLiteral("was written by a newer version of "
                                                            "Creelwise (file version %1;")
                                                 .arg(schema::fileVersion + 1);
}

void TestMaintenance::restoreRefusesWhatIsNotASoundDatabase()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    // Each case starts from a genuine backup and spoils one property of it, so only that property
    // can cause the refusal.
    const QString chosen = maintenance::backup(log(), m_away->path(), now);
    if (kind == "text") {
        writeBytes(chosen, "These are my notes, not a database.");
    } else if (kind == "truncated") {
        const QByteArray whole = readBytes(chosen);
        writeBytes(chosen, whole.left(whole.size() / 2));
    } else if (kind == "missing") {
        testkit::execute(chosen, "DROP TABLE Lodging");
    } else if (kind == "trigger") {
        testkit::execute(chosen, "CREATE TRIGGER t AFTER INSERT ON Tournament BEGIN "
                                 "DELETE FROM Tournament; END");
    } else if (kind == "newer") {
        // The user_version is set one past schema::fileVersion, and the expected message names
        // that same number.
        testkit::execute(chosen,
                         QStringLiteral("PRAGMA user_version = %1;").arg(schema::fileVersion + 1) +
                             "CREATE TABLE Tides (At TEXT);"
                             "ALTER TABLE Tournament ADD COLUMN Tide TEXT");
    } else {
        QFile::remove(chosen);
    }
    // The live database's bytes before the attempt; a refused restore must leave them identical.
    const QByteArray before = readBytes(log());
    try {
        maintenance::restore(log(), chosen, now);
        QFAIL("restored");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains(why), qPrintable(e.message()));
    }
    QCOMPARE(readBytes(log()), before);
    // No sibling named creeldb3* is left behind, neither a kept copy nor a temporary one.
    QCOMPARE(QDir(m_program->folder()).entryList({"creeldb3*"}), QStringList{"creeldb3.mdb"});
}

void TestMaintenance::restorePutsTheBackupInPlaceAndKeepsTheCurrentFile()
{
    const QString chosen = maintenance::backup(log(), m_away->path(), now);
    // Emptying the live file makes the two sides tell apart: the backup holds 2 rows and the
    // replaced file 0.
    testkit::execute(log(), "DELETE FROM Tournament");
    const QString kept = maintenance::restore(log(), chosen, now);
    QCOMPARE(tournaments(log()), 2);
    QCOMPARE(tournaments(kept), 0); // the file that was replaced, under a dated name
    QVERIFY(kept.endsWith("creeldb3 2026-05-14 093000.mdb"));
    // An exception from verifyLogDatabase fails the test, so the restored file must pass the full
    // check.
    maintenance::verifyLogDatabase(log());
}

void TestMaintenance::repairCompactsAndKeepsEveryRow()
{
    // 3000 rows, each with 400 hex characters, are added and then deleted, leaving only the 2 init
    // rows and a file full of free pages for repair to reclaim.
    testkit::execute(log(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 3000) INSERT INTO Tournament (Date, Notes) SELECT "
                            "'2026-01-01', hex(randomblob(200)) FROM n;"
                            "DELETE FROM Tournament WHERE Notes IS NOT NULL");
    const qint64 before = QFileInfo(log()).size();
    // repair returns the new size in bytes, which must equal the file's size on disk.
    const qint64 after = maintenance::repair(log(), now);
    QVERIFY(after < before);
    QCOMPARE(after, QFileInfo(log()).size());
    QCOMPARE(tournaments(log()), 2);
    QCOMPARE(QDir(m_program->folder()).entryList({"creeldb3*"}), QStringList{"creeldb3.mdb"});
    // A second repair straight after the first must also succeed and keep the rows.
    maintenance::repair(log(), now); // a second one in a row
    QCOMPARE(tournaments(log()), 2);
}

// A fish and a further picture name their log by its row. The compaction must keep every
// row where it was, gaps left by deleted logs included.
void TestMaintenance::repairKeepsEveryFishOnItsLog()
{
    // T1 to T400 go in, and those with numbers divisible by 3 go out (133 rows), leaving 267 rows
    // with gaps in rowid; each remaining row then gets one catch and one picture that point at its
    // rowid.
    testkit::execute(log(),
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "400) INSERT INTO Tournament (Date, Tournament, Notes) SELECT '2026-01-01', "
                     "'T' || i, hex(randomblob(100)) FROM n;"
                     "DELETE FROM Tournament WHERE CAST(substr(Tournament, 2) AS INTEGER) % 3 = 0;"
                     "INSERT INTO Catches (Owner, Record, Species) SELECT 'Tournament', rowid, "
                     "Tournament FROM Tournament WHERE Tournament LIKE 'T%';"
                     "INSERT INTO Pictures (Owner, Record, Position, Picture) SELECT 'Tournament', "
                     "rowid, 1, Tournament || '.jpg' FROM Tournament WHERE Tournament LIKE 'T%'");
    // Counts the catches and pictures whose Record still lands on the row carrying the same name;
    // a renumbered rowid would lower either count.
    const auto onTheirLog = [this] {
        return testkit::scalar(log(),
                               "SELECT (SELECT count(*) FROM Catches c JOIN Tournament t ON "
                               "t.rowid = c.Record AND t.Tournament = c.Species) || ' ' || "
                               "(SELECT count(*) FROM Pictures p JOIN Tournament t ON t.rowid = "
                               "p.Record AND t.Tournament || '.jpg' = p.Picture)")
            .toString();
    };
    QCOMPARE(onTheirLog(), QString("267 267"));
    maintenance::repair(log(), now);
    QCOMPARE(onTheirLog(), QString("267 267"));
}

void TestMaintenance::repairReportsADamagedFileAndReplacesNothing()
{
    // 300 bytes from offset 4096 onward are overwritten with one fixed value.
    QByteArray bytes = readBytes(log());
    for (int i = 4096; i < 4096 + 300; ++i)
        bytes[i] = char(0xA5); // a page scribbled over
    writeBytes(log(), bytes);
    try {
        maintenance::repair(log(), now);
        QFAIL("repaired");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("not a sound"), qPrintable(e.message()));
    }
    QCOMPARE(readBytes(log()), bytes);
    // Repair writes its compacted file as creeldb31.mdb; a refused repair leaves none.
    QVERIFY(!QFileInfo::exists(m_program->folder() + "/creeldb31.mdb"));
}

void TestMaintenance::aStaleCompactedFileNeverBlocksNorIsLost()
{
    const QString stale = m_program->folder() + "/creeldb31.mdb";
    // A leftover compacted file is already in place before the repair starts.
    QVERIFY(QFile::copy(log(), stale));
    maintenance::repair(log(), now);
    QVERIFY(!QFileInfo::exists(stale));
    // The leftover is not overwritten or deleted but set aside under a name dated from now.
    QVERIFY(QFileInfo::exists(m_program->folder() + "/creeldb31 2026-05-14 093000.mdb"));
    QCOMPARE(tournaments(log()), 2);
}

void TestMaintenance::aFailureAtAnyStepLeavesOneSoundDatabase_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("step");
    for (const char* operation : {"backup", "restore", "repair"}) {
        // The step names the hook reports, in the order the operations reach them; 3 operations
        // times 5 steps, less repair's "kept", give 14 rows.
        for (const char* step : {"copied", "verified", "synced", "kept", "renamed"}) {
            if (QLatin1String(operation) == QLatin1String("repair") &&
                QLatin1String(step) == QLatin1String("kept"))
                continue; // a repair keeps nothing aside
            QTest::newRow(qPrintable(QStringLiteral("%1 after %2").arg(operation, step)))
                << QString(operation) << QString(step);
        }
    }
}

void TestMaintenance::aFailureAtAnyStepLeavesOneSoundDatabase()
{
    QFETCH(QString, operation);
    QFETCH(QString, step);
    // A day-old backup with one extra row (3 rows), so a restore that completed shows 3 and one
    // that did not leaves 2.
    const QString earlier = maintenance::backup(log(), m_away->path(), now.addDays(-1));
    testkit::execute(earlier, "INSERT INTO Tournament (Date) VALUES ('2025-01-01')");
    // Throwing at the named step simulates a disk that fails just after that step.
    maintenance::setStepHook([step](const QString& reached) {
        if (reached == step)
            throw StoreError(QStringLiteral("The disk failed after ") + reached);
    });
    bool failed = false;
    try {
        if (operation == "backup")
            maintenance::backup(log(), m_away->path(), now);
        else if (operation == "restore")
            maintenance::restore(log(), earlier, now);
        else
            maintenance::repair(log(), now);
    } catch (const StoreError&) {
        failed = true;
    }
    // The hook is cleared before the checks so their own file access cannot trip it.
    maintenance::setStepHook({});
    QVERIFY(failed);
    // The program folder: one sound log database with its records, either the old ones
    // or (a restore that got as far as its rename) the backup's.
    maintenance::verifyLogDatabase(log());
    const qint64 count = tournaments(log());
    QVERIFY(count == 2 || (operation == "restore" && step == "renamed" && count == 3));
    // A compacted side file may remain only when a repair fails after its rename.
    QVERIFY(!QFileInfo::exists(m_program->folder() + "/creeldb31.mdb") ||
            (operation == "repair" && step == "renamed"));
    // A leftover ".restoring" file is allowed only when the failure comes after the rename.
    QVERIFY(QDir(m_program->folder()).entryList({"*.restoring"}).isEmpty() || step == "renamed");
    // The backup folder: the earlier backup is still whole, and no partial file stays.
    maintenance::verifyLogDatabase(earlier);
    QVERIFY(QDir(m_away->path()).entryList({"*.partial"}).isEmpty() || step == "renamed");
}

void TestMaintenance::aCrashJournalIsRolledBackBeforeAnyRead_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("backup") << "backup";
    QTest::newRow("check") << "verify";
    QTest::newRow("read-only open") << "read-only";
    QTest::newRow("repair") << "repair";
}

// A crash leaves a journal beside the file; whatever reads the file first must undo the
// unfinished change, not fail on it, and never copy it.
void TestMaintenance::aCrashJournalIsRolledBackBeforeAnyRead()
{
    QFETCH(QString, operation);
    // Leaves the live file holding part of an uncommitted 2000-row insert, with its journal beside
    // it.
    crashMidTransaction(log());
    // An empty or missing journal would mean the crash was not reproduced and the case would prove
    // nothing.
    QVERIFY(QFileInfo(log() + "-journal").size() > 0);
    if (operation == "backup") {
        const QString copy = maintenance::backup(log(), m_away->path(), now);
        QCOMPARE(tournaments(copy), 2); // every committed record, nothing of the crash
        maintenance::verifyLogDatabase(copy);
    } else if (operation == "verify") {
        maintenance::verifyLogDatabase(log());
    } else if (operation == "read-only") {
        // Even a read-only open must see only the 2 committed rows, so the rollback has to happen
        // on or before that open.
        auto connection = Connection::open(log(), Connection::Mode::ReadOnly);
        auto count = connection->prepare("SELECT count(*) FROM Tournament");
        QVERIFY(count->step());
        QCOMPARE(count->value(0).toLongLong(), 2);
    } else {
        maintenance::repair(log(), now);
    }
    // Whichever reader ran first, the live file afterwards holds the 2 committed rows and passes
    // the check.
    QCOMPARE(tournaments(log()), 2);
    maintenance::verifyLogDatabase(log());
}

void TestMaintenance::cancelLeavesEveryFileAsItWas_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("step");
    for (const char* operation : {"backup", "restore", "repair"}) {
        // Only the first three steps, before anything is kept aside or renamed; 3 operations times
        // 3 steps give 9 rows.
        for (const char* step : {"copied", "verified", "synced"})
            QTest::newRow(qPrintable(QStringLiteral("%1, cancelled after %2").arg(operation, step)))
                << QString(operation) << QString(step);
    }
}

void TestMaintenance::cancelLeavesEveryFileAsItWas()
{
    QFETCH(QString, operation);
    QFETCH(QString, step);
    const QString earlier = maintenance::backup(log(), m_away->path(), now.addDays(-1));
    testkit::execute(earlier, "INSERT INTO Tournament (Date) VALUES ('2025-01-01')");
    // Byte-for-byte images of both folders, taken after the earlier backup was made.
    const auto program = snapshot(m_program->folder());
    const auto away = snapshot(m_away->path());
    TaskProgress progress;
    // Here the hook only flags the progress as cancelled; the operation itself must notice it and
    // throw a StoreError of kind Cancelled.
    maintenance::setStepHook([&](const QString& reached) {
        if (reached == step)
            progress.cancel();
    });
    try {
        if (operation == "backup")
            maintenance::backup(log(), m_away->path(), now, &progress);
        else if (operation == "restore")
            maintenance::restore(log(), earlier, now, &progress);
        else
            maintenance::repair(log(), now, &progress);
        // Reaching this line means the operation ran to the end despite the cancel.
        QFAIL("not cancelled");
    } catch (const StoreError& e) {
        QCOMPARE(e.kind(), StoreError::Kind::Cancelled);
    }
    maintenance::setStepHook({});
    QCOMPARE(snapshot(m_program->folder()), program);
    QCOMPARE(snapshot(m_away->path()), away);
}

// QTEST_GUILESS_MAIN runs these tests without a widget application.
QTEST_GUILESS_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
