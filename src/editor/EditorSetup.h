// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RecordSet.h"
#include "editor/FieldFactory.h"
#include "editor/RecordGridModel.h"
#include "platform/Services.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace creel {

class FormEditor;

// The words every record screen shares.
namespace editorwords {
inline const QString saveOrCancel = QStringLiteral("Click Save or Cancel before you can Exit.");
inline const QString mustSaveOrCancel = QStringLiteral(" Must Save or Cancel before exiting. ");
inline const QString gridCaption = QStringLiteral("Click the left column to make a selection");
inline const QString editMode = QStringLiteral(" Edit Mode ");
inline const QString editModeWide = QStringLiteral("  Edit Mode  ");
} // namespace editorwords

// A button the pattern makes: its name, caption and tooltip as the screen gives them.
struct CommandButton {
    QString objectName = {}; // empty: the screen has no such command
    QString caption = {};
    QString tooltip = {};
};

// A Print command: the layout file it previews.
struct ReportButton {
    CommandButton button = {};
    QString file = {}; // "tournament schedule.rpt"
};

// A sort command: the record source it sets.
struct SortButton {
    CommandButton button = {};
    QString recordSource = {};
};

// The panels and buttons of the pattern, made by the editor with the screen's names.
struct EditorLayout {
    QString commandPanel = QStringLiteral("jcMenu");
    QString commandTitle = QStringLiteral("Menu");
    CommandButton newCommand;
    CommandButton editCommand;
    CommandButton deleteCommand;
    QList<ReportButton> reports;
    int commandColumns = 4; // buttons to a row of the command panel
    // A panel of their own for the reports, disabled in edit mode; empty: they stand in
    // the command panel.
    QString reportPanel;
    QString reportTitle = QStringLiteral("Reports");

    QString savePanel = QStringLiteral("jcSave");
    QString saveTitle = QStringLiteral("Menu");
    QString saveName = QStringLiteral("cmdSave");
    QString cancelName = QStringLiteral("cmdCancel");
    QString hintName; // the save panel's hint label; empty: none
    QString hintText = editorwords::saveOrCancel;
    bool hintBeside = false; // beside the buttons, or below them

    QString sortPanel = QStringLiteral("jcSort");
    QString sortTitle;
    QList<SortButton> sorts;
    int sortColumns = 3;

    QString editLabelName; // the edit-mode label; empty: none
    QString editLabelText = editorwords::editMode;

    // New, Edit and Delete as most screens name them (" Add a new " + what + " ", " Edit
    // this " + what + " ", " Delete this " + what + " "), and with a layout file the one
    // Print command, " Print Preview ".
    void standardCommands(const QString& what, const QString& reportFile = {});
};

// The grid of an editor's records.
struct GridSetup {
    QString name = QStringLiteral("DBGrid1");
    QList<GridColumn> columns;
    QList<int> widths = {200}; // of the first columns; the last takes the rest
    bool editable = true;
    bool staysEnabled = false; // enabled in edit mode too; inert while a record is pending
    QString styledField;       // rows styled by this field's value; empty: none
    RecordGridModel::RowStyle style;
    int leastRows = 0; // the grid always shows this many rows, however much stands above it
};

// Where an editor shows its record count: a label of its own, a label that several editors
// of a window share, or the window title. Text: prefix, the count, the phrase.
struct CountSetup {
    enum class Place { None, Label, WindowTitle };
    Place place = Place::None;
    QString label; // Place::Label: the label's objectName
    QString initial;
    QString prefix;
    QString phrase; // " Tournaments are scheduled."
    // A label of the window's that several editors share: each writes its count, in its
    // colour, while its list is on show.
    QLabel* shared = nullptr;
    QColor colour = {};
    std::function<bool()> isOnShow = {};
};

// Everything that sets one record editor apart from another: its records, its fields, its
// grid, its words and the panels the editor makes. A screen declares this table; the form
// editor builds the rest.
struct EditorSetup {
    QString source = QStringLiteral("Data1"); // the data source's objectName
    QString recordSource;
    RecordSet::Kind kind = RecordSet::Kind::Query;

    QString table; // of the fields' kinds
    QString fieldsPanel = QStringLiteral("jcFrames1");
    QString fieldsTitle;
    QList<FieldControl> fields; // in a form, one to a row
    int memoHeight = 60;
    // The screen's own fields panel, made in place of the form (with extra binders, a grid
    // of boxes, a display and an edit panel). It is called once the source and the binder
    // exist.
    std::function<QWidget*(FormEditor& editor, QWidget* parent)> makeFields;

    GridSetup grid;
    CountSetup count;

    QString noun;             // "Tournament": the delete refusal's subject
    QString emptyEditMessage; // Edit on an empty list; empty: a hint that names New
    QString requiredControl;  // empty: the first field; Save needs it filled
    QString requiredMessage;
    // The delete question. Usual: "Are you sure you want to delete " + the required
    // control's text + " ?". Dated: the words + the date control's date + " ?". Named: the
    // words + the required control's text + " ?". Custom: what customQuestion says.
    QString questionWords;
    enum class Question { Usual, Dated, Named, Custom } question = Question::Usual;
    std::function<QString(const FormEditor& editor)> customQuestion; // Question::Custom
    QString deleteTitle = QStringLiteral("Delete Information");
    bool refreshAfterDelete = false;

    QString dateControl = QStringLiteral("DTPicker1");
    bool todayOnNew = false; // the date control shows today's date in a new record

    // Where the focus goes after each command: a control's objectName; empty: nowhere.
    QString focusOnNew, focusOnEdit, focusOnSave, focusOnCancel;
    void focusAlwaysOn(const QString& control)
    {
        focusOnNew = focusOnEdit = focusOnSave = focusOnCancel = control;
    }

    std::function<bool(FormEditor& editor)> beforeSave;
    std::function<void(FormEditor& editor)> afterSave;
    FailureStyle saveFailure;
    QList<DerivedField> derived;

    EditorLayout layout;
};

} // namespace creel
