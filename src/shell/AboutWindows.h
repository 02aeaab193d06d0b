// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QWidget>

class QAbstractButton;

namespace creel {

class WindowRegistry;

// The program's web site, where updates are published.
inline const QString projectAddress = QStringLiteral("https://creelwise.org");
inline const QString updatesAddress = QStringLiteral("https://creelwise.org/updates");

// A small window that closes by its own button only, or when the whole program closes.
class ButtonClosedWindow : public QWidget {
    Q_OBJECT
public:
    ButtonClosedWindow(WindowRegistry& registry, QWidget* parent);

protected:
    // Makes button the one that closes the window.
    void closeWith(QAbstractButton* button);
    void closeEvent(QCloseEvent* event) override;

private:
    WindowRegistry& m_registry;
    bool m_byButton = false;
};

// The about box (frmAbout): the program's name, version and notice.
class AboutWindow : public ButtonClosedWindow {
    Q_OBJECT
public:
    AboutWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);
};

// The update window (frmUpdate): opens the page where updates are published in the web
// browser. The program itself makes no network connection.
class UpdateWindow : public ButtonClosedWindow {
    Q_OBJECT
public:
    UpdateWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);
};

// The picture credits (frmCredit): who made the pictures the program shows.
class CreditsWindow : public QWidget {
    Q_OBJECT
public:
    explicit CreditsWindow(const Services& services, QWidget* parent = nullptr);
};

} // namespace creel
