// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

namespace creel::desktop {

// What the screens call to hand an address to the desktop: a refused address is named in
// a warning and nothing opens; a browser or mail program that does not start is reported
// in the screen's failure style (by default a critical message that names the address).
// Returns whether it opened.
bool openWebAddress(const Services& services, QWidget* parent, const QString& typed,
                    const FailureStyle& failure = {});
bool sendMail(const Services& services, QWidget* parent, const QString& typed,
              const FailureStyle& failure = {});

} // namespace creel::desktop
