// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTextBrowser;

namespace creel {

// The help pages, shown inside the program: the desktop has no viewer for the old compiled
// help format, and the pages are plain HTML in the program folder's Creelhelp folder.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The one viewer of the program, made on first use, showing page.
    static HelpViewer* show(const QString& page);
    QString page() const;

private:
    HelpViewer();
    QTextBrowser* m_browser;
};

} // namespace creel
