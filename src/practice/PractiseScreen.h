// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;

// The practice logs (frmPractise): days on the water that are not tournaments, with the
// catch and the conditions. Browse mode shows the log in a display panel; Edit swaps it
// for a panel of edit controls at the same place, each keeping its own scroll position.
FormScreen* makePractiseScreen(const Services& services);

} // namespace creel
