// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace creel {

// The program's own picture of a bass, drawn in code: the main menu, the about box and
// the utilities panel show it.
QPixmap creelPicture();

} // namespace creel
