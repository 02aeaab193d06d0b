// SPDX-License-Identifier: GPL-3.0-or-later
// The vault's records at rest: sealed in the file, opened only with the password, the key
// wrapped in the log database so that backups carry their vault, and a password change
// that any failure leaves openable.
#include "CoreKit.h"
#include "data/Connection.h"
#include "data/DeliveredDatabases.h"
#include "data/StoreError.h"
#include "vault/Vault.h"
#include "crypto/VaultKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace creel;
using Unlock = Vault::Unlock;

// Each test gets a new ProgramFolder in init and drops it in cleanup. log() and pass() are the
// paths a Vault is built on. Several tests open a second Vault on the same files, so they check
// what was written to disk rather than what one object holds in memory.
class TestVault : public QObject {
    Q_OBJECT
private slots:
    // A zero delay keeps the wrong-password cases from waiting.
    void initTestCase() { Vault::setWrongPasswordDelay(0); }
    void init();
    void cleanup() { m_folder.reset(); }

    void passwordsMatchExactly_data();
    void passwordsMatchExactly();
    void firstOpeningSealsWhatWasStoredInTheClear();
    void noClearTextInEitherFileNorInABackup();
    void recordsRoundTrip();
    void changeSealsEverythingAgain();
    void anInterruptedChangeLeavesAPasswordThatOpens_data();
    void anInterruptedChangeLeavesAPasswordThatOpens();
    void anOlderBackupAsksForItsOwnPassword();
    void anEmptyPasswordIsAllowed();
    void aTamperedValueIsRefused();
    void sealedValuesAreBoundToTheirField();

private:
    QString log() const { return m_folder->logDatabase(); }
    QString pass() const { return m_folder->vaultDatabase(); }
    std::unique_ptr<testkit::ProgramFolder> m_folder;
};

namespace {

// Values are listed in their table's field order. Tests compare whole lists, so the order and the
// empty entry must come back exactly.
const QStringList ann = {"Ann Angler", "12 Lake Rd",     "", "Florence", "AL",
                         "35630",      "ann@example.com"};
const QStringList visa = {"Visa", "4111111111111111", "7371", "04", "2027"};

// Reads the raw bytes of the whole database file, so a hit anywhere in it counts, not only in a
// queried column. A file that cannot be opened gives false.
bool fileHolds(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

} // namespace

void TestVault::init()
{
    m_folder = std::make_unique<testkit::ProgramFolder>();
}

void TestVault::passwordsMatchExactly_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<bool>("opens");
    // Only the exact delivered password opens. A change of letter case or a trailing blank fails.
    QTest::newRow("the delivered one") << QByteArray("kelp") << true;
    QTest::newRow("another case") << QByteArray("Kelp") << false;
    QTest::newRow("a trailing blank") << QByteArray("kelp ") << false;
    // Empty fails here only because it is not the current password. A later test sets an empty
    // password and opens with it.
    QTest::newRow("empty") << QByteArray() << false;
}

void TestVault::passwordsMatchExactly()
{
    QFETCH(QByteArray, typed);
    QFETCH(bool, opens);
    Vault vault(log(), pass());
    QCOMPARE(vault.unlock(typed), opens ? Unlock::Opened : Unlock::WrongPassword);
    QCOMPARE(vault.isUnlocked(), opens);
    // The vault database holds a hash, never the password.
    QVERIFY(!fileHolds(pass(), "kelp"));
}

void TestVault::firstOpeningSealsWhatWasStoredInTheClear()
{
    // The rows are written in the clear before any Vault exists.
    testkit::execute(log(), "INSERT INTO Personal ([Full Name], City) VALUES ('Pat Angler', "
                            "'Pickwick');"
                            "INSERT INTO [Credit Card] ([Type Card], [Card Number]) VALUES "
                            "('Visa', '5500005555555559')");
    // The first successful unlock seals the clear rows in place. A raw query then sees other text,
    // while records() still returns the originals.
    Vault vault(log(), pass());
    QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
    QVERIFY(testkit::scalar(log(), "SELECT [Full Name] FROM Personal").toString() != "Pat Angler");
    QCOMPARE(vault.records(Vault::Table::Personal).first().values.first(), QString("Pat Angler"));
    QCOMPARE(vault.records(Vault::Table::Card).first().values.at(1), QString("5500005555555559"));
    QVERIFY(!fileHolds(log(), "5500005555555559"));
    QVERIFY(!fileHolds(log(), "Pat Angler"));
}

void TestVault::noClearTextInEitherFileNorInABackup()
{
    {
        Vault vault(log(), pass());
        QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
        vault.add(Vault::Table::Personal, ann);
        // add returns the record's id, which update and remove take.
        const qint64 card = vault.add(Vault::Table::Card, visa);
        // Updating with the same values still writes the row again, so values written by add,
        // update and changePassword are all checked.
        vault.update(Vault::Table::Card, card, visa);
        vault.changePassword("Spinnerbait 9");
    }
    const QString backup = m_folder->folder() + "/backup.mdb";
    QVERIFY(QFile::copy(log(), backup));
    // Every secret, including both the old and the new password, is searched for in all three
    // files.
    for (const QString& file : {log(), pass(), backup}) {
        for (const QByteArray& secret :
             {QByteArray("Ann Angler"), QByteArray("4111111111111111"), QByteArray("7371"),
              QByteArray("ann@example.com"), QByteArray("Spinnerbait"), QByteArray("kelp")})
            QVERIFY2(!fileHolds(file, secret), qPrintable(file + ": " + secret));
    }
}

void TestVault::recordsRoundTrip()
{
    Vault vault(log(), pass());
    // records() throws StoreError while the vault is locked.
    QVERIFY_THROWS_EXCEPTION(StoreError, vault.records(Vault::Table::Card)); // locked
    QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
    QVERIFY(vault.records(Vault::Table::Card).isEmpty());
    const qint64 first = vault.add(Vault::Table::Card, visa);
    QStringList amex = visa;
    amex[0] = "American Express";
    const qint64 second = vault.add(Vault::Table::Card, amex);
    // Clearing one field checks that an empty value round-trips through update.
    amex[2] = "";
    vault.update(Vault::Table::Card, second, amex);
    // Records come back in the order they were added.
    QList<Vault::Record> cards = vault.records(Vault::Table::Card);
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards[0].values, visa);
    QCOMPARE(cards[1].values, amex);
    vault.remove(Vault::Table::Card, first);
    QCOMPARE(vault.records(Vault::Table::Card).size(), 1);
    vault.lock();
    QVERIFY(!vault.isUnlocked());
}

void TestVault::changeSealsEverythingAgain()
{
    Vault vault(log(), pass());
    QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
    vault.add(Vault::Table::Personal, ann);
    // before is the sealed text as stored. A password change seals the records again, so the
    // stored text differs even though the value is unchanged.
    const QString before = testkit::scalar(log(), "SELECT [Full Name] FROM Personal").toString();
    vault.changePassword("Jig n Pig");
    QVERIFY(testkit::scalar(log(), "SELECT [Full Name] FROM Personal").toString() != before);

    // A fresh Vault sees only what is on disk: the old password is refused and the new one opens.
    Vault again(log(), pass());
    QCOMPARE(again.unlock("kelp"), Unlock::WrongPassword);
    QCOMPARE(again.unlock("Jig n Pig"), Unlock::Opened);
    QCOMPARE(again.records(Vault::Table::Personal).first().values, ann);
}

void TestVault::anInterruptedChangeLeavesAPasswordThatOpens_data()
{
    // Names which step of the change is made to fail.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QByteArray>("opens");
    // The records cannot be written: nothing changed, the old password opens.
    QTest::newRow("re-sealing the records") << "records" << QByteArray("kelp");
    // The new key is in; the vault database refuses the new hash: the new password opens,
    // and Login puts the hash in step.
    QTest::newRow("writing the hash") << "hash" << QByteArray("Crankbait");
}

void TestVault::anInterruptedChangeLeavesAPasswordThatOpens()
{
    QFETCH(QString, failing);
    QFETCH(QByteArray, opens);
    {
        Vault vault(log(), pass());
        QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
        vault.add(Vault::Table::Personal, ann);
    }
    // The trigger aborts any update of Personal, so sealing the records again fails.
    if (failing == "records")
        testkit::execute(log(), "CREATE TRIGGER fail BEFORE UPDATE ON Personal BEGIN "
                                "SELECT RAISE(ABORT, 'disk I/O error'); END");
    {
        Vault vault(log(), pass());
        QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
        std::unique_ptr<testkit::ForeignLock> lock;
        // The test requires changePassword to throw while this ForeignLock on the vault database
        // exists.
        if (failing == "hash")
            lock = std::make_unique<testkit::ForeignLock>(pass());
        QVERIFY_THROWS_EXCEPTION(StoreError, vault.changePassword("Crankbait"));
    }
    // Dropped so that the Vault opened next can update Personal again.
    testkit::execute(log(), "DROP TRIGGER IF EXISTS fail");
    Vault vault(log(), pass());
    QCOMPARE(vault.unlock(opens), Unlock::Opened);
    QCOMPARE(vault.records(Vault::Table::Personal).first().values, ann);
    // Whichever opened, the other no longer does.
    Vault other(log(), pass());
    // Exactly one of the two passwords may open after a failed change.
    QCOMPARE(other.unlock(opens == "kelp" ? "Crankbait" : "kelp"), Unlock::WrongPassword);
}

void TestVault::anOlderBackupAsksForItsOwnPassword()
{
    {
        Vault vault(log(), pass());
        QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
        vault.add(Vault::Table::Card, visa);
    }
    const QString backup = m_folder->folder() + "/backup.mdb";
    // The copy keeps the data key wrapped under the password it had when copied.
    QVERIFY(QFile::copy(log(), backup));
    {
        Vault vault(log(), pass());
        QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
        vault.changePassword("Texas Rig");
    }
    // The backup comes back over the log database, its key wrapped under the old password.
    QVERIFY(QFile::remove(log()));
    QVERIFY(QFile::copy(backup, log()));
    Vault vault(log(), pass());
    // After the restore, the newer password still matches the vault database but not the restored
    // key, so unlock reports OlderPassword. The backup's own password then opens it.
    QCOMPARE(vault.unlock("Texas Rig"), Unlock::OlderPassword);
    QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
    QCOMPARE(vault.records(Vault::Table::Card).first().values, visa);
    // Once the old password has opened, the newer one is refused, so the vault database now agrees
    // with the restored log database.
    Vault inStep(log(), pass());
    QCOMPARE(inStep.unlock("Texas Rig"), Unlock::WrongPassword);
}

void TestVault::anEmptyPasswordIsAllowed()
{
    Vault vault(log(), pass());
    QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
    // An empty password is stored like any other and opens a fresh Vault.
    vault.changePassword(QByteArray());
    Vault again(log(), pass());
    QCOMPARE(again.unlock(QByteArray()), Unlock::Opened);
}

void TestVault::aTamperedValueIsRefused()
{
    Vault vault(log(), pass());
    QCOMPARE(vault.unlock("kelp"), Unlock::Opened);
    vault.add(Vault::Table::Personal, ann);
    // City is overwritten with text the vault never sealed. Reading the table must then throw, not
    // return the rest of the record.
    testkit::execute(log(),
                     "UPDATE Personal SET City = 'AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwd'");
    QVERIFY_THROWS_EXCEPTION(StoreError, vault.records(Vault::Table::Personal));
}

void TestVault::sealedValuesAreBoundToTheirField()
{
    vault::SecretBytes key = vault::newDataKey();
    // seal binds the value to the table and field names given. open returns an empty optional
    // whenever anything does not match.
    const QByteArray sealed = vault::seal(key, "Credit Card", "Card Number", "4111");
    QCOMPARE(vault::open(key, "Credit Card", "Card Number", sealed).value_or("none"),
             QString("4111"));
    // Moved to another field, or opened with another key, it says nothing.
    QVERIFY(!vault::open(key, "Credit Card", "Security Code", sealed));
    QVERIFY(!vault::open(vault::newDataKey(), "Credit Card", "Card Number", sealed));
    // A sealed value cut to its first 10 bytes also fails to open.
    QVERIFY(!vault::open(key, "Credit Card", "Card Number", sealed.left(10)));
}

QTEST_GUILESS_MAIN(TestVault)
#include "tst_vault.moc"
