// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/RecordGrid.h"

#include "data/DataSource.h"
#include "data/StoreError.h"

#include <QHeaderView>

namespace creel {

// Keeps a table view and a data source's current record in step both ways. A row the user picks
// reaches rowPicked through the selection model and moves the source. A move made elsewhere, or a
// model reset, reaches showCurrentRow, which selects that row and scrolls to it. m_following is
// raised while showCurrentRow sets the selection, so that change is not taken back as a pick. Read
// and move failures leave through storeFailed, and cells stay read-only until setEditable(true).
RecordGrid::RecordGrid(DataSource* source, const QList<GridColumn>& columns, QWidget* parent)
    : QTableView(parent), m_source(source), m_model(new RecordGridModel(source, columns, this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // Fixed row heights keep a list of any length as quick as a short one.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one text line high plus 6 pixels: a 14-pixel font gives 20-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(16);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(false);

    connect(m_model, &RecordGridModel::storeFailed, this, &RecordGrid::storeFailed);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowPicked(current); });
    connect(m_model, &QAbstractItemModel::modelReset, this, &RecordGrid::showCurrentRow);
    connect(source, &DataSource::currentChanged, this, &RecordGrid::showCurrentRow);
    // Selects the current record at once, for a source that is open already.
    showCurrentRow();
}

void RecordGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    // Any key press starts an edit, so typing on a selected cell replaces its text.
    setEditTriggers(editable
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
}

void RecordGrid::setDerivedFields(QList<DerivedField> derived)
{
    m_model->setDerivedFields(std::move(derived));
}

void RecordGrid::rowPicked(const QModelIndex& current)
{
    // A selection set by showCurrentRow comes back here as a pick; m_following drops it.
    if (m_following || !current.isValid() || !m_source->isOpen())
        return;
    const RecordSet& set = m_source->recordset();
    if (set.hasCurrent() && set.position() == current.row())
        return;
    if (m_source->isEditing()) {
        showCurrentRow(); // the pending record stays current
        return;
    }
    try {
        m_source->moveTo(current.row());
    } catch (const StoreError& e) {
        emit storeFailed(e.message());
        // After a failed move the selection goes back to the row that is still current.
        showCurrentRow();
    }
}

void RecordGrid::showCurrentRow()
{
    if (!m_source->isOpen())
        return;
    const RecordSet& set = m_source->recordset();
    if (!set.hasCurrent())
        return;
    const QModelIndex index = m_model->index(set.position(), qMax(currentIndex().column(), 0));
    // The row is already current and selected, so there is nothing to set.
    if (index == currentIndex() && selectionModel()->isRowSelected(index.row(), {}))
        return;
    m_following = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
    m_following = false;
}

} // namespace creel
