#include "Screens.h"

#include "lists/OptionsWindow.h"
#include "moon/LunarCalendarWindow.h"
#include "planning/UtilitiesPanel.h"
#include "shell/ScreenCatalog.h"
#include "tournament/LogSearchWindow.h"
#include "tournament/LogsWindow.h"
#include "tournament/ReportsPanel.h"
#include "tournament/ScheduleWindow.h"

namespace creel {

void fillScreenCatalog(ScreenCatalog& catalog)
{
    const RestoreRule menu = RestoreRule::ifMinimized({QStringLiteral("frmStart")});

    catalog.add(
        QStringLiteral("frmAddtourn"),
        [](const Services& s, WindowRegistry&) { return new ScheduleWindow(s); }, menu);
    catalog.add(
        QStringLiteral("frmLogs"),
        [](const Services& s, WindowRegistry& r) { return new LogsWindow(s, r); }, menu);
    catalog.add(
        QStringLiteral("frmUtilities"),
        [](const Services& s, WindowRegistry& r) { return new UtilitiesPanel(s, r); }, menu);
    catalog.add(
        QStringLiteral("frmOptions"),
        [](const Services& s, WindowRegistry&) { return new OptionsWindow(s); }, menu);

    // Side windows leave their opener as it is.
    catalog.add(
        QStringLiteral("frmReports"),
        [](const Services& s, WindowRegistry&) { return new ReportsPanel(s); },
        RestoreRule::none());
    catalog.add(
        QStringLiteral("frmFind"),
        [](const Services& s, WindowRegistry&) { return new LogSearchWindow(s); },
        RestoreRule::none());
    catalog.add(
        QStringLiteral("frmMain"),
        [](const Services& s, WindowRegistry&) { return new LunarCalendarWindow(s); },
        RestoreRule::none());
}

} // namespace creel
