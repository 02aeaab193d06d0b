// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace creel {

// The desktop's style, but a box that takes no typing draws no focus ring: in browse mode
// the focus may rest on a locked field, and a ring there would invite typing in vain.
class CalmFocusStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Makes it the style of the whole program (once).
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // Whether the widget is a box (or a box's part) that takes no typing.
    static bool isReadOnlyBox(const QWidget* widget);
};

} // namespace creel
