// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace creel {

class DataSource;

// Where the lake shown in the list lies: latitude, longitude and time zone, for its sun and
// moon times. Kept apart from the list's record, by the lake's name; locked while the list is
// edited, since the name may be changing.
class LakePositionPanel : public QGroupBox {
    Q_OBJECT
public:
    LakePositionPanel(const Services& services, DataSource* lakes, QWidget* parent);

    void save();
    void clearPosition();

private:
    QString lake() const;
    void load();

    Services m_services;
    DataSource* m_lakes;
    QLineEdit* m_latitude;
    QLineEdit* m_longitude;
    QComboBox* m_zone;
    QPushButton* m_save;
    QPushButton* m_clear;
    QLabel* m_status;
};

} // namespace creel
