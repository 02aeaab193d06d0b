// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catches/Waypoints.h"
#include "platform/Services.h"

#include <QGroupBox>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace creel {

class DataSource;

// The spots of the lake shown in the list: added by name and position as the lake's own
// position is typed, taken from a chartplotter's GPX file (shown first, what the lake has
// already left out, then stored in one go), and written to one for the boat; each with the
// number of fish the catches name it with, and the list of them on demand.
class WaypointPanel : public QGroupBox {
    Q_OBJECT
public:
    WaypointPanel(const Services& services, DataSource* lakes, QWidget* parent);

    const QList<catches::Waypoint>& waypoints() const { return m_waypoints; }
    void addTyped();
    void deleteChosen();
    void importGpx();
    void exportGpx();
    // Opens the list of the fish caught at the spot chosen.
    void showFish();

signals:
    // An import read off the window thread has ended (stored, refused or declined).
    void importEnded();

protected:
    // The spots are read again whenever the page comes to show: an import from the command
    // line may have added some meanwhile.
    void showEvent(QShowEvent* event) override;

private:
    QString lake() const;
    void load();

    Services m_services;
    DataSource* m_lakes;
    QList<catches::Waypoint> m_waypoints;
    QTableWidget* m_grid;
    QLineEdit* m_name;
    QLineEdit* m_latitude;
    QLineEdit* m_longitude;
    QLineEdit* m_depth;
    QLineEdit* m_note;
    QPushButton* m_import;
};

} // namespace creel
