// SPDX-License-Identifier: GPL-3.0-or-later
// A GPX file as a chartplotter or a mapping app hands it over, read for a lake's spots, then
// weights and times of a catch typed as the rest of the input.
#include "FuzzKit.h"
#include "catches/Measures.h"
#include "catches/Waypoints.h"
#include "data/StoreError.h"

#include <cmath>

using namespace creel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::start();
    const QByteArray input = fuzz::bytes(data, size);
    try {
        const QList<catches::Waypoint> read = catches::readGpx(input);
        for (const catches::Waypoint& w : read) {
            fuzz::require(std::isfinite(w.latitude) && std::abs(w.latitude) <= 90 &&
                              std::isfinite(w.longitude) && std::abs(w.longitude) <= 180,
                          "a waypoint read lies on the earth", QString::fromUtf8(input));
            fuzz::require(!w.name.isEmpty(), "a waypoint read has a name",
                          QString::fromUtf8(input));
        }
        // What is read writes out and reads back as the same spots.
        const QList<catches::Waypoint> again = catches::readGpx(catches::writeGpx(read));
        fuzz::require(again.size() == read.size(), "a written file reads back whole",
                      QString::fromUtf8(input));
        catches::planWaypoints(read, again, QStringLiteral("Lake"));
    } catch (const StoreError&) {
        // A file that is no GPX, or a hostile one, is refused whole: the expected way out.
    }
    // Each line as a weight, a length and a time typed into the catches.
    for (const QString& line : QString::fromUtf8(input.left(4096)).split(QLatin1Char('\n'))) {
        QString problem;
        for (catches::Units units :
             {catches::Units::Pounds, catches::Units::PoundsOunces, catches::Units::Metric}) {
            if (const auto weight = catches::readWeight(line, units, problem)) {
                fuzz::require(weight->value > 0, "a weight read is more than nothing", line);
                // What is shown reads back as a weight within what the shown decimals hold.
                const auto shown =
                    catches::readWeight(catches::weightText(*weight, units), units, problem);
                fuzz::require(shown &&
                                  std::abs(catches::grams(*shown) - catches::grams(*weight)) < 3.0,
                              "a weight shown reads back", line);
            }
            if (const auto length = catches::readLength(line, units, problem))
                fuzz::require(length->value > 0, "a length read is more than nothing", line);
        }
        if (const auto time = catches::readTime(line, problem))
            fuzz::require(time->size() == 5, "a time read is HH:mm", line);
    }
    return 0;
}
