// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QFormLayout;
class QGridLayout;
class QGroupBox;
class QScrollArea;
class QWidget;

namespace creel {

class FieldBinder;
struct FieldControl;
struct Services;

// The parts that the tournament log and the practice log are both made of: panels of
// read-only captions and values for browsing, and a scrolling panel of edit controls.
namespace logpanels {

struct ShownField {
    QString caption; // " Best Lure:"
    QString field;
    bool wide = false; // a row of its own, for names that run long
};

// Caption and value side by side, pairsPerRow pairs to a row, so that a panel stays short.
// Each value is a bound label called "lbl" + the field without blanks. The grid takes
// further rows of the screen's own.
struct DisplayPanel {
    QGroupBox* box = nullptr;
    QGridLayout* grid = nullptr;
};
DisplayPanel displayPanel(QWidget* parent, const QString& name, const QString& title,
                          const QList<ShownField>& shown, FieldBinder* binder, int pairsPerRow);

// A panel taller than its place, in a viewport with its own vertical scroll bar. Tab and
// Backtab scroll the box they reach into view; New, Edit, Save and Cancel leave the scroll
// position where the user left it.
struct ScrollingPanel {
    QScrollArea* viewport = nullptr;
    QWidget* inner = nullptr;
};
ScrollingPanel scrollingPanel(QWidget* parent, const QString& viewportName,
                              const QString& innerName, const QString& scrollBarName);

// The edit panel of a log, in a scrolling panel called Picture1 (inner Picture2, scroll bar
// VScroll1): the edit-mode label, the log's own leading controls, a drop-down for each of
// the eleven condition lists and the remarks box Text9, all bound through binder.
QScrollArea* editPanel(QWidget* parent, FieldBinder* binder, const Services& services,
                       const QString& table, const QString& editLabelName,
                       const QList<FieldControl>& leading, const QString& remarksField);

} // namespace logpanels
} // namespace creel
