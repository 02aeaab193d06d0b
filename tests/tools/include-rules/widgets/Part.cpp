// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowRegistry.h"
#include "app/Screens.h"
