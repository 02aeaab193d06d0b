#pragma once

#include "data/RecordSet.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGridModel.h"
#include "widgets/ShapedWindow.h"

#include <functional>

class QFormLayout;

namespace creel {

class DataSource;

// Everything that sets one plain record screen apart from another: a form of fields over
// one table, the editor's commands and a grid. Screens that are no more than that are made
// from this table of parameters instead of a class of their own.
struct FormScreenSetup {
    QString window;  // objectName: "frmContacts"
    QString title;   // the window title: "Fishing Contacts"
    QString heading; // the title line
    QString words;   // what the screen is for, beside the commands
    QString table;
    QString recordSource;
    RecordSet::Kind kind = RecordSet::Kind::Query;
    QString fieldsPanel = QStringLiteral("jcFrames1");
    QString fieldsTitle;
    QList<FieldControl> fields;
    QList<GridColumn> columns;
    bool gridEditable = true;
    bool gridStaysEnabled = false; // enabled in edit mode too; inert while a record is pending
    QString countLabel;            // empty: no count
    QString countInitial;
    QString countPhrase;
    QString noun;
    QString requiredMessage; // of the first field
    // The delete question from the first field's text; empty: the usual one.
    std::function<QString(const QString& key)> deleteQuestion;
    QString deleteTitle = QStringLiteral("Delete Information");
    bool refreshAfterDelete = false;
    bool focusAfterSaveAndCancel = false; // the first field takes the focus again
    bool focusOnNewAndEdit = true;        // the first field takes the focus on New and Edit
    QList<DerivedField> derived;          // computed on Save and on a grid edit
    EditorLayout layout;
};

class FormScreen : public ShapedWindow {
    Q_OBJECT
public:
    // extraPanels are the screen's own panels, made with the screen as their parent; they
    // stand under the editor's panels and are disabled in edit mode.
    using PanelMaker = std::function<QList<QWidget*>(FormScreen* screen)>;
    FormScreen(const Services& services, FormScreenSetup setup, PanelMaker extraPanels = {},
               QWidget* parent = nullptr);

    RecordEditor* editor() const { return m_editor; }
    DataSource* source() const { return m_source; }
    QFormLayout* form() const { return m_form; }
    const Services& services() const { return m_services; }

private:
    Services m_services;
    DataSource* m_source = nullptr;
    QFormLayout* m_form = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
