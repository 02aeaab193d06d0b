// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QGroupBox>
#include <functional>

namespace creel {

class DataSource;
class PictureStrip;

// The pictures of the current record of a data source, as a strip with Add and Remove: a
// practice day's photos. The pictures are copied into the program folder off the window
// thread and belong to the record from then on, whatever its edit does; a double click
// shows one in the desktop's picture viewer.
class PicturePanel : public QGroupBox {
    Q_OBJECT
public:
    PicturePanel(const Services& services, DataSource* source, const QString& table,
                 QWidget* parent = nullptr);

    PictureStrip* strip() const { return m_strip; }
    void addPictures(const QStringList& files);
    void removeChosen();
    void openChosen();

private:
    void reload();
    void setBusy(bool busy);

    Services m_services;
    DataSource* m_source;
    QString m_table;
    PictureStrip* m_strip = nullptr;
    bool m_adding = false;
};

// The file dialog's filter for pictures: pictures first, so that a folder of photos is
// browsed without other files between them.
extern const QString pictureFileFilter;

// Keeps a copy of each file in the program folder off the window thread, then hands the names
// to store to done on the window's thread: none after a failure. A failure, and the files that
// are no pictures, are reported to the user here: the files listed, or refusedWords when given.
void keepPictures(QWidget* window, const Services& services, const QStringList& files,
                  std::function<void(const QStringList& stored)> done,
                  const QString& refusedWords = QString());

// Asks whether the chosen picture goes from the record ("from the tournament"); the file
// itself always stays.
bool askRemovePicture(const Services& services, QWidget* window, const QString& from);

} // namespace creel
