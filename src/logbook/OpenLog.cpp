#include "logbook/OpenLog.h"

#include "data/DataSource.h"
#include "data/RecordSet.h"
#include "editor/RecordEditor.h"
#include "shell/WindowRegistry.h"
#include "widgets/FailureLatch.h"

#include <QWidget>

namespace creel {

bool openLogAt(const Services& services, WindowRegistry& registry, QWidget* from,
               const QString& window, qint64 bookmark, const OpenLogWords& words)
{
    QWidget* logs = registry.open(window, from, false);
    auto* editor = logs ? logs->findChild<RecordEditor*>() : nullptr;
    if (!editor)
        return false;
    if (editor->isEditing()) {
        services.messages->warn(logs, words.busy);
        return false;
    }
    bool shown = false;
    guarded(*services.messages, logs, [&] {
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
