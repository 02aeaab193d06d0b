// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace creel {

// What a screen puts into a field. The kind decides how the record store checks and
// converts a value and how the delivered databases declare the column.
enum class FieldKind {
    Text,      // one line typed freely
    LongText,  // a multi-line box
    Date,      // ISO text YYYY-MM-DD, set through a date picker
    Number,    // a double; text that is not a number is refused
    Money,     // exact to four decimals, stored as ten-thousandths
    Amount,    // money kept as a plain number (winnings): a double, shown with its cents
    FixedList, // text from a screen's fixed list (typed text is kept too)
    Lookup,    // text copied from one of the lookup lists
    DateKey,   // "yyyyMMdd" text so that ORDER BY sorts by date
};

struct FieldSchema {
    QString name;
    FieldKind kind = FieldKind::Text;
};

struct TableSchema {
    QString name;
    std::vector<FieldSchema> fields;

    const FieldSchema* field(const QString& fieldName) const;
};

// One description of a database file: its tables in the order they are created.
struct DatabaseSchema {
    QString fileName;
    std::vector<TableSchema> tables;

    const TableSchema* table(const QString& tableName) const;
};

namespace schema {

inline const QString logFileName = QStringLiteral("creeldb3.mdb");
inline const QString vaultFileName = QStringLiteral("pass2.mdb");
inline const QString compactFileName = QStringLiteral("creeldb31.mdb");

// The version of the files this Creelwise writes, kept in each file's header (the engine's
// user_version): the delivered tables are version 1, and each table added since is a step of
// its own (data/SchemaSteps.h), the last of which is this number. Files of the first versions
// carry 0 or 1 and are upgraded when the program starts with them; a file with a higher
// number was written by a newer Creelwise, whose tables this one may not keep whole.
inline constexpr int fileVersion = 11;
// "The database file "creeldb3.mdb" in the folder "/x" was written by a newer version..."
QString newerFileText(const QString& path, int version);

const DatabaseSchema& logDatabase();
const DatabaseSchema& vaultDatabase();
// The expense amounts of a tournament, money fields of its record, in the order the expenses
// window shows them and the ledger, the season book and the expense reports list them.
const QStringList& expenseFields();
// The tables of the log database whose values the vault seals ("Personal", "Credit Card")
// and the one that keeps its wrapped key; any letter case.
bool isVaultTable(const QString& table);

// The table description for a table of either file, or nullptr.
const TableSchema* findTable(const QString& tableName);

// A table or field name as SQL writes it: in double quotes, any quote in it doubled.
QString sqlIdentifier(const QString& name);

// The CREATE TABLE statement for the delivered file.
QString createStatement(const TableSchema& table);

// The further pictures of tournaments and practice days, beside the one a tournament keeps
// in its own Picture field: one row per picture, in the order they are shown. Files of
// earlier versions do not have the table; it is made when the first picture is added, so
// that those files open unchanged.
inline const QString picturesTable = QStringLiteral("Pictures");
// The statements that make it, each harmless when it is there already.
QStringList createPicturesTable();
// Whether the records of table can have further pictures ("Tournament", "Practise").
bool ownsPictures(const QString& table);

} // namespace schema
} // namespace creel
