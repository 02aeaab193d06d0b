// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace creel {

// The colours of our own that the windows paint with, made from the desktop's palette: the
// light look is the program's own, a dark palette gets a dark one, and a colour of ours is
// never painted where it cannot be read.
namespace look {

// Whether the palette is a dark one: light text on a dark window.
bool isDark(const QPalette& palette);

// The contrast of two colours as the accessibility guidelines count it, from 1 to 21.
double contrast(const QColor& a, const QColor& b);
// Text of at least this contrast reads for everyone.
constexpr double readableContrast = 4.5;

// The colour made lighter or darker, keeping its hue, until it reads on the background.
QColor readable(const QColor& colour, const QColor& background);

// The colour of the edit-mode label: the words that say a record is pending.
inline const QColor warning = QColor(0xa0, 0x18, 0x18);

// The shaped windows' gradient and outline.
QColor waterTop(const QPalette& palette);
QColor waterBottom(const QPalette& palette);
QColor outline(const QPalette& palette);

// The ground of a box that never unlocks (what another window wrote, a computed total).
QColor lockedBox(const QPalette& palette);

// Text of ours in a colour: the words are set in that colour where it reads on the window
// (or, for boxes, on their base), and in a readable shade of it where not.
void setTextColour(QWidget* widget, const QColor& colour);
// A box that never unlocks: its own ground, its text in the palette's text colour.
void setLockedBox(QWidget* box);
// Selected items and a calendar's month bar: a ground dark enough (or light enough) that
// the selected text reads on it.
void setReadableHighlight(QWidget* widget);

} // namespace look
} // namespace creel
