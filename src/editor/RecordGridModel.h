// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>

namespace creel {

class DataSource;

class FailureLatch;

struct GridColumn {
    QString caption = {};
    QString field = {};
};

// A field whose value follows from another one (the sortable date key from the date): a
// cell edit of `from` writes both, in the same write.
struct DerivedField {
    QString from = {};
    QString field = {};
    std::function<QVariant(const QVariant&)> compute = {};
};

// The rows of a data source as a table model. Rows are read from the record set only when
// a view asks for them, so a long list costs no more than the rows on screen. Cell edits,
// where the screen allows them, go to the current record and reach the file when the row
// is left. The model shows no messages and never throws: a refused edit, or a read that
// fails while the grid paints, is reported through storeFailed, once, after the paint.
class RecordGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RecordGridModel(DataSource* source, QList<GridColumn> columns, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return m_columns; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }
    void setDerivedFields(QList<DerivedField> derived) { m_derived = std::move(derived); }
    // How a row looks beyond its text, from one of its fields: style gets the field's value
    // and Qt::FontRole or Qt::ForegroundRole and answers a font, a brush or nothing.
    using RowStyle = std::function<QVariant(const QVariant& value, int role)>;
    void setRowStyle(const QString& field, RowStyle style);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void storeFailed(const QString& message);

private:
    void sourceReset();
    QVariant rowStyle(int row, int role) const;
    void currentRowChanged();

    DataSource* m_source;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndexes;
    QList<DerivedField> m_derived;
    int m_styleField = -1;
    RowStyle m_style;
    bool m_editable = false;
    FailureLatch* m_readFailure;
};

} // namespace creel
