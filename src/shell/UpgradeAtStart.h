// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace creel {

// Brings the log database of an earlier version up to this one when the program starts.
// The copy and its check read the whole file, so the work runs off the window thread; the
// start waits for it, since no window may open the file meanwhile. When it takes more than
// a moment, a window that blocks the others says what is happening, with a Cancel that
// leaves the file as it was (it is then upgraded at the next start, and each table is made
// when first written meanwhile). Returns what went wrong, or an empty text when the file is
// up to date or the user cancelled.
QString upgradeAtStart(const QString& path);

} // namespace creel
