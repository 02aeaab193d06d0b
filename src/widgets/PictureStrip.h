// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tasks/LatestTask.h"

#include <QCache>
#include <QImage>
#include <QListWidget>
#include <QThreadPool>

class QMimeData;

namespace creel {

// A strip of thumbnails of one record's pictures, left to right in their order. The
// thumbnails are read off the window thread and kept for the next time; a file that cannot
// be read shows its name on an empty tile. The strip only shows and asks: the window it
// stands in decides what a dropped file, Delete or a double click does to the record.
class PictureStrip : public QListWidget {
    Q_OBJECT
public:
    PictureStrip(const QString& programFolder, QWidget* parent = nullptr);
    ~PictureStrip() override;

    // Shows these stored names, the first one chosen.
    void setPictures(const QStringList& stored);
    const QStringList& pictures() const { return m_stored; }
    // The picture chosen in the strip, -1 when it is empty.
    int chosen() const { return currentRow(); }
    void choose(int index);
    // Whether files dropped onto the strip are offered to its window.
    void takeDrops(bool take);
    // Whether every thumbnail asked for has been read (for tests and screenshots).
    bool isLoading() const { return m_loading; }

    static constexpr QSize thumbnailSize{96, 72};
    // The file as a thumbnail, upright, read at thumbnail size; null when it is no picture.
    static QImage readThumbnail(const QString& file);

signals:
    void chosenChanged(int index);
    void filesDropped(const QStringList& files);
    void removeRequested(int index);
    void openRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showThumbnail(int index, const QString& file, const QImage& image);

    QString m_programFolder;
    QStringList m_stored;
    QCache<QString, QImage> m_thumbnails; // by file, read once
    // The strip's own reader: one thread, and no reading goes on once the strip is gone.
    QThreadPool m_reader;
    LatestTask m_thumbnailRead; // for the pictures shown: late reads are dropped
    bool m_loading = false;
};

// The local files named by a drag's data, in order.
QStringList droppedFiles(const QMimeData* data);

} // namespace creel
