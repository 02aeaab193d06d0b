// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RecordSet.h"
#include "editor/FieldFactory.h"
#include "editor/RecordEditor.h"
#include "editor/RecordGridModel.h"
#include "editor/StartsNewOnDay.h"

#include <QObject>
#include <functional>

class QFormLayout;
class QGroupBox;
class QLabel;

namespace creel {

class DataSource;
class DatePicker;
class FieldBinder;
class FormEditor;
class RecordGrid;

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

// Makes the grid of a source as its setup says.
RecordGrid* makeGrid(DataSource* source, const GridSetup& setup, QWidget* parent);

// Where an editor shows its record count: a label of its own, a label that several editors
// of a window share, or the window title.
struct CountSetup {
    CountDisplay::Place place = CountDisplay::Place::None;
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

// One record editor made from its table of parameters: the data source, the binder, the
// fields panel, the grid, the count and the editor's panels, parented to `host`. A window
// places what it makes; the standard window for one editor is FormScreen.
class FormEditor : public QObject {
    Q_OBJECT
public:
    // Throws a StoreError when the records cannot be read, std::logic_error when the setup
    // names a control that is not there.
    FormEditor(QWidget* window, QWidget* host, const Services& services, EditorSetup setup,
               QList<QWidget*> disabledInEdit = {});

    // For makeFields: a further binder on the same records (a display panel's), shown
    // whenever the record changes.
    FieldBinder* addBinder();
    // For makeFields: panels that only browse mode, or only edit mode, shows.
    void showInBrowseOnly(QWidget* panel) { m_browseOnly << panel; }
    void showInEditOnly(QWidget* panel) { m_editOnly << panel; }

    RecordEditor* editor() const { return m_editor; }
    DataSource* source() const { return m_source; }
    FieldBinder* binder() const { return m_binder; }
    QWidget* fields() const { return m_fields; }
    QFormLayout* form() const { return m_form; }
    RecordGrid* grid() const { return m_grid; }
    QLabel* count() const { return m_count; }
    const EditorPanels& panels() const { return m_editor->panels(); }
    const Services& services() const { return m_services; }
    // A control of the fields panel by its objectName; throws std::logic_error when absent.
    QWidget* control(const QString& name) const;
    // The date picker of that name; throws std::logic_error when absent or of another type.
    DatePicker* datePicker(const QString& name) const;

    // New, with the date control set to day. A record still pending stays as it is.
    StartsNewOnDay::Outcome startNewOnDay(const QDate& day);

private:
    QWidget* makeForm(const EditorSetup& setup);
    EditorParameters parameters(const EditorSetup& setup);

    QWidget* m_window;
    QWidget* m_host;
    QString m_dateControl;
    Services m_services;
    DataSource* m_source = nullptr;
    FieldBinder* m_binder = nullptr;
    QList<FieldBinder*> m_moreBinders;
    QList<QWidget*> m_browseOnly;
    QList<QWidget*> m_editOnly;
    QWidget* m_fields = nullptr;
    QFormLayout* m_form = nullptr;
    RecordGrid* m_grid = nullptr;
    QLabel* m_count = nullptr;
    RecordEditor* m_editor = nullptr;
};

} // namespace creel
