// SPDX-License-Identifier: GPL-3.0-or-later
// Spreadsheets coming in: 10,000 tournaments with every field filled, exported as CSV and
// read, checked and stored again in an empty program folder. Goal: under 2 s in all.
#include "BenchFixture.h"
#include "data/DeliveredDatabases.h"
#include "exchange/CsvImport.h"
#include "exchange/TableExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;

// The CSV is exported only once, and the import is then timed three times. Each run uses a fresh
// delivered folder, so every import starts on a database that has no imported rows.
int main(int argc, char** argv)
{
    // The platform is set before QGuiApplication is built, so the bench needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir from;
    bench::fillTournaments(from.path(), 10000);
    const QString csv = QDir(from.path()).filePath(QStringLiteral("season.csv"));
    exchange::exportCsv(QDir(from.path()).filePath(QStringLiteral("creeldb3.mdb")),
                        QStringLiteral("Tournament"), csv);
    const exchange::ImportTarget& target = *exchange::importTarget(QStringLiteral("Tournament"));
    for (int run = 0; run < 3; ++run) {
        QTemporaryDir to;
        delivered::create(to.path());
        const QString database = QDir(to.path()).filePath(QStringLiteral("creeldb3.mdb"));
        QElapsedTimer timer;
        timer.start();
        const exchange::CsvFile file = exchange::readCsv(csv);
        // restart returns the time since start and resets the timer, so the three phases are timed
        // separately.
        const qint64 readMs = timer.restart();
        const exchange::ImportPlan plan = exchange::planImport(
            database, target, file, exchange::guessMapping(target, file.header, {}));
        const qint64 planMs = timer.restart();
        const int stored = exchange::runImport(database, plan);
        const qint64 storeMs = timer.elapsed();
        std::printf("%d rows: read %lld ms, checked %lld ms, stored %lld ms; %lld ms in all "
                    "(%d stored)\n",
                    int(file.rows.size()), readMs, planMs, storeMs, readMs + planMs + storeMs,
                    stored);
    }
    std::printf("goal: 10,000 rows imported under 2000 ms\n");
    return 0;
}
