#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;

// Points and standings (frmPoints): one record per trail and division the angler fishes,
// with points, ranking, weight and fish as the angler types them. Nothing is computed.
FormScreen* makePointsScreen(const Services& services);

} // namespace creel
