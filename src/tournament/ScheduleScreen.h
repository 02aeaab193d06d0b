// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;

// The tournament schedule (frmAddtourn), where tournaments come into being: each record
// added here is one tournament, and the same record later carries its log, notebook,
// picture, expenses and winnings. Opening it reads its records; a missing or unreadable
// database throws a StoreError.
FormScreen* makeScheduleScreen(const Services& services);

} // namespace creel
