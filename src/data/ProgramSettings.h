// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

namespace creel {

// The program's own settings: creelwise.ini in the program folder, beside the databases, so
// that they travel with the folder and every copy of the program on it reads the same.
class ProgramSettings : public QSettings {
public:
    explicit ProgramSettings(const QString& programFolder);

    static inline const QString fileName = QStringLiteral("creelwise.ini");

    // Counts a record saved into the log database of programFolder since the last backup:
    // what the main menu's reminder to make one goes by.
    static void countSave(const QString& programFolder);
};

} // namespace creel
