// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/Vault.h"

#include "data/Connection.h"
#include "data/SchemaSteps.h"
#include "data/StoreError.h"

#include <sqlite3.h>

namespace creel {
namespace {

// Shared by every Vault; setWrongPasswordDelay and wrongPasswordDelay are its only access here.
int wrongPasswordDelayMs = 1000;

// Holds the wrapped data key, one row at most, in the log database.
const QString keyTable = QStringLiteral("Vault Key");

// The record tables keep text: a sealed value goes in as Base64.
QVariant stored(const QByteArray& sealed)
{
    // Base64 as Latin-1 text; sealedBytes reverses it.
    return QString::fromLatin1(sealed.toBase64());
}

std::optional<QByteArray> sealedBytes(const QVariant& value)
{
    // A value that is not well-formed Base64 gives nullopt instead of partly decoded bytes.
    auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

QString quoted(const QString& name)
{
    // Wraps a name in double quotes for SQL and doubles any quote inside, so Credit Card becomes
    // "Credit Card" and a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

// Opens the log database at once; the vault database is opened only when the hash is read or
// written.
Vault::Vault(const QString& logDatabase, const QString& vaultDatabase)
    : m_logDatabase(logDatabase), m_vaultDatabase(vaultDatabase),
      m_log(Connection::open(logDatabase))
{
}

Vault::~Vault() = default;

QString Vault::tableName(Table table)
{
    // Any table other than Personal maps to Credit Card.
    return table == Table::Personal ? QStringLiteral("Personal") : QStringLiteral("Credit Card");
}

// Personal has seven fields and the card table five. sealAll, records, add and update all bind
// them in this order, as ?1 onward.
const QStringList& Vault::fields(Table table)
{
    static const QStringList personal = {"Full Name", "Address", "Address1", "City",
                                         "State",     "Zip",     "Email"};
    static const QStringList card = {"Type Card", "Card Number", "Security Code", "Month", "Year"};
    return table == Table::Personal ? personal : card;
}

void Vault::setWrongPasswordDelay(int milliseconds)
{
    wrongPasswordDelayMs = milliseconds;
}

int Vault::wrongPasswordDelay()
{
    return wrongPasswordDelayMs;
}

std::optional<vault::WrappedKey> Vault::storedKey() const
{
    // With no key table or no row, no data key has been stored, and tryPassword takes the
    // first-opening path.
    if (!m_log->hasTable(keyTable))
        return std::nullopt;
    auto read = m_log->prepare(QStringLiteral("SELECT Salt, OpsLimit, MemLimit, Nonce, Sealed "
                                              "FROM ") +
                               quoted(keyTable));
    if (!read->step())
        return std::nullopt;
    return vault::WrappedKey{read->value(0).toByteArray(), read->value(1).toLongLong(),
                             read->value(2).toLongLong(), read->value(3).toByteArray(),
                             read->value(4).toByteArray()};
}

void Vault::storeKey(const vault::WrappedKey& key)
{
    schema::ensureTable(*m_log, keyTable);
    // Deleting first leaves the new row as the only key.
    m_log->execute(QStringLiteral("DELETE FROM ") + quoted(keyTable));
    auto insert = m_log->prepare(QStringLiteral("INSERT INTO ") + quoted(keyTable) +
                                 QStringLiteral(" VALUES (?1, ?2, ?3, ?4, ?5)"));
    insert->bind(1, key.salt);
    insert->bind(2, key.opsLimit);
    insert->bind(3, key.memLimit);
    insert->bind(4, key.nonce);
    insert->bind(5, key.sealed);
    insert->step();
}

// The hash is the first Pass row by rowid; with no row the result is an empty string.
QString Vault::storedHash() const
{
    auto vaultFile = Connection::open(m_vaultDatabase);
    auto read = vaultFile->prepare(QStringLiteral("SELECT Password FROM Pass ORDER BY rowid"));
    return read->step() ? read->value(0).toString() : QString();
}

void Vault::storeHash(const QString& hash)
{
    auto vaultFile = Connection::open(m_vaultDatabase);
    // secure_delete makes SQLite overwrite freed space, so the replaced hash does not linger in
    // the file.
    vaultFile->execute(QStringLiteral("PRAGMA secure_delete = ON"));
    Connection::Transaction transaction(*vaultFile);
    auto update = vaultFile->prepare(QStringLiteral(
        "UPDATE Pass SET Password = ?1 WHERE rowid = (SELECT min(rowid) FROM Pass)"));
    update->bind(1, hash);
    update->step();
    transaction.commit();
}

Vault::Stored Vault::readStored() const
{
    // Reads the key and the hash together; tryPassword then works on this copy without touching
    // either database.
    return Stored{storedKey(), storedHash()};
}

// There are three cases. With a wrapped key, a password that unwraps it opens the vault, and a
// hash that no longer matches it is remade. A password that matches only the hash gives
// OlderPassword, as after applyNewPassword committed its key but failed to write the hash. With no
// wrapped key, a matching hash opens the vault and a new data key is made and wrapped. Otherwise
// result keeps its default.
Vault::Tried Vault::tryPassword(const Stored& stored, const QByteArray& password)
{
    Tried tried;
    if (stored.wrapped) {
        if (std::optional<vault::SecretBytes> key = vault::unwrapKey(*stored.wrapped, password)) {
            tried.result = Unlock::Opened;
            tried.key = std::move(key);
            // The hash follows the key the records are sealed with.
            if (!vault::verifyPassword(stored.hash, password))
                tried.newHash = vault::hashPassword(password);
        } else if (vault::verifyPassword(stored.hash, password)) {
            tried.result = Unlock::OlderPassword;
        }
    } else if (vault::verifyPassword(stored.hash, password)) {
        // The first opening: a data key is made, to seal what was stored in the clear.
        tried.result = Unlock::Opened;
        tried.key = vault::newDataKey();
        tried.firstWrapped = vault::wrapKey(*tried.key, password);
    }
    return tried;
}

Vault::Unlock Vault::apply(Tried tried)
{
    // Any result but Opened writes nothing and leaves m_key as it was.
    if (tried.result != Unlock::Opened)
        return tried.result;
    // On the first opening, every record is sealed from its clear text and the wrapped key is
    // stored inside one log transaction, so the key and the sealed records commit together.
    if (tried.firstWrapped) {
        m_log->execute(QStringLiteral("PRAGMA secure_delete = ON"));
        Connection::Transaction transaction(*m_log);
        sealAll(nullptr, *tried.key);
        storeKey(*tried.firstWrapped);
        transaction.commit();
    } else if (!tried.newHash.isEmpty()) {
        // A stale hash is rewritten in the vault database.
        storeHash(tried.newHash);
    }
    // The key is kept only after the writes above succeed; a throw there leaves m_key as it was.
    m_key = std::move(tried.key);
    return Unlock::Opened;
}

// Every row of a table is read and resealed in memory before any row is written, so the SELECT
// finishes before the UPDATEs. A record that fails to open throws before any write to its table.
void Vault::sealAll(const vault::SecretBytes* oldKey, const vault::SecretBytes& newKey)
{
    for (Table table : {Table::Personal, Table::Card}) {
        const QString name = tableName(table);
        const QStringList& names = fields(table);
        QStringList columns;
        for (const QString& f : names)
            columns << quoted(f);
        QList<QPair<qint64, QVariantList>> rows;
        auto read = m_log->prepare(QStringLiteral("SELECT rowid, ") + columns.join(u',') +
                                   QStringLiteral(" FROM ") + quoted(name));
        while (read->step()) {
            QVariantList values;
            for (int i = 0; i < names.size(); ++i) {
                const QVariant value = read->value(i + 1);
                QString plain;
                if (!oldKey) {
                    plain = value.toString(); // stored in the clear by an older version
                } else if (value.isValid()) {
                    const std::optional<QByteArray> bytes = sealedBytes(value);
                    const std::optional<QString> opened =
                        bytes ? vault::open(*oldKey, name, names[i], *bytes) : std::nullopt;
                    if (!opened)
                        throw StoreError(QStringLiteral("A record of the vault cannot be opened "
                                                        "with its key; nothing was changed."));
                    plain = *opened;
                }
                // Each field is sealed with its table and field name, and the clear text is wiped
                // right after.
                values << stored(vault::seal(newKey, name, names[i], plain));
                vault::wipe(plain);
            }
            rows.append({read->value(0).toLongLong(), values});
        }
        QStringList sets;
        for (int i = 0; i < names.size(); ++i)
            sets << quoted(names[i]) + QStringLiteral(" = ?") + QString::number(i + 1);
        auto write = m_log->prepare(
            QStringLiteral("UPDATE ") + quoted(name) + QStringLiteral(" SET ") + sets.join(u',') +
            QStringLiteral(" WHERE rowid = ?") + QString::number(names.size() + 1));
        for (const auto& [id, values] : std::as_const(rows)) {
            // reset lets the one prepared UPDATE run once per row.
            write->reset();
            for (int i = 0; i < values.size(); ++i)
                write->bind(i + 1, values[i]);
            write->bind(int(values.size()) + 1, id);
            write->step();
        }
    }
}

// Makes the new key, its wrapping and the hash without writing anything; applyNewPassword stores
// them.
Vault::NewPassword Vault::deriveNewPassword(const QByteArray& newPassword)
{
    vault::SecretBytes fresh = vault::newDataKey();
    vault::WrappedKey wrapped = vault::wrapKey(fresh, newPassword);
    return NewPassword{std::move(fresh), std::move(wrapped), vault::hashPassword(newPassword)};
}

void Vault::applyNewPassword(NewPassword derived)
{
    // Throws if the vault is locked, before anything is written.
    const vault::SecretBytes& oldKey = key();
    // The log database first, in one transaction: until it commits the old password opens
    // everything; once it has, the new one does, and Login puts the new hash in step if
    // writing it below fails.
    m_log->execute(QStringLiteral("PRAGMA secure_delete = ON"));
    {
        Connection::Transaction transaction(*m_log);
        sealAll(&oldKey, derived.key);
        storeKey(derived.wrapped);
        transaction.commit();
    }
    m_key = std::move(derived.key);
    // The hash goes last, into its own database; the new key is already in use whatever happens
    // here.
    storeHash(derived.hash);
}

// Every record operation calls this first, so a locked vault throws StoreError before any SQL
// runs.
const vault::SecretBytes& Vault::key() const
{
    if (!m_key)
        throw StoreError(QStringLiteral("The vault is locked."));
    return *m_key;
}

QList<Vault::Record> Vault::records(Table table) const
{
    const vault::SecretBytes& dataKey = key();
    const QString name = tableName(table);
    const QStringList& names = fields(table);
    QStringList columns;
    for (const QString& f : names)
        columns << quoted(f);
    QList<Record> out;
    auto read =
        m_log->prepare(QStringLiteral("SELECT rowid, ") + columns.join(u',') +
                       QStringLiteral(" FROM ") + quoted(name) + QStringLiteral(" ORDER BY rowid"));
    while (read->step()) {
        Record record{read->value(0).toLongLong(), {}};
        for (int i = 0; i < names.size(); ++i) {
            const QVariant raw = read->value(i + 1);
            std::optional<QString> value;
            // A NULL column reads as an empty string. A value that is not Base64, or that does not
            // open, throws and fails the whole read.
            if (!raw.isValid()) {
                value = QString();
            } else if (const std::optional<QByteArray> bytes = sealedBytes(raw)) {
                value = vault::open(dataKey, name, names[i], *bytes);
            }
            if (!value)
                throw StoreError(
                    QStringLiteral("A record of the vault does not open with its key."));
            record.values << *value;
        }
        out << record;
    }
    return out;
}

// values.value(i) gives an empty string past the end of the list, so a short list seals empty
// fields, and extra values are ignored.
qint64 Vault::add(Table table, const QStringList& values)
{
    const vault::SecretBytes& dataKey = key();
    const QString name = tableName(table);
    const QStringList& names = fields(table);
    QStringList columns, marks;
    for (int i = 0; i < names.size(); ++i) {
        columns << quoted(names[i]);
        marks << QLatin1Char('?') + QString::number(i + 1);
    }
    auto insert = m_log->prepare(
        QStringLiteral("INSERT INTO ") + quoted(name) + QStringLiteral(" (") + columns.join(u',') +
        QStringLiteral(") VALUES (") + marks.join(u',') + QStringLiteral(")"));
    for (int i = 0; i < names.size(); ++i)
        insert->bind(i + 1, stored(vault::seal(dataKey, name, names[i], values.value(i))));
    insert->step();
    // The new row's id comes from SQLite's last insert rowid on the log handle.
    return sqlite3_last_insert_rowid(m_log->handle());
}

void Vault::update(Table table, qint64 id, const QStringList& values)
{
    const vault::SecretBytes& dataKey = key();
    const QString name = tableName(table);
    const QStringList& names = fields(table);
    QStringList sets;
    for (int i = 0; i < names.size(); ++i)
        sets << quoted(names[i]) + QStringLiteral(" = ?") + QString::number(i + 1);
    m_log->execute(QStringLiteral("PRAGMA secure_delete = ON"));
    auto write = m_log->prepare(QStringLiteral("UPDATE ") + quoted(name) + QStringLiteral(" SET ") +
                                sets.join(u',') + QStringLiteral(" WHERE rowid = ?") +
                                QString::number(names.size() + 1));
    for (int i = 0; i < names.size(); ++i)
        write->bind(i + 1, stored(vault::seal(dataKey, name, names[i], values.value(i))));
    // An id with no matching row changes nothing.
    write->bind(int(names.size()) + 1, id);
    write->step();
}

void Vault::remove(Table table, qint64 id)
{
    // Called only for its throw, so a locked vault cannot remove records.
    key();
    m_log->execute(QStringLiteral("PRAGMA secure_delete = ON"));
    auto erase = m_log->prepare(QStringLiteral("DELETE FROM ") + quoted(tableName(table)) +
                                QStringLiteral(" WHERE rowid = ?1"));
    erase->bind(1, id);
    erase->step();
}

} // namespace creel
