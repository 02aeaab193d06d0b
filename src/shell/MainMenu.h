// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

class QLabel;

namespace creel {

class WindowRegistry;

// The main menu (frmStart): the only window when the program starts, and the hub that
// opens every screen. Closing it closes every window and ends the program.
class MainMenu : public ShapedWindow {
    Q_OBJECT
public:
    MainMenu(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildCommands();
    void showBackupState();

    Services m_services;
    WindowRegistry& m_registry;
    QLabel* m_backup = nullptr;
};

} // namespace creel
