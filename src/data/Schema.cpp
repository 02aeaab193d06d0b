// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Schema.h"

#include "data/Connection.h"
#include "data/SchemaSteps.h"

namespace creel {

using K = FieldKind;

// Scans the fields in order and returns the first whose name matches regardless of letter case, so
// "entry fee" finds "Entry Fee"; nullptr when none does. The pointer points into the fields vector
// and is invalidated if that vector grows.
const FieldSchema* TableSchema::field(const QString& fieldName) const
{
    for (const auto& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// Same scan over the tables: the first case-insensitive match, or nullptr.
const TableSchema* DatabaseSchema::table(const QString& tableName) const
{
    for (const auto& t : tables) {
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

namespace schema {

// Built once on the first call and shared by every caller after that. The order here is the order
// the expenses window and reports use.
const QStringList& expenseFields()
{
    static const QStringList fields = {QStringLiteral("Entry Fee"), QStringLiteral("Big Fish Pot"),
                                       QStringLiteral("Meals"),     QStringLiteral("Launch Fee"),
                                       QStringLiteral("Tackle"),    QStringLiteral("Lodging"),
                                       QStringLiteral("Gas"),       QStringLiteral("Licenses"),
                                       QStringLiteral("Tips"),      QStringLiteral("Other")};
    return fields;
}

namespace {

// The condition fields shared by the tournament log and the practice log.
std::vector<FieldSchema> conditionFields()
{
    // Returns a fresh vector on each call. The tournament and practice tables each append their
    // own copy, so both end with the same eleven condition fields in the same order.
    return {{"Weather", K::FixedList},    {"Wind Direction", K::FixedList},
            {"Wind Speed", K::FixedList}, {"Air Temp", K::FixedList},
            {"Water Temp", K::FixedList}, {"Water Color", K::FixedList},
            {"Structure", K::FixedList},  {"Best Depth", K::FixedList},
            {"Best Lure", K::FixedList},  {"Lure Color", K::FixedList},
            {"Moon Phase", K::FixedList}};
}

// The order of the fields is the order of the columns createStatement declares: first the schedule
// fields, then conditions, then the memo fields, then the expense amounts, then the totals.
TableSchema tournamentTable()
{
    TableSchema t{"Tournament",
                  {{"Date", K::Date},
                   {"Tournament", K::Lookup},
                   {"Division", K::Lookup},
                   {"Lake", K::Lookup},
                   {"Ramp", K::Lookup},
                   {"Days", K::FixedList},
                   {"Entry Fee", K::Money},
                   {"Notes", K::LongText},
                   {"Place of Finish", K::Text},
                   {"Number of Contestants", K::Number},
                   {"Winnings", K::Amount},
                   {"Points", K::Number},
                   {"Fish Caught", K::Number},
                   {"Fish Weighed", K::Number},
                   {"Total Pounds", K::Number},
                   {"Big Fish", K::Number}}};
    for (auto& f : conditionFields())
        t.fields.push_back(f);
    // Each braced pair builds a FieldSchema, a name and a kind, appended in the order written.
    for (auto& f : std::vector<FieldSchema>{
             {"Memo", K::LongText}, {"Notebook", K::LongText}, {"Picture", K::Text}})
        t.fields.push_back(f);
    // The Entry Fee stands with the schedule's fields above; the other amounts follow here.
    for (const QString& amount : expenseFields())
        if (!t.field(amount))
            t.fields.push_back({amount, K::Money});
    for (auto& f : std::vector<FieldSchema>{{"Total", K::Money},
                                            {"Explist", K::LongText},
                                            {"Type", K::FixedList},
                                            {"Winotes", K::LongText}})
        t.fields.push_back(f);
    return t;
}

// Unlike the tournament table, Lake and Ramp here are plain Text rather than Lookup, and Notes
// comes after the condition fields rather than before them.
TableSchema practiseTable()
{
    TableSchema t{"Practise",
                  {{"Date", K::Date},
                   {"Lake", K::Text},
                   {"Ramp", K::Text},
                   {"Fish Caught", K::Number},
                   {"Total Pounds", K::Number},
                   {"Big Fish", K::Number}}};
    for (auto& f : conditionFields())
        t.fields.push_back(f);
    t.fields.push_back({"Notes", K::LongText});
    return t;
}

// Tables are pushed in the order their CREATE statements are meant to run. Each name is passed
// unchanged to createStatement as a table or column name.
DatabaseSchema makeLogDatabase()
{
    DatabaseSchema db{logFileName, {}};
    auto& t = db.tables;
    t.push_back(tournamentTable());
    t.push_back({"Trails", {{"Tournament Trail", K::Text}}});
    t.push_back({"Division", {{"Division", K::Text}}});
    t.push_back({"Lakes", {{"Lake / River", K::Text}}});
    t.push_back({"Launch", {{"Launch", K::Text}}});
    t.push_back({"Points",
                 {{"Tournment Trail", K::Lookup},
                  {"Division", K::Lookup},
                  {"Points", K::Number},
                  {"Ranking", K::Number},
                  {"Total Weight", K::Number},
                  {"Total Fish", K::Number},
                  {"Remarks", K::LongText}}});
    // Date2 is a DateKey beside the Date field. Its "yyyyMMdd" text sorts in date order, and its
    // CHECK also lets it be empty.
    t.push_back({"Best Tournament",
                 {{"Tournament", K::Text},
                  {"Date", K::Date},
                  {"Lake", K::Text},
                  {"Fish Weighed", K::Text},
                  {"Total Weight", K::Text},
                  {"Big Fish", K::Text},
                  {"Winnings", K::Text},
                  {"Remarks", K::LongText},
                  {"Date2", K::DateKey}}});
    t.push_back({"Sponser",
                 {{"Sponsor Name", K::Text},
                  {"Sponsor Phone", K::Text},
                  {"Full Address", K::LongText},
                  {"Items Donated", K::LongText},
                  {"Total Value", K::Text},
                  {"Notes", K::LongText}}});
    t.push_back(practiseTable());
    t.push_back({"Patterns",
                 {{"Lake", K::Text},
                  {"Month", K::FixedList},
                  {"Air Temp", K::FixedList},
                  {"Lure", K::FixedList},
                  {"Structure", K::FixedList},
                  {"Moon Phase", K::FixedList},
                  {"Water Temp", K::FixedList},
                  {"Lure Color", K::FixedList},
                  {"Best Depth", K::FixedList},
                  {"Pattern", K::LongText},
                  {"Remarks", K::LongText}}});
    t.push_back({"Reminders", {{"Date", K::Date}, {"Reminder", K::Text}}});
    t.push_back({"Contacts",
                 {{"Name", K::Text},
                  {"Address", K::Text},
                  {"City", K::Text},
                  {"State", K::Text},
                  {"Zip Code", K::Text},
                  {"Home Phone", K::Text},
                  {"Work Phone", K::Text},
                  {"Mobile Phone", K::Text},
                  {"Email", K::Text},
                  {"Remarks", K::Text}}});
    t.push_back({"Memberships",
                 {{"Organization", K::Text},
                  {"Member Number", K::Text},
                  {"Expires On", K::Text},
                  {"Dues", K::Text},
                  {"Remarks", K::Text}}});
    // Both From Date and To Date get the Date CHECK, and Date2 the DateKey one.
    t.push_back({"Lodging",
                 {{"Hotel / Motel", K::Text},
                  {"Address", K::Text},
                  {"City", K::Text},
                  {"State", K::Text},
                  {"Zip Code", K::Text},
                  {"Telephone", K::Text},
                  {"Website", K::Text},
                  {"Notes", K::Text},
                  {"From Date", K::Date},
                  {"To Date", K::Date},
                  {"Date2", K::DateKey},
                  {"Confirmation", K::Text},
                  {"Room Rate", K::Text}}});
    t.push_back({"Rods",
                 {{"Reel Make", K::Text},
                  {"Reel Model", K::Text},
                  {"Reel Type", K::Text},
                  {"Reel Note", K::LongText},
                  {"Rod Make", K::Text},
                  {"Rod Model", K::Text},
                  {"Rod Length", K::Text},
                  {"Rod Note", K::LongText}}});
    t.push_back({"Boat",
                 {{"Boat", K::Text},
                  {"Serial", K::Text},
                  {"Maint", K::LongText},
                  {"Motor", K::Text},
                  {"SerialM", K::Text},
                  {"MaintM", K::LongText}}});
    t.push_back({"Equipment",
                 {{"Item", K::Text},
                  {"Make", K::Text},
                  {"Model", K::Text},
                  {"Serial No", K::Text},
                  {"Price", K::Text},
                  {"Remarks", K::LongText}}});
    t.push_back({"Personal",
                 {{"Full Name", K::Text},
                  {"Address", K::Text},
                  {"Address1", K::Text},
                  {"City", K::Text},
                  {"State", K::Text},
                  {"Zip", K::Text},
                  {"Email", K::Text}}});
    // This table and Personal are the two delivered tables isVaultTable names.
    t.push_back({"Credit Card",
                 {{"Type Card", K::FixedList},
                  {"Card Number", K::Text},
                  {"Month", K::Text},
                  {"Year", K::Text},
                  {"Security Code", K::Text}}});
    return db;
}

DatabaseSchema makeVaultDatabase()
{
    // The vault file holds one table, Pass, with a single Text field.
    return {vaultFileName, {{"Pass", {{"Password", K::Text}}}}};
}

// Number and Amount are doubles, so they map to REAL. Money holds whole ten-thousandths, so it
// maps to INTEGER. Every other kind, Date and DateKey included, maps to TEXT. In a STRICT table
// these are the storage types SQLite enforces.
QString columnType(FieldKind kind)
{
    switch (kind) {
    case K::Number:
    case K::Amount:
        return QStringLiteral("REAL");
    case K::Money:
        return QStringLiteral("INTEGER");
    default:
        return QStringLiteral("TEXT");
    }
}

} // namespace

const DatabaseSchema& logDatabase()
{
    // A function-local static is initialised once, and thread-safely under C++11. The reference
    // returned stays valid for the life of the program.
    static const DatabaseSchema db = makeLogDatabase();
    return db;
}

bool isVaultTable(const QString& table)
{
    // Matches the two delivered vault tables regardless of letter case. Anything else is passed to
    // isVaultStep, which answers for added tables marked Privacy::Vault, such as "Vault Key".
    for (const char* name : {"Personal", "Credit Card"}) {
        if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return isVaultStep(table);
}

const DatabaseSchema& vaultDatabase()
{
    static const DatabaseSchema db = makeVaultDatabase();
    return db;
}

// Searches the log file first, then the vault, then the added Species table. A name found in an
// earlier one wins. Species is described here because it is not part of logDatabase(): it comes
// from an upgrade step.
const TableSchema* findTable(const QString& tableName)
{
    if (auto* t = logDatabase().table(tableName))
        return t;
    if (auto* t = vaultDatabase().table(tableName))
        return t;
    // Added tables that a record screen edits through the shared form.
    static const DatabaseSchema added{logFileName, {{"Species", {{"Species", K::Text}}}}};
    return added.table(tableName);
}

// Example: Lake / River becomes "Lake / River", and a"b becomes "a""b". Doubling each quote keeps
// the name one identifier whatever it holds.
QString sqlIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Example: the Reminders table gives CREATE TABLE "Reminders" ("Date" TEXT CHECK ("Date" GLOB
// '[0-9]...'), "Reminder" TEXT COLLATE NOCASE) STRICT. Columns appear in field order.
QString createStatement(const TableSchema& table)
{
    QStringList columns;
    for (const auto& f : table.fields) {
        QString column = sqlIdentifier(f.name) + QLatin1Char(' ') + columnType(f.kind);
        // Every list sorted by a text reads as people expect: "bass Nation" between "BFL"
        // and "Toyota", not after them.
        if (f.kind == K::Text || f.kind == K::LongText || f.kind == K::FixedList ||
            f.kind == K::Lookup)
            column += QStringLiteral(" COLLATE NOCASE");
        // The store checks every value before it writes; these checks keep a file that
        // another tool writes to from holding what the screens could not read back.
        if (f.kind == K::Date) {
            // The GLOB tests only the shape, four digits, a dash, two digits, a dash, two digits.
            // An empty Date fails it, while a NULL passes, since a CHECK that yields NULL does not
            // reject the row.
            column +=
                QStringLiteral(" CHECK (%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')")
                    .arg(sqlIdentifier(f.name));
        } else if (f.kind == K::DateKey) {
            // arg() fills both %1 places with the quoted name. The DateKey column accepts either
            // '' or exactly eight digits.
            column += QStringLiteral(
                          " CHECK (%1 = '' OR %1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]')")
                          .arg(sqlIdentifier(f.name));
        }
        columns << column;
    }
    // STRICT makes SQLite refuse values whose type does not fit the declared column type, for
    // example text in an INTEGER Money column.
    return QStringLiteral("CREATE TABLE %1 (%2) STRICT")
        .arg(sqlIdentifier(table.name), columns.join(QStringLiteral(", ")));
}

QStringList createPicturesTable()
{
    // Both statements use IF NOT EXISTS, so running them on a file that has them changes nothing.
    // The index's order (Owner, Record, Position) lets one record's pictures be read back in
    // display order. Owner is NOCASE to match the case-insensitive ownsPictures.
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS \"Pictures\" (\"Owner\" TEXT NOT NULL "
                           "COLLATE NOCASE, \"Record\" INTEGER NOT NULL, \"Position\" INTEGER "
                           "NOT NULL, \"Picture\" TEXT NOT NULL) STRICT"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS \"Pictures of a record\" ON "
                           "\"Pictures\" (\"Owner\", \"Record\", \"Position\")")};
}

bool ownsPictures(const QString& table)
{
    // Compares regardless of letter case, like every other table-name lookup here.
    return table.compare(QLatin1String("Tournament"), Qt::CaseInsensitive) == 0 ||
           table.compare(QLatin1String("Practise"), Qt::CaseInsensitive) == 0;
}

QString newerFileText(const QString& path, int version)
{
    // The chained arg() calls fill %1 with the described path, %2 with the file's version and %3
    // with this program's fileVersion.
    return QStringLiteral("The database file %1 was written by a newer version of Creelwise "
                          "(file version %2; this version knows up to %3).\nUse the newer "
                          "version with it, so that nothing it keeps is lost.")
        .arg(describeFile(path))
        .arg(version)
        .arg(fileVersion);
}

} // namespace schema
} // namespace creel
