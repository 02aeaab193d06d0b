// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace creel {

// Writes a compacted copy of the database at source under target. Refuses a target that
// exists and a source that a record set of this program holds open; throws a StoreError.
void compactDatabase(const QString& source, const QString& target);

} // namespace creel
