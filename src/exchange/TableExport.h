// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace creel {
class TaskProgress;
}

// Records that leave the program as spreadsheets: a table as CSV (RFC 4180, UTF-8, a header
// row) or tables as one Excel workbook, a sheet each. The vault's tables never leave
// through here. Everything reads through a read-only connection of its own, row by row, so
// that memory does not grow with the rows; a missing or unreadable file throws a
// StoreError, and a file that cannot be written throws one that names it. A file is
// written whole or not at all. Work given a progress reports the rows done and stops when
// it is cancelled.
namespace creel::exchange {

enum class Format { Csv, Xlsx };

// The tables an export may write: every table of the log database but the vault's, in the
// order the file lists them.
QStringList exportableTables(const QString& logDatabase);

// Whether a table is one of the vault's, which are exported only from the open vault.
bool isVaultTable(const QString& table);

// One table as a CSV file, a header row of its field names.
void exportCsv(const QString& logDatabase, const QString& table, const QString& path,
               TaskProgress* progress = nullptr);

// Every table that may be exported as a CSV file of its name in folder, made when missing.
void exportCsvFolder(const QString& logDatabase, const QString& folder,
                     TaskProgress* progress = nullptr);

// The tables as one workbook: dates as real dates, money with two decimals, numbers as
// numbers, a sheet per table in the order given.
void exportXlsx(const QString& logDatabase, const QStringList& tables, const QString& path,
                TaskProgress* progress = nullptr);

// What a grid shows: a field of its table under the grid's caption.
struct ExportColumn {
    QString caption;
    QString field;
};

// The rows of a table that a grid shows, given by their identities in the grid's order,
// with the grid's columns: one CSV file, or a workbook of one sheet named sheet. A row
// deleted meanwhile is left out. Returns how many rows were written.
qint64 exportRows(const QString& database, const QString& table, const QList<ExportColumn>& columns,
                const std::vector<qint64>& rows, Format format, const QString& path,
                const QString& sheet, TaskProgress* progress = nullptr);

// Rows held in memory (the open vault's), every cell written as the text it is.
void exportTexts(const QStringList& captions, const QList<QStringList>& rows, Format format,
                 const QString& path, const QString& sheet);

} // namespace creel::exchange
