// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace creel {

struct DatabaseSchema;

// What is wrong with one database file, in a message that names the file and says what to
// do, or an empty string when it opens, holds every table and field of the schema and can be
// written. Reads only: a damaged file, or one that is no database at all, is refused in
// words and never changed. newerVersion gets the version of a file that a newer Creelwise
// wrote, 0 for any other.
QString databaseProblem(const QString& path, const DatabaseSchema& schema, int& newerVersion);

} // namespace creel
