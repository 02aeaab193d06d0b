// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FormScreen.h"

#include "editor/RecordGrid.h"
#include "widgets/ScreenParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {

// The title bar is made first so that its exit and minimize buttons can be handed to the editor to
// be disabled in edit mode; the screen's own panels come after the editor, so ownPanels can reach
// it through the screen.
FormScreen::FormScreen(const Services& services, FormScreenSetup setup, PanelMaker ownPanels,
                       QWidget* parent)
    : ShapedWindow(parent), m_services(services)
{
    setObjectName(setup.window);
    setWindowTitle(setup.title);
    m_bar = parts::titleBar(this, setup.heading, setup.headingName);
    m_form = new FormEditor(this, this, services, std::move(setup.editor),
                            {m_bar->exitButton(), m_bar->minimizeButton()});
    const QList<ScreenPanel> own = ownPanels ? ownPanels(*this) : QList<ScreenPanel>();
    // Keeps the order in which ownPanels listed the panels of each place.
    const auto placed = [&own](ScreenPanel::Place place) {
        QList<QWidget*> widgets;
        for (const ScreenPanel& panel : own) {
            if (panel.place == place)
                widgets << panel.widget;
        }
        return widgets;
    };
    for (const ScreenPanel& panel : own) {
        // disabledInEdit defaults to true, so an own panel is disabled in edit mode unless its
        // entry turns that off.
        if (panel.disabledInEdit)
            editor()->disableInEdit(panel.widget);
    }

    const EditorPanels& panels = m_form->panels();
    QList<QWidget*> column = placed(ScreenPanel::Place::ColumnTop);
    if (!setup.words.isEmpty()) {
        auto* words = parts::label(this, setup.wordsName, setup.words);
        words->setWordWrap(true);
        column << words;
    }
    // Panels the editor lacks, and the count when it is not a label, are null here; they are
    // skipped when the column is laid out.
    column << panels.commands << panels.save << panels.reports << panels.sort
           << placed(ScreenPanel::Place::BelowPanels) << panels.editLabel << m_form->count();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 18);
    layout->addWidget(m_bar);
    auto* side = new QWidget(this);
    side->setFixedWidth(setup.columnWidth);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::as_const(column)) {
        if (w)
            sideLayout->addWidget(w);
    }
    // The stretch keeps the column's panels together at the top.
    sideLayout->addStretch();
    auto* upper = new QHBoxLayout;
    // The fields take the spare width, while the side column keeps its fixed width.
    upper->addWidget(m_form->fields(), 1);
    upper->addWidget(side);
    layout->addLayout(upper);
    for (QWidget* line : placed(ScreenPanel::Place::AboveGridLine))
        layout->addWidget(line);
    if (!setup.gridCaption.isEmpty())
        layout->addWidget(parts::label(this, QStringLiteral("lblGridCaption"), setup.gridCaption));
    // The grid takes the spare height below the fields.
    layout->addWidget(m_form->grid(), 1);
}

} // namespace creel
