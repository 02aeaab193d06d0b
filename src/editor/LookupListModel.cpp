// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LookupListModel.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "widgets/FailureLatch.h"

namespace creel {

// The latch is a child of the model. listReset runs once here, so m_column is set before any view
// asks for rows.
LookupListModel::LookupListModel(DataSource* list, QString field, QObject* parent)
    : QAbstractListModel(parent), m_list(list), m_field(std::move(field)),
      m_readFailure(new FailureLatch(this))
{
    connect(m_readFailure, &FailureLatch::failed, this, &LookupListModel::storeFailed);
    connect(list, &DataSource::reset, this, &LookupListModel::listReset);
    listReset();
}

void LookupListModel::listReset()
{
    beginResetModel();
    m_readFailure->clear();
    // The column is -1 while the list is closed, and rowCount and data then report nothing.
    m_column = m_list->isOpen() ? m_list->recordset().fieldIndex(m_field) : -1;
    endResetModel();
}

int LookupListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no rows under it.
    return parent.isValid() || m_column < 0 ? 0 : m_list->recordCount();
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_column < 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    try {
        // A row is read only when it is asked for; a StoreError is noted in the latch and shows as
        // an empty entry.
        return fieldvalue::displayText(m_list->recordset().valueAt(index.row(), m_column));
    } catch (const StoreError& e) {
        m_readFailure->note(e.message());
        return {};
    }
}

} // namespace creel
