#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace creel {

// What the command line asks for. Commands that need no display (writing the delivered
// databases, printing the moon) run without starting the window system.
struct CommandLine {
    QString programFolder;     // --program-folder, or the folder of the executable
    QString createDatabasesIn; // --create-databases DIR
    QString vaultPassword;     // --vault-password, "kelp" unless given
    bool moon = false;         // --moon or --moon-previous: print the lunar calendar
    bool moonPrevious = false;
    QDateTime moonMoment; // the moment asked for; invalid means the present time
    QString report;       // --report LAYOUT: the layout file in the program folder
    QString pdf;          // --pdf OUT.pdf: where the report goes
    QString error;        // set when the words are off

    static CommandLine parse(const QStringList& arguments, const QString& executableFolder);
    bool needsDisplay() const { return createDatabasesIn.isEmpty() && !moon && report.isEmpty(); }
    static QString usage();
};

} // namespace creel
