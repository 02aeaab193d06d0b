// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace creel {

// The eleven weather and fishing condition lists, in the order the log shows them. The
// practice logs and the fishing patterns offer the same lists.
struct ConditionList {
    QString field;   // the field of Tournament (and Practise) it fills
    QString control; // Combo1 .. Combo11 on the tournament log
    QString caption; // "Weather:"
    QStringList entries;
};

const std::vector<ConditionList>& conditionLists();
const ConditionList& conditionList(const QString& field);

} // namespace creel
