// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "widgets/ShapedWindow.h"

#include <QColor>
#include <QList>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace creel {
namespace parts {
class TitleBar;
}

class DataSource;
class RecordEditor;

// The fishing gear log (frmFishgear): rods with their reels, boats with their motors, and
// accessories, each kept by its own record editor and shown one at a time. Selecting a
// family moves no record set; the shared count label speaks of the family on show.
class GearWindow : public ShapedWindow {
    Q_OBJECT
public:
    explicit GearWindow(const Services& services, QWidget* parent = nullptr);

    enum Family { Rods, Boats, Accessories };
    RecordEditor* editor(Family family) const { return m_families[family].editor; }
    DataSource* source(Family family) const { return m_families[family].source; }
    Family shown() const { return m_shown; }
    void select(Family family);

protected:
    bool event(QEvent* event) override;

private:
    struct Side {
        DataSource* source = nullptr;
        RecordEditor* editor = nullptr;
        QPushButton* selector = nullptr;
    };
    QWidget* buildFamily(int family, parts::TitleBar* bar, QWidget* selectors);
    void showCount();
    static QColor countGround(Family family);

    Services m_services;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_count = nullptr;
    Side m_families[3];
    Family m_shown = Rods;
};

} // namespace creel
