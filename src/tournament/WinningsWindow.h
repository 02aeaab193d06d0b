// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

class QPushButton;
class QStackedWidget;

namespace creel {
namespace parts {
class TitleBar;
}

class DataSource;
class RecordEditor;

// Winnings and sponsorships (frmWinnings): two record editors in one window, shown one at
// a time. The winnings side edits what each scheduled tournament won; the sponsor side
// keeps the sponsors and what they donated. Switching sides touches neither record set.
class WinningsWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit WinningsWindow(const Services& services, QWidget* parent = nullptr);

    RecordEditor* winnings() const { return m_winnings; }
    RecordEditor* sponsors() const { return m_sponsors; }
    void showSponsors(bool sponsors);

private:
    QWidget* buildWinnings(parts::TitleBar* bar);
    QWidget* buildSponsors(parts::TitleBar* bar);

    Services m_services;
    QStackedWidget* m_sides = nullptr;
    QPushButton* m_winningsButton = nullptr;
    QPushButton* m_sponsorsButton = nullptr;
    RecordEditor* m_winnings = nullptr;
    RecordEditor* m_sponsors = nullptr;
};

} // namespace creel
