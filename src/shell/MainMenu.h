#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

namespace creel {

class WindowRegistry;

// The main menu (frmStart): the only window when the program starts, and the hub that
// opens every screen. Closing it closes every window and ends the program.
class MainMenu : public ShapedWindow {
    Q_OBJECT
public:
    MainMenu(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildCommands();

    Services m_services;
    WindowRegistry& m_registry;
};

} // namespace creel
