// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps the angler's records: beside itself for a folder install, in the
// user's data folder for an installed package, filled on its first start and never
// overwritten.
#include "CoreKit.h"
#include "data/ProgramFolders.h"
#include "data/Schema.h"

#include <QtTest>

using namespace creel;

class TestProgramFolders : public QObject {
    Q_OBJECT
private slots:
    void locatesTheFolders_data();
    void locatesTheFolders();
    void firstStartCopiesTheDeliveredDatabases();
    void aMissingDeliveredFileIsNamed();
};

namespace {

// A scratch tree shaped as an installed package, a folder install or a bare bin folder.
struct Tree {
    QTemporaryDir root;
    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    void put(const QString& relative) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        testkit::writeFile(path(relative), "delivered");
    }
};

} // namespace

void TestProgramFolders::locatesTheFolders_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("share");
    const QStringList package{"usr/share/creelwise/creeldb3.mdb", "usr/share/creelwise/pass2.mdb"};
    QTest::newRow("installed package") << package << "" << true << "home" << "usr/share/creelwise";
    QTest::newRow("--program-folder wins over the package")
        << package << "mine" << false << "mine" << "mine";
    // A folder install that happens to sit beside a share folder keeps its own records.
    QTest::newRow("databases beside the executable")
        << (package + QStringList{"usr/bin/creeldb3.mdb"}) << "" << false
        << "usr/bin" << "usr/bin";
    QTest::newRow("a bin folder without share") << QStringList{} << "" << false << "usr/bin"
                                                << "usr/bin";
}

void TestProgramFolders::locatesTheFolders()
{
    QFETCH(QStringList, files);
    QFETCH(QString, given);
    QFETCH(bool, installed);
    QFETCH(QString, data);
    QFETCH(QString, share);
    Tree tree;
    QDir().mkpath(tree.path("usr/bin"));
    for (const QString& file : files)
        tree.put(file);
    const auto inTree = [&](const QString& relative) {
        return relative == "mine" ? relative : tree.path(relative);
    };
    const ProgramFolders folders = ProgramFolders::locate(
        tree.path("usr/bin"), given.isEmpty() ? QString() : inTree(given), tree.path("home"));
    QCOMPARE(folders.installed, installed);
    QCOMPARE(QDir::cleanPath(folders.data), QDir::cleanPath(inTree(data)));
    QCOMPARE(QDir::cleanPath(folders.share), QDir::cleanPath(inTree(share)));
    QCOMPARE(folders.prepare(), QString());
    // Only an installed package makes a folder of its own; a folder install makes nothing.
    QCOMPARE(QFileInfo::exists(tree.path("home")), installed);
}

void TestProgramFolders::firstStartCopiesTheDeliveredDatabases()
{
    testkit::ProgramFolder delivered;
    Tree tree;
    const ProgramFolders folders{tree.path("home/.local/share/Creelwise"), delivered.folder(), true};
    QCOMPARE(folders.prepare(), QString());
    const QString log = QDir(folders.data).filePath(schema::logFileName);
    const QString vault = QDir(folders.data).filePath(schema::vaultFileName);
    const QString tournaments = "SELECT count(*) FROM Tournament";
    QCOMPARE(testkit::scalar(log, tournaments), testkit::scalar(delivered.logDatabase(), tournaments));
    QVERIFY(QFileInfo::exists(vault));
    // The vault's file and the folder are the user's alone; no temporary copy stays behind.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(!(QFile::permissions(vault) & others));
    QVERIFY(!(QFile::permissions(folders.data) & others));
    QCOMPARE(QDir(folders.data).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // The records the user keeps are never replaced by the delivered ones again.
    testkit::execute(log, "DELETE FROM Tournament; INSERT INTO Tournament (Tournament) "
                          "VALUES ('Bass Nation Spring')");
    QCOMPARE(folders.prepare(), QString());
    QCOMPARE(testkit::scalar(log, "SELECT Tournament FROM Tournament").toString(),
             QString("Bass Nation Spring"));
}

void TestProgramFolders::aMissingDeliveredFileIsNamed()
{
    Tree tree;
    tree.put("share/creeldb3.mdb");
    const ProgramFolders folders{tree.path("data"), tree.path("share"), true};
    const QString failure = folders.prepare();
    QVERIFY2(failure.contains("pass2.mdb") && failure.contains(tree.path("share")),
             qPrintable(failure));
    QVERIFY(!QFileInfo::exists(tree.path("data/pass2.mdb")));
    QCOMPARE(QDir(tree.path("data")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"creeldb3.mdb"});
}

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
