// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace creel {

// A one-line label for a shown value: a value longer than the room ends in "…", and its
// tooltip then gives it whole. A value that fits shows as it is, with no tooltip.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // Whether the value is cut short at the label's present width.
    bool isElided() const;
    // The text as it is drawn.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace creel
