#pragma once

#include <QString>
#include <QStringList>

namespace creel {

// What the command line asks for. Commands that need no display (writing the delivered
// databases) run without starting the window system.
struct CommandLine {
    QString programFolder;     // --program-folder, or the folder of the executable
    QString createDatabasesIn; // --create-databases DIR
    QString vaultPassword;     // --vault-password, "kelp" unless given
    QString error;             // set when the words are off

    static CommandLine parse(const QStringList& arguments, const QString& executableFolder);
    bool needsDisplay() const { return createDatabasesIn.isEmpty(); }
    static QString usage();
};

} // namespace creel
