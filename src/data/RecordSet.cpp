// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RecordSet.h"

#include "data/Connection.h"
#include "data/Criterion.h"
#include "data/FieldValue.h"
#include "data/RecordSource.h"
#include "data/StoreError.h"

#include <sqlite3.h>

namespace creel {
namespace {

[[noreturn]] void noCurrentRecord()
{
    throw StoreError(QStringLiteral("There is no current record."));
}

} // namespace

// Parses the source, refuses vault tables, learns the columns from an empty select, then reads the
// row identities through requery.
RecordSet::RecordSet(std::shared_ptr<Connection> connection, const QString& source, Kind kind)
    : m_connection(std::move(connection)), m_source(source), m_kind(kind)
{
    const RecordSource parsed = RecordSource::parse(source);
    // A Table set is read by rowid alone in requery, so clauses given with it would be dropped
    // silently; they are refused instead.
    if (kind == Kind::Table && !parsed.isTable()) {
        throw StoreError(
            QStringLiteral("A table-kind record source must be a table name, not \"%1\".")
                .arg(source));
    }
    m_table = parsed.table;
    m_clauses = parsed.clauses;
    // Sealed values mean nothing to a grid or a bound box, and a plain value written here
    // would sit unsealed in the file: the vault's tables open only in the vault.
    if (schema::isVaultTable(m_table)) {
        throw StoreError(QStringLiteral("The table \"%1\" holds the vault's records; they open "
                                        "only in the vault window.")
                             .arg(m_table));
    }

    std::unique_ptr<Statement> columns;
    try {
        // LIMIT 0 reads no row, yet the prepared statement still gives every column's name and the
        // column count.
        columns = m_connection->prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(sqlTable()));
    } catch (const StoreError& e) {
        // Only a plain SQLITE_ERROR, which a missing table gives when preparing, is reported as
        // the table being absent.
        if (e.code() != SQLITE_ERROR)
            throw; // locked, damaged: the table may well be there
        throw StoreError(QStringLiteral("The table \"%1\" is not in the database file %2.")
                             .arg(m_table, describeFile(m_connection->path())));
    }
    const TableSchema* schema = schema::findTable(m_table);
    for (int c = 0; c < columns->columnCount(); ++c) {
        const QString name = columns->columnName(c);
        // A column the schema does not list, or a table with no schema, is read as Text.
        const FieldSchema* known = schema ? schema->field(name) : nullptr;
        m_fieldNames << name;
        m_fields.push_back({name, known ? known->kind : FieldKind::Text});
        m_kinds.push_back(m_fields.back().kind);
        m_repeated.emplace_back();
    }
    requery();
}

namespace {

// "2026-05-14" as the file holds it, read straight from its bytes.
QDate isoDate(const QByteArray& text)
{
    // Any other shape gives an invalid date, which sends readField on to the general conversion.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return {};
            // For "2026-05-14" the parts come out as 2026, 5 and 14.
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    // An impossible date of the right shape, such as 2026-02-30, is invalid too and takes the
    // general way.
    return QDate(parts[0], parts[1], parts[2]);
}

// A field of the row the statement stands on, as a screen takes it. The common cases go
// straight from the column, without a variant in between: every field of every row read
// passes here. The rest goes the general way, with the same result.
QVariant readField(const Statement& row, int column, FieldKind kind, RepeatedValues& repeated)
{
    // Goes by how SQLite stored the value, not the declared kind; any pair not handled here
    // reaches the general way below.
    switch (row.type(column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // Money is held as whole ten-thousandths and handed out as its shown text, shared with
        // earlier rows of the same value.
        if (kind == FieldKind::Money)
            return repeated.money(row.int64(column));
        if (kind == FieldKind::Amount)
            return repeated.amount(double(row.int64(column)));
        // Handed out as a double, like a Number stored as a float.
        if (kind == FieldKind::Number)
            return double(row.int64(column));
        // An integer of any other kind, such as a Date held as a number, goes the general way.
        break;
    case SQLITE_FLOAT:
        if (kind == FieldKind::Amount)
            return repeated.amount(row.real(column));
        if (kind == FieldKind::Number)
            return row.real(column);
        break;
    case SQLITE_TEXT:
        // Text kinds share one decoded QString per repeated value through the column's cache.
        switch (kind) {
        case FieldKind::Text:
        case FieldKind::LongText:
        case FieldKind::FixedList:
        case FieldKind::Lookup:
        case FieldKind::DateKey:
            return repeated.text(row.rawText(column));
        case FieldKind::Date:
            if (const QDate date = isoDate(row.rawText(column)); date.isValid())
                return date;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // Reached by blobs, by text in a Money or Number column and by a Date text that isoDate
    // refused.
    return fieldvalue::fromStorage(kind, row.value(column));
}

} // namespace

RecordSet::~RecordSet() = default;

QString RecordSet::sqlTable() const
{
    return schema::sqlIdentifier(m_table);
}

void RecordSet::requery()
{
    // An idle edit is written first, so the fresh read already holds it.
    requireIdle("Refresh");
    flushWriteBack();
    // A Table set lists every row by rowid; a Query set appends its own WHERE and Order By text as
    // it stands.
    const QString sql =
        QStringLiteral("SELECT rowid FROM %1%2")
            .arg(sqlTable(), m_kind == Kind::Table ? QStringLiteral(" ORDER BY rowid") : m_clauses);
    std::vector<Bookmark> ids;
    auto query = m_connection->prepare(sql);
    while (query->step())
        ids.push_back(query->int64(0));
    m_ids = std::move(ids);
    // An empty set puts the position at -1, where bof and eof both hold.
    m_pos = m_ids.empty() ? -1 : 0;
    m_currentDeleted = false;
    m_noMatch = false;
    forgetRows();
}

int RecordSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const FieldSchema& RecordSet::schemaOf(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0) {
        throw StoreError(QStringLiteral("The table \"%1\" of the database file %2 has no field "
                                        "\"%3\".")
                             .arg(m_table, describeFile(m_connection->path()), name));
    }
    // The field carries the table's spelling of the name, which field, setField and update use as
    // the key for pending and write-back values.
    return m_fields[size_t(index)];
}

void RecordSet::requireIdle(const char* operation) const
{
    if (m_mode != EditMode::Idle) {
        throw StoreError(QStringLiteral("%1 is not possible while a record is being added or "
                                        "edited; save or cancel it first.")
                             .arg(QLatin1String(operation)));
    }
}

void RecordSet::requireCurrent() const
{
    if (!hasCurrent())
        noCurrentRecord();
}

void RecordSet::beforeMove()
{
    // An idle edit is written before the position changes; if the write fails, the throw leaves
    // the position where it stood.
    requireIdle("Moving to another record");
    flushWriteBack();
}

void RecordSet::moveFirst()
{
    beforeMove();
    m_pos = m_ids.empty() ? -1 : 0;
    m_currentDeleted = false;
}

void RecordSet::moveLast()
{
    beforeMove();
    m_pos = recordCount() - 1;
    m_currentDeleted = false;
}

void RecordSet::moveNext()
{
    // Past the end there is nothing to move from; from -1 the move lands on row 0.
    if (m_pos >= recordCount())
        noCurrentRecord();
    beforeMove();
    // After a delete the position already stands on the row that followed.
    if (!m_currentDeleted)
        ++m_pos;
    m_currentDeleted = false;
}

void RecordSet::movePrevious()
{
    // From row 0 the move goes to -1, where bof holds; only from -1 is it refused.
    if (m_pos < 0)
        noCurrentRecord();
    beforeMove();
    --m_pos;
    m_currentDeleted = false;
}

void RecordSet::moveTo(int row)
{
    if (row < 0 || row >= recordCount())
        noCurrentRecord();
    beforeMove();
    m_pos = row;
    m_currentDeleted = false;
}

const QVariant* RecordSet::rowAt(int row) const
{
    // Rows are mostly read one after the other: the chunk of the last one is at hand.
    const int chunk = row / chunkSize;
    // m_last points into the map, whose elements stay in place as others are inserted; each clear
    // of the map sets it back to null.
    if (chunk != m_lastChunk || !m_last) {
        auto it = m_chunks.find(chunk);
        if (it == m_chunks.end()) {
            loadChunk(chunk);
            it = m_chunks.find(chunk);
        }
        m_lastChunk = chunk;
        m_last = &it->second;
    }
    const int first = m_last->first[size_t(row % chunkSize)];
    // A place still at -1 is a row the chunk query did not return.
    return first < 0 ? nullptr : m_last->values.data() + first;
}

void RecordSet::loadChunk(int chunk) const
{
    // At 64 chunks all are dropped at once, so at most 64 × 128 = 8192 rows are held.
    if (m_chunks.size() >= maxChunks) {
        m_chunks.clear();
        m_last = nullptr;
    }
    // The statement with one mark for each place of a chunk is prepared once and kept.
    if (!m_chunkQuery) {
        QString marks = QStringLiteral("?");
        for (int i = 1; i < chunkSize; ++i)
            marks += QStringLiteral(",?");
        m_chunkQuery = m_connection->prepare(
            QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid IN (%2)").arg(sqlTable(), marks));
    }
    const int first = chunk * chunkSize;
    // The last chunk may be short: with 300 rows, chunk 2 takes 300 − 256 = 44.
    const int count = std::min(chunkSize, recordCount() - first);
    // The rows come in the order of their numbers, not the set's: each finds its place.
    std::vector<std::pair<Bookmark, int>> places;
    places.reserve(size_t(count));
    m_chunkQuery->reset();
    // A short chunk binds only its first places; a returned row this chunk did not ask for is
    // skipped below.
    for (int i = 0; i < count; ++i) {
        const Bookmark id = m_ids[size_t(first + i)];
        m_chunkQuery->bind(i + 1, QVariant(id));
        places.emplace_back(id, i);
    }
    // Sorted by identity so each returned row finds its place by binary search.
    std::sort(places.begin(), places.end());
    const size_t width = m_fields.size();
    Chunk rows;
    rows.values.reserve(size_t(count) * width);
    rows.first.assign(size_t(count), -1);
    while (m_chunkQuery->step()) {
        const Bookmark id = m_chunkQuery->int64(0);
        // {id, 0} sorts before any {id, place} since places are never negative, so lower_bound
        // lands on this id's entry if there is one.
        const auto at = std::lower_bound(places.begin(), places.end(), std::pair{id, 0});
        if (at == places.end() || at->first != id)
            continue;
        rows.first[size_t(at->second)] = int(rows.values.size());
        for (size_t f = 0; f < width; ++f)
            rows.values.push_back(readField(*m_chunkQuery, int(f) + 1, m_kinds[f], m_repeated[f]));
    }
    m_chunkQuery->reset();
    m_chunks.emplace(chunk, std::move(rows));
}

QVariant RecordSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= m_fieldNames.size())
        return {};
    // A value set while idle but not yet written shows for its row, turned back from its stored
    // form.
    if (m_writeBackRow == m_ids[size_t(row)]) {
        const auto it = m_writeBack.constFind(m_fieldNames[fieldIndex]);
        if (it != m_writeBack.constEnd())
            return fieldvalue::fromStorage(m_kinds[size_t(fieldIndex)], *it);
    }
    const QVariant* fields = rowAt(row);
    return fields ? fields[size_t(fieldIndex)] : QVariant();
}

QVariant RecordSet::field(const QString& name) const
{
    const QString canonical = schemaOf(name).name;
    // While adding, a field not yet set reads as null; while editing, it falls through to the row
    // in the file.
    if (m_mode != EditMode::Idle) {
        const auto it = m_pending.constFind(canonical);
        if (it != m_pending.constEnd())
            return *it;
        if (m_mode == EditMode::Adding)
            return {};
    }
    requireCurrent();
    return valueAt(m_pos, fieldIndex(canonical));
}

void RecordSet::setField(const QString& name, const QVariant& value)
{
    const FieldSchema& field = schemaOf(name);
    if (m_mode != EditMode::Idle) {
        // Pending values are kept as given; update checks and converts them all before writing
        // anything.
        m_pending.insert(field.name, value);
        m_changed.insert(field.name);
        return;
    }
    requireCurrent();
    // Converted first, so a refused value throws before anything is kept.
    const QVariant stored = fieldvalue::toStorage(field, value);
    // The write-back holds one row: a value for another row first writes the last one's values.
    if (m_writeBackRow != bookmark())
        flushWriteBack();
    m_writeBack.insert(field.name, stored);
    m_writeBackRow = bookmark();
}

void RecordSet::flushWriteBack()
{
    if (m_writeBack.isEmpty())
        return;
    // Taken out first, so that the set is idle of write-backs while the row is written;
    // a write that fails puts them back, so that the edit is still shown and is written by
    // the next move or close once the file can take it. Nothing typed is lost silently.
    auto values = std::exchange(m_writeBack, {});
    const Bookmark row = std::exchange(m_writeBackRow, 0);
    try {
        Connection::Transaction transaction(*m_connection);
        updateRow(row, values.keys(), values.values());
        transaction.commit();
    } catch (const StoreError&) {
        m_writeBack = std::move(values);
        m_writeBackRow = row;
        throw;
    }
    // lastModified names the written row, and the cache goes so the new values are read back.
    m_lastModified = row;
    forgetRows();
}

void RecordSet::updateRow(Bookmark row, const QStringList& names, const QVariantList& values)
{
    if (names.isEmpty())
        return;
    QStringList assignments;
    for (const QString& name : names)
        assignments << schema::sqlIdentifier(name) + QStringLiteral(" = ?");
    auto statement =
        m_connection->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                  .arg(sqlTable(), assignments.join(QStringLiteral(", "))));
    for (int i = 0; i < values.size(); ++i)
        statement->bind(i + 1, values[i]);
    statement->bind(int(values.size()) + 1, QVariant(row));
    statement->step();
    // Exactly one row must change; none means the row left the table after the set read its
    // identities.
    if (sqlite3_changes(m_connection->handle()) != 1)
        throw StoreError(QStringLiteral("The record is no longer in the table."));
}

RecordSet::Bookmark RecordSet::insertRow(const QStringList& names, const QVariantList& values)
{
    QString sql;
    // With no field set, every column takes the table's default.
    if (names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sqlTable());
    } else {
        QStringList columns;
        QStringList marks;
        for (const QString& name : names) {
            columns << schema::sqlIdentifier(name);
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(sqlTable(), columns.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")));
    }
    auto statement = m_connection->prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        statement->bind(i + 1, values[i]);
    statement->step();
    return sqlite3_last_insert_rowid(m_connection->handle());
}

void RecordSet::beginPending(EditMode mode)
{
    flushWriteBack();
    // The position and deleted state are kept so that update and cancelUpdate can put them back.
    m_posBeforeEdit = m_pos;
    m_deletedBeforeEdit = m_currentDeleted;
    m_pending.clear();
    m_changed.clear();
    m_mode = mode;
}

void RecordSet::addNew()
{
    requireIdle("AddNew");
    beginPending(EditMode::Adding);
}

void RecordSet::edit()
{
    requireIdle("Edit");
    requireCurrent();
    beginPending(EditMode::Editing);
}

void RecordSet::update()
{
    if (m_mode == EditMode::Idle)
        throw StoreError(QStringLiteral("There is no new or edited record to save."));

    // Check every value before anything is written, so that a refused value leaves the
    // file and the pending record untouched.
    QStringList names;
    QVariantList values;
    // Only fields set since AddNew or Edit are written, each once with the last value given.
    for (const QString& name : std::as_const(m_changed)) {
        names << name;
        values << fieldvalue::toStorage(schemaOf(name), m_pending.value(name));
    }

    Connection::Transaction transaction(*m_connection);
    Bookmark written = 0;
    if (m_mode == EditMode::Adding) {
        written = insertRow(names, values);
    } else {
        // Editing writes the row that was current when Edit was called.
        written = m_ids[size_t(m_posBeforeEdit)];
        updateRow(written, names, values);
    }
    transaction.commit();

    // A new row joins the end of the set, as it stands until the next Refresh; the record
    // that was current before AddNew stays current.
    if (m_mode == EditMode::Adding)
        m_ids.push_back(written);
    m_pos = m_posBeforeEdit;
    m_currentDeleted = m_deletedBeforeEdit;
    m_lastModified = written;
    m_mode = EditMode::Idle;
    m_pending.clear();
    m_changed.clear();
    forgetRows();
}

void RecordSet::cancelUpdate()
{
    if (m_mode == EditMode::Idle)
        return;
    m_pos = m_posBeforeEdit;
    m_currentDeleted = m_deletedBeforeEdit;
    m_mode = EditMode::Idle;
    m_pending.clear();
    m_changed.clear();
}

void RecordSet::deleteCurrent()
{
    requireIdle("Delete");
    requireCurrent();
    // An idle edit is written first; if that write fails, nothing is deleted.
    flushWriteBack();
    const Bookmark row = m_ids[size_t(m_pos)];
    Connection::Transaction transaction(*m_connection);
    auto statement =
        m_connection->prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(sqlTable()));
    statement->bind(1, QVariant(row));
    statement->step();
    // A tournament or practice day takes its further pictures along: the engine gives the
    // next record added the row number of the last one deleted, and that record must not
    // show them.
    if (schema::ownsPictures(m_table) && m_connection->hasTable(schema::picturesTable)) {
        auto pictures = m_connection->prepare(
            QStringLiteral("DELETE FROM \"Pictures\" WHERE Owner = ?1 AND Record = ?2"));
        pictures->bind(1, m_table);
        pictures->bind(2, QVariant(row));
        pictures->step();
    }
    transaction.commit();
    // The index now holds the row after the deleted one, or lies past the end; m_currentDeleted
    // keeps hasCurrent false until a move, and moveNext then does not step over that row.
    m_ids.erase(m_ids.begin() + m_pos);
    m_currentDeleted = true;
    forgetRows();
}

RecordSet::Bookmark RecordSet::bookmark() const
{
    requireCurrent();
    return m_ids[size_t(m_pos)];
}

int RecordSet::rowOf(Bookmark bookmark) const
{
    // A linear search; -1 for a row not in the set, such as one deleted here.
    const auto it = std::find(m_ids.begin(), m_ids.end(), bookmark);
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

RecordSet::Bookmark RecordSet::bookmarkAt(int row) const
{
    return row >= 0 && row < recordCount() ? m_ids[size_t(row)] : 0;
}

void RecordSet::setBookmark(Bookmark bookmark)
{
    // Looked up first, so an unknown bookmark throws before any edit is written or the position
    // moves.
    const int row = rowOf(bookmark);
    if (row < 0)
        throw StoreError(QStringLiteral("The record is not in this list."));
    beforeMove();
    m_pos = row;
    m_currentDeleted = false;
}

void RecordSet::findFirst(const QString& criterion)
{
    find(criterion, 0, true);
}

void RecordSet::findNext(const QString& criterion)
{
    // After a delete the current index already holds the next row, so the search starts on it.
    find(criterion, m_currentDeleted ? m_pos : m_pos + 1, false);
}

void RecordSet::find(const QString& criterionText, int fromRow, bool readAfresh)
{
    requireIdle("Find");
    flushWriteBack();
    // One pass over the field for the whole table; the set's own order decides which
    // matching row comes first. FindNext with the same criterion goes on with the rows
    // that FindFirst read, so that listing every match costs one pass, not one a match.
    if (readAfresh || criterionText != m_findCriterion) {
        const Criterion criterion = Criterion::parse(criterionText);
        const int index = fieldIndex(criterion.field());
        if (index < 0) {
            throw StoreError(QStringLiteral("The search criterion %1 names a field that the "
                                            "table \"%2\" does not have.")
                                 .arg(criterionText, m_table));
        }
        // Cleared before reading, so if matchingRows throws, older matches are not taken as this
        // criterion's.
        m_findCriterion.clear();
        m_findMatches = matchingRows(criterion, index);
        m_findCriterion = criterionText;
    }
    // Rows are scanned in the set's order, -1 counting as 0; with no match the position stays and
    // noMatch is set.
    for (int row = std::max(fromRow, 0); row < recordCount(); ++row) {
        if (m_findMatches.contains(m_ids[size_t(row)])) {
            m_pos = row;
            m_currentDeleted = false;
            m_noMatch = false;
            return;
        }
    }
    m_noMatch = true;
}

QSet<RecordSet::Bookmark> RecordSet::matchingRows(const Criterion& criterion, int index) const
{
    QSet<Bookmark> matching;
    // Reads the field for every row of the table; rows outside the set never meet find's scan.
    auto query =
        m_connection->prepare(QStringLiteral("SELECT rowid, %1 FROM %2")
                                  .arg(schema::sqlIdentifier(m_fieldNames[index]), sqlTable()));
    const FieldKind kind = m_kinds[size_t(index)];
    while (query->step()) {
        // A row matches by the text its field shows, not by its stored value.
        const QString text =
            fieldvalue::displayText(fieldvalue::fromStorage(kind, query->value(1)));
        if (criterion.matches(text))
            matching.insert(query->int64(0));
    }
    return matching;
}

} // namespace creel
