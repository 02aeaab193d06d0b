// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;

// Fishing patterns (frmPatterns): what caught fish on a lake in a month, the conditions and
// baits that worked. The record count stands in the window title.
FormScreen* makePatternsScreen(const Services& services);

} // namespace creel
