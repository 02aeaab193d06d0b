// SPDX-License-Identifier: GPL-3.0-or-later
// Dates, amounts, places of finish and degrees as the user types them and spreadsheets
// write them; eight bytes at the end, when there are sixteen, are also a stored lake
// position as another program may have written it.
#include "FuzzKit.h"

#include "data/TypedText.h"
#include "moon/LakePositions.h"
#include "moon/Solunar.h"

#include <cmath>
#include <cstring>

using namespace creel;
using namespace creel::solunar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::start();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    // A fixed today, so an input reads to the same date on every run.
    const QDate today(2026, 12, 14);

    // The order guessed is not used; only that the call returns counts.
    typed::orderOf(text);
    // Three orders times two locales, so each input is read as a date six ways.
    for (const typed::DateOrder order :
         {typed::DateOrder::Unknown, typed::DateOrder::MonthFirst, typed::DateOrder::DayFirst}) {
        for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany)}) {
            if (const auto date = typed::readDate(text, order, today, locale))
                fuzz::require(date->isValid(), "a date read is a day of the calendar", text);
        }
    }
    for (const typed::NumberStyle style :
         {typed::NumberStyle::DecimalPoint, typed::NumberStyle::DecimalComma}) {
        if (const auto amount = typed::readAmount(text, style)) {
            // The plain form reads back as itself.
            fuzz::require(typed::readAmount(*amount) == amount, "an amount reads back", text);
        }
    }
    if (const auto place = typed::placeOf(text))
        fuzz::require(*place > 0, "a place is above 0", text);

    for (const bool latitude : {true, false}) {
        // Latitude is bounded by 90 and longitude by 180, and the shown text must read back within
        // 1e-5 degrees.
        if (const auto degrees = parseDegrees(text, latitude)) {
            fuzz::require(std::isfinite(*degrees) && std::abs(*degrees) <= (latitude ? 90 : 180),
                          "degrees are in range", text);
            const auto again = parseDegrees(degreesText(*degrees), latitude);
            fuzz::require(again && std::abs(*again - *degrees) < 1e-5,
                          "degrees read back as they are shown", text);
        }
    }
    // A position parsed from typed text must also pass the check a stored one gets.
    if (const auto position = parsePosition(text)) {
        const LakePosition lake{QStringLiteral("Lake"), position->first, position->second,
                                QStringLiteral("America/Chicago")};
        fuzz::require(lake.problem().isEmpty(), "a typed position is a good stored one", text);
    }

    // The last sixteen bytes become two raw doubles: latitude from bytes size-16 to size-9,
    // longitude from size-8 to size-1. NaN, infinities and any other bit pattern reach the check
    // this way, and with exactly 16 bytes they are also the whole text.
    if (size >= 16) {
        LakePosition stored{QStringLiteral("Lake"), 0, 0, QStringLiteral("America/Chicago")};
        std::memcpy(&stored.latitude, data + size - 16, sizeof(double));
        std::memcpy(&stored.longitude, data + size - 8, sizeof(double));
        // The zone is any text of up to 40 characters, so unknown zone names are tried too.
        stored.zone = text.left(40);
        const Place place = stored.place();
        // Either the stored position has no problem, or the place it gives carries no valid zone.
        fuzz::require(stored.problem().isEmpty() || !place.zone.isValid(),
                      "a stored position with a problem gives no place", text);
    }
    return 0;
}
