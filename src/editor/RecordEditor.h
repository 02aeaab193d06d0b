// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/EditorSetup.h"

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
class FieldBinder;
class FormEditor;
class RecordGrid;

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

// The record-editor pattern, built once: browse and edit modes and the standard commands
// over the records of a form editor, as its setup says. It makes its command, save and
// sort panels; the screen places them. A store failure in a command is shown in one message and the
// window stays as it was, edit mode and typed values included. A window does not close while a
// record is pending, nor while a grid edit cannot be written.
class RecordEditor : public QObject {
    Q_OBJECT
public:
    // Made by the form editor once its source, binder, fields, grid and count exist.
    // Throws std::logic_error when a control the setup names is missing.
    RecordEditor(FormEditor& form, const EditorSetup& setup, QList<QWidget*> disabledInEdit);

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
    std::function<QString()> deleteQuestion(QWidget* key) const;
    // Escape cancels, Ctrl+S saves, Ctrl+N, Ctrl+E, Delete and Ctrl+P run New, Edit,
    // Delete and the first report where the screen has them enabled.
    static void installShortcuts(QWidget* window);
    void startEditing(bool adding);
    void setEditMode(bool editing);
    void applyDerived();
    bool writeBackBeforeClose();
    template <typename Command> bool run(Command command, const FailureStyle& style = {});

    FormEditor& m_form;
    QWidget* m_window;
    DataSource* m_source;
    FieldBinder* m_binder;
    Services m_services;
    EditorSetup m_setup;
    // What the setup names, found once.
    QWidget* m_required = nullptr; // the control Save needs filled; null: none
    std::function<QString()> m_question;
    QWidget *m_focusAfterNew = nullptr, *m_focusAfterEdit = nullptr, *m_focusAfterSave = nullptr,
            *m_focusAfterCancel = nullptr;
    QList<QWidget*> m_disabledInEdit;
    EditorPanels m_panels;
    bool m_editing = false;
    bool m_closingAll = false;
};

} // namespace creel
