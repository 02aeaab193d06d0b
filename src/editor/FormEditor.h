// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/EditorSetup.h"
#include "editor/RecordEditor.h"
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
class RecordGrid;

// Makes the grid of a source as its setup says.
RecordGrid* makeGrid(DataSource* source, const GridSetup& setup, QWidget* parent);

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

    QWidget* window() const { return m_window; }
    const QList<QWidget*>& browseOnly() const { return m_browseOnly; }
    const QList<QWidget*>& editOnly() const { return m_editOnly; }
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
