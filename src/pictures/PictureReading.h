// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures read for showing, from any file the user named: a path that is no readable plain
// file (a folder, a pipe, a device) is never opened, so nothing waits on it, and a file that
// does not decode gives a null image, never a fault.
namespace creel::pictures {

// The whole picture, turned as the camera that took it says (a phone's photo stands upright).
QImage readPicture(const QString& path);

// The picture fitted into size, scaled while decoding where the format allows it, so that a
// photo of many megapixels is never read whole.
QImage readThumbnail(const QString& path, const QSize& size);

} // namespace creel::pictures
