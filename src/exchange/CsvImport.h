// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/TypedText.h"

#include <QDate>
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

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252, Latin1 };
QString encodingName(Encoding encoding);
inline constexpr Encoding encodings[] = {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE,
                                         Encoding::Windows1252, Encoding::Latin1};

// What a spreadsheet most likely wrote: the encoding its byte order mark names (UTF-8,
// UTF-16 LE or BE), else UTF-8 when the bytes hold any character of several UTF-8 bytes
// (a stray invalid byte among them is the file's fault, not a sign of another encoding),
// else Windows-1252.
Encoding detectEncoding(const QByteArray& bytes);
// The text, without its byte order mark. firstBadLine: the line of the first byte that
// does not belong to the encoding (shown as U+FFFD in the text), 0 when there is none.
QString decode(const QByteArray& bytes, Encoding encoding, int* firstBadLine = nullptr);

// RFC 4180 fields: quoted fields may hold the delimiter, quotes doubled and line breaks;
// lines end with CRLF or LF. Lines that are wholly empty are left out. A quote that is
// never closed spoils only the row it opens: that row says so, and the lines after it are
// read again as rows of their own.
struct CsvRow {
    int line = 0; // where the row starts in the file, from 1
    QStringList cells;
    QString fault; // why the row cannot be read as it stands; empty when it can
};
QList<CsvRow> parseCsv(const QString& text, QChar delimiter = QLatin1Char(','));

// A CSV file: its header row, its rows, the encoding it was read in (detected unless
// given) and its delimiter (a semicolon when the header holds more of them than commas,
// as some spreadsheets write). A row with more filled cells than the header has columns
// gets a fault; empty cells at a row's end, as spreadsheets write them, are no cells.
// Throws a StoreError that names a file it cannot read, an empty file, or a path that is
// no plain file (a folder, a pipe, a device), which it never opens.
struct CsvFile {
    QStringList header;
    QList<CsvRow> rows;
    Encoding encoding = Encoding::Utf8;
    QChar delimiter = QLatin1Char(',');
    int firstBadLine = 0; // see decode
};
CsvFile readCsv(const QString& path, std::optional<Encoding> encoding = std::nullopt);

// How the cells' dates and numbers are written. An all-number date such as 4/5/2025 needs
// the order; today places two-digit years.
struct ReadingRules {
    typed::DateOrder dateOrder = typed::DateOrder::Unknown;
    typed::NumberStyle numbers = typed::NumberStyle::DecimalPoint;
    QDate today = QDate::currentDate();
};

using Mapping = QStringList;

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
// A field as the target's windows name it ("Launch Area" for Ramp, "Log Notes" for Memo).
QString fieldCaption(const ImportTarget& target, const QString& field);

// The date order the file's own values show in the columns the mapping makes dates: a day
// above 12 settles it; Unknown when no value does, or when values disagree.
typed::DateOrder detectDateOrder(const ImportTarget& target, const CsvFile& file,
                                 const Mapping& mapping);

// For each column of the header, the field it fills or an empty text: the choice kept for
// that header last time, else the field of the same name (letter case and blanks aside).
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
                      const Mapping& mapping, const ReadingRules& rules = {},
                      TaskProgress* progress = nullptr);

// Stores the plan's accepted rows in one transaction: all of them or, on any failure, none.
// Returns how many were stored.
int runImport(const QString& logDatabase, const ImportPlan& plan, TaskProgress* progress = nullptr);

// A long cell as it is shown or quoted: its first characters and its size, so that a cell of
// a whole book's text makes no message, and no table cell, of that size.
QString shortened(const QString& cell, qsizetype longest);

// A cell as the value of a field of that kind, stored form; throws a StoreError that says
// why it does not fit. Dates and amounts read as typed::readDate and typed::readAmount take
// them under the rules; a text our export defused with an apostrophe gets its own first
// character back.
QVariant cellValue(const QString& field, const QString& table, const QString& cell,
                   const ReadingRules& rules = {});

} // namespace creel::exchange
