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
    QImage m_image;
    QString m_imagePath; // the file m_image was read from
    std::optional<QSize> m_stretch;
    qint64 m_row = -1;       // the record on show, to tell a move from a changed field
    bool m_reported = false; // the path on show was reported once already
    bool m_copying = false;  // the pictures are being copied in
};

} // namespace creel
