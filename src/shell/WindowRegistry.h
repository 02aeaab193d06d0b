// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "shell/ScreenCatalog.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QAbstractButton;
class QWidget;

namespace creel {

// Keeps each window of the program at most once. Opening an open window brings it up
// again. When a window closes, its own restore rule from the catalog decides which windows
// come back from minimized.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    WindowRegistry(const Services& services, const ScreenCatalog& catalog,
                   QObject* parent = nullptr);

    const ScreenCatalog& catalog() const { return m_catalog; }

    // Shows the window called name, made from the catalog the first time, and minimizes
    // the opener when asked. A failure while it is made is shown in one message and no
    // window opens. Returns the window or null.
    QWidget* open(const QString& name, QWidget* opener, bool minimizeOpener);
    // Makes button a command that opens the window called name: enabled only when the
    // catalog has that window.
    void connectCommand(QAbstractButton* button, const QString& name, QWidget* opener,
                        bool minimizeOpener);
    // A click on picture opens the window called name beside the opener.
    void openOnClick(QWidget* picture, const QString& name, QWidget* opener);
    // Knows a window that was made outside the catalog (the main menu) by its name.
    void adopt(const QString& name, QWidget* window);
    QWidget* find(const QString& name) const;
    // Closes a window without restoring anything (the date calendar hands over to the
    // window it opened). Returns whether the window closed.
    bool closeWithoutRestoring(QWidget* window);
    // Closes every window the registry knows, dropping records still pending; nobody is
    // restored.
    void closeAll() { closeAllExcept(nullptr); }
    // The same, but keep stays open (the maintenance window works on the files alone).
    void closeAllExcept(QWidget* keep);
    // Whether the whole program is closing: windows then drop what they cannot keep.
    bool isClosingAll() const { return m_closingAll; }

private:
    void closed(const QString& name, QObject* window);
    void restore(const RestoreRule& rule);

    Services m_services;
    const ScreenCatalog& m_catalog;
    QHash<QString, QPointer<QWidget>> m_windows;
    QSet<QObject*> m_quiet; // closing without restoring
    bool m_closingAll = false;
};

} // namespace creel
