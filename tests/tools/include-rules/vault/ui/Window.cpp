// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/Vault.h"
#include "widgets/ShapedWindow.h"
#include <QWidget>
