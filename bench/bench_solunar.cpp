// SPDX-License-Identifier: GPL-3.0-or-later
// Sun and moon times for a lake: a year of days, and the month table as CSV and as a printed
// report. Goals: a year of days for one lake under 50 ms; the month table under 200 ms. Each
// run starts from a fresh calculator, so no position is reused from the run before.
#include "BenchFixture.h"
#include "moon/Solunar.h"
#include "moon/SolunarTable.h"
#include "reports/ReportEngine.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace creel;
using bench::medianMs;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const solunar::Place lake{34.42, -86.23, QTimeZone("America/Chicago")};
    int days = 0;
    const double year = medianMs([&] {
        days = int(solunar::Calculator(lake).days(QDate(2027, 1, 1), QDate(2027, 12, 31)).size());
    });
    std::printf("a year of days (%d) for one lake: %.1f ms (goal 50 ms)\n", days, year);

    const double csv = medianMs([&] {
        solunar::toCsv(solunar::monthTable(QStringLiteral("Guntersville"), lake, 2027, 4));
    });
    std::printf("month table as CSV: %.1f ms (goal 200 ms)\n", csv);

    QTemporaryDir out;
    const double printed = medianMs([&] {
        const reports::ReportDocument document =
            solunar::monthReport(solunar::monthTable(QStringLiteral("Guntersville"), lake, 2027, 4),
                                 QStringLiteral(CREELWISE_LAYOUTS_DIR), QDate(2026, 12, 13));
        reports::ReportEngine::writePdf(document, out.filePath(QStringLiteral("table.pdf")));
    });
    std::printf("month table printed to PDF: %.1f ms (goal 200 ms)\n", printed);
    return 0;
}
