// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QObject>

namespace creel {

// The help pages: Creelhelp/index.html in the program folder, and beside it a page for each
// window, named by the window (frmLogs.html).
inline const QString helpFolderName = QStringLiteral("Creelhelp");

// F1 in any window of the program opens the help page of that window, or the contents.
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
