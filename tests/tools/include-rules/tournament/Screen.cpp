// SPDX-License-Identifier: GPL-3.0-or-later
#include "gear/GearWindow.h"
#include "shell/MainMenu.h"
#include "tournament/Own.h"
#include "shell/WindowRegistry.h"
