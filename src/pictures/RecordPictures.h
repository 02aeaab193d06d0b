// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace creel {
class TaskProgress;
}

// The pictures of one tournament or practice day. A tournament's first picture is the one
// its own Picture field holds; the further ones, and all of a practice day's, are rows of
// their own, in the order the user put them. Names are stored as the picture store keeps
// them ("Pictures/<hash>.jpg"). Failures throw a StoreError.
namespace creel::pictures {

// The record's further pictures in their order; none when the file has no such table yet.
QStringList furtherOf(const QString& logDatabase, const QString& table, qint64 record);

// Stores the record's further pictures in this order, in one transaction, making the
// table on first use.
void setFurther(const QString& logDatabase, const QString& table, qint64 record,
                const QStringList& stored);

// Keeps a copy of each file that reads as a picture (see keep) and names those that do not,
// and those too large to be shown within the picture reader's memory limit, which are never
// kept either.
struct Kept {
    QStringList stored;   // the names to store, in the files' order
    QStringList refused;  // the files that are no picture, as given
    QStringList tooLarge; // "file (20000 x 20000 pixels)"
};
Kept keepAll(const QString& programFolder, const QStringList& files,
             TaskProgress* progress = nullptr);

} // namespace creel::pictures
