// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/TaskProgress.h"

#include "data/StoreError.h"

namespace creel {

StoreError TaskProgress::cancelledError()
{
    return StoreError(QStringLiteral("The work was cancelled; nothing was changed."),
                      StoreError::Kind::Cancelled);
}

// Work that checks for cancel() stops at a point of its own choosing; runAsync catches the thrown
// StoreError and makes it the outcome's error.
void TaskProgress::throwIfCancelled() const
{
    if (isCancelled())
        throw cancelledError();
}

} // namespace creel
