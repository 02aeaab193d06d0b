// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/FormEditor.h"
#include "widgets/ShapedWindow.h"

#include <functional>

class QFormLayout;

namespace creel {

namespace parts {
class TitleBar;
}

// A panel of a screen's own and where it stands on the form.
struct ScreenPanel {
    enum class Place {
        ColumnTop,     // above the editor's panels, in place of the words
        BelowPanels,   // under the editor's command, save and sort panels
        AboveGridLine, // a line of its own above the grid's caption
    };
    QWidget* widget = nullptr;
    Place place = Place::BelowPanels;
    bool disabledInEdit = true;
};

// A window of one record editor: its title bar, the fields beside a column of the editor's
// panels, the grid below. Screens that are no more than that, and most that are a little
// more, are made from this table of parameters instead of a class of their own.
struct FormScreenSetup {
    QString window;  // objectName: "frmContacts"
    QString title;   // the window title: "Fishing Contacts"
    QString heading; // the title line
    QString headingName = QStringLiteral("lblTitle");
    QString words; // what the screen is for, above the editor's panels; empty: none
    QString wordsName = QStringLiteral("lblWords");
    int columnWidth = 280;
    QString gridCaption = editorwords::gridCaption; // empty: none
    EditorSetup editor;
};

class FormScreen : public ShapedWindow, public StartsNewOnDay {
    Q_OBJECT
public:
    // ownPanels makes the screen's own panels once the editor stands, with the screen as
    // their parent.
    using PanelMaker = std::function<QList<ScreenPanel>(FormScreen& screen)>;
    FormScreen(const Services& services, FormScreenSetup setup, PanelMaker ownPanels = {},
               QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_form->editor(); }
    DataSource* source() const { return m_form->source(); }
    FormEditor* formEditor() const { return m_form; }
    QFormLayout* form() const { return m_form->form(); }
    parts::TitleBar* titleBar() const { return m_bar; }
    const Services& services() const { return m_services; }

    Outcome startNewOnDay(const QDate& day) override { return m_form->startNewOnDay(day); }

private:
    Services m_services;
    parts::TitleBar* m_bar = nullptr;
    FormEditor* m_form = nullptr;
};

} // namespace creel
