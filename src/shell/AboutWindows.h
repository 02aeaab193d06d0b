#pragma once

#include "platform/Services.h"

#include <QWidget>

namespace creel {

class WindowRegistry;

// The program's web site, where updates are published.
inline const QString projectAddress = QStringLiteral("https://creelwise.org");
inline const QString updatesAddress = QStringLiteral("https://creelwise.org/updates");

// The about box (frmAbout): the program's name, version and notice. It closes by its own
// button only, or when the whole program closes.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    AboutWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowRegistry& m_registry;
    bool m_byButton = false;
};

// The update window (frmUpdate): opens the page where updates are published in the web
// browser. The program itself makes no network connection.
class UpdateWindow : public QWidget {
    Q_OBJECT
public:
    UpdateWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowRegistry& m_registry;
    bool m_byButton = false;
};

// The picture credits (frmCredit): who made the pictures the program shows.
class CreditsWindow : public QWidget {
    Q_OBJECT
public:
    explicit CreditsWindow(const Services& services, QWidget* parent = nullptr);
};

} // namespace creel
