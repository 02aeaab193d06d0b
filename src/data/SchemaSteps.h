// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace creel {

class Connection;
class TaskProgress;

// How the log database grew after the delivered file: every table the program added since,
// each a numbered step of the file's version (the engine's user_version). The delivered
// tables are version 1; each step after them brings the version its number names, and the
// last is schema::fileVersion. A new table or field is a new step at the end; a step, once
// released, never changes, so that files of every earlier version open and upgrade.
namespace schema {

// Who may see what a table holds: anyone a copy is shared with; only the user (a shared copy
// leaves it empty); or only the vault (what it seals, or the key that opens it: never
// exported, never printed, never read outside the vault).
enum class Privacy { Shared, Personal, Vault };

struct SchemaStep {
    int version = 0;
    QString table;          // the table the step adds, or changes
    QStringList statements; // each harmless when the table is there already
    Privacy privacy = Privacy::Shared;
};

// The species list a file starts with.
QStringList startingSpecies();

// Every step, in order.
const std::vector<SchemaStep>& steps();
// The step that adds table (any letter case), or nullptr.
const SchemaStep* stepOf(const QString& table);

// The tables a shared copy keeps empty: the delivered ones that hold what is personal (the
// vault's records, contacts, memberships) and every added table marked personal.
QStringList personalTables();
// Whether table is an added table of the vault's.
bool isVaultStep(const QString& table);

// Makes an added table when the file lacks it. A file is upgraded when the program starts
// with it; a writer still makes its table first, for a file that came in later (a restore)
// or that could not be upgraded, so that no write ever depends on when the file was opened.
void ensureTable(Connection& connection, const QString& table);

// What an upgrade did: the version the file had, the version it has, and the checked copy
// of the file as it was, kept beside it until the next start finds the file well.
struct Upgrade {
    int from = 0;
    int to = 0;
    QString backup;
};
// The name of that copy: "creeldb3.mdb.version-1".
QString upgradeBackupName(const QString& path, int version);

// Brings a log database of an earlier version to fileVersion: a copy of it is written beside
// it and checked table by table against it, then every step it lacks runs in one
// transaction. On any failure a StoreError says why and the file is exactly as it was. A file
// that is up to date is left alone, and the copy an earlier upgrade left is removed; a file
// of a newer version is never touched. With progress, each phase is reported as an
// UpgradePhase, and a cancel stops it, even inside the copy, with the file as it was.
Upgrade upgradeLogDatabase(const QString& path, TaskProgress* progress = nullptr);
// The same with other steps, so that a test can give one that fails.
Upgrade upgradeLogDatabase(const QString& path, const std::vector<SchemaStep>& steps,
                           TaskProgress* progress = nullptr);
enum UpgradePhase { Reading = 0, Copying, Adding };

// Runs the steps after version from on a file being made or upgraded, inside the caller's
// transaction, and stamps the file with the last step's version.
void applySteps(Connection& connection, int from, const std::vector<SchemaStep>& steps);

} // namespace schema
} // namespace creel
