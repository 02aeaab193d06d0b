// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureStore.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "tasks/TaskProgress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <exiv2/exiv2.hpp>

namespace creel::pictures {
namespace {

// "Pictures/", the start of every name a kept copy is stored under in a record.
const QString keptPrefix = folderName + QLatin1Char('/');

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A kept copy's name: 64 hex digits and the original's suffix, if it has a plain one.
bool isKeptName(const QString& fileName)
{
    // Only lowercase hex counts, with an optional suffix of 1 to 5 lowercase letters or digits.
    // Uppercase digits or a longer suffix do not make a kept name.
    static const QRegularExpression name(QStringLiteral("^[0-9a-f]{64}(\\.[a-z0-9]{1,5})?$"));
    return name.match(fileName).hasMatch();
}

QString keptName(const QString& hash, const QString& source)
{
    // The suffix is the part after the last dot, lowered, so "IMG.JPG" gives "<hash>.jpg". A
    // suffix of more than five characters, or one holding other characters, leaves the bare hash.
    const QString suffix = QFileInfo(source).suffix().toLower();
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,5}$"));
    return plain.match(suffix).hasMatch() ? hash + QLatin1Char('.') + suffix : hash;
}

// Copies source to target under a temporary name beside it, checks the copy's content
// against hash, and only then gives it its name: a half-written picture never bears one.
void copyChecked(const QString& source, const QString& target, const QString& hash)
{
    const QFileInfo info(target);
    // The temporary file sits in the target's own folder, so the final rename stays inside that
    // folder. Until autoremove is turned off, any throw below deletes it.
    QTemporaryFile aside(info.absoluteDir().filePath(QStringLiteral(".keep-XXXXXX")));
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("The picture %1 could not be read:\n%2")
                             .arg(native(source), from.errorString()));
    if (!aside.open())
        throw StoreError(QStringLiteral("The picture could not be copied into %1:\n%2")
                             .arg(native(info.absolutePath()), aside.errorString()));
    while (!from.atEnd()) {
        // The copy goes in blocks of 1 MiB, so a large photo is never held in memory whole.
        const QByteArray block = from.read(1 << 20);
        // An empty block with an error is a failed read. An empty block without one is just the
        // end of the file.
        if (block.isEmpty() && from.error() != QFileDevice::NoError)
            throw StoreError(QStringLiteral("The picture %1 could not be read:\n%2")
                                 .arg(native(source), from.errorString()));
        if (aside.write(block) != block.size())
            throw StoreError(QStringLiteral("The picture could not be copied into %1:\n%2")
                                 .arg(native(info.absolutePath()), aside.errorString()));
    }
    // Closing flushes the written data, so the hash below reads the whole copy back from disk.
    aside.close();
    if (contentHash(aside.fileName()) != hash)
        throw StoreError(QStringLiteral("The copy of the picture %1 does not match it; the "
                                        "picture was not kept.")
                             .arg(native(source)));
    // QFile's rename refuses an existing target, so a file that appeared under the name in the
    // meantime turns into this error.
    if (!aside.rename(target))
        throw StoreError(QStringLiteral("The picture could not be copied into %1:\n%2")
                             .arg(native(info.absolutePath()), aside.errorString()));
    // From here the file has its kept name. Autoremove must be off, or the temporary file's
    // destructor would delete the finished copy.
    aside.setAutoRemove(false);
}

void makeFolder(const QString& folder)
{
    // mkpath also succeeds when the folder already exists, so this throws only when it cannot be
    // made.
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("The folder %1 could not be made.").arg(native(folder)));
}

} // namespace

QString contentHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("The picture %1 could not be read:\n%2")
                             .arg(native(path), file.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the open file to its end and gives false when a read fails.
    if (!hash.addData(&file))
        throw StoreError(QStringLiteral("The picture %1 could not be read:\n%2")
                             .arg(native(path), file.errorString()));
    // toHex gives lowercase digits, which is the form isKeptName accepts.
    return QString::fromLatin1(hash.result().toHex());
}

QString keep(const QString& programFolder, const QString& source)
{
    // The whole source is read once here to find its name, before the folder is even made.
    const QString hash = contentHash(source);
    const QString folder = QDir(programFolder).filePath(folderName);
    makeFolder(folder);
    // The same photo under another suffix (.jpg, then .jpeg) is the copy already kept.
    const QStringList kept =
        QDir(folder).entryList({hash, hash + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    for (const QString& existing : kept)
        if (isKeptName(existing))
            return keptPrefix + existing;
    const QString name = keptName(hash, source);
    const QString target = QDir(folder).filePath(name);
    // Anything already there under the target name means no copy is made, and that name is
    // returned.
    if (!QFileInfo::exists(target))
        copyChecked(source, target, hash);
    return keptPrefix + name;
}

bool isKept(const QString& stored)
{
    return stored.startsWith(keptPrefix) && isKeptName(stored.mid(keptPrefix.size()));
}

QString resolve(const QString& programFolder, const QString& stored)
{
    return isKept(stored) ? QDir(programFolder).filePath(stored) : stored;
}

std::optional<QDateTime> takenAt(const QString& path)
{
    try {
        const auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        // The three tags are tried in this order, and the first that parses wins. A tag that will
        // not parse passes on to the next one.
        for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized",
                                "Exif.Image.DateTime"}) {
            const auto found = exif.findKey(Exiv2::ExifKey(key));
            if (found == exif.end())
                continue;
            const QDateTime when =
                QDateTime::fromString(QString::fromStdString(found->toString()).trimmed(),
                                      QStringLiteral("yyyy:MM:dd HH:mm:ss"));
            if (when.isValid())
                return when;
        }
    } catch (const Exiv2::AnyError&) {
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

CopyIn copyInAll(const QString& programFolder, const QString& logDatabase, TaskProgress* progress)
{
    struct Outside {
        qint64 row;
        QString path;
    };
    std::vector<Outside> outside;
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadWrite);
    {
        Statement rows(connection, QStringLiteral("SELECT rowid, Picture FROM Tournament WHERE "
                                                  "Picture IS NOT NULL AND Picture <> ''"));
        while (rows.step()) {
            const QString stored = rows.value(1).toString();
            if (!isKept(stored))
                outside.push_back({rows.int64(0), stored});
        }
    }
    // The copies are made first, outside the transaction; a copy left unused when a later
    // one fails costs some disk and is used by the next try.
    CopyIn result;
    std::vector<std::pair<qint64, QString>> kept;
    qint64 done = 0;
    for (const Outside& picture : outside) {
        if (progress) {
            // A cancel throws before the transaction starts, so no record changes. Copies already
            // made stay in the folder.
            progress->throwIfCancelled();
            progress->report(0, done++, qint64(outside.size()));
        }
        // A path that is no longer a file is listed once, however many tournaments name it. Their
        // records keep the full path.
        if (!QFileInfo(picture.path).isFile()) {
            if (!result.missing.contains(picture.path))
                result.missing << picture.path;
            continue;
        }
        // Two tournaments with the same photo both get the same kept name, and keep copies it only
        // once. A StoreError from keep ends the whole run with no record changed.
        kept.emplace_back(picture.row, keep(programFolder, picture.path));
    }
    Connection::Transaction transaction(*connection);
    Statement update(connection,
                     QStringLiteral("UPDATE Tournament SET Picture = ?1 WHERE rowid = ?2"));
    for (const auto& [row, name] : kept) {
        // Each row resets the statement before new values are bound.
        update.reset();
        update.bind(1, name);
        update.bind(2, row);
        update.step();
    }
    transaction.commit();
    // This counts records updated, not files written: two tournaments sharing one photo count 2.
    result.copied = int(kept.size());
    return result;
}

int mirror(const QString& fromFolder, const QString& toFolder, TaskProgress* progress, int step)
{
    const QDir from(fromFolder);
    if (!from.exists())
        return 0;
    QStringList names;
    // Only hash-named files are mirrored. Without QDir::Hidden, the dot-named temporary files of
    // an unfinished copy are not listed on systems that hide them.
    for (const QString& name : from.entryList(QDir::Files))
        if (isKeptName(name))
            names << name;
    if (names.isEmpty())
        return 0;
    makeFolder(toFolder);
    const QDir to(toFolder);
    // A copy cut short by a killed backup leaves its temporary file: the folder is ours alone
    // while maintenance runs, so what is left of an earlier copy goes.
    static const QRegularExpression leftOver(QStringLiteral("^\\.keep-[A-Za-z0-9]{6}$"));
    // The leftovers start with a dot, so QDir::Hidden is needed to list them. The pattern matches
    // only the six characters QTemporaryFile puts in place of XXXXXX.
    for (const QString& name : to.entryList({QStringLiteral(".keep-*")}, QDir::Files | QDir::Hidden))
        if (leftOver.match(name).hasMatch())
            QFile::remove(to.filePath(name));
    // What the target holds is read once, after the leftovers are removed.
    const QSet<QString> there = [&to] {
        const QStringList present = to.entryList(QDir::Files);
        return QSet<QString>(present.begin(), present.end());
    }();
    int copied = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (progress) {
            progress->throwIfCancelled();
            // Progress shows the pictures looked at so far, including those skipped because the
            // target has them.
            progress->report(step, i, names.size());
        }
        const QString& name = names[i];
        // A copy's name is its content's hash, so one of the same name is the same picture.
        if (there.contains(name))
            continue;
        // The part before the first dot is the hash the copy is checked against: "<hash>.jpg"
        // gives "<hash>".
        copyChecked(from.filePath(name), to.filePath(name), name.section(QLatin1Char('.'), 0, 0));
        ++copied;
    }
    return copied;
}

int keptElsewhere(const QString& logDatabase)
{
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
    Statement rows(connection, QStringLiteral("SELECT Picture FROM Tournament WHERE Picture IS "
                                              "NOT NULL AND Picture <> ''"));
    int elsewhere = 0;
    while (rows.step()) {
        const QString stored = rows.value(0).toString();
        // Only full paths to files still there are counted. Kept names and paths whose file is
        // gone are not.
        if (!isKept(stored) && QFileInfo(stored).isFile())
            ++elsewhere;
    }
    return elsewhere;
}

QStringList missingKept(const QString& programFolder, const QString& logDatabase)
{
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
    // The tournaments' own pictures and the further ones of tournaments and practice days.
    QString named = QStringLiteral("SELECT Picture FROM Tournament");
    // The Pictures table is read only when the database has it, so an older log with tournaments
    // alone still works.
    if (connection->hasTable(schema::picturesTable))
        named += QStringLiteral(" UNION SELECT Picture FROM \"Pictures\"");
    // SQLite's LIKE ignores the case of ASCII letters, so "pictures/..." passes here. The isKept
    // check below then drops it.
    Statement rows(connection, QStringLiteral("SELECT DISTINCT Picture FROM (%1) WHERE Picture "
                                              "LIKE 'Pictures/%' ORDER BY Picture")
                                   .arg(named));
    QStringList missing;
    while (rows.step()) {
        const QString stored = rows.value(0).toString();
        if (isKept(stored) && !QFileInfo::exists(resolve(programFolder, stored)))
            missing << stored.mid(keptPrefix.size());
    }
    return missing;
}

} // namespace creel::pictures
