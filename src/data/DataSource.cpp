// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DataSource.h"

#include "data/Connection.h"
#include "data/ProgramSettings.h"
#include "data/Schema.h"
#include "data/StoreError.h"

#include <QFileInfo>

namespace creel {

DataSource::DataSource(const QString& name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

DataSource* DataSource::open(QObject* owner, const QString& name, const QString& database,
                             const QString& recordSource, RecordSet::Kind kind)
{
    // The owner becomes the Qt parent, so an opened source lives as long as its screen; one whose
    // first read fails is deleted here before the error goes on, so no half-set source stays among
    // the owner's children.
    auto* source = new DataSource(name, owner);
    source->setDatabaseName(database);
    source->setRecordSource(recordSource);
    source->setKind(kind);
    try {
        source->refresh();
    } catch (...) {
        delete source;
        throw;
    }
    return source;
}

DataSource::~DataSource()
{
    try {
        // Idle changes are written back on the way out; a store error cannot leave a destructor,
        // so it is dropped here.
        close();
    } catch (const StoreError&) {
        // The window is gone; the stored record stays as it was.
    }
}

void DataSource::refresh()
{
    // Pending bound-control changes go into the old set before it is replaced; during an add or
    // edit nothing is flushed.
    if (m_set && m_set->editMode() == RecordSet::EditMode::Idle && m_set->hasWriteBack())
        m_set->flushWriteBack();
    auto connection = Connection::open(m_databaseName);
    m_set = std::make_unique<RecordSet>(connection, m_recordSource, m_kind);
    emit reset();
    emit currentChanged();
    emit editModeChanged();
}

void DataSource::close()
{
    if (!m_set)
        return;
    // The set is taken out first, so the source reads as closed even when the flush below throws.
    auto set = std::move(m_set);
    if (set->editMode() == RecordSet::EditMode::Idle)
        set->flushWriteBack();
}

RecordSet& DataSource::recordset()
{
    if (!m_set) {
        throw StoreError(QStringLiteral("The data source %1 is not open.").arg(objectName()));
    }
    return *m_set;
}

const RecordSet& DataSource::recordset() const
{
    // Shares the throwing check of the non-const overload; nothing is changed through the cast.
    return const_cast<DataSource*>(this)->recordset();
}

QVariant DataSource::field(const QString& name) const
{
    return recordset().field(name);
}

QVariant DataSource::browsedField(const QString& name) const noexcept
{
    if (recordCount() == 0 || isEditing())
        return {};
    try {
        return field(name);
    } catch (const std::exception&) {
        return {};
    }
}

template <typename Step> void DataSource::move(Step step)
{
    // When the step throws, no signal is sent, so listeners hear only of moves that succeeded.
    step(recordset());
    emit currentChanged();
}

void DataSource::moveTo(int row)
{
    move([row](RecordSet& s) { s.moveTo(row); });
}

void DataSource::moveFirst()
{
    move([](RecordSet& s) { s.moveFirst(); });
}

void DataSource::moveNext()
{
    move([](RecordSet& s) { s.moveNext(); });
}

void DataSource::movePrevious()
{
    move([](RecordSet& s) { s.movePrevious(); });
}

void DataSource::setBookmark(RecordSet::Bookmark bookmark)
{
    move([bookmark](RecordSet& s) { s.setBookmark(bookmark); });
}

void DataSource::findFirst(const QString& criterion)
{
    move([&criterion](RecordSet& s) { s.findFirst(criterion); });
}

void DataSource::findNext(const QString& criterion)
{
    move([&criterion](RecordSet& s) { s.findNext(criterion); });
}

void DataSource::addNew()
{
    recordset().addNew();
    emit editModeChanged();
    emit currentChanged();
}

void DataSource::edit()
{
    recordset().edit();
    emit editModeChanged();
}

void DataSource::update()
{
    RecordSet& s = recordset();
    // Read before update(), which ends the add; only an added row changes the row count, so only
    // then is reset emitted.
    const bool adding = s.editMode() == RecordSet::EditMode::Adding;
    s.update();
    // Each save into a file named like the log database is counted in the settings of that file's
    // folder.
    if (QFileInfo(m_databaseName).fileName() == schema::logFileName)
        ProgramSettings::countSave(QFileInfo(m_databaseName).absolutePath());
    if (adding)
        emit reset();
    emit editModeChanged();
    emit currentChanged();
}

void DataSource::cancelUpdate()
{
    recordset().cancelUpdate();
    emit editModeChanged();
    emit currentChanged();
}

void DataSource::deleteCurrent()
{
    recordset().deleteCurrent();
    emit reset();
    emit currentChanged();
}

void DataSource::setField(const QString& name, const QVariant& value)
{
    recordset().setField(name, value);
    emit currentChanged();
}

} // namespace creel
