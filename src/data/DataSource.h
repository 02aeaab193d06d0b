// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RecordSet.h"

#include <QObject>
#include <QString>
#include <memory>

namespace creel {

// A screen's named data source (Data1, DatLakes, ...): the file, the record source and
// the kind, and the record set they give once opened. Screens change records only
// through these operations, so that every grid and bound control hears of it.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(const QString& name, QObject* parent = nullptr);
    ~DataSource() override;

    // A data source of a screen, set up and read: what every screen does when it loads.
    // Throws a StoreError when the file or the source cannot be read.
    static DataSource* open(QObject* owner, const QString& name, const QString& database,
                            const QString& recordSource,
                            RecordSet::Kind kind = RecordSet::Kind::Query);

    void setDatabaseName(const QString& path) { m_databaseName = path; }
    const QString& databaseName() const { return m_databaseName; }
    void setRecordSource(const QString& source) { m_recordSource = source; }
    const QString& recordSource() const { return m_recordSource; }
    void setKind(RecordSet::Kind kind) { m_kind = kind; }
    RecordSet::Kind kind() const { return m_kind; }

    // (Re)reads the set from the settings; the first row becomes current.
    void refresh();
    bool isOpen() const { return m_set != nullptr; }
    // Writes back what a bound control changed and drops the set.
    void close();

    // The open set; throws a StoreError when the source was never opened.
    RecordSet& recordset();
    const RecordSet& recordset() const;

    int recordCount() const { return m_set ? m_set->recordCount() : 0; }
    bool isEditing() const { return m_set && m_set->editMode() != RecordSet::EditMode::Idle; }
    QVariant field(const QString& name) const;
    // A field of the record that is browsed, for panels that follow it: null on an empty
    // list, while a record is being edited (it may be new or changing), or when the row
    // cannot be read. Never throws.
    QVariant browsedField(const QString& name) const noexcept;

    void moveTo(int row);
    void moveFirst();
    void moveNext();
    void movePrevious();
    void setBookmark(RecordSet::Bookmark bookmark);
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteCurrent();
    void setField(const QString& name, const QVariant& value);
    void findFirst(const QString& criterion);
    void findNext(const QString& criterion);

signals:
    void reset();          // the rows were read afresh, added to or removed
    void currentChanged(); // another record is current, or the current one changed
    void editModeChanged();

private:
    template <typename Step> void move(Step step);

    QString m_databaseName;
    QString m_recordSource;
    RecordSet::Kind m_kind = RecordSet::Kind::Query;
    std::unique_ptr<RecordSet> m_set;
};

} // namespace creel
