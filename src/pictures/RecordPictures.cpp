// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/RecordPictures.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/SchemaSteps.h"
#include "pictures/PictureStore.h"
#include "tasks/TaskProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace creel::pictures {

// Opens the log database on each call and looks up the rows for this record under the name of its
// owning table, so two tables can hold pictures for the same record number without mixing them.
QStringList furtherOf(const QString& logDatabase, const QString& table, qint64 record)
{
    const auto connection = Connection::open(logDatabase);
    // A log file in which no further picture was ever stored has no pictures table yet; it answers
    // with an empty list rather than querying a table that is not there.
    if (!connection->hasTable(schema::picturesTable))
        return {};
    // setFurther numbers positions from 1 in list order, so ordering by Position returns the names
    // exactly as they were last stored.
    auto rows = connection->prepare(QStringLiteral(
        "SELECT Picture FROM \"Pictures\" WHERE Owner = ?1 AND Record = ?2 ORDER BY Position"));
    rows->bind(1, table);
    rows->bind(2, QVariant(record));
    QStringList stored;
    while (rows->step())
        stored << rows->value(0).toString();
    return stored;
}

// Replaces rather than merges: every row of this record is deleted, then one row is inserted per
// name, all inside one transaction that is committed only after the last insert has run. An empty
// list leaves the record with no further pictures.
void setFurther(const QString& logDatabase, const QString& table, qint64 record,
                const QStringList& stored)
{
    const auto connection = Connection::open(logDatabase);
    Connection::Transaction transaction(*connection);
    // The table is made inside the same transaction, so its creation on first use belongs to the
    // same unit of work as the rows.
    schema::ensureTable(*connection, schema::picturesTable);
    auto drop = connection->prepare(
        QStringLiteral("DELETE FROM \"Pictures\" WHERE Owner = ?1 AND Record = ?2"));
    drop->bind(1, table);
    drop->bind(2, QVariant(record));
    drop->step();
    auto add = connection->prepare(QStringLiteral(
        "INSERT INTO \"Pictures\" (Owner, Record, Position, Picture) VALUES (?1, ?2, ?3, ?4)"));
    for (int i = 0; i < stored.size(); ++i) {
        // One prepared insert is reused, so it is reset and rebound for every name; three names
        // get positions 1, 2 and 3.
        add->reset();
        add->bind(1, table);
        add->bind(2, QVariant(record));
        add->bind(3, i + 1);
        add->bind(4, stored[i]);
        add->step();
    }
    transaction.commit();
}

// Sorts each file into exactly one of the three lists, in the files' order, reporting progress
// before each file.
Kept keepAll(const QString& programFolder, const QStringList& files, TaskProgress* progress)
{
    Kept kept;
    for (int i = 0; i < files.size(); ++i) {
        if (progress) {
            progress->report(0, i, files.size());
            if (progress->isCancelled())
                break;
        }
        const QString& file = files[i];
        // Only what reads as a picture is kept; nothing else is opened, so a pipe or a
        // device never hangs the work.
        const QFileInfo info(file);
        QImageReader reader(file);
        if (!info.isFile() || !info.isReadable() || !reader.canRead()) {
            kept.refused << file;
            continue;
        }
        // Its size is read from the header alone: a picture the reader would refuse to
        // decode is never copied in to show as nothing.
        const QSize size = reader.size();
        // The reader's limit is in megabytes and is turned into bytes here; a limit of 256 gives
        // 268,435,456 bytes, and a limit of 0 skips the check.
        const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        // Four bytes per pixel: 20000 x 20000 pixels need 1,600,000,000 bytes, above a 256 MB
        // limit, so the file is reported. A header without a valid size is not refused here and
        // goes on to keep.
        if (limit > 0 && size.isValid() && qint64(size.width()) * size.height() * 4 > limit) {
            kept.tooLarge << QStringLiteral("%1 (%2 x %3 pixels)")
                                 .arg(QDir::toNativeSeparators(file))
                                 .arg(size.width())
                                 .arg(size.height());
            continue;
        }
        // Only this branch copies anything; the list holds the name keep returns, not the file's
        // path.
        kept.stored << keep(programFolder, file);
    }
    return kept;
}

} // namespace creel::pictures
