// SPDX-License-Identifier: GPL-3.0-or-later
// A folder that the include rules do not name yet.
#include "data/Store.h"
