// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/VaultKeys.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

namespace creel {

class Connection;

// The personal and card records behind the vault password. Every field is stored sealed;
// the data key that opens them is kept wrapped in the log database, so that a backup of
// the log database carries its vault and opens with the password in use when it was
// made. The hash in the vault database follows the wrapped key after every Login.
class Vault {
public:
    enum class Table { Personal, Card };
    struct Record {
        qint64 id = 0;
        QStringList values; // in the order of fields()
    };
    enum class Unlock {
        Opened,
        WrongPassword,
        OlderPassword, // the records were sealed under the password of an older backup
    };

    Vault(const QString& logDatabase, const QString& vaultDatabase);
    ~Vault();

    static QString tableName(Table table);
    static const QStringList& fields(Table table);
    // How long a wrong password waits before it is answered (tests shorten it). The window
    // waits on a timer, never on its thread.
    static void setWrongPasswordDelay(int milliseconds);
    static int wrongPasswordDelay();

    // Opens the vault with password: on its first opening the data key is made and any
    // record stored in the clear is sealed. Throws a StoreError when a file fails.
    Unlock unlock(const QByteArray& password) { return apply(tryPassword(readStored(), password)); }

    // The same in three parts, so that the key derivation, which takes a noticeable moment,
    // runs off the window thread: what is stored is read (quick), the password is tried
    // against it anywhere (slow, touches no file), and the outcome is applied (quick).
    struct Stored {
        std::optional<vault::WrappedKey> wrapped;
        QString hash;
    };
    struct Tried {
        Unlock result = Unlock::WrongPassword;
        std::optional<vault::SecretBytes> key;
        std::optional<vault::WrappedKey> firstWrapped; // the first opening: the key, wrapped
        QString newHash; // the hash that follows the key, when it must be written
    };
    Stored readStored() const;
    static Tried tryPassword(const Stored& stored, const QByteArray& password);
    Unlock apply(Tried tried);
    bool isUnlocked() const { return m_key.has_value(); }
    // Drops the data key from memory.
    void lock() { m_key.reset(); }

    // A new data key; every record sealed again under it and the new wrapped key written in
    // one transaction, old values wiped from the file; then the hash in the vault database.
    // The vault must be open.
    void changePassword(const QByteArray& newPassword)
    {
        applyNewPassword(deriveNewPassword(newPassword));
    }
    // The same in two parts, as for Login: the new key and hash are derived anywhere (slow,
    // touches no file), then everything is sealed again and stored (quick).
    struct NewPassword {
        vault::SecretBytes key;
        vault::WrappedKey wrapped;
        QString hash;
    };
    static NewPassword deriveNewPassword(const QByteArray& newPassword);
    void applyNewPassword(NewPassword derived);

    QList<Record> records(Table table) const;
    qint64 add(Table table, const QStringList& values);
    void update(Table table, qint64 id, const QStringList& values);
    void remove(Table table, qint64 id);

private:
    std::optional<vault::WrappedKey> storedKey() const;
    void storeKey(const vault::WrappedKey& key);
    QString storedHash() const;
    void storeHash(const QString& hash);
    void sealAll(const vault::SecretBytes* oldKey, const vault::SecretBytes& newKey);
    const vault::SecretBytes& key() const;

    QString m_logDatabase;
    QString m_vaultDatabase;
    std::shared_ptr<Connection> m_log;
    std::optional<vault::SecretBytes> m_key;
};

} // namespace creel
