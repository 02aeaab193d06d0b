// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/HelpKey.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

namespace creel {

// The Services passed in are copied into m_services.
HelpKey::HelpKey(const Services& services, QObject* parent) : QObject(parent), m_services(services)
{
}

// Looks for the page named after the window in the help folder, falls back to index.html, and
// warns if neither exists or the shell cannot open the file; for example, frmLogs gives
// frmLogs.html, while a null from gives index.html.
void HelpKey::openHelp(QWidget* from)
{
    const QDir pages(m_services.sharedFile(helpFolderName));
    const QString own =
        from ? pages.filePath(from->objectName() + QStringLiteral(".html")) : QString();
    const QString file =
        QFileInfo(own).isFile() ? own : pages.filePath(QStringLiteral("index.html"));
    // Only the fallback needs checking here, since the window's own page was already tested with
    // isFile.
    if (!QFileInfo::exists(file)) {
        m_services.messages->warn(
            from, QStringLiteral("The help pages were not found: there is no \"%1\" in the "
                                 "folder \"%2\". Install Creelwise again to put them back.")
                      .arg(helpFolderName + QStringLiteral("/index.html"),
                           QDir::toNativeSeparators(m_services.ownFilesFolder())));
        return;
    }
    if (!m_services.shell->openHelp(file)) {
        m_services.messages->warn(from, QStringLiteral("The help file \"%1\" could not be opened.")
                                            .arg(QDir::toNativeSeparators(file)));
    }
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // Only F1 presses on widgets are handled, and the page is chosen by the top-level window, not
    // the focused child.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        openHelp(static_cast<QWidget*>(watched)->window());
        // Returning true consumes F1, so the watched widget does not also receive it.
        return true;
    }
    return false;
}

} // namespace creel
