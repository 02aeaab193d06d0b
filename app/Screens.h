// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace creel {

class ScreenCatalog;

// Puts every window of the program into the catalog, with what it restores when it closes.
void fillScreenCatalog(ScreenCatalog& catalog);

} // namespace creel
