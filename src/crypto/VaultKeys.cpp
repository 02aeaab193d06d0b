// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/VaultKeys.h"

#include "data/StoreError.h"

#include <sodium.h>
#include <utility>

namespace creel::vault {
namespace {

// sodium_init may run many times; only a negative result means the library cannot be used, and
// then nothing here can go on.
void start()
{
    if (sodium_init() < 0)
        throw StoreError(QStringLiteral("The cryptography library could not be started."));
}

// Binds each sealed field to its table and field, so a blob moved to another field fails its tag
// check; the newline keeps table "AB" with field "C" apart from table "A" with field "BC".
QByteArray associated(const QString& table, const QString& field)
{
    return (QStringLiteral("creelwise vault\n") + table + QLatin1Char('\n') + field).toUtf8();
}

// Associated data for the wrapped data key. It differs from every field's, which all begin
// "creelwise vault\n", so a wrapped key and a sealed field cannot open as each other.
const QByteArray keyLabel = QByteArrayLiteral("creelwise vault data key");

// The key that wraps the data key, from the password.
SecretBytes derive(const QByteArray& password, const QByteArray& salt, qint64 ops, qint64 mem)
{
    // A 32-byte key in locked memory. A salt of any length but crypto_pwhash_SALTBYTES is refused
    // before Argon2id runs, and an Argon2id failure, such as a memory limit the machine cannot
    // give, throws as well.
    SecretBytes key(crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
    if (salt.size() != crypto_pwhash_SALTBYTES ||
        crypto_pwhash(key.data(), key.size(), password.constData(),
                      static_cast<unsigned long long>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()),
                      static_cast<unsigned long long>(ops), static_cast<size_t>(mem),
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw StoreError(QStringLiteral("The vault key could not be derived from the password."));
    }
    return key;
}

} // namespace

SecretBytes::SecretBytes(size_t size) : m_size(size)
{
    start();
    m_data = static_cast<unsigned char*>(sodium_malloc(size));
    if (!m_data)
        throw StoreError(QStringLiteral("No locked memory is left for the vault key."));
}

SecretBytes::~SecretBytes()
{
    sodium_free(m_data); // wipes before it frees
}

// The source is left with a null buffer and size 0, so the buffer is freed once, by this object.
SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    // The source receives this object's old buffer and wipes and frees it when it goes.
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    return *this;
}

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

void wipe(QString& text)
{
    // QString holds UTF-16 units, so a 6-character password zeroes 6 × sizeof(QChar) = 12 bytes.
    if (!text.isEmpty())
        sodium_memzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

void wipe(QStringList& texts)
{
    for (QString& text : texts)
        wipe(text);
    texts.clear();
}

QString hashPassword(const QByteArray& password)
{
    start();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(
            hash, password.constData(), static_cast<unsigned long long>(password.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw StoreError(QStringLiteral("The vault password could not be hashed."));
    }
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& hash, const QByteArray& password)
{
    start();
    const QByteArray stored = hash.toLatin1();
    // crypto_pwhash_str leaves room for its terminator within crypto_pwhash_STRBYTES, so a string
    // this long is no hash it wrote and is refused before the library reads it.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(stored.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

SecretBytes newDataKey()
{
    SecretBytes key(crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
    crypto_aead_xchacha20poly1305_ietf_keygen(key.data());
    return key;
}

WrappedKey wrapKey(const SecretBytes& dataKey, const QByteArray& password)
{
    start();
    WrappedKey wrapped;
    // Each wrap draws a fresh salt and nonce and records its limits, so unwrapKey derives the same
    // key from the stored fields alone, even once the defaults rise.
    wrapped.salt.resize(crypto_pwhash_SALTBYTES);
    randombytes_buf(wrapped.salt.data(), size_t(wrapped.salt.size()));
    wrapped.opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    wrapped.memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const SecretBytes kek = derive(password, wrapped.salt, wrapped.opsLimit, wrapped.memLimit);
    wrapped.nonce.resize(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    randombytes_buf(wrapped.nonce.data(), size_t(wrapped.nonce.size()));
    wrapped.sealed.resize(qsizetype(dataKey.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES));
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        reinterpret_cast<unsigned char*>(wrapped.sealed.data()), &length, dataKey.data(),
        dataKey.size(), reinterpret_cast<const unsigned char*>(keyLabel.constData()),
        static_cast<unsigned long long>(keyLabel.size()), nullptr,
        reinterpret_cast<const unsigned char*>(wrapped.nonce.constData()), kek.data());
    return wrapped;
}

std::optional<SecretBytes> unwrapKey(const WrappedKey& wrapped, const QByteArray& password)
{
    // Sizes are checked before the costly derivation: a nonce of other than 24 bytes or a sealed
    // key of other than 32 + 16 = 48 bytes returns none at once; a wrong password fails the tag
    // check below.
    if (wrapped.nonce.size() != crypto_aead_xchacha20poly1305_ietf_NPUBBYTES ||
        wrapped.sealed.size() !=
            crypto_aead_xchacha20poly1305_ietf_KEYBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES)
        return std::nullopt;
    const SecretBytes kek = derive(password, wrapped.salt, wrapped.opsLimit, wrapped.memLimit);
    SecretBytes key(crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            key.data(), &length, nullptr,
            reinterpret_cast<const unsigned char*>(wrapped.sealed.constData()),
            static_cast<unsigned long long>(wrapped.sealed.size()),
            reinterpret_cast<const unsigned char*>(keyLabel.constData()),
            static_cast<unsigned long long>(keyLabel.size()),
            reinterpret_cast<const unsigned char*>(wrapped.nonce.constData()), kek.data()) != 0)
        return std::nullopt;
    return key;
}

QByteArray seal(const SecretBytes& dataKey, const QString& table, const QString& field,
                const QString& value)
{
    QByteArray plain = value.toUtf8();
    const QByteArray ad = associated(table, field);
    // Nonce, cipher text, then the 16-byte tag: "Hump", 4 UTF-8 bytes, seals into 24 + 4 + 16 = 44
    // bytes. A fresh nonce per call makes two seals of one value differ.
    QByteArray out(qsizetype(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES) + plain.size() +
                       qsizetype(crypto_aead_xchacha20poly1305_ietf_ABYTES),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &length,
        reinterpret_cast<const unsigned char*>(plain.constData()),
        static_cast<unsigned long long>(plain.size()),
        reinterpret_cast<const unsigned char*>(ad.constData()),
        static_cast<unsigned long long>(ad.size()), nullptr, nonce, dataKey.data());
    wipe(plain);
    return out;
}

std::optional<QString> open(const SecretBytes& dataKey, const QString& table, const QString& field,
                            const QByteArray& sealed)
{
    const qsizetype overhead =
        crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES;
    // Anything shorter than nonce plus tag, 40 bytes, was never sealed here. A 44-byte blob gives
    // 44 - 40 = 4 plain bytes from 44 - 24 = 20 bytes of cipher text and tag.
    if (sealed.size() < overhead)
        return std::nullopt;
    const QByteArray ad = associated(table, field);
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    unsigned long long length = 0;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &length, nullptr,
            nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
            static_cast<unsigned long long>(sealed.size() -
                                            crypto_aead_xchacha20poly1305_ietf_NPUBBYTES),
            reinterpret_cast<const unsigned char*>(ad.constData()),
            static_cast<unsigned long long>(ad.size()), nonce, dataKey.data()) != 0)
        return std::nullopt;
    // Wiping plain after the conversion leaves the text only in the returned QString.
    QString value = QString::fromUtf8(plain);
    wipe(plain);
    return value;
}

} // namespace creel::vault
