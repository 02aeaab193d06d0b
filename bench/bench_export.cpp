// SPDX-License-Identifier: GPL-3.0-or-later
// Tables as spreadsheets: 100,000 tournaments with every field filled, as CSV and as a
// workbook, and the memory the process takes meanwhile. Goals: CSV under 2 s, the workbook
// under 10 s, memory flat in the rows (the workbook's rows go to disk as they are written).
#include "BenchFixture.h"
#include "exchange/TableExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const int rows : {10000, 100000}) {
        QTemporaryDir folder;
        bench::fillTournaments(folder.path(), rows);
        const QString database = QDir(folder.path()).filePath(QStringLiteral("creeldb3.mdb"));
        const long before = bench::residentKiB();
        QElapsedTimer timer;
        timer.start();
        const QString csv = QDir(folder.path()).filePath(QStringLiteral("t.csv"));
        exchange::exportCsv(database, QStringLiteral("Tournament"), csv);
        const qint64 csvMs = timer.restart();
        const QString xlsx = QDir(folder.path()).filePath(QStringLiteral("t.xlsx"));
        exchange::exportXlsx(database, {QStringLiteral("Tournament")}, xlsx);
        const qint64 xlsxMs = timer.elapsed();
        std::printf("%6d tournaments: CSV %6lld ms (%5.1f MB), workbook %6lld ms (%5.1f MB); "
                    "memory %ld KiB before, peak %ld KiB\n",
                    rows, csvMs, QFileInfo(csv).size() / 1e6, xlsxMs, QFileInfo(xlsx).size() / 1e6,
                    before, bench::peakKiB());
    }
    std::printf("goals: CSV of 100,000 under 2000 ms, workbook under 10000 ms, the peak no "
                "higher for ten times the rows\n");
    return 0;
}
