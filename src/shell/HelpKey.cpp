#include "shell/HelpKey.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

namespace creel {

HelpKey::HelpKey(const Services& services, QObject* parent) : QObject(parent), m_services(services)
{
}

void HelpKey::openHelp(QWidget* from)
{
    const QString file = m_services.programFile(helpFileName);
    if (!QFileInfo::exists(file)) {
        m_services.messages->warn(
            from, QStringLiteral("The help file \"%1\" was not found in the folder \"%2\".")
                      .arg(helpFileName, QDir::toNativeSeparators(m_services.programFolder)));
        return;
    }
    if (!m_services.shell->openHelp(file)) {
        m_services.messages->warn(from, QStringLiteral("The help file \"%1\" could not be opened.")
                                            .arg(QDir::toNativeSeparators(file)));
    }
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        openHelp(static_cast<QWidget*>(watched)->window());
        return true;
    }
    return false;
}

} // namespace creel
