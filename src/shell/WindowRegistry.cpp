#include "shell/WindowRegistry.h"

#include "data/StoreError.h"

#include <QWidget>

namespace creel {

WindowRegistry::WindowRegistry(const Services& services, QObject* parent)
    : QObject(parent), m_services(services)
{
}

QWidget* WindowRegistry::find(const QString& name) const
{
    return m_windows.value(name).data();
}

QWidget* WindowRegistry::open(const QString& name, const Factory& factory, QWidget* opener,
                              bool minimizeOpener)
{
    QWidget* window = find(name);
    if (!window) {
        try {
            window = factory();
        } catch (const StoreError& e) {
            m_services.messages->show(opener, MessageService::Icon::Critical, e.message());
            return nullptr;
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_windows.insert(name, window);
        // Only a window that minimized its opener sets it back; side windows leave it be.
        if (minimizeOpener) {
            QPointer<QWidget> guardedOpener(opener);
            connect(window, &QObject::destroyed, this, [this, guardedOpener] {
                if (guardedOpener)
                    restoreOpener(guardedOpener);
            });
        }
    }
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
    if (minimizeOpener && opener)
        opener->showMinimized();
    return window;
}

void WindowRegistry::restoreOpener(QWidget* opener)
{
    if (opener->isMinimized() || !opener->isVisible())
        opener->showNormal();
}

void WindowRegistry::closeAll()
{
    const auto windows = m_windows.values();
    for (const QPointer<QWidget>& w : windows) {
        if (w) {
            // The program is closing: nobody is restored.
            disconnect(w, &QObject::destroyed, this, nullptr);
            w->setProperty("closingAll", true);
            w->close();
        }
    }
    m_windows.clear();
}

} // namespace creel
