// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/RecordGridModel.h"
#include "platform/Services.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <functional>

class QAbstractButton;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace creel {

class DataSource;
class DatePicker;
class FieldBinder;
class RecordGrid;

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

// What the pattern made, handed back so the screen can place it.
struct EditorPanels {
    QGroupBox* commands = nullptr;
    QGridLayout* commandGrid = nullptr; // a screen's own commands join the editor's here
    QPushButton* newButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QList<QPushButton*> reportButtons;
    QGroupBox* reports = nullptr; // null when the reports stand in the command panel
    QGroupBox* save = nullptr;
    QGridLayout* saveGrid = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* hint = nullptr;
    QGroupBox* sort = nullptr; // null when the screen has no sorts
    QList<QPushButton*> sortButtons;
    QLabel* editLabel = nullptr;
};

// Where the record count is shown: a label of its own, one label that several editors of
// a window share (each writes its count and colour when its list is on show), or the
// window title. Text: prefix, the count, the phrase.
struct CountDisplay {
    enum class Place { None, Label, WindowTitle };
    Place place = Place::None;
    QLabel* label = nullptr;
    QString prefix = {};
    QString phrase = {};                 // " Tournaments are scheduled."
    QColor colour = {};                  // invalid: the label's own
    std::function<bool()> isOnShow = {}; // a shared label: whether this editor's list is on show
};

// What one record editor screen says of itself; everything else about New, Edit, Save,
// Cancel, Delete, the sorts, Print, Exit and Minimize is the same on every screen.
struct EditorParameters {
    QString noun;                       // "Tournament": the delete refusal's subject
    QString emptyEditMessage;           // Edit on an empty list; empty: a hint that names New
    QWidget* requiredControl = nullptr; // the control that Save needs filled
    QString requiredMessage;
    std::function<QString()> deleteQuestion;
    QString deleteTitle = QStringLiteral("Delete Information");
    std::function<void()> newDefaults; // sets the controls' defaults after AddNew
    // After the controls went into the pending record, before it is stored: computes
    // fields or refuses. false stops Save in edit mode (the step showed its own message);
    // a StoreError takes the failure path.
    std::function<bool()> beforeSave;
    // After the record was stored and made current: shows or writes back what the store
    // computed.
    std::function<void()> afterSave;
    QList<DerivedField> derived; // computed on Save and on a grid edit of their source
    FailureStyle saveFailure;    // Save's failures: the store's words unless a text is given
    bool refreshAfterDelete = false;
    bool bookmarkAfterSave = true;

    // The usual delete question: "Are you sure you want to delete " + the control's text + " ?".
    static std::function<QString()> askNaming(const QWidget* control);
    // The question for a dated record: words + the picker's date as shown everywhere + " ?".
    static std::function<QString()> askWithDate(const QString& words, const DatePicker* picker);
};

// The window's own elements whose state the two modes set.
struct EditorElements {
    RecordGrid* grid = nullptr;
    bool gridStaysEnabled = false;  // enabled in edit mode too; inert while a record is pending
    QList<QWidget*> disabledInEdit; // Exit, Minimize, selectors, other commands
    QList<QWidget*> browseOnly;     // display panels
    QList<QWidget*> editOnly;       // edit panels
    CountDisplay count;
    QWidget* focusAfterNew = nullptr;
    QWidget* focusAfterEdit = nullptr;
    QWidget* focusAfterSave = nullptr;
    QWidget* focusAfterCancel = nullptr;

    // One control takes the focus after New, Edit, Save and Cancel alike.
    void focusAlwaysOn(QWidget* control)
    {
        focusAfterNew = focusAfterEdit = focusAfterSave = focusAfterCancel = control;
    }
};

// The record-editor pattern, built once: browse and edit modes and the standard commands
// over one data source. It makes its command, save and sort panels; the screen places
// them. A store failure in a command is shown in one message and the window stays as it
// was, edit mode and typed values included. A window does not close while a record is
// pending, nor while a grid edit cannot be written.
class RecordEditor : public QObject {
    Q_OBJECT
public:
    // Throws std::logic_error when an element the screen names is missing.
    RecordEditor(QWidget* window, DataSource* source, FieldBinder* binder, const Services& services,
                 EditorParameters parameters, EditorLayout layout, EditorElements elements);

    const EditorPanels& panels() const { return m_panels; }
    bool isEditing() const { return m_editing; }
    DataSource* source() const { return m_source; }

    void newRecord();
    void editRecord();
    void save();
    void cancel();
    void deleteRecord();
    void sortBy(const QString& recordSource);
    void print(const QString& layoutFile);
    void refreshCount();

    // A control of the screen's own that is disabled while a record is pending.
    void disableInEdit(QWidget* control);

    // Shows a store failure the way every command does.
    void reportFailure(const QString& message, const FailureStyle& style = {});
    // The whole program closes: a pending record is dropped, a grid edit written if it can be.
    void abandonPending();

signals:
    // Edit mode began (a record is pending) or ended.
    void modeChanged(bool editing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makePanels(const EditorLayout& layout);
    // Escape cancels, Ctrl+S saves, Ctrl+N, Ctrl+E, Delete and Ctrl+P run New, Edit,
    // Delete and the first report where the screen has them enabled.
    static void installShortcuts(QWidget* window);
    void checkElements() const;
    void startEditing(bool adding);
    void setEditMode(bool editing);
    void applyDerived();
    bool writeBackBeforeClose();
    template <typename Command> bool run(Command command, const FailureStyle& style = {});

    QWidget* m_window;
    DataSource* m_source;
    FieldBinder* m_binder;
    Services m_services;
    EditorParameters m_parameters;
    EditorElements m_elements;
    EditorPanels m_panels;
    bool m_editing = false;
    bool m_closingAll = false;
};

} // namespace creel
