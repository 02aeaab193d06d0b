#include "gear/GearWindow.h"
#include "shell/MainMenu.h"
#include "tournament/Own.h"
#include "shell/WindowRegistry.h"
