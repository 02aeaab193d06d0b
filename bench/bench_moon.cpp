// SPDX-License-Identifier: GPL-3.0-or-later
// The moon computations: PhaseInstant calls a second on one core (goal: at least a million),
// and all the values of one lunar calendar refresh (goal: under 100 microseconds).
#include "data/SerialDate.h"
#include "moon/LunarReport.h"
#include "moon/MoonPhase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer timer;

    volatile double sink = 0;
    const int calls = 5000000;
    timer.start();
    for (int i = 0; i < calls; ++i)
        sink = sink + moon::phaseInstant(900 + (i % 400), i % 4);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("PhaseInstant: %.0f calls a second\n", calls / seconds);

    // The numbers of one refresh, as the window computes them.
    const int refreshes = 20000;
    timer.restart();
    for (int i = 0; i < refreshes; ++i) {
        const double s = 36000 + i * 0.37;
        sink = sink + moon::moonIllumination(s) + moon::moonAngle(s) +
               moon::moonPhaseName(s).size() + moon::nextPhase(s, moon::FullMoon) +
               moon::nextPhase(s, moon::NewMoon) + moon::nextPhase(s, moon::FirstQuarter) +
               moon::nextPhase(s, moon::LastQuarter);
    }
    std::printf("one refresh's computations: %.1f microseconds\n",
                timer.nsecsElapsed() / 1e3 / refreshes);

    // And with the texts, as the window and the command line show them.
    timer.restart();
    for (int i = 0; i < refreshes; ++i) {
        const auto report =
            moon::LunarReport::at(serial::toDateTime(36000 + i * 0.37), i % 2 == 0, QLocale::c());
        sink = sink + report.details.size();
    }
    std::printf("one refresh with its texts: %.1f microseconds\n",
                timer.nsecsElapsed() / 1e3 / refreshes);
    return sink == 0.5 ? 1 : 0;
}
