#include "exchange/TableExport.h"

#include "data/Connection.h"
#include "data/FieldValue.h"
#include "data/Schema.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <charconv>
#include <cstdio>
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

// One table, read row by row.
class Rows {
public:
    Rows(const QString& logDatabase, const QString& table)
        : m_connection(Connection::openOwn(logDatabase, Connection::Mode::ReadOnly))
    {
        if (isVaultTable(table) || !exportableTables(logDatabase).contains(table))
            throw StoreError(QStringLiteral("\"%1\" is no table that can be exported.").arg(table));
        const TableSchema* schema = schema::logDatabase().table(table);
        m_rows = std::make_unique<Statement>(
            m_connection, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(table)));
        for (int c = 0; c < m_rows->columnCount(); ++c) {
            m_columns << m_rows->columnName(c);
            m_kinds << kindOf(schema, m_columns.last());
        }
    }
    const QStringList& columns() const { return m_columns; }
    Kind kind(int column) const { return m_kinds[column]; }
    bool next() { return m_rows->step(); }
    QVariant value(int column) const { return m_rows->value(column); }
    // Without a copy, for the rows' many cells; valid until the next row.
    bool isNull(int column) const { return m_rows->isNull(column); }
    QByteArray text(int column) const { return m_rows->rawText(column); }
    double real(int column) const { return m_rows->real(column); }
    qint64 int64(int column) const { return m_rows->int64(column); }

private:
    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<Statement> m_rows;
    QStringList m_columns;
    QList<Kind> m_kinds;
};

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

// csvText() on the file's own bytes: the checks look at ASCII only, which UTF-8 keeps.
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
                          .arg(QDir::toNativeSeparators(path), why));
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

QString csvText(const QString& text)
{
    static const QString risky = QStringLiteral("=+-@\t\r");
    const bool formula = !text.isEmpty() && risky.contains(text.front());
    const QString shown = formula ? QLatin1Char('\'') + text : text;
    if (!formula && !shown.contains(QLatin1Char(',')) && !shown.contains(QLatin1Char('"')) &&
        !shown.contains(QLatin1Char('\n')) && !shown.contains(QLatin1Char('\r')))
        return shown;
    return QLatin1Char('"') + QString(shown).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

void exportCsv(const QString& logDatabase, const QString& table, const QString& path)
{
    Rows rows(logDatabase, table);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw notWritten(path, file.errorString());
    QByteArray lines;
    const auto flush = [&file, &path, &lines] {
        if (file.write(lines) != lines.size())
            throw notWritten(path, file.errorString());
        lines.clear();
    };
    const int columns = int(rows.columns().size());
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            lines += ',';
        appendText(lines, rows.columns()[c].toUtf8());
    }
    lines += "\r\n";
    while (rows.next()) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                lines += ',';
            if (rows.isNull(c))
                continue;
            switch (rows.kind(c)) {
            case Kind::Money:
                appendMoney(lines, rows.int64(c));
                break;
            case Kind::Number:
                appendNumber(lines, rows.real(c));
                break;
            case Kind::Stored: {
                const QVariant value = rows.value(c);
                if (value.typeId() == QMetaType::QString)
                    appendText(lines, rows.text(c));
                else if (value.typeId() == QMetaType::LongLong)
                    lines += QByteArray::number(value.toLongLong());
                else
                    appendNumber(lines, value.toDouble());
                break;
            }
            default: // text, and dates as the file keeps them, ISO, which spreadsheets read
                appendText(lines, rows.text(c));
            }
        }
        lines += "\r\n";
        if (lines.size() > (1 << 20))
            flush();
    }
    flush();
    if (!file.commit())
        throw notWritten(path, file.errorString());
}

namespace {

struct WorkbookClose {
    void operator()(lxw_workbook* workbook) const noexcept
    {
        if (workbook)
            workbook_close(workbook);
    }
};

// A cell holds at most this many characters.
constexpr int cellLimit = 32767;

void writeSheet(lxw_workbook* book, Rows& rows, const QString& name, lxw_format* bold,
                lxw_format* date, lxw_format* amount)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.left(31).toUtf8().constData());
    if (!sheet)
        throw StoreError(QStringLiteral("The sheet \"%1\" could not be made.").arg(name));
    for (int c = 0; c < rows.columns().size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), rows.columns()[c].toUtf8().constData(),
                               bold);
    lxw_row_t row = 0;
    while (rows.next()) {
        ++row;
        for (int c = 0; c < rows.columns().size(); ++c) {
            if (rows.isNull(c))
                continue;
            const auto column = lxw_col_t(c);
            Kind kind = rows.kind(c);
            if (kind == Kind::Stored)
                kind = rows.value(c).typeId() == QMetaType::QString ? Kind::Text : Kind::Number;
            if (kind == Kind::Date) {
                const QDate day =
                    QDate::fromString(QString::fromLatin1(rows.text(c).left(10)), Qt::ISODate);
                if (day.isValid()) {
                    lxw_datetime when = {day.year(), day.month(), day.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, row, column, &when, date);
                    continue;
                }
            }
            if (kind == Kind::Money) {
                worksheet_write_number(sheet, row, column,
                                       double(rows.int64(c)) / double(money::scale), amount);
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
    }
}

} // namespace

void exportXlsx(const QString& logDatabase, const QStringList& tables, const QString& path)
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
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written
        const QByteArray file = QFile::encodeName(asidePath);
        std::unique_ptr<lxw_workbook, WorkbookClose> book(
            workbook_new_opt(file.constData(), &options));
        if (!book)
            throw notWritten(path, QStringLiteral("The workbook could not be made."));
        lxw_format* bold = workbook_add_format(book.get());
        format_set_bold(bold);
        lxw_format* date = workbook_add_format(book.get());
        format_set_num_format(date, "yyyy-mm-dd");
        lxw_format* amount = workbook_add_format(book.get());
        format_set_num_format(amount, "#,##0.00");
        for (const QString& table : tables) {
            Rows rows(logDatabase, table);
            writeSheet(book.get(), rows, table, bold, date, amount);
        }
        const lxw_error closed = workbook_close(book.release());
        if (closed != LXW_NO_ERROR)
            throw notWritten(path, QString::fromUtf8(lxw_strerror(closed)));
    }
    if (std::rename(QFile::encodeName(asidePath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw notWritten(path, QStringLiteral("The file could not be put in place."));
    aside.setAutoRemove(false);
}

} // namespace creel::exchange
