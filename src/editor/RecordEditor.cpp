#include "editor/RecordEditor.h"

#include "data/DataSource.h"
#include "data/StoreError.h"
#include "editor/FieldBinder.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QWidget>

namespace creel {

RecordEditor::RecordEditor(QWidget* window, DataSource* source, FieldBinder* binder,
                           const Services& services, EditorParameters parameters,
                           EditorElements elements)
    : QObject(window), m_window(window), m_source(source), m_binder(binder), m_services(services),
      m_parameters(std::move(parameters)), m_elements(std::move(elements))
{
    const QString& suffix = m_parameters.commandSuffix;
    wire(QStringLiteral("cmdNew") + suffix, &RecordEditor::newRecord);
    wire(QStringLiteral("cmdEdit") + suffix, &RecordEditor::editRecord);
    wire(QStringLiteral("cmdSave") + suffix, &RecordEditor::save);
    wire(QStringLiteral("cmdCancel") + suffix, &RecordEditor::cancel);
    wire(QStringLiteral("cmdDelete") + suffix, &RecordEditor::deleteRecord);
    if (!m_parameters.reportFile.isEmpty())
        wire(QStringLiteral("cmdPrint") + suffix, &RecordEditor::print);
    wire(QStringLiteral("cmdExit"), &RecordEditor::exit);
    wire(QStringLiteral("cmdMinimize"), &RecordEditor::minimize);
    for (const auto& [button, recordSource] : std::as_const(m_parameters.sorts)) {
        if (auto* b = m_window->findChild<QAbstractButton*>(button)) {
            const QString sql = recordSource;
            connect(b, &QAbstractButton::clicked, this, [this, sql] { sortBy(sql); });
        }
    }
    m_window->installEventFilter(this);
    setEditMode(false);
}

void RecordEditor::wire(const QString& objectName, void (RecordEditor::*command)())
{
    if (auto* button = m_window->findChild<QAbstractButton*>(objectName))
        connect(button, &QAbstractButton::clicked, this, command);
}

QWidget* RecordEditor::control(const QString& objectName) const
{
    return objectName.isEmpty() ? nullptr : m_window->findChild<QWidget*>(objectName);
}

template <typename Command> void RecordEditor::guarded(Command command)
{
    try {
        command();
    } catch (const StoreError& e) {
        reportFailure(e.message());
    }
}

void RecordEditor::reportFailure(const QString& message)
{
    m_services.messages->show(m_window, MessageService::Icon::Critical, message);
}

void RecordEditor::setEditMode(bool editing)
{
    m_editing = editing;
    m_binder->setLocked(!editing);
    for (QWidget* w : std::as_const(m_elements.browseOnly))
        w->setVisible(!editing);
    for (QWidget* w : std::as_const(m_elements.editOnly))
        w->setVisible(editing);
    for (QWidget* w : std::as_const(m_elements.disabledInEdit))
        w->setEnabled(!editing);
}

void RecordEditor::startEditing(bool adding)
{
    guarded([&] {
        if (adding)
            m_source->addNew();
        else
            m_source->edit();
        m_binder->showCurrent();
        setEditMode(true);
        if (adding && m_parameters.newDefaults)
            m_parameters.newDefaults();
        if (QWidget* first = control(m_parameters.firstControl))
            first->setFocus();
    });
}

void RecordEditor::newRecord()
{
    startEditing(true);
}

void RecordEditor::editRecord()
{
    // A list that came empty has nothing to edit; New is the way in.
    if (m_source->isOpen() && !m_source->recordset().hasCurrent()) {
        m_services.messages->warn(m_window, QStringLiteral("There is no %1 to edit yet; press "
                                                           "New to add one.")
                                                .arg(m_parameters.noun));
        return;
    }
    startEditing(false);
}

void RecordEditor::save()
{
    if (!m_editing)
        return;
    if (QWidget* required = control(m_parameters.requiredControl)) {
        // Exactly empty: a field of blanks passes, as it always has.
        if (FieldBinder::controlText(required).isEmpty()) {
            m_services.messages->warn(m_window, m_parameters.requiredMessage);
            required->setFocus();
            return;
        }
    }
    guarded([&] {
        m_binder->collect();
        m_source->update();
        setEditMode(false);
        if (m_parameters.bookmarkAfterSave)
            m_source->setBookmark(m_source->recordset().lastModified());
        refreshCount();
    });
}

void RecordEditor::cancel()
{
    if (!m_editing)
        return;
    guarded([&] {
        m_source->cancelUpdate();
        setEditMode(false);
    });
}

void RecordEditor::deleteRecord()
{
    if (m_editing)
        return;
    // The last record stays, so that no screen ever opens on an empty table; an empty
    // table has nothing to delete either.
    if (m_source->recordCount() <= 1) {
        m_services.messages->warn(
            m_window, QStringLiteral("This %1 can not be deleted.\nYou can edit this %1.\n"
                                     "At least one record has to be present at all times.")
                          .arg(m_parameters.noun));
        return;
    }
    guarded([&] {
        if (!m_source->recordset().hasCurrent())
            throw StoreError(QStringLiteral("There is no current record."));
        const QString question =
            m_parameters.deleteQuestion ? m_parameters.deleteQuestion() : QString();
        if (!m_services.messages->askYesNo(m_window, MessageService::Icon::Question, question,
                                           QStringLiteral("Delete Information")))
            return;
        m_source->deleteCurrent();
        if (m_parameters.refreshAfterDelete)
            m_source->refresh();
        refreshCount();
        m_source->moveFirst();
        if (m_source->recordset().bof() && m_source->recordCount() > 0)
            m_source->moveNext();
    });
}

void RecordEditor::sortBy(const QString& recordSource)
{
    if (m_editing)
        return;
    guarded([&] {
        m_source->setRecordSource(recordSource);
        m_source->refresh();
    });
}

void RecordEditor::print()
{
    if (m_editing)
        return;
    m_services.printing->previewReport(m_window, m_services.programFile(m_parameters.reportFile));
}

void RecordEditor::exit()
{
    if (!m_editing)
        m_window->close();
}

void RecordEditor::minimize()
{
    if (!m_editing)
        m_window->showMinimized();
}

void RecordEditor::refreshCount()
{
    if (!m_elements.countLabel || m_parameters.countPhrase.isEmpty())
        return;
    m_elements.countLabel->setText(QString::number(m_source->recordCount()) +
                                   m_parameters.countPhrase);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::WindowActivate) {
        refreshCount();
    } else if (event->type() == QEvent::Close && m_editing) {
        // A pending record is ended by Save or Cancel; only closing the whole program
        // drops it.
        if (!m_window->property("closingAll").toBool()) {
            event->ignore();
            return true;
        }
        m_source->cancelUpdate();
        setEditMode(false);
    }
    return false;
}

} // namespace creel
