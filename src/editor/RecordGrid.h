// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/RecordGridModel.h"

#include <QTableView>

namespace creel {

// A grid over a data source: the current record follows the row the user picks (mouse or
// keyboard) and the selection follows the current record when code moves it. While a
// record of its set is pending the grid is inert: picking a row or a cell changes nothing.
class RecordGrid : public QTableView {
    Q_OBJECT
public:
    RecordGrid(DataSource* source, const QList<GridColumn>& columns, QWidget* parent = nullptr);

    RecordGridModel* gridModel() const { return m_model; }
    DataSource* source() const { return m_source; }
    void setEditable(bool editable);
    void setDerivedFields(QList<DerivedField> derived);

signals:
    void storeFailed(const QString& message);

private:
    void rowPicked(const QModelIndex& current);
    void showCurrentRow();

    DataSource* m_source;
    RecordGridModel* m_model;
    bool m_following = false;
};

} // namespace creel
