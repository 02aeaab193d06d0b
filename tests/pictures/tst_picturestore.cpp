// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures kept with the records: copied into the program folder under their content's hash,
// old full paths copied in on request, and carried by backups to a fresh program folder with
// every copy checked and every missing picture named.
#include "CoreKit.h"
#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/StoreError.h"
#include "maintenance/DatabaseMaintenance.h"
#include "pictures/PictureStore.h"
#include "pictures/RecordPictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace creel;

// Tests how the picture store keeps photos and how the maintenance routines back them up, restore
// them and repair the log database around them. init gives each test a fresh program folder and a
// separate temporary directory. Photos written with photo therefore sit outside the program folder
// and reach Pictures only through pictures::keep or copyInAll. Expected stored names are
// "Pictures/" plus the SHA-256 hex of the bytes, which hashOf computes on its own, so any change
// in naming or hashing shows here. Further pictures are tied to a table and a row number, and
// several tests check that deleting, reusing or compacting rows keeps that tie right.
class TestPictureStore : public QObject {
    Q_OBJECT
private slots:
    void init();

    void keepsEachContentOnce();
    void aPictureTooLargeToShowIsNeverKept();
    void storedNames_data();
    void storedNames();
    void copyInTakesOldPathsAndNamesTheMissing();
    void backupAndRestoreCarryThePictures();
    void aDamagedCopyInTheBackupIsRefused();
    void furtherPicturesLeaveWithTheirRecord_data();
    void furtherPicturesLeaveWithTheirRecord();
    void furtherPicturesOfAnOlderFile();
    void furtherPicturesSurviveARepair();
    void missingFurtherPicturesAreNamed();

private:
    // Writes the bytes to a file outside the program folder and returns the path that
    // testkit::writeFile gives back. That path is what keep receives as an outside picture.
    QString photo(const QString& name, const QByteArray& content)
    {
        return testkit::writeFile(m_elsewhere->filePath(name), content);
    }
    // Lowercase hex of the SHA-256 of the bytes, 64 characters. Expected stored names are built
    // from this, so a keep that hashed anything but the file's content, such as its name, fails
    // the comparisons.
    static QString hashOf(const QByteArray& content)
    {
        return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    }
    QString folder() const { return m_program->folder(); }
    QString log() const { return m_program->logDatabase(); }

    std::unique_ptr<testkit::ProgramFolder> m_program;
    // Holds the source photos. Because it is apart from the program folder, removing a source
    // later shows whether the kept copy stands on its own.
    std::unique_ptr<QTemporaryDir> m_elsewhere;
};

// Runs before each test function and each data row. Replacing both pointers destroys the previous
// objects, and a destroyed QTemporaryDir removes its folder, so the file counts in later tests
// start clean.
void TestPictureStore::init()
{
    m_program = std::make_unique<testkit::ProgramFolder>();
    m_elsewhere = std::make_unique<QTemporaryDir>();
}

void TestPictureStore::keepsEachContentOnce()
{
    // The first keep names the copy after the hash with a lowercase .jpg. Later keeps of the same
    // bytes return this same name whatever their own file name or suffix.
    const QString first = pictures::keep(folder(), photo("IMG_0001.JPG", "first photo"));
    QCOMPARE(first, "Pictures/" + hashOf("first photo") + ".jpg");
    // The same photo under another suffix is the copy kept already, not a second one.
    QCOMPARE(pictures::keep(folder(), photo("copy of it.jpeg", "first photo")), first);
    QCOMPARE(pictures::keep(folder(), photo("again.JPG", "first photo")), first);
    // Three keeps of one content must leave exactly one file in Pictures.
    QCOMPARE(QDir(folder() + "/Pictures").entryList(QDir::Files).size(), 1);
    QFile kept(pictures::resolve(folder(), first));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("first photo"));
    // Nothing half-written is left, and a file that is not there is named.
    QCOMPARE(QDir(folder() + "/Pictures").entryList({".keep-*"}, QDir::Files | QDir::Hidden),
             QStringList());
    // A source that does not exist must throw StoreError naming the file, not return a stored
    // name.
    try {
        pictures::keep(folder(), m_elsewhere->filePath("no such.jpg"));
        QFAIL("kept a file that is not there");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("no such.jpg"), qPrintable(e.message()));
    }
}

namespace {

// A PNG that is only its header: the size it claims is read without decoding anything.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // Big-endian 32-bit encoding, the byte order PNG uses for lengths, sizes and checksums. For
    // example, 20000 becomes the bytes 00 00 4E 20.
    const auto be32 = [](quint32 v) {
        const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // A chunk is its data length, type, data and checksum. The checksum is the PNG CRC, computed
    // bit by bit over type and data only, starting from all ones and inverted at the end, so a
    // reader that checks it accepts the chunk.
    const auto chunk = [&be32](const QByteArray& type, const QByteArray& data) {
        quint32 crc = 0xFFFFFFFF;
        for (const char byte : type + data) {
            crc ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        // The length field counts only the data, so an IHDR chunk with 13 bytes of data takes 4 +
        // 4 + 13 + 4 = 25 bytes in all.
        return be32(quint32(data.size())) + type + data + be32(~crc);
    };
    // Width and height come first in the header data; the remaining fixed bytes are the same for
    // every caller.
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // Signature (8), header chunk (25), a small data chunk (20) and the end chunk (12) make 65
    // bytes. The claimed size lives only in the header, so even 20000 x 20000 costs nothing to
    // write.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

} // namespace

// A 20000 x 20000 picture, more than the picture reader decodes, is refused before it is
// kept, named with its size; one within the limit is kept.
void TestPictureStore::aPictureTooLargeToShowIsNeverKept()
{
    const QString huge = photo("huge.png", pngClaiming(20000, 20000));
    const QString fine = photo("fine.png", pngClaiming(4000, 3000));
    // One keepAll call sorts both files. The oversized one goes to tooLarge with its
    // native-separator path and its size; the other goes to stored. Only one file reaches
    // Pictures.
    const pictures::Kept kept = pictures::keepAll(folder(), {huge, fine});
    QCOMPARE(kept.tooLarge,
             QStringList{QDir::toNativeSeparators(huge) + " (20000 x 20000 pixels)"});
    QCOMPARE(kept.stored.size(), 1);
    QCOMPARE(QDir(folder() + "/Pictures").entryList(QDir::Files).size(), 1);
}

// Each row pairs a stored Picture value with whether isKept accepts it. Only a Pictures/ name made
// of a hash, with or without a suffix, counts. A full path, a name stepping out with .., a
// readable name or an empty value does not.
void TestPictureStore::storedNames_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");
    const QString hash = hashOf("x");
    QTest::newRow("kept") << "Pictures/" + hash + ".jpg" << true;
    QTest::newRow("kept, no suffix") << "Pictures/" + hash << true;
    QTest::newRow("full path") << "/home/pat/Photos/bass.jpg" << false;
    QTest::newRow("leaves the folder") << "Pictures/../creeldb3.mdb" << false;
    QTest::newRow("not a hash") << "Pictures/bass.jpg" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPictureStore::storedNames()
{
    QFETCH(QString, stored);
    QFETCH(bool, kept);
    QCOMPARE(pictures::isKept(stored), kept);
    // resolve joins a kept name to the program folder and hands any other value back unchanged, so
    // an old full path is still opened where it is.
    QCOMPARE(pictures::resolve(folder(), stored), kept ? folder() + "/" + stored : stored);
}

void TestPictureStore::copyInTakesOldPathsAndNamesTheMissing()
{
    const QString there = photo("there.jpg", "still there");
    const QString gone = m_elsewhere->filePath("gone.jpg");
    const QString keptAlready = pictures::keep(folder(), photo("k.png", "kept before"));
    // Five records: A and E name the same existing file, B names a file that is gone, C is already
    // kept and D has no picture.
    testkit::execute(log(), "INSERT INTO Tournament (Tournament, Picture) VALUES ('A', '" + there +
                                "'), ('B', '" + gone + "'), ('C', '" + keptAlready +
                                "'), ('D', NULL), ('E', '" + there + "')");
    // A and E are both rewritten to the one kept name, so copied is 2 though Pictures gets one
    // file. B keeps its full path and is the only name in missing. C and D are left as they were.
    const pictures::CopyIn result = pictures::copyInAll(folder(), log());
    QCOMPARE(result.copied, 2);
    QCOMPARE(result.missing, QStringList{gone});
    const QString kept = "Pictures/" + hashOf("still there") + ".jpg";
    QCOMPARE(testkit::scalar(log(), "SELECT group_concat(Tournament || '=' || ifnull(Picture, ''), "
                                    "'|') FROM Tournament"),
             QVariant("A=" + kept + "|B=" + gone + "|C=" + keptAlready + "|D=|E=" + kept));
    // Removing the source afterwards shows the records no longer depend on it.
    QVERIFY(QFile::remove(there));
    QVERIFY(QFile::exists(pictures::resolve(folder(), kept)));
}

void TestPictureStore::backupAndRestoreCarryThePictures()
{
    const QString a = pictures::keep(folder(), photo("a.jpg", "photo a"));
    const QString b = pictures::keep(folder(), photo("b.jpg", "photo b"));
    testkit::execute(log(), "INSERT INTO Tournament (Tournament, Picture) VALUES ('A', '" + a +
                                "'), ('B', '" + b + "')");
    QTemporaryDir backups;
    // Two records name two kept pictures, so the first picture backup copies 2.
    QCOMPARE(maintenance::backupPictures(log(), backups.path()), 2);
    // Writes the database copy that restore reads back later from the same folder.
    maintenance::backup(log(), backups.path(), QDateTime::currentDateTime());
    // Only what the backup lacks is copied the next time; what a backup killed part-way
    // left of a copy goes, and the picture is copied whole.
    const QString c = pictures::keep(folder(), photo("c.jpg", "photo c"));
    // A hidden partial copy is planted in the backup. c is in Pictures though no record names it,
    // and the next run copies just that one. The listing with Hidden then counts 3 (a, b and c),
    // so the partial file is gone.
    testkit::writeFile(backups.path() + "/Pictures/.keep-Ab12Cd", "photo");
    QCOMPARE(maintenance::backupPictures(log(), backups.path()), 1);
    QCOMPARE(QDir(backups.path() + "/Pictures").entryList(QDir::Files | QDir::Hidden).size(), 3);
    // With everything present, a third run copies 0.
    QCOMPARE(maintenance::backupPictures(log(), backups.path()), 0);

    // A fresh program folder on another computer gets the records and their pictures.
    testkit::ProgramFolder fresh;
    // The fresh folder first gets the database from the backup, then the pictures its records
    // need.
    maintenance::restore(fresh.logDatabase(), backups.path() + "/creeldb3.mdb",
                         QDateTime::currentDateTime());
    QStringList missing = maintenance::restorePictures(fresh.logDatabase(), backups.path());
    QCOMPARE(missing, QStringList());
    for (const QString& kept : {a, b, c})
        QVERIFY2(QFile::exists(pictures::resolve(fresh.folder(), kept)), qPrintable(kept));

    // A picture that neither folder has is named, never passed over.
    QVERIFY(QFile::remove(backups.path() + "/" + b));
    // Removing b from both the backup and the fresh folder leaves it nowhere. It is reported as
    // b.mid(9): the stored name without the 9 characters of "Pictures/", i.e. the hash plus .jpg.
    QVERIFY(QFile::remove(pictures::resolve(fresh.folder(), b)));
    missing = maintenance::restorePictures(fresh.logDatabase(), backups.path());
    QCOMPARE(missing, QStringList{b.mid(9)});
}

void TestPictureStore::aDamagedCopyInTheBackupIsRefused()
{
    const QString a = pictures::keep(folder(), photo("a.jpg", "photo a"));
    QTemporaryDir backups;
    maintenance::backupPictures(log(), backups.path());
    {
        // "photo ?" has the same 7 bytes as "photo a", so only the content no longer matches the
        // hash in the file's name. The inner scope closes the file before the restore reads it.
        QFile damaged(backups.path() + "/" + a);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("photo ?");
    }
    testkit::ProgramFolder fresh;
    // restorePictures must throw on the mismatch and leave the fresh Pictures folder empty, hidden
    // partial files included.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             maintenance::restorePictures(fresh.logDatabase(), backups.path()));
    QVERIFY(!QFile::exists(pictures::resolve(fresh.folder(), a)));
    QCOMPARE(QDir(fresh.folder() + "/Pictures").entryList(QDir::Files | QDir::Hidden),
             QStringList());
}

QTEST_MAIN(TestPictureStore)
void TestPictureStore::furtherPicturesLeaveWithTheirRecord_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("fields");
    QTest::newRow("tournament") << "Tournament"
                                << "Date, Tournament, Lake";
    QTest::newRow("practice day") << "Practise"
                                  << "Date, Lake, Ramp";
}

// The engine gives a record added after the last one was deleted that one's row number:
// the pictures must not pass to it.
void TestPictureStore::furtherPicturesLeaveWithTheirRecord()
{
    QFETCH(QString, table);
    QFETCH(QString, fields);
    testkit::execute(log(), "INSERT INTO " + table + " (" + fields +
                                ") VALUES ('2026-03-07', 'Pickwick', 'x'), "
                                "('2026-04-11', 'Wheeler', 'y')");
    const QStringList kept = {"Pictures/" + hashOf("a") + ".jpg", "Pictures/" + hashOf("b")};
    // Row 2 gets two pictures, one name without a suffix, and row 1 gets one of them. Further
    // pictures are keyed by table and row number.
    pictures::setFurther(log(), table, 2, kept);
    pictures::setFurther(log(), table, 1, {kept[1]});
    QCOMPARE(pictures::furtherOf(log(), table, 2), kept);
    {
        // Deletes through RecordSet, as the screens do, not through SQL. The bookmark of 2
        // confirms the deleted row is the one with two pictures.
        RecordSet set(Connection::open(log()), table, RecordSet::Kind::Table);
        set.moveLast();
        QCOMPARE(set.bookmark(), 2);
        set.deleteCurrent();
    }
    testkit::execute(log(), "INSERT INTO " + table + " (" + fields +
                                ") VALUES ('2026-05-02', 'Guntersville', 'z')");
    // The new row takes number 2 again, so any link left from the deleted row would show on it.
    // furtherOf must be empty there, while row 1 keeps its picture.
    QCOMPARE(testkit::scalar(log(), "SELECT max(rowid) FROM " + table).toLongLong(), 2);
    QCOMPARE(pictures::furtherOf(log(), table, 2), QStringList());
    QCOMPARE(pictures::furtherOf(log(), table, 1), QStringList{kept[1]}); // the other stays
}

void TestPictureStore::furtherPicturesOfAnOlderFile()
{
    // makeFirstVersion gives a file without a Pictures table. Reading further pictures and
    // checking for missing ones must both return empty lists there, not fail.
    testkit::makeFirstVersion(log());
    testkit::execute(log(), "INSERT INTO Tournament (Date, Tournament, Lake) VALUES "
                            "('2026-03-07', 'BFL', 'Pickwick')");
    QCOMPARE(pictures::furtherOf(log(), "Tournament", 1), QStringList());
    QCOMPARE(pictures::missingKept(folder(), log()), QStringList());
    {
        RecordSet set(Connection::open(log()), "Tournament", RecordSet::Kind::Table);
        set.moveFirst();
        set.deleteCurrent();
    }
    // Reading and deleting leave the file as earlier versions know it.
    QCOMPARE(testkit::scalar(log(), "SELECT count(*) FROM sqlite_master WHERE name = "
                                    "'Pictures'")
                 .toInt(),
             0);
}

void TestPictureStore::furtherPicturesSurviveARepair()
{
    // Deleting row 2 leaves a gap, so a compaction that renumbered rows would move the third
    // tournament to number 2 and lose its pictures.
    testkit::execute(log(), "INSERT INTO Tournament (Date, Tournament, Lake) VALUES "
                            "('2026-03-07', 'BFL', 'Pickwick'), ('2026-04-11', 'BFL', 'Wheeler'),"
                            "('2026-05-02', 'Open', 'Guntersville');"
                            "DELETE FROM Tournament WHERE rowid = 2");
    const QStringList kept = {"Pictures/" + hashOf("a") + ".jpg"};
    pictures::setFurther(log(), "Tournament", 3, kept);
    maintenance::repair(log(), QDateTime(QDate(2026, 6, 1), QTime(8, 0)));
    // Compacting must not number the tournaments anew: the pictures name them by number.
    QCOMPARE(testkit::scalar(log(), "SELECT Lake FROM Tournament WHERE rowid = 3").toString(),
             "Guntersville");
    QCOMPARE(pictures::furtherOf(log(), "Tournament", 3), kept);
}

void TestPictureStore::missingFurtherPicturesAreNamed()
{
    const QString present = pictures::keep(folder(), photo("here.jpg", "here"));
    testkit::execute(log(), "INSERT INTO Practise (Date, Lake) VALUES ('2026-03-07', 'Pickwick')");
    // One further picture is kept and present, one is a kept name whose file was never written,
    // and one is an old full path.
    pictures::setFurther(log(), "Practise", 1,
                         {present, "Pictures/" + hashOf("gone") + ".jpg", "/old/full/path.jpg"});
    // Only the kept name without its file is reported, as hash plus suffix without the Pictures/
    // prefix. Full paths are not checked, and the stored list keeps all 3.
    QCOMPARE(pictures::missingKept(folder(), log()), QStringList{hashOf("gone") + ".jpg"});
    QCOMPARE(pictures::furtherOf(log(), "Practise", 1).size(), 3);
}

#include "tst_picturestore.moc"
