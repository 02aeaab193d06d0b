// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/RecordGridModel.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "widgets/FailureLatch.h"

namespace creel {

// Serves a data source's records as a table model, reading each cell from the record set only when
// a view asks for it. sourceReset resolves each column's field to an index at construction and on
// every source reset; data, rowStyle and setData use those indexes. Read failures during painting
// are noted in a FailureLatch, which emits storeFailed, while failures of a cell edit are emitted
// directly. flags is the one gate for edits: a cell is editable only after setEditable(true) and
// while the source has no pending record.
RecordGridModel::RecordGridModel(DataSource* source, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns)),
      m_readFailure(new FailureLatch(this))
{
    // note may be called for many cells in one paint; what the latch emits goes out as this
    // model's storeFailed.
    connect(m_readFailure, &FailureLatch::failed, this, &RecordGridModel::storeFailed);
    connect(source, &DataSource::reset, this, &RecordGridModel::sourceReset);
    connect(source, &DataSource::currentChanged, this, &RecordGridModel::currentRowChanged);
    sourceReset();
}

void RecordGridModel::sourceReset()
{
    beginResetModel();
    m_readFailure->clear();
    m_fieldIndexes.clear();
    // A closed source leaves no indexes, so data answers nothing for every column.
    if (m_source->isOpen()) {
        for (const auto& column : std::as_const(m_columns))
            m_fieldIndexes << m_source->recordset().fieldIndex(column.field);
    }
    endResetModel();
}

void RecordGridModel::currentRowChanged()
{
    // The current record's values may have changed (a save, a cell edit).
    if (!m_source->isOpen() || !m_source->recordset().hasCurrent())
        return;
    const int row = m_source->recordset().position();
    // Only the current row is repainted, across all its columns: with 4 columns that is cells
    // (row, 0) to (row, 3).
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int RecordGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_source->isOpen() ? 0 : m_source->recordCount();
}

int RecordGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_fieldIndexes.size())
        return {};
    // Font and colour come from the row style only when one is set; the text roles follow below.
    if ((role == Qt::FontRole || role == Qt::ForegroundRole) && m_style)
        return rowStyle(index.row(), role);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    QVariant value;
    try {
        value = m_source->recordset().valueAt(index.row(), m_fieldIndexes[index.column()]);
    } catch (const StoreError& e) {
        // A failed read is noted rather than thrown, and the cell shows empty.
        m_readFailure->note(e.message());
        return {};
    }
    // A date is edited as a date, in a date editor; everything else as the text shown.
    if (role == Qt::EditRole && value.typeId() == QMetaType::QDate)
        return value;
    return fieldvalue::displayText(value);
}

void RecordGridModel::setRowStyle(const QString& field, RowStyle style)
{
    // The style field is resolved now: set on a closed source it stays -1, and rowStyle answers
    // nothing even after the source opens.
    m_styleField = m_source->isOpen() ? m_source->recordset().fieldIndex(field) : -1;
    m_style = std::move(style);
}

QVariant RecordGridModel::rowStyle(int row, int role) const
{
    if (m_styleField < 0)
        return {};
    try {
        return m_style(m_source->recordset().valueAt(row, m_styleField), role);
    } catch (const StoreError& e) {
        m_readFailure->note(e.message());
        return {};
    }
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? m_columns[section].caption : QVariant();
    return QString(); // the row selectors carry no numbers
}

Qt::ItemFlags RecordGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // While a record of the set is pending, the grid neither moves nor edits another one.
    if (m_editable && index.isValid() && !m_source->isEditing())
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Going through flags means a pending record or a read-only grid refuses the edit here too,
    // not only in the view.
    if (!(flags(index) & Qt::ItemIsEditable) || role != Qt::EditRole)
        return false;
    // An unchanged value writes nothing and reports no change.
    if (data(index, Qt::EditRole) == value)
        return false;
    try {
        RecordSet& set = m_source->recordset();
        // The edited row is made current first, since cell edits go to the current record.
        if (set.position() != index.row() || !set.hasCurrent())
            m_source->moveTo(index.row());
        const QString& field = m_columns[index.column()].field;
        // Derived values are computed before anything is set: a computation that fails
        // sets nothing. Both go into the same write-back, so they reach the file together.
        QList<QPair<QString, QVariant>> values{{field, value}};
        for (const DerivedField& d : std::as_const(m_derived)) {
            // Matched without regard to case: a DerivedField from "date" follows an edit of Date.
            if (d.from.compare(field, Qt::CaseInsensitive) == 0)
                values.append({d.field, d.compute(value)});
        }
        for (const auto& [name, v] : values)
            m_source->setField(name, v);
    } catch (const StoreError& e) {
        // A refused edit returns false, so the view keeps the cell's old text.
        emit storeFailed(e.message());
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

} // namespace creel
