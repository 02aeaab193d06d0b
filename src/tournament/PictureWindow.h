// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QImage>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace creel {

class DataSource;
class FieldBinder;
class PictureStrip;
class RecordGrid;
class WindowRegistry;

// The picture viewer (frmPicture): one picture file for each scheduled tournament, shown,
// zoomed and printed. Only the file's path is kept, in the tournament's record; a path
// chosen here is written when the user moves to another tournament or closes the window.
class PictureWindow : public QWidget {
    Q_OBJECT
public:
    PictureWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

    DataSource* tournaments() const { return m_tournaments; }
    // The picture as it stands on the screen, and whether it is stretched by a zoom.
    const QImage& shownImage() const { return m_image; }
    bool isStretched() const { return m_stretch.has_value(); }
    QSize shownSize() const;

    void selectPicture();
    // Makes the picture file the current tournament's: a copy is kept in the program folder.
    void takePicture(const QString& path);
    // Adds pictures to the current tournament's, copies kept off the window thread; the first
    // becomes the tournament's own picture when it has none yet.
    void addPictures(const QStringList& files);
    // The picture chosen in the strip becomes the tournament's own, the first.
    void makeFirst();
    // Takes the picture chosen in the strip from the tournament, after a question.
    void removeChosen();
    // Copies every picture still kept by a full path into the program folder, off the
    // window thread.
    void copyInAll();
    void zoom(double factor);
    void fullSize();
    void print();

    // The file as a picture, upright as the camera meant it; null when path is not a
    // regular readable picture file. Nothing else is opened, so a pipe or device never
    // hangs the window.
    static QImage loadPicture(const QString& path);

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void currentMoved();
    // Fills the strip with the current tournament's pictures and chooses one.
    void showStrip(int choose = 0);
    // Shows the record as stored now, the strip's picture index on show.
    void showChosen(int index);
    // The stored name of the picture chosen in the strip: the path of Text1 unless a
    // further one is chosen.
    QString chosenPicture() const;
    // Stores the current tournament's pictures in this order at once: the first in its
    // Picture field, the others as its further pictures.
    void storePictures(const QStringList& all);
    void setBusy(bool busy);
    bool showPicture(bool report);
    void display(const QImage& image);
    // When the photo at file was taken, and whether that was another day than the
    // tournament's; nothing for a picture without that date.
    void showTaken(const QString& file);

    Services m_services;
    WindowRegistry& m_registry;
    DataSource* m_tournaments = nullptr;
    FieldBinder* m_binder = nullptr;
    QLineEdit* m_path = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_none = nullptr;
    QLabel* m_missing = nullptr;
    QLabel* m_taken = nullptr;
    PictureStrip* m_strip = nullptr;
    QImage m_image;
    QString m_imagePath; // the file m_image was read from
    std::optional<QSize> m_stretch;
    qint64 m_row = -1;       // the record on show, to tell a move from a changed field
    bool m_reported = false; // the path on show was reported once already
    bool m_copying = false;  // the pictures are being copied in
    bool m_adding = false;   // added pictures are being kept
};

} // namespace creel
