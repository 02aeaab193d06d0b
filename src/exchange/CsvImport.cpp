#include "exchange/CsvImport.h"

#include "data/Connection.h"
#include "data/FieldValue.h"
#include "data/ProgramSettings.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "tasks/TaskProgress.h"

#include <QDir>
#include <QFile>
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

QString quoted(const QString& name)
{
    return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QStringLiteral("]]")) +
           QLatin1Char(']');
}

// A header as it is matched to a field: letters and digits only, in one case ("E-mail"
// and "email", "Lake / River" and "lake river" are one).
QString foldHeader(const QString& text)
{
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
    return text.simplified().remove(QLatin1Char(' ')).toCaseFolded();
}

const QString settingsGroup = QStringLiteral("Import/");

QString headerKey(const QString& header)
{
    // A settings key holds no slash; the header is kept by its folded form.
    return QString::fromLatin1(foldHeader(header).toUtf8().toHex());
}

} // namespace

QString encodingName(Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

Encoding detectEncoding(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = utf8.decode(bytes); // decoded when taken as text
    return utf8.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
}

QString decode(const QByteArray& bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QList<CsvRow> parseCsv(const QString& text, QChar delimiter)
{
    QList<CsvRow> rows;
    CsvRow row;
    QString cell;
    int line = 1;
    row.line = 1;
    bool quoted = false;
    bool cellStarted = false;
    const auto endCell = [&] {
        row.cells << cell;
        cell.clear();
        cellStarted = false;
    };
    const auto endRow = [&] {
        endCell();
        if (!(row.cells.size() == 1 && row.cells.first().isEmpty()))
            rows << row;
        row = CsvRow{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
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
            endRow();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (cellStarted || !row.cells.isEmpty() || !cell.isEmpty())
        endRow();
    return rows;
}

CsvFile readCsv(const QString& path, std::optional<Encoding> encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("The file %1 could not be read:\n%2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    CsvFile csv;
    csv.encoding = encoding.value_or(detectEncoding(bytes));
    const QString text = decode(bytes, csv.encoding);
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    if (firstLine.count(QLatin1Char(';')) > firstLine.count(QLatin1Char(',')))
        csv.delimiter = QLatin1Char(';');
    csv.rows = parseCsv(text, csv.delimiter);
    if (!csv.rows.isEmpty())
        csv.header = csv.rows.takeFirst().cells;
    return csv;
}

const QList<ImportTarget>& importTargets()
{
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
    if (const TableSchema* table = schema::logDatabase().table(target.table))
        for (const FieldSchema& field : table->fields)
            if (field.kind != FieldKind::DateKey)
                fields << field.name;
    return fields;
}

Mapping guessMapping(const ImportTarget& target, const QStringList& header,
                     const QHash<QString, QString>& remembered)
{
    const QStringList fields = importFields(target);
    Mapping mapping;
    QSet<QString> taken;
    for (const QString& column : header) {
        QString field = remembered.value(foldHeader(column));
        if (!fields.contains(field))
            field.clear();
        if (field.isEmpty())
            for (const QString& candidate : fields)
                if (foldHeader(candidate) == foldHeader(column)) {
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
    for (qsizetype c = 0; c < header.size() && c < mapping.size(); ++c)
        settings.setValue(headerKey(header[c]), mapping[c]);
    settings.endGroup();
    settings.sync();
}

int ImportPlan::accepted() const
{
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

QVariant cellValue(const QString& fieldName, const QString& table, const QString& cell)
{
    const TableSchema* schema = schema::logDatabase().table(table);
    const FieldSchema* field = schema ? schema->field(fieldName) : nullptr;
    if (!field)
        throw StoreError(QStringLiteral("\"%1\" is no field of %2.").arg(fieldName, table));
    QString text = cell;
    // Our own export writes a formula-looking text after an apostrophe: it comes back whole.
    static const QString risky = QStringLiteral("=+-@\t\r");
    if (text.size() > 1 && text.front() == QLatin1Char('\'') && risky.contains(text[1]))
        text.remove(0, 1);
    if (field->kind == FieldKind::Date && !text.trimmed().isEmpty()) {
        const QString trimmed = text.trimmed();
        QDate day = QDate::fromString(trimmed.left(10), Qt::ISODate);
        if (!day.isValid())
            day = QLocale().toDate(trimmed, fieldvalue::dateFormat());
        if (!day.isValid())
            day = QLocale().toDate(trimmed, QLocale::ShortFormat);
        if (!day.isValid())
            throw StoreError(QStringLiteral("\"%1\" is not a date.").arg(trimmed));
        return day.toString(Qt::ISODate);
    }
    try {
        return fieldvalue::toStorage(*field, text);
    } catch (const StoreError&) {
        if (field->kind == FieldKind::Money)
            throw StoreError(QStringLiteral("\"%1\" is not an amount of money.").arg(text));
        throw StoreError(QStringLiteral("\"%1\" is not a number.").arg(text));
    }
}

ImportPlan planImport(const QString& logDatabase, const ImportTarget& target, const CsvFile& file,
                      const Mapping& mapping, TaskProgress* progress)
{
    ImportPlan plan;
    plan.table = target.table;
    QList<int> columnOf; // for each of the plan's fields, its column in the file
    for (const QString& field : importFields(target)) {
        const qsizetype column = mapping.indexOf(field);
        if (column >= 0) {
            plan.fields << field;
            columnOf << int(column);
        }
    }
    QList<int> identity; // positions in plan.fields
    for (const QString& field : target.identity)
        if (plan.fields.contains(field))
            identity << int(plan.fields.indexOf(field));
    const auto identityKey = [&identity](const QVariantList& values) {
        QStringList parts;
        for (const int i : identity)
            parts << foldValue(values[i].toString());
        return parts.join(QChar(0x1F));
    };

    // What is there already, by the fields that tell a record.
    QSet<QString> present;
    if (!identity.isEmpty()) {
        QStringList columns;
        for (const int i : identity)
            columns << quoted(plan.fields[i]);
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
        if (progress) {
            progress->throwIfCancelled();
            if (++done % 500 == 0)
                progress->report(0, done, file.rows.size());
        }
        PlannedRow planned;
        planned.line = row.line;
        for (qsizetype f = 0; f < plan.fields.size(); ++f) {
            const QString cell = row.cells.value(columnOf[f]);
            QVariant value;
            if (planned.refusal.isEmpty()) {
                try {
                    value = cellValue(plan.fields[f], target.table, cell);
                } catch (const StoreError& e) {
                    planned.refusal = QStringLiteral("%1: %2").arg(plan.fields[f], e.message());
                }
            }
            planned.values << value;
        }
        for (const QString& required : target.required) {
            if (!planned.refusal.isEmpty())
                break;
            const qsizetype f = plan.fields.indexOf(required);
            if (f < 0 || planned.values[f].isNull() ||
                planned.values[f].toString().trimmed().isEmpty())
                planned.refusal = QStringLiteral("%1 is empty.").arg(required);
        }
        if (planned.refusal.isEmpty() && !identity.isEmpty()) {
            const QString key = identityKey(planned.values);
            if (present.contains(key))
                planned.refusal = thing + QStringLiteral(" is there already.");
            else
                present.insert(key); // a second row of the same record in the file
        }
        plan.rows << planned;
    }
    return plan;
}

int runImport(const QString& logDatabase, const ImportPlan& plan, TaskProgress* progress)
{
    if (plan.fields.isEmpty())
        return 0;
    QStringList columns;
    QStringList places;
    for (qsizetype f = 0; f < plan.fields.size(); ++f) {
        columns << quoted(plan.fields[f]);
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
            if (stored % 500 == 0)
                progress->report(1, stored, accepted);
        }
        insert.reset();
        for (qsizetype f = 0; f < row.values.size(); ++f)
            insert.bind(int(f + 1), row.values[f]);
        insert.step();
        ++stored;
    }
    transaction.commit();
    return stored;
}

} // namespace creel::exchange
