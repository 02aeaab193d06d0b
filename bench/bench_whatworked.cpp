// SPDX-License-Identifier: GPL-3.0-or-later
// What Worked over 100,000 tournament logs and 100,000 practice logs, as the angler uses it:
// the time from a choice in the window (a measure, a grouping, a lake, the source) to its
// figures in the table (goal: 300 ms), and until the window has nothing more to work out
// (the personal bests and the similar days follow a new source).
#include "BenchFixture.h"
#include "ScriptedServices.h"
#include "stats/ui/StatisticsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace creel;

namespace {

void settle(const StatisticsWindow* window)
{
    while (window->isWorking())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testkit::fixLocale();
    QTemporaryDir dir;
    bench::fillTournaments(dir.path(), 100000);
    const QString database = QDir(dir.path()).filePath(QStringLiteral("creeldb3.mdb"));
    bench::fillPractice(database, 100000);
    bench::varyConditions(database);
    testkit::TestEnvironment environment(dir.path());
    testkit::Program program(environment.services());

    QElapsedTimer timer;
    timer.start();
    auto* window = program.open<StatisticsWindow>(QStringLiteral("frmStats"));
    settle(window);
    std::printf("%-44s %8.1f ms\n", "the window opened with its figures",
                timer.nsecsElapsed() / 1e6);
    auto* groups = window->findChild<QTableWidget*>(QStringLiteral("grdGroups"));

    // Each choice as the user makes it, one after the other; the figures count as shown
    // when the table is painted with them.
    bool shown = false;
    QObject::connect(window, &StatisticsWindow::figuresShown, [&shown] { shown = true; });
    const std::vector<std::pair<const char*, QString>> choices = {
        {"cboMeasure", QStringLiteral("Fish caught")},
        {"cboMeasure", QStringLiteral("Big fish")},
        {"cboMeasure", QStringLiteral("Place of finish (share of the field)")},
        {"cboGroup", QStringLiteral("Lure color")},
        {"cboGroup", QStringLiteral("Moon phase")},
        {"cboGroup2", QStringLiteral("Lake / River")},
        {"cboGroup2", QStringLiteral("(nothing else)")},
        {"cboMeasure", QStringLiteral("Total weight")},
        {"cboSource", QStringLiteral("Tournament logs")},
        {"cboSource", QStringLiteral("Tournaments and practice")},
        {"cboLake", QStringLiteral("Lake 7")},
        {"cboSeason", QStringLiteral("2010")},
        {"cboGroup", QStringLiteral("Month")},
    };
    std::vector<double> times;
    std::printf("%-44s %8s %8s\n", "choice", "figures", "settled");
    for (const auto& [box, text] : choices) {
        auto* combo = window->findChild<QComboBox*>(QLatin1String(box));
        const int index = combo->findText(text);
        if (index < 0) {
            std::printf("no choice %s in %s\n", qPrintable(text), box);
            return 1;
        }
        shown = false;
        timer.restart();
        combo->setCurrentIndex(index);
        while (!shown)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        groups->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        settle(window);
        times.push_back(ms);
        std::printf("%-10s %-33s %8.1f %8.1f ms (%d groups)\n", box, qPrintable(text.left(33)), ms,
                    timer.nsecsElapsed() / 1e6, groups->rowCount());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-44s %8.1f ms\n%-44s %8.1f ms (goal 300 ms)\n", "median", times[times.size() / 2],
                "slowest", times.back());
    return 0;
}
