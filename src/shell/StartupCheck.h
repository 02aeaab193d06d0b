// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

// Looks at the two databases of the program folder when the program starts: each must open,
// hold every table and field of the schema, and be writable. A file that is
// missing or unreadable is named, with its folder, in one message each; the program keeps
// running, so that the user can read what is wrong, and no file is made in its place.
// Returns the number of files that could not be opened.
int checkDatabases(const Services& services);

} // namespace creel
