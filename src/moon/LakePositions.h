// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moon/Solunar.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace creel {
class Connection;
}

namespace creel::solunar {

// Where each lake lies, kept beside the lookup list of lakes by the lake's name (the name
// is what the schedule and the logs copy). The table is made when the first position is
// saved, so files of earlier versions open unchanged.
inline const QString positionTable = QStringLiteral("Lake Positions");

struct LakePosition {
    QString lake;
    double latitude = 0;
    double longitude = 0;
    QString zone; // an IANA zone name: "America/Chicago"

    // Invalid (its zone not valid) when the position has a problem.
    Place place() const;
    // What is wrong with a position read back from the file, which another program may have
    // written, in words: a latitude or longitude out of range, or a zone this computer does
    // not know. Empty when nothing is.
    QString problem() const;
};

QList<LakePosition> positions(const QString& logDatabase); // by lake name
// The same through a connection of the caller's, as a task off the window thread reads.
QList<LakePosition> positions(const std::shared_ptr<Connection>& connection);
std::optional<LakePosition> positionOf(const QString& logDatabase, const QString& lake);
void savePosition(const QString& logDatabase, const LakePosition& position);
void clearPosition(const QString& logDatabase, const QString& lake);

// Degrees as the angler writes them: "34.42", "-86.23", "34 25.2 N", "86°13'48\"W". A
// southern or western letter makes the value negative; nothing out of range is taken.
std::optional<double> parseDegrees(const QString& text, bool latitude);
// "34.42000", with five decimals: about a metre.
QString degreesText(double value);
// "LAT,LON" as the command line takes it: "-32.09,150.99".
std::optional<std::pair<double, double>> parsePosition(const QString& text);

} // namespace creel::solunar
