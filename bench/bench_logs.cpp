// SPDX-License-Identifier: GPL-3.0-or-later
// The log screens at 100,000 tournaments: opening the log search (its whole list), each
// of its ten search buttons, and opening the log window. Goals: 0.5 s to open either
// window, 100 ms a search.
#include "BenchFixture.h"
#include "ScriptedServices.h"
#include "shell/WindowRegistry.h"
#include "tournament/LogSearchWindow.h"
#include "tournament/LogsWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testkit::fixLocale();
    // The row count comes from the first argument, with 100,000 by default; atoi gives 0 for a
    // non-numeric argument.
    const int rows = argc > 1 ? atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    bench::fillTournaments(dir.path(), rows);
    testkit::TestEnvironment environment(dir.path());
    const Services& services = environment.services();
    testkit::Program program(services);
    WindowRegistry& registry = program.registry;

    { // fonts and styles are loaded once, before anything is timed
        // The warm-up window is destroyed at the closing brace, before the timer starts.
        LogSearchWindow warm(services, registry);
        warm.show();
        QApplication::processEvents();
    }

    QElapsedTimer timer;
    timer.start();
    auto* search = new LogSearchWindow(services, registry);
    search->show();
    // repaint paints List1 at once, so the time printed includes the first rows being drawn and
    // not only the window being built.
    search->findChild<QListView*>(QStringLiteral("List1"))->repaint();
    std::printf("%d tournaments\n", rows);
    std::printf("open the log search:  %8.1f ms (%d lines)\n", timer.nsecsElapsed() / 1e6,
                search->lines().rowCount());

    // Each pair gives a button's object name and the word typed into Text1 before that button is
    // clicked.
    const struct {
        const char* button;
        const char* word;
    } searches[] = {{"Command1", "lake 1"},     {"Command2", "trail"},   {"Command3", "ramp 2"},
                    {"Command4", "grass"},      {"Command5", "15"},      {"Command6", "sun"},
                    {"Command7", "ft"},         {"Command8", "bite 99"}, {"Command9", "jig"},
                    {"Command10", "notebook 7"}};
    for (const auto& s : searches) {
        // The text is set before the timer restarts, so only the click and the repaint are
        // counted.
        search->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QLatin1String(s.word));
        timer.restart();
        search->findChild<QPushButton*>(QLatin1String(s.button))->click();
        search->findChild<QListView*>(QStringLiteral("List1"))->repaint();
        std::printf("search %-10s %-11s %8.1f ms (%d lines)\n", s.button, s.word,
                    timer.nsecsElapsed() / 1e6, search->lines().rowCount());
    }
    // The search window is deleted before the log window opens, so the log window is timed without
    // it.
    delete search;

    timer.restart();
    auto* logs = new LogsWindow(services, registry);
    logs->show();
    // As with List1, a forced repaint of DBGrid1 makes the time include the grid's first rows.
    logs->findChild<QTableView*>(QStringLiteral("DBGrid1"))->repaint();
    std::printf("open the log window:  %8.1f ms\n", timer.nsecsElapsed() / 1e6);
    delete logs;
    return 0;
}
