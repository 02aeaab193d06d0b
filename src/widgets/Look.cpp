// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Look.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <cmath>

namespace creel::look {
namespace {

double luminance(const QColor& colour)
{
    // Turns one 0–1 channel into its linear amount, the way the contrast ratio counts it.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

bool isDark(const QPalette& palette)
{
    // The palette counts as dark when its window is less light than its window text.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Black against white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable(const QColor& colour, const QColor& background)
{
    // Works in HSL so that only the lightness moves and the hue and saturation stay.
    QColor shade = colour.toHsl();
    // Away from the background: lighter on a dark ground, darker on a light one.
    const bool lighter = luminance(background) < 0.18;
    // Lightness moves in steps of 5, for at most 100 steps. Once it is clamped at 0 or 255,
    // further steps change nothing, so the loop can end on that extreme shade without reaching
    // 4.5. For example, lightness 100 on a light ground darkens to 95, 90 and so on until the
    // contrast is enough.
    for (int step = 0; step < 100 && contrast(shade, background) < readableContrast; ++step) {
        const int l = shade.lightness() + (lighter ? 5 : -5);
        shade.setHsl(shade.hslHue(), shade.hslSaturation(), std::clamp(l, 0, 255));
    }
    return shade.toRgb();
}

QColor waterTop(const QPalette& palette)
{
    return isDark(palette) ? QColor(0x2b, 0x30, 0x32) : QColor(0xee, 0xea, 0xdc);
}

QColor waterBottom(const QPalette& palette)
{
    return isDark(palette) ? QColor(0x1c, 0x2a, 0x2b) : QColor(0xc4, 0xd6, 0xd4);
}

QColor outline(const QPalette& palette)
{
    return isDark(palette) ? QColor(0x7f, 0xb3, 0xb8) : QColor(0x2f, 0x5d, 0x62);
}

QColor lockedBox(const QPalette& palette)
{
    return isDark(palette) ? palette.color(QPalette::Window) : QColor(0xd4, 0xd0, 0xc8);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    // Uses the application's palette for this widget, not the widget's own, so repeated calls
    // measure against the desktop's ground and do not build on an earlier change.
    const QPalette desktop = QApplication::palette(widget);
    const bool box = qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QLineEdit*>(widget);
    QPalette palette = widget->palette();
    if (box) {
        palette.setColor(QPalette::Text, readable(colour, desktop.color(QPalette::Base)));
    } else {
        // Words on a shaped window stand on its gradient: readable on both of its ends.
        QColor shade = readable(colour, waterTop(desktop));
        // Each pass starts from the shade the one before it produced, and the window colour has
        // the last say.
        shade = readable(shade, waterBottom(desktop));
        palette.setColor(QPalette::WindowText, readable(shade, desktop.color(QPalette::Window)));
    }
    widget->setPalette(palette);
}

void setReadableHighlight(QWidget* widget)
{
    QPalette palette = widget->palette();
    const QColor text = palette.color(QPalette::HighlightedText);
    QColor ground = palette.color(QPalette::Highlight).toHsl();
    // The ground moves away from the text, keeping its hue.
    const bool darker = text.lightness() > 127;
    for (int step = 0; step < 100 && contrast(ground, text) < readableContrast; ++step) {
        const int l = ground.lightness() + (darker ? -5 : 5);
        ground.setHsl(ground.hslHue(), ground.hslSaturation(), std::clamp(l, 0, 255));
    }
    palette.setColor(QPalette::Highlight, ground.toRgb());
    widget->setPalette(palette);
}

void setLockedBox(QWidget* box)
{
    QPalette palette = box->palette();
    // The ground comes from the application palette, so on a dark palette the locked box takes the
    // desktop's window colour.
    palette.setColor(QPalette::Base, lockedBox(QApplication::palette(box)));
    box->setPalette(palette);
}

} // namespace creel::look
