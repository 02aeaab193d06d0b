// SPDX-License-Identifier: GPL-3.0-or-later
// "log.rpt" exported straight to PDF for 10,000 and 100,000 tournaments with every log
// field filled, with the peak memory of the process after each (first, so that nothing
// else has raised the peak); then written through the preview's document for 1,000 and
// 10,000. Goals: under 2 s at 10,000,
// time growing no faster than the number of tournaments, and an export's memory flat in
// the number of rows (the peak after 100,000 no higher than after 10,000, give or take).
#include "BenchFixture.h"
#include "reports/ReportEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString layout = QStringLiteral(CREELWISE_LAYOUTS_DIR "/log.rpt");
    std::printf("%12s %8s %10s %14s\n", "tournaments", "pages", "export s", "peak KiB");
    for (int rows : {10000, 100000}) {
        QTemporaryDir dir;
        bench::fillTournaments(dir.path(), rows);
        QElapsedTimer timer;
        timer.start();
        const int pages = reports::ReportEngine::exportPdf(
            layout, QDir(dir.path()).filePath("creeldb3.mdb"), QDate(2026, 12, 12),
            QDir(dir.path()).filePath("log.pdf"));
        std::printf("%12d %8d %10.2f %14ld\n", rows, pages, timer.nsecsElapsed() / 1e9,
                    bench::peakKiB());
    }
    std::printf("\n");
    std::printf("%12s %8s %10s %10s %10s\n", "tournaments", "pages", "query ms", "layout ms",
                "pdf ms");
    for (int rows : {1000, 10000}) {
        QTemporaryDir dir;
        bench::fillTournaments(dir.path(), rows);
        QElapsedTimer timer;
        timer.start();
        const auto parsed = reports::ReportLayout::load(layout);
        const auto data =
            reports::ReportEngine::query(parsed, QDir(dir.path()).filePath("creeldb3.mdb"));
        const double queried = timer.nsecsElapsed() / 1e6;
        timer.restart();
        const auto document = reports::ReportEngine::layOut(parsed, data, QDate(2026, 12, 12));
        const double laidOut = timer.nsecsElapsed() / 1e6;
        timer.restart();
        reports::ReportEngine::writePdf(document, QDir(dir.path()).filePath("log.pdf"));
        const double written = timer.nsecsElapsed() / 1e6;
        std::printf("%12d %8d %10.1f %10.1f %10.1f   total %.2f s\n", rows,
                    int(document.pages.size()), queried, laidOut, written,
                    (queried + laidOut + written) / 1000);
    }
    return 0;
}
