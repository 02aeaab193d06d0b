// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>

namespace creel {

class DataSource;
class FailureLatch;

// One field of every row of a lookup list, for a drop-down. Rows are read only when the
// drop-down shows them, so a list of any length opens as quickly as a short one. A read
// that fails shows an empty entry and is reported once through storeFailed.
class LookupListModel : public QAbstractListModel {
    Q_OBJECT
public:
    LookupListModel(DataSource* list, QString field, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    void storeFailed(const QString& message);

private:
    void listReset();

    DataSource* m_list;
    QString m_field;
    int m_column = -1;
    FailureLatch* m_readFailure;
};

} // namespace creel
