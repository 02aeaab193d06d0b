// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreKit.h"
#include "data/Connection.h"
#include "data/Schema.h"
#include "data/SchemaSteps.h"
#include "data/StoreError.h"
#include "tasks/TaskProgress.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace creel;

class TestSchemaSteps : public QObject {
    Q_OBJECT

private slots:
    void init() { Connection::setBusyTimeout(100); }
    void stepsAreNumberedInOrder();
    void everyEarlierFormUpgradesWithNothingLost_data();
    void everyEarlierFormUpgradesWithNothingLost();
    void aFailingStepLeavesTheFileAsItWas_data();
    void aFailingStepLeavesTheFileAsItWas();
    void aNewerFileIsNeverTouched();
    void theCopyGoesOnceTheFileOpensWell();
    void aWriterMakesItsTableInAFileNotUpgraded();
};

namespace {

// Every row of every table as text, by table: what an upgrade must leave as it was.
QMap<QString, QStringList> contentOf(const QString& path)
{
    const auto file = Connection::openOwn(path, Connection::Mode::ReadOnly);
    QStringList tables;
    {
        Statement names(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (names.step())
            tables << names.value(0).toString();
    }
    QMap<QString, QStringList> content;
    for (const QString& table : tables) {
        Statement rows(file, "SELECT * FROM " + schema::sqlIdentifier(table) + " ORDER BY rowid");
        QStringList& out = content[table];
        while (rows.step()) {
            QStringList row;
            for (int c = 0; c < rows.columnCount(); ++c)
                row << rows.value(c).toString();
            out << row.join('|');
        }
    }
    return content;
}

QByteArray hashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A row for each added table the file has, so that an upgrade meets records everywhere.
const QMap<QString, QString> addedRows = {
    {"Pictures", "INSERT INTO Pictures VALUES ('Tournament', 1, 1, 'Pictures/a.jpg')"},
    {"Lake Positions",
     "INSERT INTO [Lake Positions] VALUES ('Pickwick', 34.98, -88.25, 'America/Chicago')"},
    {"Vault Key", "INSERT INTO [Vault Key] VALUES (x'01', 2, 3, x'04', x'05')"},
    {"Season Sponsors", "INSERT INTO [Season Sponsors] VALUES (2026, 'Bait Shop')"},
    {"Points Rules", "INSERT INTO [Points Rules] (Trail, Start) VALUES ('BFL', 200)"},
    {"Big Fish Awards", "INSERT INTO [Big Fish Awards] VALUES ('2026-03-07', 'BFL')"},
};

} // namespace

void TestSchemaSteps::stepsAreNumberedInOrder()
{
    int expected = 2; // the delivered tables are version 1
    for (const schema::SchemaStep& step : schema::steps()) {
        QCOMPARE(step.version, expected++);
        QVERIFY(!step.statements.isEmpty());
        QVERIFY2(!schema::logDatabase().table(step.table), qPrintable(step.table));
        QCOMPARE(schema::stepOf(step.table.toUpper()), &step);
    }
    QCOMPARE(schema::steps().back().version, schema::fileVersion);
    QVERIFY(schema::personalTables().contains("Vault Key"));
    QVERIFY(schema::personalTables().contains("Contacts"));
    // The vault's key is the vault's alone, in any letter case; a personal table is not.
    QVERIFY(schema::isVaultTable("vault KEY"));
    QVERIFY(schema::isVaultTable("Credit Card"));
    QVERIFY(!schema::isVaultTable("Contacts"));
    QVERIFY(!schema::isVaultTable("Points Rules"));
}

// Each form a released Creelwise wrote: the delivered file (before versions were kept, and
// after), and the file after each table it made on first use, all of them at version 1.
void TestSchemaSteps::everyEarlierFormUpgradesWithNothingLost_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("tablesMade");
    QTest::newRow("delivered, unversioned") << 0 << 0;
    QTest::newRow("delivered") << 1 << 0;
    for (int made = 1; made <= int(schema::steps().size()); ++made) {
        const QByteArray name = "after " + schema::steps()[size_t(made - 1)].table.toUtf8();
        QTest::newRow(name.constData()) << 1 << made;
    }
}

void TestSchemaSteps::everyEarlierFormUpgradesWithNothingLost()
{
    QFETCH(int, version);
    QFETCH(int, tablesMade);
    testkit::ProgramFolder folder;
    const QString log = folder.logDatabase();
    testkit::makeFirstVersion(log);
    QString arrange = QStringLiteral("PRAGMA user_version = %1;").arg(version);
    arrange +=
        "INSERT INTO Tournament (Date, Tournament, Lake, [Entry Fee]) VALUES "
        "('2026-03-07', 'BFL', 'Pickwick', 15000), ('2026-04-11', 'Open', 'Fork', NULL);"
        "INSERT INTO Practise (Date, Lake, Notes) VALUES ('2026-03-05', 'Pickwick', 'ledges');"
        "INSERT INTO Contacts (Name) VALUES ('Partner');";
    for (int i = 0; i < tablesMade; ++i) {
        const schema::SchemaStep& step = schema::steps()[size_t(i)];
        arrange += step.statements.join(';') + ';' + addedRows.value(step.table) + ';';
    }
    testkit::execute(log, arrange);
    const auto before = contentOf(log);

    const schema::Upgrade upgrade = schema::upgradeLogDatabase(log);
    QCOMPARE(upgrade.from, 1);
    QCOMPARE(upgrade.to, schema::fileVersion);
    QCOMPARE(testkit::scalar(log, "PRAGMA user_version").toInt(), schema::fileVersion);
    const auto after = contentOf(log);
    for (auto table = before.cbegin(); table != before.cend(); ++table)
        QCOMPARE(after.value(table.key()), table.value());
    for (const schema::SchemaStep& step : schema::steps())
        QVERIFY2(after.contains(step.table), qPrintable(step.table));
    QCOMPARE(testkit::scalar(log, "PRAGMA integrity_check").toString(), QString("ok"));

    // The copy beside it is the file as it was.
    QCOMPARE(upgrade.backup, schema::upgradeBackupName(log, 1));
    QCOMPARE(contentOf(upgrade.backup), before);
    QCOMPARE(testkit::scalar(upgrade.backup, "PRAGMA user_version").toInt(), version);
}

// A step that fails, here through a trigger that stands in for anything the engine refuses,
// undoes every step before it: the file is byte for byte what it was, with its version. A
// cancel, before the work or while the copy is written, leaves it the same way.
void TestSchemaSteps::aFailingStepLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("a step the engine refuses") << "refused" << false;
    QTest::newRow("cancelled before it starts") << "first" << true;
    QTest::newRow("cancelled while the copy is written") << "copying" << true;
}

void TestSchemaSteps::aFailingStepLeavesTheFileAsItWas()
{
    QFETCH(QString, failure);
    QFETCH(bool, cancelled);
    testkit::ProgramFolder folder;
    const QString log = folder.logDatabase();
    testkit::makeFirstVersion(log);
    // Enough rows that the copy takes a while.
    testkit::execute(log, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < 40000) INSERT INTO Tournament (Date, Tournament) "
                          "SELECT '2026-03-07', 'BFL ' || i || hex(randomblob(64)) FROM n");
    testkit::execute(log, "CREATE TRIGGER refuse BEFORE INSERT ON Tournament "
                          "BEGIN SELECT RAISE(ABORT, 'no room'); END;");
    const QByteArray before = hashOf(log);

    std::vector<schema::SchemaStep> steps = schema::steps();
    steps.push_back({schema::fileVersion + 1,
                     "Tournament",
                     {"INSERT INTO Tournament (Date) VALUES ('2026-04-11')"},
                     schema::Privacy::Shared});
    TaskProgress progress;
    if (failure == "first")
        progress.cancel();
    std::atomic<bool> over = false;
    std::thread canceller([&] {
        // Cancels as soon as the copy begins; should the copy be done first, the next phase
        // sees the cancel instead. Either way nothing may be left changed.
        while (failure == "copying" && !over && progress.step() < schema::UpgradePhase::Copying)
            std::this_thread::yield();
        if (failure == "copying")
            progress.cancel();
    });
    try {
        schema::upgradeLogDatabase(log, steps, &progress);
        over = true;
        canceller.join();
        QFAIL("upgraded");
    } catch (const StoreError& e) {
        over = true;
        canceller.join();
        if (cancelled) {
            QCOMPARE(e.kind(), StoreError::Kind::Cancelled);
        } else {
            QVERIFY2(e.message().contains("\"creeldb3.mdb\"") && e.message().contains("as it was"),
                     qPrintable(e.message()));
        }
    }
    QCOMPARE(hashOf(log), before);
    QCOMPARE(testkit::scalar(log, "PRAGMA user_version").toInt(), 1);
    QVERIFY(!QFile::exists(schema::upgradeBackupName(log, 1)));
    QVERIFY(!QFile::exists(schema::upgradeBackupName(log, 1) + ".new"));
}

void TestSchemaSteps::aNewerFileIsNeverTouched()
{
    testkit::ProgramFolder folder;
    const QString log = folder.logDatabase();
    const int newer = schema::fileVersion + 1;
    testkit::execute(
        log, QStringLiteral("PRAGMA user_version = %1; CREATE TABLE Tides (At TEXT)").arg(newer));
    const QByteArray before = hashOf(log);
    const schema::Upgrade upgrade = schema::upgradeLogDatabase(log);
    QCOMPARE(upgrade.from, newer);
    QCOMPARE(upgrade.to, newer);
    QVERIFY(upgrade.backup.isEmpty());
    QCOMPARE(hashOf(log), before);
    QCOMPARE(QDir(folder.folder()).entryList(QDir::Files).filter("version-"), QStringList());
}

void TestSchemaSteps::theCopyGoesOnceTheFileOpensWell()
{
    testkit::ProgramFolder folder;
    const QString log = folder.logDatabase();
    testkit::makeFirstVersion(log);
    const QString backup = schema::upgradeBackupName(log, 1);
    QCOMPARE(schema::upgradeLogDatabase(log).backup, backup);
    QVERIFY(QFile::exists(backup));
    // The next start finds the file up to date: the copy has done its work.
    const schema::Upgrade again = schema::upgradeLogDatabase(log);
    QCOMPARE(again.from, schema::fileVersion);
    QVERIFY(again.backup.isEmpty());
    QVERIFY(!QFile::exists(backup));
}

// A file restored from an older backup meets the writers before any start upgrades it.
void TestSchemaSteps::aWriterMakesItsTableInAFileNotUpgraded()
{
    testkit::ProgramFolder folder;
    const QString log = folder.logDatabase();
    testkit::makeFirstVersion(log);
    const auto connection = Connection::openOwn(log, Connection::Mode::ReadWrite);
    for (const schema::SchemaStep& step : schema::steps()) {
        QVERIFY(!connection->hasTable(step.table));
        schema::ensureTable(*connection, step.table);
        QVERIFY(connection->hasTable(step.table));
        schema::ensureTable(*connection, step.table); // harmless the second time
    }
}

QTEST_GUILESS_MAIN(TestSchemaSteps)
#include "tst_schemasteps.moc"
