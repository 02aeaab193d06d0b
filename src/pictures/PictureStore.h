// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace creel {
class TaskProgress;
}

// The pictures kept with the records: a picture given to a tournament is copied into the
// Pictures folder of the program folder, named by a hash of its content, so that the same
// photo is kept once and the record no longer depends on where the file happened to be. The
// record holds the copy's name relative to the program folder ("Pictures/<hash>.jpg"); a
// full path from an older file is kept as it stands and keeps working. Failures throw a
// StoreError that names the file.
namespace creel::pictures {

inline const QString folderName = QStringLiteral("Pictures");

// The hash a kept copy is named by: SHA-256 of the content, in hex.
QString contentHash(const QString& path);

// Copies the picture at source into the program folder's Pictures folder unless the same
// content is kept there already, checks the copy against its hash, and returns the name to
// store in the record.
QString keep(const QString& programFolder, const QString& source);

// Whether a stored name is a copy kept in the program folder.
bool isKept(const QString& stored);

// The file a stored name stands for: a kept copy in the program folder, or the full path.
QString resolve(const QString& programFolder, const QString& stored);

// When the photo was taken, from its EXIF data; nothing when it has none or is unreadable.
std::optional<QDateTime> takenAt(const QString& path);

// Copies every tournament's picture that is still kept by a full path into the Pictures
// folder and stores the copy's name in its place. A file that is no longer there is left
// as it is and named in missing.
struct CopyIn {
    int copied = 0;
    QStringList missing;
};
CopyIn copyInAll(const QString& programFolder, const QString& logDatabase,
                 TaskProgress* progress = nullptr);

// Copies the kept pictures of one Pictures folder into another: only those the target does
// not have yet, each checked against its hash once copied. Returns how many were copied.
// Names that are no content hash (a file put there by hand) are left alone. Reports step
// and the pictures done to progress.
int mirror(const QString& fromFolder, const QString& toFolder, TaskProgress* progress = nullptr,
           int step = 0);

// How many tournaments keep their picture by a full path to a file that is there: the
// pictures a backup cannot carry until they are copied in.
int keptElsewhere(const QString& logDatabase);

// The kept pictures that the records of a log database name (tournaments' own and further
// pictures) and that are not in the program folder's Pictures folder, by name.
QStringList missingKept(const QString& programFolder, const QString& logDatabase);

} // namespace creel::pictures
