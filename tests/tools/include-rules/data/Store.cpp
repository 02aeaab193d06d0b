// SPDX-License-Identifier: GPL-3.0-or-later
#include <QWidget>
#include "editor/RecordEditor.h"
#include "data/Schema.h"
