// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace creel::exchange {

// The tables a shared copy keeps empty: the vault's records and its key, the contacts and
// the memberships.
const QStringList& privateTables();

// A copy of the log database to hand to another angler: every record but those of the
// private tables, which stay in the copy empty, so that it opens as any log database does.
// The copy is rewritten after they are emptied, so that no byte of them is left in its free
// pages. Written beside the destination and put in its place whole; the log database itself
// is only read. A failure throws a StoreError that names the file.
void writeSharedCopy(const QString& logDatabase, const QString& path);

} // namespace creel::exchange
