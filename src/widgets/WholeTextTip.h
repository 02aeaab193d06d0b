// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QComboBox;
class QLineEdit;

namespace creel {

// Shows the whole text of a one-line box or a drop-down as its tooltip when the box is too
// narrow for it ("Bass Nation Southern Divisional Championship"); a box whose text fits
// keeps its own tooltip.
class WholeTextTip : public QObject {
    Q_OBJECT
public:
    static void install(QLineEdit* box);
    static void install(QComboBox* box);

    // The text the tooltip of the box shows now: its whole text when cut, else nothing.
    static QString cutText(const QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WholeTextTip(QObject* parent) : QObject(parent) {}
};

} // namespace creel
