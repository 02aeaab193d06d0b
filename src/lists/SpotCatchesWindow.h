// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catches/Waypoints.h"
#include "platform/Services.h"

#include <QWidget>

class QTableWidget;

namespace creel {

// The fish caught at one spot of a lake (frmSpotCatches), by date and time, as the catches
// name the spot: what the spot has given, and on what.
class SpotCatchesWindow : public QWidget {
    Q_OBJECT
public:
    SpotCatchesWindow(const Services& services, const QString& lake, const QString& spot,
                      QWidget* parent);

private:
    QTableWidget* m_grid;
};

} // namespace creel
