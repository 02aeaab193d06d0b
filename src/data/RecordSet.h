// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/RepeatedValues.h"
#include "data/Schema.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

namespace creel {

class Connection;
class Statement;
class Criterion;

// An ordered set of rows of one table, read lazily: opening the set reads only the row
// identities in the source's order; the fields of a row are read in small chunks when
// somebody looks at them, and only a bounded number of chunks is kept.
//
// Every failing operation throws a StoreError and leaves the file, the position and any
// pending record as they were.
class RecordSet {
public:
    enum class Kind { Table = 0, Query = 1 };
    enum class EditMode { Idle, Adding, Editing };
    using Bookmark = qint64; // the row's identity in the file; 0 is no row

    RecordSet(std::shared_ptr<Connection> connection, const QString& source, Kind kind);
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // Reads the set afresh from its source; the first row becomes current.
    void requery();

    const QString& tableName() const { return m_table; }
    const QStringList& fieldNames() const { return m_fieldNames; }
    int fieldIndex(const QString& name) const; // -1 when the table has no such field
    FieldKind fieldKind(int index) const { return m_kinds[size_t(index)]; }

    int recordCount() const { return int(m_ids.size()); }
    int position() const { return m_pos; } // -1 before the first row, recordCount() after the last
    bool bof() const { return m_ids.empty() || m_pos < 0; }
    bool eof() const { return m_ids.empty() || m_pos >= recordCount(); }
    bool hasCurrent() const { return !bof() && !eof() && !m_currentDeleted; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void moveTo(int row);

    // The current record's field; while adding or editing, the pending record's.
    QVariant field(const QString& name) const;
    // A row's field for lists and grids, without moving the current record.
    QVariant valueAt(int row, int fieldIndex) const;

    // While adding or editing, sets the pending record's field. While idle, keeps the value
    // for the current row and writes it when the current record moves or the set closes.
    void setField(const QString& name, const QVariant& value);
    bool hasWriteBack() const { return !m_writeBack.isEmpty(); }
    void flushWriteBack();

    EditMode editMode() const { return m_mode; }
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteCurrent();

    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);
    Bookmark lastModified() const { return m_lastModified; }
    int rowOf(Bookmark bookmark) const;
    Bookmark bookmarkAt(int row) const; // 0 for a row the set does not have

    void findFirst(const QString& criterion);
    void findNext(const QString& criterion);
    bool noMatch() const { return m_noMatch; }

private:
    // The fields of a chunk's rows one after the other, row by row in the order they were
    // read: one allocation for the lot, each value made in its place.
    struct Chunk {
        std::vector<QVariant> values;
        std::vector<int> first; // by row of the chunk: where its fields begin, -1 if gone
    };
    static constexpr int chunkSize = 128;
    static constexpr size_t maxChunks = 64;

    const FieldSchema& schemaOf(const QString& name) const;
    void requireIdle(const char* operation) const;
    void requireCurrent() const;
    void beforeMove();
    // The first field of the row, the others following it; null for a row another program
    // deleted since the set was read.
    const QVariant* rowAt(int row) const;
    void loadChunk(int chunk) const;
    // Every write and every Refresh passes here: what was read is read again.
    void forgetRows() const
    {
        m_chunks.clear();
        m_last = nullptr;
        m_findCriterion.clear();
    }
    void find(const QString& criterion, int fromRow, bool readAfresh);
    QSet<Bookmark> matchingRows(const Criterion& criterion, int fieldIndex) const;
    void beginPending(EditMode mode);
    Bookmark insertRow(const QStringList& names, const QVariantList& values);
    void updateRow(Bookmark row, const QStringList& names, const QVariantList& values);
    QString sqlTable() const;

    std::shared_ptr<Connection> m_connection;
    QString m_source;
    Kind m_kind;
    QString m_table;
    QString m_clauses;
    QStringList m_fieldNames;
    std::vector<FieldKind> m_kinds;
    std::vector<FieldSchema> m_fields;

    std::vector<Bookmark> m_ids;
    int m_pos = -1;
    bool m_currentDeleted = false;

    EditMode m_mode = EditMode::Idle;
    QHash<QString, QVariant> m_pending; // field name as in the table -> value as given
    QSet<QString> m_changed;
    int m_posBeforeEdit = -1;
    bool m_deletedBeforeEdit = false;
    Bookmark m_lastModified = 0;
    bool m_noMatch = false;

    QHash<QString, QVariant> m_writeBack; // stored form, checked when set
    Bookmark m_writeBackRow = 0;

    mutable std::unordered_map<int, Chunk> m_chunks;
    mutable int m_lastChunk = -1; // the chunk rowAt read last, and where it is
    mutable const Chunk* m_last = nullptr;
    mutable std::vector<RepeatedValues> m_repeated; // by field
    mutable std::unique_ptr<Statement> m_chunkQuery;
    mutable QString m_findCriterion; // the criterion m_findMatches were read for
    QSet<Bookmark> m_findMatches;
};

} // namespace creel
