// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/LogPanels.h"

#include "editor/FieldBinder.h"
#include "editor/FieldFactory.h"
#include "data/ConditionLists.h"
#include "widgets/ElidingLabel.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

namespace creel::logpanels {

// Lays the fields out as caption and value pairs, pairsPerRow pairs to a grid row and two columns
// to a pair; a wide field starts a fresh row and spans the rest of it. With pairsPerRow 2 and
// fields A, wide B, C: A takes index 0, B is pushed from 1 to 2 (row 1, its value spanning columns
// 1 to 3), index becomes 4, so C opens row 2.
DisplayPanel displayPanel(QWidget* parent, const QString& name, const QString& title,
                          const QList<ShownField>& shown, FieldBinder* binder, int pairsPerRow)
{
    auto* panel = parts::panel(parent, name, title);
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(2);
    int index = 0;
    for (const ShownField& s : shown) {
        if (s.wide && index % pairsPerRow != 0)
            index += pairsPerRow - index % pairsPerRow; // starts a row
        auto* value = new ElidingLabel(panel);
        // The value's object name is "lbl" plus the field without spaces, so "Fish Caught" gives
        // "lblFishCaught".
        value->setObjectName(QStringLiteral("lbl") + QString(s.field).remove(QLatin1Char(' ')));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        const int row = index / pairsPerRow;
        const int column = (index % pairsPerRow) * 2;
        auto* caption = new QLabel(s.caption, panel);
        caption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // never cut short
        grid->addWidget(caption, row, column);
        grid->addWidget(value, row, column + 1, 1, s.wide ? pairsPerRow * 2 - 1 : 1);
        binder->bind(value, s.field);
        index += s.wide ? pairsPerRow : 1;
    }
    // Only the odd, value columns stretch, so captions keep their width and the values share what
    // is left.
    for (int c = 1; c < pairsPerRow * 2; c += 2)
        grid->setColumnStretch(c, 1);
    return {panel, grid};
}

namespace {

// The position the user scrolled to survives a moment in which the panel is laid out taller
// than its contents (as it is while the panels swap for New, Edit, Save and Cancel): the range
// that drops and clamps the position comes back with the position.
void keepPosition(QScrollBar* bar)
{
    // wanted is the last position the user set; clamping marks the next value change as the clamp
    // from a shrinking range, which must not overwrite wanted.
    struct Kept {
        int wanted = 0;
        bool clamping = false;
    };
    // Shared by both lambdas, so the state lasts as long as their connections to the bar.
    auto kept = std::make_shared<Kept>();
    QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, kept](int, int maximum) {
        // Emitted before the position is bound to the new range.
        kept->clamping = bar->value() > maximum;
        // Brings the bar back once the range can hold wanted again: with wanted 300 and the
        // maximum falling to 100, the clamp to 100 is ignored, and when the maximum rises to 500
        // the value returns to 300.
        if (!kept->clamping && kept->wanted <= maximum && bar->value() != kept->wanted)
            bar->setValue(kept->wanted);
    });
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [kept](int value) {
        if (kept->clamping)
            kept->clamping = false;
        else
            kept->wanted = value;
    });
}

} // namespace

ScrollingPanel scrollingPanel(QWidget* parent, const QString& viewportName,
                              const QString& innerName, const QString& scrollBarName)
{
    auto* viewport = new QScrollArea(parent);
    viewport->setObjectName(viewportName);
    viewport->setWidgetResizable(true);
    viewport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always on keeps the width left to the contents steady as their height changes.
    viewport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport->verticalScrollBar()->setObjectName(scrollBarName);
    keepPosition(viewport->verticalScrollBar());
    auto* inner = new QWidget;
    inner->setObjectName(innerName);
    // The scroll area takes ownership of the unparented inner widget here.
    viewport->setWidget(inner);
    return {viewport, inner};
}

QScrollArea* editPanel(QWidget* parent, FieldBinder* binder, const Services& services,
                       const QString& table, const QString& editLabelName,
                       const QList<FieldControl>& leading, const QString& remarksField)
{
    const ScrollingPanel panel = scrollingPanel(
        parent, QStringLiteral("Picture1"), QStringLiteral("Picture2"), QStringLiteral("VScroll1"));
    auto* form = new QFormLayout(panel.inner);
    auto* editLabel = parts::label(panel.inner, editLabelName, QStringLiteral(" Edit Mode "));
    look::setTextColour(editLabel, look::warning);
    QFont bold = editLabel->font();
    bold.setBold(true);
    editLabel->setFont(bold);
    form->addRow(editLabel);
    FieldFactory factory(table, binder, services);
    factory.addRows(form, panel.inner, leading);
    // After the leading fields, each condition list adds one row from its control name, caption,
    // field and entries.
    for (const ConditionList& list : conditionLists())
        factory.addRows(form, panel.inner,
                        {{list.control, list.caption, list.field, list.entries}});
    auto* remarks = factory.make(panel.inner, {"Text9", "Remarks:", remarksField});
    // The remarks field comes last, at a fixed 80 pixels high.
    remarks->setFixedHeight(80);
    form->addRow(QStringLiteral("Remarks:"), remarks);
    return panel.viewport;
}

} // namespace creel::logpanels
