// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace creel::moon {

constexpr int firstPicture = 101;
constexpr int lastPicture = 280;

// Moon picture n (101 to 280): 100 x 100 pixels in grey on black, showing the moon at phase
// angle 2 x (n - 101) degrees. Drawn by the program itself the first time it is asked for,
// always the same pixels for the same number.
QImage moonPicture(int number);

} // namespace creel::moon
