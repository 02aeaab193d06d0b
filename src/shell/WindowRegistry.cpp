// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/WindowRegistry.h"

#include "editor/GridExport.h"
#include "editor/RecordEditor.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>

namespace creel {

WindowRegistry::WindowRegistry(const Services& services, const ScreenCatalog& catalog,
                               QObject* parent)
    : QObject(parent), m_services(services), m_catalog(catalog)
{
}

QWidget* WindowRegistry::find(const QString& name) const
{
    // value() gives a null QPointer for an unknown name, and a registered QPointer turns null once
    // its window is destroyed, so find returns null in both cases.
    return m_windows.value(name).data();
}

void WindowRegistry::adopt(const QString& name, QWidget* window)
{
    // No destroyed connection is made here, so closed never runs for an adopted window and its
    // restore rule is never applied; its entry stays as a null pointer until closeAllExcept erases
    // it.
    m_windows.insert(name, window);
}

QWidget* WindowRegistry::open(const QString& name, QWidget* opener, bool minimizeOpener)
{
    QWidget* window = find(name);
    if (!window) {
        const ScreenCatalog::Entry* entry = m_catalog.find(name);
        if (!entry)
            return nullptr;
        // If making the window fails, nothing is registered and null is returned.
        if (!guarded(*m_services.messages, opener,
                     [&] { window = entry->make(m_services, *this); }))
            return nullptr;
        // Closing then destroys the window, which emits destroyed and so runs closed below.
        window->setAttribute(Qt::WA_DeleteOnClose);
        gridexport::offer(window, m_services); // every list of records can leave as a sheet
        parts::placeOnScreen(window, opener);
        m_windows.insert(name, window);
        // The name is captured by value because closed needs it after the window object is gone.
        connect(window, &QObject::destroyed, this,
                [this, name](QObject* gone) { closed(name, gone); });
    }
    // A minimized window needs showNormal to come back up; show alone leaves it minimized.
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

void WindowRegistry::connectCommand(QAbstractButton* button, const QString& name, QWidget* opener,
                                    bool minimizeOpener)
{
    button->setEnabled(m_catalog.contains(name));
    // With opener as the context object, the connection ends when the opener is destroyed.
    connect(button, &QAbstractButton::clicked, opener,
            [this, name, opener, minimizeOpener] { open(name, opener, minimizeOpener); });
}

namespace {

// Opens a window when the picture it watches is clicked.
class ClickOpener : public QObject {
public:
    // Parented to the picture, the filter is deleted along with it.
    ClickOpener(QWidget* picture, std::function<void()> open)
        : QObject(picture), m_open(std::move(open))
    {
        picture->installEventFilter(this);
        picture->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_open();
        // Returning false lets the picture still handle the release; any mouse button's release
        // opens the window.
        return false;
    }

private:
    std::function<void()> m_open;
};

} // namespace

void WindowRegistry::openOnClick(QWidget* picture, const QString& name, QWidget* opener)
{
    if (m_catalog.contains(name))
        new ClickOpener(picture, [this, name, opener] { open(name, opener, false); });
}

void WindowRegistry::closed(const QString& name, QObject* window)
{
    // remove returns true only if the window was marked, so each quiet mark is used up by one
    // close.
    const bool quiet = m_quiet.remove(window) || m_closingAll;
    // The entry is dropped only when its pointer is null, so a live window registered under the
    // same name keeps its entry.
    if (m_windows.value(name).isNull())
        m_windows.remove(name);
    if (quiet)
        return;
    if (const ScreenCatalog::Entry* entry = m_catalog.find(name))
        restore(entry->restore);
}

void WindowRegistry::restore(const RestoreRule& rule)
{
    bool restored = false;
    for (const RestoreRule::Step& step : rule.steps) {
        QWidget* w = find(step.window);
        if (!w)
            continue;
        const bool down = w->isMinimized() || !w->isVisible();
        if (step.when == RestoreRule::When::Always || down) {
            w->showNormal();
            restored = true;
        }
    }
    // The fallback window is shown only when no step showed anything.
    if (!restored && !rule.otherwise.isEmpty()) {
        if (QWidget* w = find(rule.otherwise))
            w->showNormal();
    }
}

bool WindowRegistry::closeWithoutRestoring(QWidget* window)
{
    // The mark must be set before close, since close on this window leads to closed; if the close
    // is refused, the mark is taken back so a later close restores as usual.
    m_quiet.insert(window);
    if (window->close())
        return true;
    m_quiet.remove(window);
    return false;
}

void WindowRegistry::closeAllExcept(QWidget* keep)
{
    // The flag also makes closed skip restoring for every window closed during the loop.
    if (m_closingAll)
        return; // the menu's own close asks again
    m_closingAll = true;
    // Iterates over a copy of the values, because entries are erased from m_windows further down.
    const auto windows = m_windows.values();
    for (const QPointer<QWidget>& w : windows) {
        if (!w || w == keep)
            continue;
        // Windows go after this returns (deleted later): they must not restore anybody.
        m_quiet.insert(w);
        for (RecordEditor* editor : w->findChildren<RecordEditor*>())
            editor->abandonPending();
        w->close();
    }
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        // With keep null, the check fails for every entry, so null entries are erased too and the
        // hash ends up empty.
        if (it.value() == keep && keep)
            ++it;
        else
            it = m_windows.erase(it);
    }
    m_closingAll = false;
}

} // namespace creel
