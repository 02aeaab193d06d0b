// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/OpenLog.h"

#include "data/DataSource.h"
#include "data/RecordSet.h"
#include "editor/RecordEditor.h"
#include "widgets/FailureLatch.h"

#include <QWidget>

namespace creel {

// A null logs or no RecordEditor among its children returns false silently; an editor in edit mode
// returns false after words.busy.
bool showLogAt(const Services& services, QWidget* logs, qint64 bookmark, const OpenLogWords& words)
{
    auto* editor = logs ? logs->findChild<RecordEditor*>() : nullptr;
    if (!editor)
        return false;
    if (editor->isEditing()) {
        services.messages->warn(logs, words.busy);
        return false;
    }
    bool shown = false;
    guarded(*services.messages, logs, [&] {
        // A negative row means the bookmark matches no row of the loaded recordset: words.gone is
        // shown, and the position stays.
        if (editor->source()->recordset().rowOf(bookmark) < 0) {
            services.messages->warn(logs, words.gone);
            return;
        }
        editor->source()->setBookmark(bookmark);
        shown = true;
    });
    return shown;
}

} // namespace creel
