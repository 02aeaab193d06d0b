// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;

// Fishing memberships (frmMember): trails, clubs and subscriptions the angler belongs to.
FormScreen* makeMembershipsScreen(const Services& services);

} // namespace creel
