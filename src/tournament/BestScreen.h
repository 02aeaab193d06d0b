// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;

// Best tournaments (frmBest): the angler's best results, past and present, newest first.
FormScreen* makeBestScreen(const Services& services);

} // namespace creel
