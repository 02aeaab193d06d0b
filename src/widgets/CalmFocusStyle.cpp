// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/CalmFocusStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

namespace creel {
namespace {

// Copies the option as its own concrete type, so a frame or combo option keeps its extra fields,
// and clears only the focus flag; every other state bit stays as it was.
template <typename Option> Option withoutFocus(const Option* option)
{
    Option calm(*option);
    calm.state &= ~QStyle::State_HasFocus;
    return calm;
}

} // namespace

void CalmFocusStyle::install()
{
    // A second call finds this style already in place and does nothing, so proxies never stack one
    // around another.
    if (!qobject_cast<CalmFocusStyle*>(QApplication::style()))
        QApplication::setStyle(new CalmFocusStyle);
}

bool CalmFocusStyle::isReadOnlyBox(const QWidget* widget)
{
    if (!widget)
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->isReadOnly();
    // A combo that is not editable has no line edit and counts as not read-only, so it keeps its
    // ring.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->lineEdit() && combo->lineEdit()->isReadOnly();
    // A memo's frame belongs to the memo, its text to the viewport inside it.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
            return memo->isReadOnly();
        if (const auto* text = qobject_cast<const QTextEdit*>(w))
            return text->isReadOnly();
        if (w != widget)
            break;
    }
    return false;
}

void CalmFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    // These are the primitives that can mark focus on a box: the line edit's frame and panel, a
    // plain frame such as a memo's, and the focus rectangle.
    const bool ring = element == PE_FrameLineEdit || element == PE_PanelLineEdit ||
                      element == PE_Frame || element == PE_FrameFocusRect;
    if (ring && (option->state & State_HasFocus) && isReadOnlyBox(widget)) {
        // The focus rectangle is left out altogether rather than drawn calm.
        if (element == PE_FrameFocusRect)
            return;
        const QStyleOption calm = withoutFocus(option);
        // A frame option is copied as a frame so its line width survives; anything else falls back
        // to the base option copy.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            const QStyleOptionFrame calmFrame = withoutFocus(frame);
            QProxyStyle::drawPrimitive(element, &calmFrame, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, &calm, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CalmFocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ComboBox && (option->state & State_HasFocus) && isReadOnlyBox(widget)) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            const QStyleOptionComboBox calm = withoutFocus(combo);
            QProxyStyle::drawComplexControl(control, &calm, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace creel
