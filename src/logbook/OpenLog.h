// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

class QWidget;

namespace creel {

// What the user is told when a log cannot be shown.
struct OpenLogWords {
    QString busy; // the window holds a log that is not saved yet
    QString gone; // the record is no longer in the file
};

// Moves a log window (the tournament logs' or the practice logs', just brought up) to one
// record, by its bookmark, unless a log is being written there: a log the user is still
// writing is never swapped for another. Returns whether the window now shows the record.
bool showLogAt(const Services& services, QWidget* logs, qint64 bookmark, const OpenLogWords& words);

} // namespace creel
