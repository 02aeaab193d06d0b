// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the schedule window offscreen until its grid shows its first rows, at three
// sizes, with the memory the window costs; the same rows in each of the four lookup lists
// that its drop-downs offer. Goal: under 0.3 s at 100,000 rows in every table, and memory
// that does not grow with rows never shown.
#include "BenchFixture.h"
#include "ScriptedServices.h"
#include "editor/FormScreen.h"
#include "tournament/ScheduleScreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testkit::fixLocale();
    std::printf("%10s %10s %14s\n", "rows", "open ms", "window KiB");
    // The first window pays for fonts and styles once; it is not counted.
    for (int rows : {1000, 1000, 10000, 100000}) {
        static bool warm = false;
        QTemporaryDir dir;
        bench::fillTournaments(dir.path(), rows);
        bench::fillLookupLists(dir.path(), rows);
        testkit::TestEnvironment environment(dir.path());
        const Services& services = environment.services();

        const long before = bench::residentKiB();
        QElapsedTimer timer;
        timer.start();
        auto* window = makeScheduleScreen(services);
        window->show();
        auto* grid = window->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        grid->repaint(); // the first rows are painted
        const double ms = timer.nsecsElapsed() / 1e6;
        QApplication::processEvents();
        const long after = bench::residentKiB();
        if (warm)
            std::printf("%10d %10.1f %14ld\n", rows, ms, after - before);
        warm = true;
        delete window;
        QApplication::processEvents();
    }
    return 0;
}
