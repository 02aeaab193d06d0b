// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moon/Solunar.h"
#include "platform/Services.h"

#include <QDate>
#include <QGroupBox>
#include <optional>

class QLabel;

namespace creel {

// The sun and the moon at a lake, from the lake's position in Database Options: a whole day
// for the lunar calendar, or the solunar periods inside the fishing hours of each day of a
// tournament for the schedule and the logs. A lake without a position says where to set one.
class SolunarPanel : public QGroupBox {
    Q_OBJECT
public:
    // A wide panel shows the sunrise, sunset and the moon's light beside the periods of each
    // fishing day; a narrow one only the periods.
    SolunarPanel(const Services& services, bool wide, QWidget* parent = nullptr);

    void showDay(const QString& lake, const QDate& day);
    void showFishingDays(const QString& lake, const QDate& first, int days);
    void clear();
    QString text() const;

private:
    // The lake's place, or nothing with the reason already shown.
    std::optional<solunar::Place> placeOf(const QString& lake);

    Services m_services;
    bool m_wide = true;
    QLabel* m_text = nullptr;
};

} // namespace creel
