// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The vault's cryptography, all of it libsodium's: the password is kept only as an
// Argon2id hash; the records are sealed with XChaCha20-Poly1305 under a random data key;
// the data key is kept wrapped by a key derived from the password.
namespace creel::vault {

// Bytes in locked memory that never reach the swap file and are wiped when they go.
class SecretBytes {
public:
    explicit SecretBytes(size_t size);
    ~SecretBytes();
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    unsigned char* data() { return m_data; }
    const unsigned char* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

// Wipes a typed password once it has served.
void wipe(QByteArray& bytes);
void wipe(QString& text);
void wipe(QStringList& texts);

// An Argon2id hash in libsodium's string form, which carries its own limits and salt.
QString hashPassword(const QByteArray& password);
// Compares in constant time; false for a hash that is not one.
bool verifyPassword(const QString& hash, const QByteArray& password);

// The data key as stored: sealed under a key derived from the password with its own salt
// and limits, which are stored beside it so that they can be raised later.
struct WrappedKey {
    QByteArray salt;
    qint64 opsLimit = 0;
    qint64 memLimit = 0;
    QByteArray nonce;
    QByteArray sealed;
};

SecretBytes newDataKey();
WrappedKey wrapKey(const SecretBytes& dataKey, const QByteArray& password);
// None when the password is not the one the key was wrapped with.
std::optional<SecretBytes> unwrapKey(const WrappedKey& wrapped, const QByteArray& password);

// A field's value sealed for its table and field (never its row, which compaction may
// renumber): nonce and cipher text in one blob.
QByteArray seal(const SecretBytes& dataKey, const QString& table, const QString& field,
                const QString& value);
// None when the blob was not sealed with this key for this table and field.
std::optional<QString> open(const SecretBytes& dataKey, const QString& table, const QString& field,
                            const QByteArray& sealed);

} // namespace creel::vault
