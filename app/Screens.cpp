#include "Screens.h"

#include "lists/OptionsWindow.h"
#include "moon/LunarCalendarWindow.h"
#include "planning/UtilitiesPanel.h"
#include "shell/ScreenCatalog.h"
#include "tournament/BestWindow.h"
#include "tournament/ExpensesWindow.h"
#include "tournament/LogSearchWindow.h"
#include "tournament/LogsWindow.h"
#include "tournament/NotebookWindow.h"
#include "tournament/PictureWindow.h"
#include "tournament/PointsWindow.h"
#include "tournament/ReportsPanel.h"
#include "tournament/ScheduleWindow.h"
#include "tournament/WinningsWindow.h"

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

    // The tournament's other records, opened from the log window and (but the notebook)
    // from the utilities panel: both come back if they are minimized when one closes.
    const RestoreRule logsAndPanel =
        RestoreRule::ifMinimized({QStringLiteral("frmLogs"), QStringLiteral("frmUtilities")});
    catalog.add(QStringLiteral("frmNotebook"),
                [](const Services& s, WindowRegistry&) { return new NotebookWindow(s); },
                {{{QStringLiteral("frmLogs"), RestoreRule::When::Always}}, {}});
    catalog.add(
        QStringLiteral("frmExpenses"),
        [](const Services& s, WindowRegistry&) { return new ExpensesWindow(s); }, logsAndPanel);
    catalog.add(
        QStringLiteral("frmWinnings"),
        [](const Services& s, WindowRegistry&) { return new WinningsWindow(s); }, logsAndPanel);
    catalog.add(
        QStringLiteral("frmPoints"),
        [](const Services& s, WindowRegistry&) { return new PointsWindow(s); }, logsAndPanel);
    catalog.add(
        QStringLiteral("frmBest"),
        [](const Services& s, WindowRegistry&) { return new BestWindow(s); }, logsAndPanel);

    // Side windows leave their opener as it is.
    catalog.add(
        QStringLiteral("frmPicture"),
        [](const Services& s, WindowRegistry& r) { return new PictureWindow(s, r); },
        RestoreRule::none());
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
