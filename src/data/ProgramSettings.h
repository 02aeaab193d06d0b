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
};

} // namespace creel
