// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screens.h"

#include "editor/FormScreen.h"
#include "exchange/ui/ExchangeWindow.h"
#include "exchange/ui/ImportWindow.h"
#include "gear/GearWindow.h"
#include "ledger/ui/SeasonLedgerWindow.h"
#include "ledger/ui/StandingWindow.h"
#include "lists/OptionsWindow.h"
#include "maintenance/ui/MaintenanceWindow.h"
#include "moon/ui/LunarCalendarWindow.h"
#include "planning/CalendarWindow.h"
#include "planning/ContactsScreen.h"
#include "planning/LodgingScreen.h"
#include "planning/MembershipsScreen.h"
#include "planning/RemindersWindow.h"
#include "planning/UtilitiesPanel.h"
#include "practice/PatternsScreen.h"
#include "practice/PractiseScreen.h"
#include "shell/AboutWindows.h"
#include "shell/ScreenCatalog.h"
#include "stats/ui/StatisticsWindow.h"
#include "tournament/BestScreen.h"
#include "tournament/ExpensesScreen.h"
#include "tournament/LogSearchWindow.h"
#include "tournament/LogsWindow.h"
#include "tournament/NotebookScreen.h"
#include "tournament/PictureWindow.h"
#include "tournament/PointsScreen.h"
#include "tournament/ReportsPanel.h"
#include "tournament/ScheduleScreen.h"
#include "tournament/WinningsWindow.h"
#include "vault/ui/VaultWindow.h"

namespace creel {

// Registers each window under its form name with a factory and a RestoreRule. Each factory takes
// the Services and the WindowRegistry; those that ignore the registry receive only the services.
// The names given to the RestoreRules are names added in this same catalog: frmStart, frmLogs and
// frmUtilities, the last two registered below. Groups of windows share one rule value built once
// and passed to several add calls.
void fillScreenCatalog(ScreenCatalog& catalog)
{
    // frmStart is restored only if it is minimized; the five screens added next share this rule.
    const RestoreRule menu = RestoreRule::ifMinimized({QStringLiteral("frmStart")});

    // The schedule and the other screens built by a make... function come back as whatever that
    // function returns; the rest are created here with new.
    catalog.add(
        QStringLiteral("frmAddtourn"),
        [](const Services& s, WindowRegistry&) { return makeScheduleScreen(s); }, menu);
    // LogsWindow and UtilitiesPanel are among the factories handed the registry as well as the
    // services.
    catalog.add(
        QStringLiteral("frmLogs"),
        [](const Services& s, WindowRegistry& r) { return new LogsWindow(s, r); }, menu);
    catalog.add(
        QStringLiteral("frmUtilities"),
        [](const Services& s, WindowRegistry& r) { return new UtilitiesPanel(s, r); }, menu);
    catalog.add(
        QStringLiteral("frmFishgear"),
        [](const Services& s, WindowRegistry&) { return new GearWindow(s); }, menu);
    catalog.add(
        QStringLiteral("frmOptions"),
        [](const Services& s, WindowRegistry&) { return new OptionsWindow(s); }, menu);

    // The tournament's other records, opened from the log window and (but the notebook)
    // from the utilities panel: both come back if they are minimized when one closes.
    const RestoreRule logsAndPanel =
        RestoreRule::ifMinimized({QStringLiteral("frmLogs"), QStringLiteral("frmUtilities")});
    // The notebook's rule is written out in place. It names only frmLogs, with When::Always
    // instead of the if-minimized test the shared rules use, and its second member is left empty.
    catalog.add(QStringLiteral("frmNotebook"),
                [](const Services& s, WindowRegistry&) { return makeNotebookScreen(s); },
                {{{QStringLiteral("frmLogs"), RestoreRule::When::Always}}, {}});
    catalog.add(
        QStringLiteral("frmExpenses"),
        [](const Services& s, WindowRegistry&) { return makeExpensesScreen(s); }, logsAndPanel);
    catalog.add(
        QStringLiteral("frmWinnings"),
        [](const Services& s, WindowRegistry&) { return new WinningsWindow(s); }, logsAndPanel);
    catalog.add(
        QStringLiteral("frmPoints"),
        [](const Services& s, WindowRegistry& r) { return makePointsScreen(s, r); }, logsAndPanel);
    catalog.add(
        QStringLiteral("frmStanding"),
        [](const Services& s, WindowRegistry&) { return new StandingWindow(s); }, logsAndPanel);
    catalog.add(
        QStringLiteral("frmSeason"),
        [](const Services& s, WindowRegistry&) { return new SeasonLedgerWindow(s); }, logsAndPanel);
    catalog.add(
        QStringLiteral("frmStats"),
        [](const Services& s, WindowRegistry& r) { return new StatisticsWindow(s, r); },
        logsAndPanel);
    catalog.add(
        QStringLiteral("frmExchange"),
        [](const Services& s, WindowRegistry& r) { return new ExchangeWindow(s, r); },
        logsAndPanel);
    // frmImport sits among the log window's records but takes RestoreRule::none(), so closing it
    // brings back no other window.
    catalog.add(
        QStringLiteral("frmImport"),
        [](const Services& s, WindowRegistry&) { return new ImportWindow(s); },
        RestoreRule::none());
    // frmBest, like frmPatterns further down, shares logsAndPanel, so frmLogs and frmUtilities
    // come back if minimized.
    catalog.add(
        QStringLiteral("frmBest"),
        [](const Services& s, WindowRegistry&) { return makeBestScreen(s); }, logsAndPanel);

    // Practice comes back to the panel when it was opened from there, else to the menu.
    catalog.add(QStringLiteral("frmPractise"),
                [](const Services& s, WindowRegistry&) { return makePractiseScreen(s); },
                {{{QStringLiteral("frmUtilities")}}, QStringLiteral("frmStart")});
    // Patterns is grouped with the log records rather than with practice, so it takes logsAndPanel
    // and not the practice rule above it.
    catalog.add(
        QStringLiteral("frmPatterns"),
        [](const Services& s, WindowRegistry&) { return makePatternsScreen(s); }, logsAndPanel);

    // The planning screens bring the utilities panel back however they close.
    const RestoreRule panel = RestoreRule::ifMinimized({QStringLiteral("frmUtilities")});
    // The four planning screens and the calendar share the panel rule, which names frmUtilities
    // alone.
    catalog.add(
        QStringLiteral("frmReminders"),
        [](const Services& s, WindowRegistry&) { return new RemindersWindow(s); }, panel);
    catalog.add(
        QStringLiteral("frmContacts"),
        [](const Services& s, WindowRegistry&) { return makeContactsScreen(s); }, panel);
    catalog.add(
        QStringLiteral("frmMember"),
        [](const Services& s, WindowRegistry&) { return makeMembershipsScreen(s); }, panel);
    catalog.add(
        QStringLiteral("frmLodging"),
        [](const Services& s, WindowRegistry& r) { return makeLodgingScreen(s, r); }, panel);
    // Its Exit brings the panel back; starting a record hands over without restoring.
    catalog.add(
        QStringLiteral("frmCalendar"),
        [](const Services& s, WindowRegistry& r) { return new CalendarWindow(s, r); }, panel);

    // It ends the program when it closes: nobody is restored.
    catalog.add(
        QStringLiteral("frmDbutility"),
        [](const Services& s, WindowRegistry&) { return new MaintenanceWindow(s); },
        RestoreRule::none());

    // Side windows leave their opener as it is.
    catalog.add(
        QStringLiteral("frmAbout"),
        [](const Services& s, WindowRegistry& r) { return new AboutWindow(s, r); },
        RestoreRule::none());
    // The about, update, credits, vault, picture, reports, find and lunar windows all take
    // RestoreRule::none().
    catalog.add(
        QStringLiteral("frmUpdate"),
        [](const Services& s, WindowRegistry& r) { return new UpdateWindow(s, r); },
        RestoreRule::none());
    catalog.add(
        QStringLiteral("frmCredit"),
        [](const Services& s, WindowRegistry&) { return new CreditsWindow(s); },
        RestoreRule::none());
    // frmCcard is the name under which the vault window is opened.
    catalog.add(
        QStringLiteral("frmCcard"),
        [](const Services& s, WindowRegistry&) { return new VaultWindow(s); }, RestoreRule::none());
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
        [](const Services& s, WindowRegistry& r) { return new LogSearchWindow(s, r); },
        RestoreRule::none());
    // The form name frmMain opens the LunarCalendarWindow; windows are found by these names, not
    // by their class names.
    catalog.add(
        QStringLiteral("frmMain"),
        [](const Services& s, WindowRegistry&) { return new LunarCalendarWindow(s); },
        RestoreRule::none());
}

} // namespace creel
