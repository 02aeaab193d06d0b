// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/RecordEditor.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "editor/FieldBinder.h"
#include "editor/FormEditor.h"
#include "editor/RecordGrid.h"
#include "editor/RecordRules.h"
#include "widgets/DatePicker.h"
#include "widgets/FailureLatch.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <stdexcept>

namespace creel {
namespace {

// Lays buttons out in rows of `columns`.
QGridLayout* placeInRows(QGroupBox* panel, const QList<QPushButton*>& buttons, int columns,
                         int firstRow = 0)
{
    // An existing grid layout is reused, so a second call adds rows under the first. With 5
    // buttons in 3 columns the places are (0,0), (0,1), (0,2), (1,0), (1,1).
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    if (!grid)
        grid = new QGridLayout(panel);
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], firstRow + i / columns, i % columns);
    return grid;
}

} // namespace

// The tooltips are padded with spaces, so what = "day" gives " Add a new day ". An empty
// reportFile leaves reports as it was.
void EditorLayout::standardCommands(const QString& what, const QString& reportFile)
{
    const QString blank = QStringLiteral(" ");
    newCommand = {QStringLiteral("cmdNew"), QStringLiteral("New"),
                  QStringLiteral(" Add a new ") + what + blank};
    editCommand = {QStringLiteral("cmdEdit"), QStringLiteral("Edit"),
                   QStringLiteral(" Edit this ") + what + blank};
    deleteCommand = {QStringLiteral("cmdDelete"), QStringLiteral("Delete"),
                     QStringLiteral(" Delete this ") + what + blank};
    if (!reportFile.isEmpty()) {
        reports = {{{QStringLiteral("cmdPrint"), QStringLiteral("Print"),
                     QStringLiteral(" Print Preview ")},
                    reportFile}};
    }
}

// The constructor throws logic_error for a null control in disabledInEdit and for a missing
// required control, so a screen fails when it is built.
RecordEditor::RecordEditor(FormEditor& form, const EditorSetup& setup,
                           QList<QWidget*> disabledInEdit)
    : QObject(form.window()), m_form(form), m_window(form.window()), m_source(form.source()),
      m_binder(form.binder()), m_services(form.services()), m_setup(setup),
      m_disabledInEdit(std::move(disabledInEdit))
{
    for (const QWidget* w : std::as_const(m_disabledInEdit)) {
        if (!w) {
            throw std::logic_error("The screen " + m_window->objectName().toStdString() +
                                   " has no control that the modes switch for its record editor.");
        }
    }
    // Every control the setup names is found now, so that a screen that lacks one fails
    // when it is made, not when the command is first used.
    const QString required = !setup.requiredControl.isEmpty() ? setup.requiredControl
                             : setup.fields.isEmpty()         ? QString()
                                                              : setup.fields.first().control;
    QWidget* key = required.isEmpty() ? nullptr : form.control(required);
    // Only a non-empty requiredMessage makes the key mandatory; otherwise m_required stays null
    // and save checks nothing.
    if (!setup.requiredMessage.isEmpty()) {
        if (!key) {
            throw std::logic_error("The screen " + m_window->objectName().toStdString() +
                                   " has no required control for its record editor.");
        }
        m_required = key;
    }
    if (setup.question == EditorSetup::Question::Dated || setup.todayOnNew)
        form.datePicker(setup.dateControl);
    m_question = deleteQuestion(key);
    const auto focus = [&form](const QString& name) {
        return name.isEmpty() ? nullptr : form.control(name);
    };
    m_focusAfterNew = focus(setup.focusOnNew);
    m_focusAfterEdit = focus(setup.focusOnEdit);
    m_focusAfterSave = focus(setup.focusOnSave);
    m_focusAfterCancel = focus(setup.focusOnCancel);

    // The panels are made before setEditMode(false), which needs the command and save panels.
    makePanels(setup.layout);
    connect(m_binder, &FieldBinder::storeFailed, this,
            [this](const QString& message) { reportFailure(message); });
    if (RecordGrid* grid = m_form.grid()) {
        connect(grid, &RecordGrid::storeFailed, this,
                [this](const QString& message) { reportFailure(message); });
        grid->setDerivedFields(setup.derived);
    }
    // The filter counts on WindowActivate and can hold a Close while a record is pending.
    m_window->installEventFilter(this);
    setEditMode(false);
    installShortcuts(m_window);
}

// Usual without a key gives no question, so deleteRecord asks with an empty text. Dated captures
// the picker found now, and an empty picker gives words plus " ?". Custom captures the form by
// reference, so the form must outlive the editor.
std::function<QString()> RecordEditor::deleteQuestion(QWidget* key) const
{
    switch (m_setup.question) {
    case EditorSetup::Question::Usual:
        if (!key)
            return {};
        return [key] { return recordrules::deleteQuestion(FieldBinder::controlText(key)); };
    case EditorSetup::Question::Dated:
        return [words = m_setup.questionWords, picker = m_form.datePicker(m_setup.dateControl)] {
            return words + (picker->isEmpty() ? QString() : fieldvalue::dateText(picker->date())) +
                   QStringLiteral(" ?");
        };
    case EditorSetup::Question::Named:
        return [key, words = m_setup.questionWords] {
            return words + FieldBinder::controlText(key) + QStringLiteral(" ?");
        };
    case EditorSetup::Question::Custom:
        return [&form = m_form, ask = m_setup.customQuestion] { return ask(form); };
    }
    // A value outside the four cases gives no question.
    return {};
}

void RecordEditor::installShortcuts(QWidget* window)
{
    // One set of keys per window: a window with several editors hands each key to the
    // editor whose panels are on show.
    if (window->property("creelShortcuts").toBool())
        return;
    window->setProperty("creelShortcuts", true);
    // Keys go to the first editor, in findChildren order, whose command or save panel is visible;
    // with none the key does nothing.
    const auto onShow = [window]() -> RecordEditor* {
        for (RecordEditor* editor : window->findChildren<RecordEditor*>()) {
            const EditorPanels& p = editor->panels();
            if (p.commands->isVisible() || p.save->isVisible())
                return editor;
        }
        return nullptr;
    };
    // A command left out of the layout has a null button, so its key never fires.
    const auto enabled = [](const QPushButton* b) { return b && b->isVisible() && b->isEnabled(); };
    const struct {
        QKeySequence keys;
        std::function<void(RecordEditor*)> run;
    } keys[] = {
        {QKeySequence(Qt::Key_Escape),
         [](RecordEditor* e) {
             // Escape and Ctrl+S act only in edit mode; the others need their button visible and
             // enabled, so a key never does what its button cannot.
             if (e->isEditing())
                 e->cancel();
         }},
        {QKeySequence(Qt::CTRL | Qt::Key_S),
         [](RecordEditor* e) {
             if (e->isEditing())
                 e->save();
         }},
        {QKeySequence(Qt::CTRL | Qt::Key_N),
         [enabled](RecordEditor* e) {
             if (enabled(e->panels().newButton))
                 e->newRecord();
         }},
        {QKeySequence(Qt::CTRL | Qt::Key_E),
         [enabled](RecordEditor* e) {
             if (enabled(e->panels().editButton))
                 e->editRecord();
         }},
        {QKeySequence(Qt::Key_Delete),
         [enabled](RecordEditor* e) {
             if (enabled(e->panels().deleteButton))
                 e->deleteRecord();
         }},
        {QKeySequence(Qt::CTRL | Qt::Key_P),
         [enabled](RecordEditor* e) {
             const auto& reports = e->panels().reportButtons;
             if (!reports.isEmpty() && enabled(reports.first()))
                 reports.first()->click();
         }},
    };
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(k.keys, window);
        const auto run = k.run;
        // run is copied out because the keys array ends when this function returns.
        connect(shortcut, &QShortcut::activated, window, [onShow, run] {
            if (RecordEditor* editor = onShow())
                run(editor);
        });
    }
}

void RecordEditor::makePanels(const EditorLayout& layout)
{
    const auto make = [this](QWidget* panel, const CommandButton& c) {
        return parts::button(panel, c.objectName, c.caption, c.tooltip);
    };
    EditorPanels& p = m_panels;
    p.commands = parts::panel(m_window, layout.commandPanel, layout.commandTitle);
    QList<QPushButton*> commandButtons;
    // An empty objectName leaves that command null and out of the grid.
    const auto addCommand = [&](const CommandButton& c, void (RecordEditor::*command)()) {
        if (c.objectName.isEmpty())
            return static_cast<QPushButton*>(nullptr);
        QPushButton* b = make(p.commands, c);
        connect(b, &QPushButton::clicked, this, command);
        commandButtons << b;
        return b;
    };
    p.newButton = addCommand(layout.newCommand, &RecordEditor::newRecord);
    p.editButton = addCommand(layout.editCommand, &RecordEditor::editRecord);
    p.deleteButton = addCommand(layout.deleteCommand, &RecordEditor::deleteRecord);
    if (!layout.reportPanel.isEmpty())
        p.reports = parts::panel(m_window, layout.reportPanel, layout.reportTitle);
    for (const ReportButton& report : layout.reports) {
        // Report buttons go to their own panel when one is named, otherwise to the command panel.
        QPushButton* b = make(p.reports ? p.reports : p.commands, report.button);
        const QString file = report.file;
        connect(b, &QPushButton::clicked, this, [this, file] { print(file); });
        p.reportButtons << b;
    }
    QGridLayout* commandGrid = placeInRows(p.commands, commandButtons, layout.commandColumns);
    p.commandGrid = commandGrid;
    if (p.reports) {
        // Every report button stands in one row.
        placeInRows(p.reports, p.reportButtons, int(p.reportButtons.size()));
    } else if (!p.reportButtons.isEmpty()) {
        // Print commands that share the command panel stand under their own heading.
        const int row = commandGrid->rowCount();
        commandGrid->addWidget(
            parts::label(p.commands, QStringLiteral("lblReports"), layout.reportTitle), row, 0, 1,
            std::max(1, layout.commandColumns));
        placeInRows(p.commands, p.reportButtons, layout.commandColumns, row + 1);
    }

    p.save = parts::panel(m_window, layout.savePanel, layout.saveTitle);
    // Save and Cancel have no tooltip of their own: theirs name their keys.
    p.saveButton = parts::button(p.save, layout.saveName, QStringLiteral("Save"),
                                 QStringLiteral(" Save (Ctrl+S) "));
    p.cancelButton = parts::button(p.save, layout.cancelName, QStringLiteral("Cancel"),
                                   QStringLiteral(" Cancel (Esc) "));
    connect(p.saveButton, &QPushButton::clicked, this, &RecordEditor::save);
    connect(p.cancelButton, &QPushButton::clicked, this, &RecordEditor::cancel);
    // Save takes column 0 and Cancel column 1; the hint goes beside them in a stretching column 2,
    // or under both.
    auto* saveGrid = new QGridLayout(p.save);
    p.saveGrid = saveGrid;
    saveGrid->addWidget(p.saveButton, 0, 0);
    saveGrid->addWidget(p.cancelButton, 0, 1);
    if (!layout.hintName.isEmpty()) {
        p.hint = parts::label(p.save, layout.hintName, layout.hintText);
        p.hint->setWordWrap(true);
        if (layout.hintBeside) {
            saveGrid->addWidget(p.hint, 0, 2);
            saveGrid->setColumnStretch(2, 1);
        } else {
            saveGrid->addWidget(p.hint, 1, 0, 1, 2);
        }
    }

    if (!layout.sorts.isEmpty()) {
        p.sort = parts::panel(m_window, layout.sortPanel, layout.sortTitle);
        for (const SortButton& sort : layout.sorts) {
            QPushButton* b = make(p.sort, sort.button);
            const QString recordSource = sort.recordSource;
            connect(b, &QPushButton::clicked, this, [this, recordSource] { sortBy(recordSource); });
            p.sortButtons << b;
        }
        placeInRows(p.sort, p.sortButtons, layout.sortColumns);
    }
    if (!layout.editLabelName.isEmpty()) {
        // The edit label shows only in edit mode; setEditMode sets its visibility.
        p.editLabel = parts::label(m_window, layout.editLabelName, layout.editLabelText);
        look::setTextColour(p.editLabel, look::warning);
        QFont bold = p.editLabel->font();
        bold.setBold(true);
        p.editLabel->setFont(bold);
    }
}

// A control added later takes the current mode's state at once.
void RecordEditor::disableInEdit(QWidget* control)
{
    m_disabledInEdit << control;
    control->setEnabled(!m_editing);
}

// Failures go to reportFailure with this style; writeBackBeforeClose takes the returned bool as
// whether the flush went through.
template <typename Command> bool RecordEditor::run(Command command, const FailureStyle& style)
{
    return guardedBy([&](const QString& message) { reportFailure(message, style); }, command);
}

// A style with its own text replaces the store's message.
void RecordEditor::reportFailure(const QString& message, const FailureStyle& style)
{
    m_services.messages->show(m_window, style.icon, style.text.isEmpty() ? message : style.text,
                              style.title);
}

// The grid is switched only when staysEnabled is unset. modeChanged is emitted last, so its
// listeners see every control already switched.
void RecordEditor::setEditMode(bool editing)
{
    m_editing = editing;
    m_binder->setLocked(!editing);
    m_panels.commands->setVisible(!editing);
    m_panels.save->setVisible(editing);
    if (m_panels.sort)
        m_panels.sort->setEnabled(!editing);
    if (m_panels.reports)
        m_panels.reports->setEnabled(!editing);
    if (m_panels.editLabel)
        m_panels.editLabel->setVisible(editing);
    if (RecordGrid* grid = m_form.grid(); grid && !m_setup.grid.staysEnabled)
        grid->setEnabled(!editing);
    for (QWidget* w : m_form.browseOnly())
        w->setVisible(!editing);
    for (QWidget* w : m_form.editOnly())
        w->setVisible(editing);
    for (QWidget* w : std::as_const(m_disabledInEdit))
        w->setEnabled(!editing);
    emit modeChanged(editing);
}

void RecordEditor::startEditing(bool adding)
{
    // A failure in addNew or edit leaves browse mode, because setEditMode comes after them.
    // Today's date is set after showCurrent, so it replaces what the form shows for the new
    // record.
    run([&] {
        if (adding)
            m_source->addNew();
        else
            m_source->edit();
        m_binder->showCurrent();
        setEditMode(true);
        if (adding && m_setup.todayOnNew)
            m_form.datePicker(m_setup.dateControl)->setDate(m_services.clock->today());
        if (QWidget* focus = adding ? m_focusAfterNew : m_focusAfterEdit)
            focus->setFocus();
    });
}

void RecordEditor::newRecord()
{
    if (!m_editing)
        startEditing(true);
}

void RecordEditor::editRecord()
{
    if (m_editing)
        return;
    // A list that came empty has nothing to edit.
    if (m_source->isOpen() && !m_source->recordset().hasCurrent()) {
        recordrules::nothingToEdit(*m_services.messages, m_window, m_setup.noun,
                                   m_setup.emptyEditMessage);
        return;
    }
    startEditing(false);
}

void RecordEditor::applyDerived()
{
    // Derived fields are applied in setup order, so one that reads another derived field sees the
    // value just set.
    for (const DerivedField& d : std::as_const(m_setup.derived))
        m_source->setField(d.field, d.compute(m_source->field(d.from)));
}

void RecordEditor::save()
{
    if (!m_editing)
        return;
    // The check comes before anything is collected or stored.
    if (QWidget* required = m_required) {
        // Exactly empty: a field of blanks passes, as it always has.
        if (FieldBinder::controlText(required).isEmpty()) {
            m_services.messages->warn(m_window, m_setup.requiredMessage);
            required->setFocus();
            return;
        }
    }
    run(
        [&] {
            // Stored first, browse mode after: a failure keeps edit mode and what was typed.
            m_binder->collect();
            applyDerived();
            // beforeSave returning false ends the save with no message and keeps edit mode.
            if (m_setup.beforeSave && !m_setup.beforeSave(m_form))
                return;
            m_source->update();
            setEditMode(false);
            // The last modified record is made current, so a new record is shown after its save.
            m_source->setBookmark(m_source->recordset().lastModified());
            refreshCount();
            if (m_setup.afterSave)
                m_setup.afterSave(m_form);
            if (m_focusAfterSave)
                m_focusAfterSave->setFocus();
        },
        m_setup.saveFailure);
}

void RecordEditor::cancel()
{
    if (!m_editing)
        return;
    run([&] {
        m_source->cancelUpdate();
        setEditMode(false);
        if (m_focusAfterCancel)
            m_focusAfterCancel->setFocus();
    });
}

void RecordEditor::deleteRecord()
{
    if (m_editing)
        return;
    // mayDelete judges the record count before any question is asked.
    if (!recordrules::mayDelete(*m_services.messages, m_window, m_source->recordCount(),
                                m_setup.noun))
        return;
    run([&] {
        // Throwing sends the text through run to the failure message.
        if (!m_source->recordset().hasCurrent())
            throw StoreError(QStringLiteral("There is no current record."));
        const QString question = m_question ? m_question() : QString();
        if (!recordrules::confirmDelete(*m_services.messages, m_window, question,
                                        m_setup.deleteTitle))
            return;
        m_source->deleteCurrent();
        if (m_setup.refreshAfterDelete)
            m_source->refresh();
        refreshCount();
        // After the delete the first record becomes current; if that leaves the recordset before
        // its first row while records remain, one step forward lands on it.
        m_source->moveFirst();
        if (m_source->recordset().bof() && m_source->recordCount() > 0)
            m_source->moveNext();
    });
}

void RecordEditor::sortBy(const QString& recordSource)
{
    if (m_editing)
        return;
    // The new record source takes effect through the refresh.
    run([&] {
        m_source->setRecordSource(recordSource);
        m_source->refresh();
    });
}

void RecordEditor::print(const QString& layoutFile)
{
    // Printing is ignored while editing; the layout file is resolved as a shared file.
    if (!m_editing)
        m_services.printing->previewReport(m_window, m_services.sharedFile(layoutFile));
}

void RecordEditor::refreshCount()
{
    const CountSetup& count = m_setup.count;
    // Nothing is shown when there is no place or the count is not on show. With prefix "Days: ",
    // 12 records and an empty phrase the text is "Days: 12".
    if (count.place == CountSetup::Place::None)
        return;
    if (count.isOnShow && !count.isOnShow())
        return;
    const QString text = count.prefix + QString::number(m_source->recordCount()) + count.phrase;
    if (count.place == CountSetup::Place::WindowTitle) {
        m_window->setWindowTitle(text);
        return;
    }
    QLabel* label = m_form.count();
    label->setText(text);
    // The label keeps its palette unless a valid colour is set.
    if (count.colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, count.colour);
        label->setPalette(palette);
    }
}

bool RecordEditor::writeBackBeforeClose()
{
    // With nothing waiting to be written, closing goes ahead.
    if (!m_source->isOpen() || !m_source->recordset().hasWriteBack())
        return true;
    return run([&] { m_source->recordset().flushWriteBack(); });
}

// m_closingAll is set first, so the close filter lets the window go. The edit is cancelled and the
// write-back flushed, and the flush's result is not used.
void RecordEditor::abandonPending()
{
    m_closingAll = true;
    run([&] {
        if (m_editing) {
            m_source->cancelUpdate();
            setEditMode(false);
        }
    });
    writeBackBeforeClose();
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    // Activation recounts, so records changed from another window show in the count.
    if (event->type() == QEvent::WindowActivate) {
        refreshCount();
    } else if (event->type() == QEvent::Close && !m_closingAll) {
        // A pending record is ended by Save or Cancel, and a grid edit that cannot be
        // written keeps the window open with the edit; only closing the whole program
        // goes past either.
        if (m_editing || !writeBackBeforeClose()) {
            // Ignoring the close keeps the window open with the edit.
            event->ignore();
            return true;
        }
    }
    return false;
}

} // namespace creel
