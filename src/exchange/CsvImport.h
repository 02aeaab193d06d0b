#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace creel {
class TaskProgress;
}

// Records that come in from spreadsheets: a CSV file read in its encoding, its columns
// matched to the fields of a table, every row checked before anything is written (the dry
// run), and the accepted rows stored in one transaction, all or none. A cell is only ever
// stored as the text or value it holds: nothing in it runs.
namespace creel::exchange {

enum class Encoding { Utf8, Windows1252 };
QString encodingName(Encoding encoding);

// What an old spreadsheet most likely wrote: UTF-8 when the bytes are valid UTF-8 (a byte
// order mark counts as such), else Windows-1252.
Encoding detectEncoding(const QByteArray& bytes);
QString decode(const QByteArray& bytes, Encoding encoding);

// RFC 4180 fields: quoted fields may hold the delimiter, quotes doubled and line breaks;
// lines end with CRLF or LF. Lines that are wholly empty are left out.
struct CsvRow {
    int line = 0; // where the row starts in the file, from 1
    QStringList cells;
};
QList<CsvRow> parseCsv(const QString& text, QChar delimiter = QLatin1Char(','));

// A CSV file: its header row, its rows, the encoding it was read in (detected unless
// given) and its delimiter (a semicolon when the header holds more of them than commas,
// as some spreadsheets write). Throws a StoreError that names a file it cannot read.
struct CsvFile {
    QStringList header;
    QList<CsvRow> rows;
    Encoding encoding = Encoding::Utf8;
    QChar delimiter = QLatin1Char(',');
};
CsvFile readCsv(const QString& path, std::optional<Encoding> encoding = std::nullopt);

// A table the rows can go into, with the fields a row must fill and the fields that tell
// a record that is already there.
struct ImportTarget {
    QString table;
    QString caption;
    QStringList required;
    QStringList identity;
};
const QList<ImportTarget>& importTargets();
const ImportTarget* importTarget(const QString& table);
// The fields of the target's table a column may fill, in the table's order.
QStringList importFields(const ImportTarget& target);

// For each column of the header, the field it fills or an empty text: the choice kept for
// that header last time, else the field of the same name (letter case and blanks aside).
using Mapping = QStringList;
Mapping guessMapping(const ImportTarget& target, const QStringList& header,
                     const QHash<QString, QString>& remembered);
// The choices kept in the program folder's settings, by header, and keeping new ones.
QHash<QString, QString> rememberedMapping(const QString& programFolder, const QString& table);
void rememberMapping(const QString& programFolder, const QString& table, const QStringList& header,
                     const Mapping& mapping);

// A row of the file as it would be stored, or why it would not be.
struct PlannedRow {
    int line = 0;
    QVariantList values; // stored form, one for each of the plan's fields
    QString refusal;     // empty when the row is accepted
};
struct ImportPlan {
    QString table;
    QStringList fields; // the fields the mapping fills, in the table's order
    QList<PlannedRow> rows;
    int accepted() const;
    QList<PlannedRow> refused() const;
};

// The dry run: every row converted and checked (a date that does not read, a number field
// holding text, a required field empty, a record that is already there, in the file or
// earlier in the same file). Reads the log database, writes nothing.
ImportPlan planImport(const QString& logDatabase, const ImportTarget& target, const CsvFile& file,
                      const Mapping& mapping, TaskProgress* progress = nullptr);

// Stores the plan's accepted rows in one transaction: all of them or, on any failure, none.
// Returns how many were stored.
int runImport(const QString& logDatabase, const ImportPlan& plan, TaskProgress* progress = nullptr);

// A cell as the value of a field of that kind, stored form; throws a StoreError that says
// why it does not fit. Dates read as ISO or as the locale writes them; a text our export
// defused with an apostrophe gets its own first character back.
QVariant cellValue(const QString& field, const QString& table, const QString& cell);

} // namespace creel::exchange
