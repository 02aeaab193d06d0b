// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PictureReading.h"

#include <QFileInfo>
#include <QImageReader>

namespace creel::pictures {
namespace {

bool isReadableFile(const QString& path)
{
    const QFileInfo file(path);
    // An empty path is refused first. isFile is false for folders, pipes and devices, so none of
    // them is opened.
    return !path.isEmpty() && file.isFile() && file.isReadable();
}

} // namespace

QImage readPicture(const QString& path)
{
    if (!isReadableFile(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage readThumbnail(const QString& path, const QSize& size)
{
    if (!isReadableFile(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is read from the file's header without decoding. It is invalid when the format
    // cannot tell it that way.
    const QSize whole = reader.size();
    if (whole.isValid())
        reader.setScaledSize(whole.scaled(size, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // Scaling again after decoding covers a format that ignores setScaledSize or gives no size up
    // front.
    if (!image.isNull() && (image.width() > size.width() || image.height() > size.height()))
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace creel::pictures
