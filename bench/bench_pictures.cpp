// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures that travel with the backups: 1,000 photos kept in the program folder, backed up
// once, then backed up again when the backup folder has them all. Goal: the second backup
// of the pictures under 1 s.
#include "BenchFixture.h"
#include "data/DeliveredDatabases.h"
#include "maintenance/DatabaseMaintenance.h"
#include "pictures/PictureStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    constexpr int photos = 1000;
    constexpr int bytes = 300 * 1024; // a phone photo, shrunk
    QTemporaryDir program;
    QTemporaryDir originals;
    QTemporaryDir backups;
    delivered::create(program.path());
    const QString database = QDir(program.path()).filePath(QStringLiteral("creeldb3.mdb"));
    QByteArray content(bytes, Qt::Uninitialized);
    QElapsedTimer timer;
    qint64 keepMs = 0;
    for (int i = 0; i < photos; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(content.data()),
                                              bytes / 4);
        const QString path = QDir(originals.path()).filePath(QStringLiteral("%1.jpg").arg(i));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        file.close();
        timer.start();
        pictures::keep(program.path(), path);
        keepMs += timer.elapsed();
    }
    timer.start();
    const int first = maintenance::backupPictures(database, backups.path());
    const qint64 firstMs = timer.elapsed();
    for (int run = 0; run < 3; ++run) {
        timer.start();
        const int again = maintenance::backupPictures(database, backups.path());
        std::printf("backup with all %d pictures there already: %lld ms (%d copied)\n", photos,
                    timer.elapsed(), again);
    }
    std::printf("keeping %d photos of %d KiB: %lld ms; the first backup: %lld ms (%d copied)\n",
                photos, bytes / 1024, keepMs, firstMs, first);
    std::printf("goal: a backup of 1,000 pictures already in the backup folder under 1000 ms\n");
    return 0;
}
