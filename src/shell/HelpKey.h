#pragma once

#include "platform/Services.h"

#include <QObject>

namespace creel {

inline const QString helpFileName = QStringLiteral("Creelhelp.chm");

// F1 in any window of the program opens the help file of the program folder.
class HelpKey : public QObject {
    Q_OBJECT
public:
    explicit HelpKey(const Services& services, QObject* parent = nullptr);
    void openHelp(QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Services m_services;
};

} // namespace creel
