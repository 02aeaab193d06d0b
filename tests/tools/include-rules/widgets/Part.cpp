#include "shell/WindowRegistry.h"
#include "app/Screens.h"
