// SPDX-License-Identifier: GPL-3.0-or-later
// The log search's criterion as the user types it; the line after it is a stored value it
// is matched against.
#include "FuzzKit.h"

#include "data/Criterion.h"
#include "data/StoreError.h"

using namespace creel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::start();
    const QString input = QString::fromUtf8(fuzz::bytes(data, size));
    const qsizetype lineEnd = input.indexOf(QLatin1Char('\n'));
    const QString text = lineEnd < 0 ? input : input.left(lineEnd);
    const QString value = lineEnd < 0 ? QString() : input.mid(lineEnd + 1);
    try {
        const Criterion criterion = Criterion::parse(text);
        criterion.matches(value);
        // Each star may match nothing, so the pattern without its stars is a value it finds.
        QString plain = criterion.pattern();
        plain.remove(QLatin1Char('*'));
        if (!plain.isEmpty())
            fuzz::require(criterion.matches(plain), "a pattern finds its own letters", text);
    } catch (const StoreError&) {
        // A criterion not of the form FIELD LIKE 'pattern' is refused in words.
    }
    return 0;
}
