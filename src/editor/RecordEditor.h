#pragma once

#include "platform/Services.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QLabel;
class QWidget;

namespace creel {

class DataSource;
class FieldBinder;

// What one record editor screen says of itself; everything else about New, Edit, Save,
// Cancel, Delete, the sorts, Print, Exit and Minimize is the same on every screen.
struct EditorParameters {
    QString noun;            // "Tournament": the delete refusal's subject
    QString countPhrase;     // " Tournaments are scheduled."; empty when the screen has no count
    QString requiredControl; // objectName of the control that Save needs filled
    QString requiredMessage;
    QString firstControl; // objectName of the control that New and Edit focus
    QString reportFile;   // "tournament schedule.rpt"
    std::function<QString()> deleteQuestion;
    std::function<void()> newDefaults;    // sets the controls' defaults after AddNew
    QList<QPair<QString, QString>> sorts; // button objectName -> record source
    bool refreshAfterDelete = false;
    bool bookmarkAfterSave = true;
    // Windows with several lists name each list's commands with an ending: cmdNewtrail.
    QString commandSuffix;
};

// The elements whose state the two modes set; the buttons are found by their names
// (cmdNew, cmdEdit, cmdSave, cmdCancel, cmdDelete, cmdPrint, cmdExit, cmdMinimize and the
// sort buttons) among the window's children.
struct EditorElements {
    QList<QWidget*> browseOnly;     // shown in browse mode only: the command panel
    QList<QWidget*> editOnly;       // shown in edit mode only: the save panel, the edit label
    QList<QWidget*> disabledInEdit; // the grid, the sorts, Exit and Minimize
    QLabel* countLabel = nullptr;
};

// The record-editor pattern, built once: browse and edit modes and the standard commands
// over one data source. A store failure in a command is shown in one message and the
// window stays as it was, edit mode and typed values included.
class RecordEditor : public QObject {
    Q_OBJECT
public:
    RecordEditor(QWidget* window, DataSource* source, FieldBinder* binder, const Services& services,
                 EditorParameters parameters, EditorElements elements);

    bool isEditing() const { return m_editing; }
    DataSource* source() const { return m_source; }

    void newRecord();
    void editRecord();
    void save();
    void cancel();
    void deleteRecord();
    void sortBy(const QString& recordSource);
    void print();
    void exit();
    void minimize();
    void refreshCount();

    // Shows a store failure the way every command does.
    void reportFailure(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire(const QString& objectName, void (RecordEditor::*command)());
    void startEditing(bool adding);
    void setEditMode(bool editing);
    QWidget* control(const QString& objectName) const;
    template <typename Command> void guarded(Command command);

    QWidget* m_window;
    DataSource* m_source;
    FieldBinder* m_binder;
    Services m_services;
    EditorParameters m_parameters;
    EditorElements m_elements;
    bool m_editing = false;
};

} // namespace creel
