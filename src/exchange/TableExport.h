#pragma once

#include <QString>
#include <QStringList>

// Records that leave the program as spreadsheets: a table as CSV (RFC 4180, UTF-8, a header
// row of the field names) or the tables as one Excel workbook, a sheet each. The vault's
// tables never leave through here. Everything reads through a read-only connection of its
// own, row by row, so that memory does not grow with the rows; a missing or unreadable file
// throws a StoreError, and a file that cannot be written throws one that names it. A file
// is written whole or not at all.
namespace creel::exchange {

// The tables an export may write: every table of the log database but the vault's, in the
// order the file lists them.
QStringList exportableTables(const QString& logDatabase);

// Whether a table is one of the vault's, which are exported only from the open vault.
bool isVaultTable(const QString& table);

// A text as a CSV field: quoted when it holds a comma, a quote, a line break, or when it
// starts with =, +, -, @, a tab or a carriage return; such a start is put after an
// apostrophe, so that a spreadsheet opening the file shows the text and runs nothing.
QString csvText(const QString& text);

// One table as a CSV file.
void exportCsv(const QString& logDatabase, const QString& table, const QString& path);

// The tables as one workbook: dates as real dates, money with two decimals, numbers as
// numbers, a sheet per table in the order given.
void exportXlsx(const QString& logDatabase, const QStringList& tables, const QString& path);

} // namespace creel::exchange
