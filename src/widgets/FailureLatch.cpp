// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FailureLatch.h"

#include <QMetaObject>

namespace creel {

void FailureLatch::note(const QString& message) noexcept
{
    // Only the first note since clear() counts. The queued call runs after the current paint or
    // model call has returned.
    if (m_noted)
        return;
    m_noted = true;
    QMetaObject::invokeMethod(
        this, [this, message] { emit failed(message); }, Qt::QueuedConnection);
}

} // namespace creel
