// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel {

class FormScreen;

// The tournament notebook (frmNotebook): a free page of notes for each scheduled
// tournament, kept in the tournament's own record. Adds and deletes nothing.
FormScreen* makeNotebookScreen(const Services& services);

} // namespace creel
