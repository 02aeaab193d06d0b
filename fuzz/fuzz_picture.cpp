// SPDX-License-Identifier: GPL-3.0-or-later
// Any file dropped on the picture viewer: kept only when it reads as a picture that fits the
// reader's memory limit, then shown whole and as a thumbnail, and its EXIF date read.
#include "FuzzKit.h"

#include "data/StoreError.h"
#include "pictures/PictureReading.h"
#include "pictures/PictureStore.h"
#include "pictures/RecordPictures.h"

#include <QDir>

using namespace creel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::start();
    const QString programFolder = QDir(fuzz::scratchFolder()).filePath(QStringLiteral("program"));
    QDir().mkpath(programFolder);
    // No suffix: the reader goes by the content, as it does for a photo named wrongly.
    const QString path = fuzz::writeInput(QStringLiteral("dropped"), data, size);
    try {
        const pictures::Kept kept = pictures::keepAll(programFolder, {path});
        for (const QString& stored : kept.stored) {
            const QString file = pictures::resolve(programFolder, stored);
            pictures::readPicture(file);
            pictures::readThumbnail(file, QSize(96, 72));
            pictures::takenAt(file);
        }
    } catch (const StoreError&) {
        // A copy that cannot be made is named in words.
    }
    QDir(QDir(programFolder).filePath(pictures::folderName)).removeRecursively();
    return 0;
}
