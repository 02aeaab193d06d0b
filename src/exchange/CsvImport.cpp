// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CsvImport.h"

#include "data/Connection.h"
#include "data/FieldValue.h"
#include "data/Schema.h"
#include "data/SettingKeys.h"
#include "data/StoreError.h"
#include "tasks/TaskProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>

namespace creel::exchange {
namespace {

// What Windows-1252 puts at 0x80 to 0x9F where Latin-1 has control characters; the five
// codes it leaves unused stay as they are.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Wraps a name in brackets for the SQL built below, doubling any closing bracket inside it: "a]b"
// becomes "[a]]b]".
QString quoted(const QString& name)
{
    return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QStringLiteral("]]")) +
           QLatin1Char(']');
}

// A header as it is matched to a field: letters and digits only, in one case ("E-mail"
// and "email", "Lake / River" and "lake river" are one).
QString foldHeader(const QString& text)
{
    // Punctuation, blanks and symbols are dropped and the rest is case-folded: "E-mail" gives
    // "email" and "Lake / River" gives "lakeriver".
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            folded += c.toCaseFolded();
    return folded;
}

// A value as it tells a record that is there already: letter case and blanks aside.
QString foldValue(const QString& text)
{
    // simplified trims the text and collapses each whitespace run to one space, which is then
    // removed: " Lake  Erie " and "lakeerie" give the same key.
    return text.simplified().remove(QLatin1Char(' ')).toCaseFolded();
}

// Each table's remembered columns live in a subgroup named by this prefix followed by the table's
// name.
const QString settingsGroup = QLatin1String(settings::importMappingGroup);

// The key is the hex of the folded header's UTF-8: "E-mail" folds to "email" and is stored under
// "656d61696c". rememberedMapping turns it back into the folded header, which is what guessMapping
// looks up.
QString headerKey(const QString& header)
{
    // A settings key holds no slash; the header is kept by its folded form.
    return QString::fromLatin1(foldHeader(header).toUtf8().toHex());
}

} // namespace

// Names the encoding in a refusal that asks the user to choose another one; a value outside the
// enum gives an empty name.
QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case Encoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case Encoding::Latin1:
        return QStringLiteral("Latin-1");
    }
    return {};
}

// Picks the encoding in four steps, and the first step that decides wins: a leading byte order
// mark, then zero-byte counts that show UTF-16 without a mark, then the first complete multi-byte
// UTF-8 sequence, then a full UTF-8 decode whose failure means Windows-1252. Latin-1 is never
// chosen here; only a caller can ask for it.
Encoding detectEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    // UTF-16 without its mark: text of Latin letters has a zero byte in every pair.
    const qsizetype sample = std::min<qsizetype>(bytes.size() & ~qsizetype(1), 4096);
    int zeroEven = 0;
    int zeroOdd = 0;
    for (qsizetype i = 0; i < sample; ++i)
        (i % 2 ? zeroOdd : zeroEven) += bytes[i] == '\0';
    // A quarter of the sample zero at odd offsets means little-endian: A, 0, B, 0 has 2 odd zeros
    // in 4 bytes, and 2 * 4 >= 4. A file under 4 bytes skips both tests.
    if (sample >= 4 && zeroOdd * 4 >= sample)
        return Encoding::Utf16LE;
    if (sample >= 4 && zeroEven * 4 >= sample)
        return Encoding::Utf16BE;
    // One character of several well-formed UTF-8 bytes says UTF-8: Windows-1252 text
    // almost never forms one. A stray invalid byte beside it is the file's fault.
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int more = lead >= 0xC2 && lead <= 0xDF   ? 1
                         : lead >= 0xE0 && lead <= 0xEF ? 2
                         : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                        : 0;
        // Not a lead byte, or a sequence that would run past the end: look further on.
        if (more == 0 || i + more >= bytes.size())
            continue;
        bool continued = true;
        for (int k = 1; k <= more; ++k)
            continued = continued && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (continued)
            return Encoding::Utf8;
    }
    // No multi-byte sequence was found, so the bytes are plain ASCII or hold only malformed
    // sequences; plain ASCII decodes cleanly and stays UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = utf8.decode(bytes); // decoded when taken as text
    return utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
}

// Turns bytes into text by the chosen encoding and, when firstBadLine is given, sets it to 0 or to
// the 1-based line of the first character a UTF decoder could not read. Windows-1252 and Latin-1
// map every byte, so for them it is always 0.
QString decode(const QByteArray& bytes, Encoding encoding, int* firstBadLine)
{
    QString text;
    bool bad = false;
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        QStringDecoder decoder(encoding == Encoding::Utf8      ? QStringDecoder::Utf8
                               : encoding == Encoding::Utf16LE ? QStringDecoder::Utf16LE
                                                               : QStringDecoder::Utf16BE);
        text = decoder.decode(bytes);
        bad = decoder.hasError();
        break;
    }
    case Encoding::Windows1252:
        // One character for each byte, so the text is exactly as long as the file.
        text.resize(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            // Only bytes 0x80 to 0x9F go through the table; every other byte keeps its own code
            // point.
            text[i] =
                byte >= 0x80 && byte < 0xA0 ? QChar(windows1252High[byte - 0x80]) : QChar(byte);
        }
        break;
    case Encoding::Latin1:
        text = QString::fromLatin1(bytes);
        break;
    }
    // A leading U+FEFF, where the text still has one, is dropped so that it does not join the
    // first header cell.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (firstBadLine) {
        *firstBadLine = 0;
        if (const qsizetype at = bad ? text.indexOf(QChar::ReplacementCharacter) : -1; at >= 0)
            *firstBadLine = int(QStringView(text).left(at).count(QLatin1Char('\n'))) + 1;
    }
    return text;
}

namespace {

// Reads rows from text[start...] on; the first row's line is firstLine. Returns where the
// row began (its offset in text) whose quotes do not pair up, or -1 when all of them do. A
// quote pairs up when it is closed where its cell ends: before the delimiter, a line end or
// the end of the text. A quote left open would take the lines after it into its cell.
qsizetype parseRows(const QString& text, qsizetype start, int firstLine, QChar delimiter,
                    QList<CsvRow>& rows)
{
    CsvRow row;
    QString cell;
    int line = firstLine;
    // A row records the line it starts on, not the line it ends on when a quoted cell spans
    // several lines.
    row.line = line;
    qsizetype rowStart = start;
    bool quoted = false;
    bool cellStarted = false;
    const auto endCell = [&] {
        row.cells << cell;
        cell.clear();
        cellStarted = false;
    };
    const auto endRow = [&](qsizetype next) {
        endCell();
        if (!(row.cells.size() == 1 && row.cells.first().isEmpty()))
            rows << row;
        row = CsvRow{line, {}, {}};
        rowStart = next;
    };
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes inside a quoted cell stand for one quote.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else if (i + 1 < text.size() && text[i + 1] != delimiter &&
                           text[i + 1] != QLatin1Char('\r') && text[i + 1] != QLatin1Char('\n')) {
                    return rowStart;
                } else {
                    quoted = false;
                }
            } else {
                // A line end inside quotes belongs to the cell but still advances the count, so
                // later rows keep their true line numbers.
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        // A quote opens a quoted cell only as the cell's first character; one further in, as in
        // ab"c, is kept as text.
        if (c == QLatin1Char('"') && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == delimiter) {
            endCell();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            continue; // the LF ends the row
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            ++line;
            endRow(i + 1);
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // The text ended inside quotes: the row that opened them is the unpaired one.
    if (quoted)
        return rowStart;
    // A last row with no line end after it is kept; an empty stretch after the last line end adds
    // nothing.
    if (cellStarted || !row.cells.isEmpty() || !cell.isEmpty())
        endRow(text.size());
    return -1;
}

} // namespace

// Rows before an unpaired one stay in rows, since parseRows appends as it goes. Each unpaired row
// becomes a fault row with no cells, and parsing resumes on the line after its start, so the lines
// it swallowed may then read as rows of their own.
QList<CsvRow> parseCsv(const QString& text, QChar delimiter)
{
    QList<CsvRow> rows;
    qsizetype start = 0;
    int line = 1;
    while (start < text.size()) {
        const qsizetype unclosed = parseRows(text, start, line, delimiter, rows);
        if (unclosed < 0)
            break;
        // The spoiled row stands alone; reading starts again on the line after its start.
        line += int(QStringView(text).mid(start, unclosed - start).count(QLatin1Char('\n')));
        rows << CsvRow{line,
                       {},
                       QStringLiteral("The quotes of this row do not pair up, so the row "
                                      "cannot be told from the lines after it.")};
        const qsizetype next = text.indexOf(QLatin1Char('\n'), unclosed);
        // The spoiled row starts on the last line, so nothing follows it to read.
        if (next < 0)
            break;
        start = next + 1;
        // The new start is one line past the spoiled row's first line.
        ++line;
    }
    return rows;
}

CsvFile readCsv(const QString& path, std::optional<Encoding> encoding)
{
    const QFileInfo info(path);
    // A pipe or a device would be read until it ends, which may be never.
    if (info.exists() && !info.isFile())
        throw StoreError(QStringLiteral("%1 is not a file that can be imported.")
                             .arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("The file %1 could not be read:\n%2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    CsvFile csv;
    // An encoding the caller chose wins over the detected one.
    csv.encoding = encoding.value_or(detectEncoding(bytes));
    const QString text = decode(bytes, csv.encoding, &csv.firstBadLine);
    // A text of whitespace only counts as empty.
    if (text.trimmed().isEmpty())
        throw StoreError(
            QStringLiteral("The file %1 is empty.").arg(QDir::toNativeSeparators(path)));
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    // Only the first line decides the delimiter: "Date;Lake;Notes, misc" has 2 semicolons against
    // 1 comma and gives ';'. On a tie the delimiter stays at CsvFile's default.
    if (firstLine.count(QLatin1Char(';')) > firstLine.count(QLatin1Char(',')))
        csv.delimiter = QLatin1Char(';');
    csv.rows = parseCsv(text, csv.delimiter);
    // The first parsed row, blank lines skipped, is the header and is no longer among the rows.
    if (!csv.rows.isEmpty())
        csv.header = csv.rows.takeFirst().cells;
    for (CsvRow& row : csv.rows) {
        qsizetype filled = row.cells.size();
        // Trailing blank cells do not count: with a 3-column header, "a,b,c,," passes while
        // "a,b,c,d" is faulted as 4 cells against 3. Short rows are not faulted; their missing
        // cells read as empty later.
        while (filled > 0 && row.cells[filled - 1].trimmed().isEmpty())
            --filled;
        // A row already faulted for its quotes keeps that fault.
        if (row.fault.isEmpty() && filled > csv.header.size())
            row.fault = QStringLiteral("The row has %1 cells, the header names %2 columns.")
                            .arg(filled)
                            .arg(csv.header.size());
    }
    return csv;
}

const QList<ImportTarget>& importTargets()
{
    // Built once on first use; importTarget finds an entry by exact, case-sensitive table name and
    // gives null for any other name.
    static const QList<ImportTarget> targets = {
        {QStringLiteral("Tournament"),
         QStringLiteral("Tournaments (schedule and logs)"),
         {QStringLiteral("Date"), QStringLiteral("Tournament")},
         {QStringLiteral("Date"), QStringLiteral("Tournament"), QStringLiteral("Lake")}},
        {QStringLiteral("Practise"),
         QStringLiteral("Practice logs"),
         {QStringLiteral("Date")},
         {QStringLiteral("Date"), QStringLiteral("Lake")}},
        {QStringLiteral("Contacts"),
         QStringLiteral("Contacts"),
         {QStringLiteral("Name")},
         {QStringLiteral("Name")}},
        {QStringLiteral("Lakes"),
         QStringLiteral("Lakes and rivers"),
         {QStringLiteral("Lake / River")},
         {QStringLiteral("Lake / River")}},
        {QStringLiteral("Trails"),
         QStringLiteral("Tournament trails"),
         {QStringLiteral("Tournament Trail")},
         {QStringLiteral("Tournament Trail")}},
        {QStringLiteral("Division"),
         QStringLiteral("Divisions"),
         {QStringLiteral("Division")},
         {QStringLiteral("Division")}},
        {QStringLiteral("Launch"),
         QStringLiteral("Launch areas"),
         {QStringLiteral("Launch")},
         {QStringLiteral("Launch")}},
    };
    return targets;
}

const ImportTarget* importTarget(const QString& table)
{
    for (const ImportTarget& target : importTargets())
        if (target.table == table)
            return &target;
    return nullptr;
}

QStringList importFields(const ImportTarget& target)
{
    QStringList fields;
    // A table the schema does not know gives no fields. DateKey fields are left out, so no column
    // can be mapped to them.
    if (const TableSchema* table = schema::logDatabase().table(target.table))
        for (const FieldSchema& field : table->fields)
            if (field.kind != FieldKind::DateKey)
                fields << field.name;
    return fields;
}

QString fieldCaption(const ImportTarget& target, const QString& field)
{
    // Where a window's caption is not the field's own name, as the windows show them.
    static const QHash<QString, QHash<QString, QString>> captions = {
        {QStringLiteral("Tournament"),
         {{QStringLiteral("Lake"), QStringLiteral("Lake / River")},
          {QStringLiteral("Ramp"), QStringLiteral("Launch Area")},
          {QStringLiteral("Total Pounds"), QStringLiteral("Total Weight")},
          {QStringLiteral("Memo"), QStringLiteral("Log Notes")},
          {QStringLiteral("Explist"), QStringLiteral("List of \"Other\" Expenses")},
          {QStringLiteral("Total"), QStringLiteral("Total Expenses")},
          {QStringLiteral("Type"), QStringLiteral("Winnings Type")},
          {QStringLiteral("Winotes"), QStringLiteral("Winnings Notes")}}},
        {QStringLiteral("Practise"),
         {{QStringLiteral("Lake"), QStringLiteral("Lake / River")},
          {QStringLiteral("Ramp"), QStringLiteral("Marina / Launch Area")},
          {QStringLiteral("Big Fish"), QStringLiteral("Big Fish Weight")}}},
        {QStringLiteral("Contacts"),
         {{QStringLiteral("Mobile Phone"), QStringLiteral("Cell Phone")}}},
        {QStringLiteral("Launch"), {{QStringLiteral("Launch"), QStringLiteral("Marina / Ramp")}}},
    };
    // A field with no other caption is shown by its own name: Tournament's Date stays Date, while
    // its Lake shows as Lake / River.
    return captions.value(target.table).value(field, field);
}

Mapping guessMapping(const ImportTarget& target, const QStringList& header,
                     const QHash<QString, QString>& remembered)
{
    const QStringList fields = importFields(target);
    Mapping mapping;
    QSet<QString> taken;
    // The mapping holds one entry per header column, in order: the field that column fills, or an
    // empty string for none.
    for (const QString& column : header) {
        // A remembered choice for this folded header comes first, and counts only while it is
        // still an import field; a remembered empty choice falls through to matching by name.
        QString field = remembered.value(foldHeader(column));
        if (!fields.contains(field))
            field.clear();
        // Otherwise the first field whose name or window caption folds to the column's text wins:
        // a column "Total Weight" fills Tournament's Total Pounds.
        if (field.isEmpty())
            for (const QString& candidate : fields)
                if (foldHeader(candidate) == foldHeader(column) ||
                    foldHeader(fieldCaption(target, candidate)) == foldHeader(column)) {
                    field = candidate;
                    break;
                }
        // One column for each field: a second one of the same name is left out.
        if (taken.contains(field))
            field.clear();
        if (!field.isEmpty())
            taken.insert(field);
        mapping << field;
    }
    return mapping;
}

QHash<QString, QString> rememberedMapping(const QString& programFolder, const QString& table)
{
    ProgramSettings settings(programFolder);
    settings.beginGroup(settingsGroup + table);
    QHash<QString, QString> remembered;
    for (const QString& key : settings.childKeys()) {
        // Undoes headerKey's hex, giving the folded header that guessMapping looks up.
        const QString header = QString::fromUtf8(QByteArray::fromHex(key.toLatin1()));
        remembered.insert(header, settings.value(key).toString());
    }
    return remembered;
}

void rememberMapping(const QString& programFolder, const QString& table, const QStringList& header,
                     const Mapping& mapping)
{
    ProgramSettings settings(programFolder);
    settings.beginGroup(settingsGroup + table);
    // Every column is written, an empty choice included, and keys not written now keep their old
    // values. Columns past the shorter of header and mapping are not stored.
    for (qsizetype c = 0; c < header.size() && c < mapping.size(); ++c)
        settings.setValue(headerKey(header[c]), mapping[c]);
    settings.endGroup();
    settings.sync();
}

QString shortened(const QString& cell, qsizetype longest)
{
    // A 100-character cell with longest 60 gives its first 60 characters followed by "... (100
    // characters)"; a cell of 60 or fewer comes back unchanged.
    return cell.size() <= longest
               ? cell
               : cell.left(longest) + QStringLiteral("... (%1 characters)").arg(cell.size());
}

int ImportPlan::accepted() const
{
    // A row is accepted exactly when its refusal is empty; runImport stores just these rows.
    return int(std::count_if(rows.begin(), rows.end(),
                             [](const PlannedRow& row) { return row.refusal.isEmpty(); }));
}

QList<PlannedRow> ImportPlan::refused() const
{
    QList<PlannedRow> refused;
    for (const PlannedRow& row : rows)
        if (!row.refusal.isEmpty())
            refused << row;
    return refused;
}

// Reads one cell as the stored value of a field, throwing StoreError with words for the user when
// it cannot; planImport turns those words into the row's refusal.
QVariant cellValue(const QString& fieldName, const QString& table, const QString& cell,
                   const ReadingRules& rules)
{
    const TableSchema* schema = schema::logDatabase().table(table);
    const FieldSchema* field = schema ? schema->field(fieldName) : nullptr;
    if (!field)
        throw StoreError(QStringLiteral("\"%1\" is no field of %2.").arg(fieldName, table));
    QString text = cell;
    // Our own export writes a formula-looking text after an apostrophe: it comes back whole.
    static const QString risky = QStringLiteral("=+-@\t\r");
    // "'=SUM(A1)" comes back as "=SUM(A1)", while "'abc" and a lone apostrophe keep it.
    if (text.size() > 1 && text.front() == QLatin1Char('\'') && risky.contains(text[1]))
        text.remove(0, 1);
    const QString trimmed = text.trimmed();
    // A blank cell goes to storage as it stands, whitespace and all, with no date or number
    // reading.
    if (trimmed.isEmpty())
        return fieldvalue::toStorage(*field, text);
    switch (field->kind) {
    case FieldKind::Date: {
        if (const auto day = typed::readDate(trimmed, rules.dateOrder, rules.today))
            return day->toString(Qt::ISODate);
        // With no order known, a cell that reads both ways is refused with both days named, so the
        // user can choose the order; one that reads only one way, or neither, is refused as not a
        // date.
        if (rules.dateOrder == typed::DateOrder::Unknown) {
            const auto monthFirst =
                typed::readDate(trimmed, typed::DateOrder::MonthFirst, rules.today);
            const auto dayFirst = typed::readDate(trimmed, typed::DateOrder::DayFirst, rules.today);
            if (monthFirst && dayFirst)
                throw StoreError(
                    QStringLiteral("\"%1\" is %2 or %3: choose the date order.")
                        .arg(trimmed, QLocale::c().toString(*monthFirst, QStringLiteral("MMMM d")),
                             QLocale::c().toString(*dayFirst, QStringLiteral("d MMMM"))));
        }
        throw StoreError(QStringLiteral("\"%1\" is not a date.").arg(shortened(trimmed, 60)));
    }
    case FieldKind::Money:
    case FieldKind::Number:
    case FieldKind::Amount: {
        // A value that toStorage refuses is caught, so the user sees the same words as for text
        // that is no number at all.
        const auto amount = typed::readAmount(trimmed, rules.numbers);
        try {
            if (amount)
                return fieldvalue::toStorage(*field, *amount);
        } catch (const StoreError&) {
        }
        // Money fields get their own wording; Number and Amount share the other.
        if (field->kind == FieldKind::Money)
            throw StoreError(
                QStringLiteral("\"%1\" is not an amount of money.").arg(shortened(trimmed, 60)));
        throw StoreError(QStringLiteral("\"%1\" is not a number.").arg(shortened(trimmed, 60)));
    }
    default:
        // Every other kind is stored from the untrimmed text.
        return fieldvalue::toStorage(*field, text);
    }
}

// Looks at every cell of the columns mapped to Date fields. Cells of one order only decide that
// order; cells of both orders, or of neither, give Unknown.
typed::DateOrder detectDateOrder(const ImportTarget& target, const CsvFile& file,
                                 const Mapping& mapping)
{
    const TableSchema* table = schema::logDatabase().table(target.table);
    QList<qsizetype> dateColumns;
    for (qsizetype c = 0; c < mapping.size(); ++c) {
        const FieldSchema* field = table ? table->field(mapping[c]) : nullptr;
        if (field && field->kind == FieldKind::Date)
            dateColumns << c;
    }
    bool dayFirst = false;
    bool monthFirst = false;
    for (const CsvRow& row : file.rows)
        for (const qsizetype c : dateColumns) {
            const typed::DateOrder order = typed::orderOf(row.cells.value(c));
            dayFirst = dayFirst || order == typed::DateOrder::DayFirst;
            monthFirst = monthFirst || order == typed::DateOrder::MonthFirst;
        }
    if (dayFirst == monthFirst)
        return typed::DateOrder::Unknown;
    return dayFirst ? typed::DateOrder::DayFirst : typed::DateOrder::MonthFirst;
}

// Reads every row into values and decides, without writing, which rows runImport will store and
// why the others are refused. Each row keeps its first refusal: a parse fault, then a byte the
// encoding could not read or a cell that does not read, then an empty required field, then a
// record already in the table or earlier in the file.
ImportPlan planImport(const QString& logDatabase, const ImportTarget& target, const CsvFile& file,
                      const Mapping& mapping, const ReadingRules& rules, TaskProgress* progress)
{
    ImportPlan plan;
    plan.table = target.table;
    QList<int> columnOf; // for each of the plan's fields, its column in the file
    // The plan's fields keep the table's order, not the file's, and only mapped fields are kept.
    for (const QString& field : importFields(target)) {
        const qsizetype column = mapping.indexOf(field);
        if (column >= 0) {
            plan.fields << field;
            columnOf << int(column);
        }
    }
    QList<int> identity; // positions in plan.fields
    // Identity fields with no column are left out of the key, so a record is told by the others;
    // with none mapped, no row is refused as present.
    for (const QString& field : target.identity)
        if (plan.fields.contains(field))
            identity << int(plan.fields.indexOf(field));
    const auto identityKey = [&identity](const QVariantList& values) {
        QStringList parts;
        for (const int i : identity)
            parts << foldValue(values[i].toString());
        // Values are folded and joined by a separator character, so "Lake Erie" and "lakeerie"
        // make one key.
        return parts.join(QChar(0x1F));
    };

    // What is there already, by the fields that tell a record.
    QSet<QString> present;
    if (!identity.isEmpty()) {
        QStringList columns;
        for (const int i : identity)
            columns << quoted(plan.fields[i]);
        // The existing keys are read through a read-only connection of its own, with columns in
        // the same order as identity, so both sides build their keys alike.
        const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadOnly);
        Statement rows(connection,
                       QStringLiteral("SELECT %1 FROM %2")
                           .arg(columns.join(QStringLiteral(", ")), quoted(target.table)));
        while (rows.step()) {
            QStringList parts;
            for (int c = 0; c < identity.size(); ++c)
                parts << foldValue(rows.value(c).toString());
            present.insert(parts.join(QChar(0x1F)));
        }
    }

    const QString thing = target.table == QLatin1String("Tournament")
                              ? QStringLiteral("This tournament")
                              : QStringLiteral("This record");
    qint64 done = 0;
    for (const CsvRow& row : file.rows) {
        // A cancel throws from throwIfCancelled and ends the plan; progress goes out every 500
        // rows.
        if (progress) {
            progress->throwIfCancelled();
            if (++done % 500 == 0)
                progress->report(0, done, file.rows.size());
        }
        PlannedRow planned;
        planned.line = row.line;
        planned.refusal = row.fault;
        for (qsizetype f = 0; f < plan.fields.size(); ++f) {
            // A column the row does not reach reads as an empty cell.
            const QString cell = row.cells.value(columnOf[f]);
            QVariant value;
            // A byte the encoding could not read is never stored as a stand-in character.
            if (planned.refusal.isEmpty() && cell.contains(QChar::ReplacementCharacter))
                planned.refusal =
                    QStringLiteral("%1: holds a byte that is not %2: choose the file's encoding.")
                        .arg(plan.fields[f], encodingName(file.encoding));
            // Every cell is read, so that the preview shows a refused row as it would be.
            try {
                value = cellValue(plan.fields[f], target.table, cell, rules);
            } catch (const StoreError& e) {
                // A later failing cell does not replace an earlier refusal.
                if (planned.refusal.isEmpty())
                    planned.refusal = QStringLiteral("%1: %2").arg(plan.fields[f], e.message());
            }
            planned.values << value;
        }
        for (const QString& required : target.required) {
            if (!planned.refusal.isEmpty())
                break;
            const qsizetype f = plan.fields.indexOf(required);
            // A required field with no column, or with a null or blank value, refuses the row.
            if (f < 0 || planned.values[f].isNull() ||
                planned.values[f].toString().trimmed().isEmpty())
                planned.refusal = QStringLiteral("%1 is empty.").arg(required);
        }
        if (planned.refusal.isEmpty() && !identity.isEmpty()) {
            const QString key = identityKey(planned.values);
            // The key is checked against the table and against the rows accepted before this one.
            if (present.contains(key))
                planned.refusal = thing + QStringLiteral(" is there already.");
            else
                present.insert(key); // a second row of the same record in the file
        }
        plan.rows << planned;
    }
    return plan;
}

// Stores the plan's accepted rows inside one transaction and returns how many it stored.
int runImport(const QString& logDatabase, const ImportPlan& plan, TaskProgress* progress)
{
    // A plan with no mapped fields stores nothing and opens no connection.
    if (plan.fields.isEmpty())
        return 0;
    QStringList columns;
    QStringList places;
    for (qsizetype f = 0; f < plan.fields.size(); ++f) {
        columns << quoted(plan.fields[f]);
        // Numbered placeholders ?1, ?2 and on follow plan.fields, which is also the order of every
        // row's values.
        places << QStringLiteral("?%1").arg(f + 1);
    }
    const auto connection = Connection::openOwn(logDatabase, Connection::Mode::ReadWrite);
    Connection::Transaction transaction(*connection);
    Statement insert(connection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoted(plan.table), columns.join(QStringLiteral(", ")),
                                          places.join(QStringLiteral(", "))));
    const int accepted = plan.accepted();
    int stored = 0;
    for (const PlannedRow& row : plan.rows) {
        if (!row.refusal.isEmpty())
            continue;
        if (progress) {
            progress->throwIfCancelled();
            // Progress counts stored rows and goes out before the 1st, 501st, 1001st row and so
            // on, out of the accepted total.
            if (stored % 500 == 0)
                progress->report(1, stored, accepted);
        }
        // The statement is reset before each row so that it can be bound and stepped again.
        insert.reset();
        for (qsizetype f = 0; f < row.values.size(); ++f)
            insert.bind(int(f + 1), row.values[f]);
        insert.step();
        ++stored;
    }
    // commit is reached only after every accepted row has been stepped; a cancel or a failure
    // before it leaves commit uncalled.
    transaction.commit();
    return stored;
}

} // namespace creel::exchange
