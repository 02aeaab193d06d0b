// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;
class WindowRegistry;

// Lodging reservations (frmLodging): where the angler stays on tournament trips, with the
// place's web site and the vault's card details at hand.
FormScreen* makeLodgingScreen(const Services& services, WindowRegistry& registry);

// "3 nights" between two days; empty when either is missing or the stay runs backwards.
QString nightsBetween(const QDate& from, const QDate& to);

} // namespace creel
