// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/TableExport.h"

#include "data/Connection.h"
#include "data/FieldValue.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "tasks/TaskProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <xlsxwriter.h>

namespace creel::exchange {
namespace {

// How a column's values are written: the schema's kind for the delivered tables; for the
// tables the program adds later, what the file holds.
enum class Kind { Stored, Text, Number, Money, Date };

Kind kindOf(const TableSchema* table, const QString& column)
{
    const FieldSchema* field = table ? table->field(column) : nullptr;
    if (!field)
        return Kind::Stored;
    switch (field->kind) {
    case FieldKind::Number:
    case FieldKind::Amount:
        return Kind::Number;
    case FieldKind::Money:
        return Kind::Money;
    case FieldKind::Date:
        return Kind::Date;
    default:
        return Kind::Text;
    }
}

QString quoted(const QString& name)
{
    return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QStringLiteral("]]")) +
           QLatin1Char(']');
}

// Where the rows of one sheet come from: cells are read without a copy where they can be,
// and each is valid until the next row.
class RowSource {
public:
    virtual ~RowSource() = default;
    const QStringList& captions() const { return m_captions; }
    Kind kind(int column) const { return m_kinds[column]; }
    virtual bool next() = 0;
    virtual bool isNull(int column) const = 0;
    virtual bool holdsText(int column) const = 0; // for a column of the kind Stored
    virtual QByteArray text(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual qint64 int64(int column) const = 0;
    // How many rows there are, when that is known beforehand; 0 otherwise.
    virtual qint64 total() const { return 0; }

protected:
    QStringList m_captions;
    QList<Kind> m_kinds;
};

// Rows read from a table of the file through a statement of their own.
class StoredRows : public RowSource {
public:
    bool isNull(int column) const override { return m_rows->isNull(column); }
    bool holdsText(int column) const override
    {
        return m_rows->value(column).typeId() == QMetaType::QString;
    }
    QByteArray text(int column) const override { return m_rows->rawText(column); }
    double real(int column) const override { return m_rows->real(column); }
    qint64 int64(int column) const override { return m_rows->int64(column); }

protected:
    StoredRows(const QString& database, const QString& table)
        : m_connection(Connection::openOwn(database, Connection::Mode::ReadOnly)),
          m_schema(schema::logDatabase().table(table))
    {
        if (isVaultTable(table))
            throw StoreError(QStringLiteral("\"%1\" is no table that can be exported.").arg(table));
    }
    std::shared_ptr<Connection> m_connection;
    const TableSchema* m_schema;
    std::unique_ptr<Statement> m_rows;
};

// A whole table in the order it was written, under its field names.
class TableRows : public StoredRows {
public:
    TableRows(const QString& logDatabase, const QString& table) : StoredRows(logDatabase, table)
    {
        // The vault's tables were refused above; the name must be a table of the file, and
        // none of the engine's own.
        if (table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
            !m_connection->hasTable(table))
            throw StoreError(QStringLiteral("\"%1\" is no table that can be exported.").arg(table));
        m_rows = std::make_unique<Statement>(
            m_connection, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(table)));
        for (int c = 0; c < m_rows->columnCount(); ++c) {
            m_captions << m_rows->columnName(c);
            m_kinds << kindOf(m_schema, m_captions.last());
        }
    }
    bool next() override { return m_rows->step(); }
};

// The rows a grid shows, one by one in the grid's order, under the grid's captions.
class ChosenRows : public StoredRows {
public:
    ChosenRows(const QString& database, const QString& table, const QList<ExportColumn>& columns,
               const std::vector<qint64>& rows)
        : StoredRows(database, table), m_ids(rows)
    {
        QStringList fields;
        for (const ExportColumn& column : columns) {
            m_captions << column.caption;
            m_kinds << kindOf(m_schema, column.field);
            fields << quoted(column.field);
        }
        m_rows = std::make_unique<Statement>(
            m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                              .arg(fields.join(QStringLiteral(", ")), quoted(table)));
    }
    bool next() override
    {
        while (m_next < m_ids.size()) {
            m_rows->reset();
            m_rows->bind(1, m_ids[m_next++]);
            if (m_rows->step())
                return true;
        }
        return false;
    }
    qint64 total() const override { return qint64(m_ids.size()); }

private:
    const std::vector<qint64>& m_ids;
    size_t m_next = 0;
};

// Rows held in memory, every cell a text.
class TextRows : public RowSource {
public:
    TextRows(const QStringList& captions, const QList<QStringList>& rows) : m_rows(rows)
    {
        m_captions = captions;
        m_kinds.fill(Kind::Text, captions.size());
    }
    bool next() override
    {
        if (m_next >= m_rows.size())
            return false;
        m_cells.clear();
        for (const QString& cell : m_rows[m_next++])
            m_cells << cell.toUtf8();
        return true;
    }
    bool isNull(int column) const override { return column >= m_cells.size(); }
    bool holdsText(int) const override { return true; }
    QByteArray text(int column) const override { return m_cells.value(column); }
    double real(int) const override { return 0; }
    qint64 int64(int) const override { return 0; }
    qint64 total() const override { return m_rows.size(); }

private:
    const QList<QStringList>& m_rows;
    qsizetype m_next = 0;
    QList<QByteArray> m_cells;
};

// Stops a cancelled export and tells the progress of every hundredth row.
void rowDone(TaskProgress* progress, qint64 row, qint64 total)
{
    if (!progress)
        return;
    progress->throwIfCancelled();
    if (row % 100 == 0)
        progress->report(0, row, total);
}

// Money kept in ten-thousandths, with its cents and no trailing zeros beyond them, as
// money::format() writes it; done here on bytes, for every cell of many rows.
void appendMoney(QByteArray& line, qint64 tenThousandths)
{
    line += money::format(tenThousandths).toLatin1();
}

void appendNumber(QByteArray& line, double value)
{
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, written.ptr - digits);
}

// csv::text() on the file's own bytes: the checks look at ASCII only, which UTF-8 keeps.
void appendText(QByteArray& line, const QByteArray& text)
{
    static const QByteArray risky("=+-@\t\r");
    const bool formula = !text.isEmpty() && risky.contains(text.front());
    bool quote = formula;
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        line += text;
        return;
    }
    line += '"';
    if (formula)
        line += '\'';
    for (const char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

StoreError notWritten(const QString& path, const QString& why)
{
    return StoreError(QStringLiteral("The export was not saved to %1:\n%2")
                          .arg(QDir::toNativeSeparators(path), whyNotWritten(path, why)));
}

} // namespace

bool isVaultTable(const QString& table)
{
    return schema::isVaultTable(table);
}

QStringList exportableTables(const QString& logDatabase)
{
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
    Statement names(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                               "'table' AND name NOT LIKE 'sqlite_%' "
                                               "ORDER BY rowid"));
    QStringList tables;
    while (names.step()) {
        const QString name = names.value(0).toString();
        if (!isVaultTable(name))
            tables << name;
    }
    return tables;
}

namespace {

qint64 writeCsv(RowSource& rows, const QString& path, TaskProgress* progress)
{
    QSaveFile file(path);
    // Written through, so that a write the disk cannot take fails while the part written
    // still fills it, and the failure can be told for what it is.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw notWritten(path, file.errorString());
    QByteArray lines;
    const auto flush = [&file, &path, &lines] {
        if (file.write(lines) != lines.size())
            throw notWritten(path, file.errorString());
        lines.clear();
    };
    const int columns = int(rows.captions().size());
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            lines += ',';
        appendText(lines, rows.captions()[c].toUtf8());
    }
    lines += "\r\n";
    qint64 row = 0;
    while (rows.next()) {
        ++row;
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                lines += ',';
            if (rows.isNull(c))
                continue;
            Kind kind = rows.kind(c);
            if (kind == Kind::Stored)
                kind = rows.holdsText(c) ? Kind::Text : Kind::Number;
            switch (kind) {
            case Kind::Money:
                appendMoney(lines, rows.int64(c));
                break;
            case Kind::Number:
                appendNumber(lines, rows.real(c));
                break;
            default: // text, and dates as the file keeps them, ISO, which spreadsheets read
                appendText(lines, rows.text(c));
            }
        }
        lines += "\r\n";
        if (lines.size() > (1 << 20))
            flush();
        rowDone(progress, row, rows.total());
    }
    flush();
    if (!file.commit())
        throw notWritten(path, file.errorString());
    return row;
}

struct WorkbookClose {
    void operator()(lxw_workbook* workbook) const noexcept
    {
        if (workbook)
            workbook_close(workbook);
    }
};

// A cell holds at most this many characters.
constexpr int cellLimit = 32767;

struct Formats {
    lxw_format* bold;
    lxw_format* date;
    lxw_format* amount;
};

qint64 writeSheet(lxw_workbook* book, RowSource& rows, const QString& name,
                  const Formats& formats, TaskProgress* progress)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.left(31).toUtf8().constData());
    if (!sheet)
        throw StoreError(QStringLiteral("The sheet \"%1\" could not be made.").arg(name));
    for (int c = 0; c < rows.captions().size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), rows.captions()[c].toUtf8().constData(),
                               formats.bold);
    lxw_row_t row = 0;
    while (rows.next()) {
        ++row;
        for (int c = 0; c < rows.captions().size(); ++c) {
            if (rows.isNull(c))
                continue;
            const auto column = lxw_col_t(c);
            Kind kind = rows.kind(c);
            if (kind == Kind::Stored)
                kind = rows.holdsText(c) ? Kind::Text : Kind::Number;
            if (kind == Kind::Date) {
                const QDate day =
                    QDate::fromString(QString::fromLatin1(rows.text(c).left(10)), Qt::ISODate);
                if (day.isValid()) {
                    lxw_datetime when = {day.year(), day.month(), day.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, row, column, &when, formats.date);
                    continue;
                }
            }
            if (kind == Kind::Money) {
                worksheet_write_number(sheet, row, column,
                                       double(rows.int64(c)) / double(money::scale),
                                       formats.amount);
            } else if (kind == Kind::Number) {
                worksheet_write_number(sheet, row, column, rows.real(c), nullptr);
            } else {
                // Written as the text it is: a cell that starts like a formula runs nothing.
                // The engine's text ends with a NUL; a longer one than a cell holds is cut.
                const QByteArray text = rows.text(c);
                if (text.size() <= cellLimit)
                    worksheet_write_string(sheet, row, column, text.constData(), nullptr);
                else
                    worksheet_write_string(
                        sheet, row, column,
                        QString::fromUtf8(text).left(cellLimit).toUtf8().constData(), nullptr);
            }
        }
        rowDone(progress, row, rows.total());
    }
    return row;
}

// A workbook of the sheets that nextSheet makes one by one: name and rows, or no rows when
// there are no more sheets.
using NextSheet = std::function<std::unique_ptr<RowSource>(QString& name)>;

qint64 writeWorkbook(const QString& path, const NextSheet& nextSheet, TaskProgress* progress)
{
    // Written beside the destination under another name, then put in its place whole.
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        throw notWritten(path, QStringLiteral("The folder does not exist."));
    QTemporaryFile aside(target.absoluteDir().filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    if (!aside.open())
        throw notWritten(path, aside.errorString());
    const QString asidePath = aside.fileName();
    aside.close();
    qint64 written = 0;
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written
        const QByteArray file = QFile::encodeName(asidePath);
        std::unique_ptr<lxw_workbook, WorkbookClose> book(
            workbook_new_opt(file.constData(), &options));
        if (!book)
            throw notWritten(path, QStringLiteral("The workbook could not be made."));
        Formats formats{workbook_add_format(book.get()), workbook_add_format(book.get()),
                        workbook_add_format(book.get())};
        format_set_bold(formats.bold);
        format_set_num_format(formats.date, "yyyy-mm-dd");
        format_set_num_format(formats.amount, "#,##0.00");
        QString name;
        while (const std::unique_ptr<RowSource> rows = nextSheet(name))
            written += writeSheet(book.get(), *rows, name, formats, progress);
        const lxw_error closed = workbook_close(book.release());
        if (closed != LXW_NO_ERROR)
            throw notWritten(path, QString::fromUtf8(lxw_strerror(closed)));
    }
    if (std::rename(QFile::encodeName(asidePath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw notWritten(path, QStringLiteral("The file could not be put in place."));
    aside.setAutoRemove(false);
    return written;
}

// One sheet of rows, as a CSV file or a workbook.
qint64 writeOne(std::unique_ptr<RowSource> rows, Format format, const QString& path,
                const QString& sheet, TaskProgress* progress)
{
    if (format == Format::Csv)
        return writeCsv(*rows, path, progress);
    return writeWorkbook(
        path,
        [&rows, &sheet](QString& name) {
            name = sheet;
            return std::move(rows);
        },
        progress);
}

} // namespace

void exportCsv(const QString& logDatabase, const QString& table, const QString& path,
               TaskProgress* progress)
{
    TableRows rows(logDatabase, table);
    writeCsv(rows, path, progress);
}

void exportCsvFolder(const QString& logDatabase, const QString& folder, TaskProgress* progress)
{
    if (!QDir().mkpath(folder))
        throw notWritten(folder, QStringLiteral("The folder could not be made."));
    for (const QString& table : exportableTables(logDatabase))
        exportCsv(logDatabase, table, QDir(folder).filePath(table + QStringLiteral(".csv")),
                  progress);
}

void exportXlsx(const QString& logDatabase, const QStringList& tables, const QString& path,
                TaskProgress* progress)
{
    qsizetype next = 0;
    writeWorkbook(
        path,
        [&](QString& name) -> std::unique_ptr<RowSource> {
            if (next >= tables.size())
                return nullptr;
            name = tables[next++];
            return std::make_unique<TableRows>(logDatabase, name);
        },
        progress);
}

qint64 exportRows(const QString& database, const QString& table, const QList<ExportColumn>& columns,
                const std::vector<qint64>& rows, Format format, const QString& path,
                const QString& sheet, TaskProgress* progress)
{
    return writeOne(std::make_unique<ChosenRows>(database, table, columns, rows), format, path, sheet,
             progress);
}

void exportTexts(const QStringList& captions, const QList<QStringList>& rows, Format format,
                 const QString& path, const QString& sheet)
{
    writeOne(std::make_unique<TextRows>(captions, rows), format, path, sheet, nullptr);
}

} // namespace creel::exchange
