// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Compaction.h"

#include "data/Connection.h"
#include "data/StoreError.h"

#include <QFileInfo>

namespace creel {

void compactDatabase(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        throw StoreError(QStringLiteral("The file %1 already exists.").arg(describeFile(target)));
    if (Connection::isOpen(source)) {
        throw StoreError(QStringLiteral("The database file %1 is still open in a window.")
                             .arg(describeFile(source)));
    }
    auto connection = Connection::open(source);
    // VACUUM INTO refuses an existing file itself too, so a file that appears meanwhile
    // is never overwritten.
    auto vacuum = connection->prepare(QStringLiteral("VACUUM INTO ?"));
    vacuum->bind(1, QFileInfo(target).absoluteFilePath());
    vacuum->step();
}

} // namespace creel
