// "log.rpt" written to PDF for 1,000 and 10,000 tournaments with every log field filled.
// Goals: under 3 s at 10,000, and time growing no faster than the number of tournaments.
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
