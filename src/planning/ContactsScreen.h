// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;

// Fishing contacts (frmContacts): the address book of fishing partners and tournament
// contacts, with an e-mail command for the current contact.
FormScreen* makeContactsScreen(const Services& services);

} // namespace creel
