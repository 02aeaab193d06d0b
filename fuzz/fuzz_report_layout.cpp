// SPDX-License-Identifier: GPL-3.0-or-later
// A report layout file as the report engine reads it.
#include "FuzzKit.h"

#include "reports/ReportError.h"
#include "reports/ReportLayout.h"

using namespace creel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::start();
    try {
        const reports::ReportLayout layout = reports::ReportLayout::parse(
            QString::fromUtf8(fuzz::bytes(data, size)), QStringLiteral("fuzz.rpt"));
        for (const reports::ReportColumn& column : layout.columns)
            fuzz::require(column.width > 0 && std::isfinite(column.width),
                          "a column has a width to share the page by", layout.file);
    } catch (const reports::ReportError&) {
        // A mistake in the layout is named with its line; that is the expected way out.
    }
    return 0;
}
