// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureStrip.h"

#include "pictures/PictureReading.h"
#include "pictures/PictureStore.h"
#include "tasks/AsyncTask.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

namespace creel {
namespace {

// An empty tile, for a picture not read yet or one that cannot be.
QIcon blankTile()
{
    // Built again on each call and handed to every row as a placeholder until its thumbnail
    // arrives.
    QPixmap tile(PictureStrip::thumbnailSize);
    tile.fill(QColor(0xe4, 0xe4, 0xe4));
    return QIcon(tile);
}

} // namespace

QStringList droppedFiles(const QMimeData* data)
{
    // A null data pointer, or one without URLs, gives an empty list; URLs that are not local files
    // are skipped.
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

PictureStrip::PictureStrip(const QString& programFolder, QWidget* parent)
    : QListWidget(parent), m_programFolder(programFolder), m_thumbnails(200)
{
    // With one thread, the thumbnails are read one at a time, in the order asked for.
    m_reader.setMaxThreadCount(1);
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(thumbnailSize);
    setGridSize(thumbnailSize + QSize(14, 18)); // room for a word under a tile that failed
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selected picture stands out by a frame of the highlight around it.
    setStyleSheet(QStringLiteral("QListView::item { padding: 3px; } "
                                 "QListView::item:selected { background: palette(highlight); }"));
    // The height fits one row of tiles plus a horizontal scroll bar and the frame. For example, a
    // grid height of 72 + 18 = 90, a 16-pixel bar and a 1-pixel frame make 90 + 16 + 2 + 4 = 112.
    setFixedHeight(gridSize().height() + horizontalScrollBar()->sizeHint().height() +
                   2 * frameWidth() + 4);
    setDragDropMode(QAbstractItemView::DropOnly);
    takeDrops(true);
    viewport()->installEventFilter(this);
    setToolTip(QStringLiteral(" Drop pictures here to add them "));
    connect(this, &QListWidget::currentRowChanged, this, &PictureStrip::chosenChanged);
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit openRequested(row(item)); });
}

PictureStrip::~PictureStrip()
{
    // Thumbnails not begun are dropped; the one being read is waited for.
    m_reader.clear();
    // Waiting here matters because the completion callback refers to this strip.
    m_reader.waitForDone();
}

QImage PictureStrip::readThumbnail(const QString& file)
{
    return pictures::readThumbnail(file, thumbnailSize);
}

void PictureStrip::setPictures(const QStringList& stored)
{
    // Rows are renumbered below, so a read still pending for earlier pictures would have row
    // indexes that point at the new ones.
    m_thumbnailRead.drop();
    m_stored = stored;
    // The blocker lasts to the end of the function, so clear() and setCurrentRow(0) emit no
    // chosenChanged.
    const QSignalBlocker quiet(this); // the window chooses once the strip stands
    clear();
    QStringList toRead;
    QList<int> rows;
    for (int i = 0; i < stored.size(); ++i) {
        const QString file = pictures::resolve(m_programFolder, stored[i]);
        auto* item = new QListWidgetItem(blankTile(), QString(), this);
        item->setToolTip(QDir::toNativeSeparators(file));
        item->setSizeHint(gridSize());
        // A thumbnail already in the cache is shown at once; only the files not found there are
        // sent to be read, together with their row numbers.
        if (const QImage* known = m_thumbnails.object(file)) {
            item->setIcon(QIcon(QPixmap::fromImage(*known)));
        } else {
            toRead << file;
            rows << i;
        }
    }
    if (!stored.isEmpty())
        setCurrentRow(0);
    // m_loading stays false when every thumbnail came from the cache.
    m_loading = !toRead.isEmpty();
    if (!m_loading)
        return;
    m_thumbnailRead.run(
        this,
        [toRead](const TaskProgress& progress) {
            QList<QImage> read;
            for (const QString& file : toRead) {
                // Another record on show by now: the rest are not read.
                read << (progress.isCancelled() ? QImage() : readThumbnail(file));
            }
            return read;
        },
        [this, toRead, rows](TaskOutcome<QList<QImage>> outcome) {
            // With no value, there is nothing to show.
            if (!outcome.value)
                return;
            for (int i = 0; i < rows.size(); ++i) {
                const QImage& image = (*outcome.value)[i];
                // Only images that were read are cached, so a file that failed is tried again the
                // next time it is shown.
                if (!image.isNull())
                    m_thumbnails.insert(toRead[i], new QImage(image));
                showThumbnail(rows[i], toRead[i], image);
            }
            m_loading = false;
        },
        {}, &m_reader);
}

void PictureStrip::showThumbnail(int index, const QString& file, const QImage& image)
{
    // item() gives null for a row that no longer exists.
    QListWidgetItem* it = item(index);
    if (!it)
        return;
    if (!image.isNull())
        it->setIcon(QIcon(QPixmap::fromImage(image)));
    else
        it->setText(QFileInfo::exists(file) ? QStringLiteral("Not a picture")
                                            : QStringLiteral("File not found"));
}

void PictureStrip::takeDrops(bool take)
{
    // A drop lands on the viewport; the view itself passes drops by.
    setAcceptDrops(take);
    viewport()->setAcceptDrops(take);
}

void PictureStrip::choose(int index)
{
    setCurrentRow(index);
}

bool PictureStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Files dropped onto the thumbnails are the window's to add; the list itself would
    // take them for items of its own.
    if (watched == viewport()) {
        // The events are filtered on the viewport, where drops land, so QListWidget's own drop
        // handling never runs.
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move are handled alike; QDragEnterEvent is itself a QDragMoveEvent, so the
            // cast holds for both.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (isEnabled() && !droppedFiles(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Returning true keeps the list from handling the drag itself, whether it was accepted
            // or not.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = droppedFiles(drop->mimeData());
            // A disabled strip, or a drop with no local files, is swallowed without being
            // accepted, so the drop is refused.
            if (!isEnabled() || files.isEmpty())
                return true;
            drop->acceptProposedAction();
            emit filesDropped(files);
            return true;
        }
        default:
            break;
        }
    }
    return QListWidget::eventFilter(watched, event);
}

void PictureStrip::keyPressEvent(QKeyEvent* event)
{
    // currentRow() is -1 on an empty strip, so Delete then falls through to the list.
    if (event->key() == Qt::Key_Delete && currentRow() >= 0) {
        // The row is not removed here; the window decides.
        emit removeRequested(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace creel
