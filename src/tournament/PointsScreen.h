// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;
class WindowRegistry;

// Points and standings (frmPoints): one record per trail and division the angler fishes,
// with points, ranking, weight and fish as the angler types them. Beside them, read-only,
// the standing computed from the logs under the trail's points rule, and a command that
// opens it whole (frmStanding).
FormScreen* makePointsScreen(const Services& services, WindowRegistry& registry);

} // namespace creel
