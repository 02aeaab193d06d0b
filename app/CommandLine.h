// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/ProgramFolders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace creel {

// What the command line asks for. Commands that need no display (writing the delivered
// databases, printing the moon, the version) run without starting the window system.
struct CommandLine {
    // --program-folder, or the folder of the executable; for an installed package, its share
    // folder and the user's data folder.
    ProgramFolders folders;
    QString createDatabasesIn; // --create-databases DIR
    // --vault-password-file FILE ("-": standard input); empty: the default password. A
    // password given on the command line itself would show in the process list.
    QString vaultPasswordFile;
    bool moon = false; // --moon or --moon-previous: print the lunar calendar
    bool moonPrevious = false;
    QDateTime moonMoment; // the moment asked for; invalid means the present time
    QString report;       // --report LAYOUT: the layout file in the program folder
    QString pdf;          // --pdf OUT.pdf: where the report goes
    int season = 0;       // --season YEAR: print the season's ledger as CSV
    QString trail;        // --trail NAME: the season's ledger of one trail
    QString standings;    // --standings TRAIL: the trail's computed standing of the season
    // --solunar LAKE --month YYYY-MM: the month's sun and moon table of a lake; --position
    // LAT,LON with --zone AREA/CITY serves in place of the lake's own.
    bool solunar = false;
    QString solunarLake;
    int solunarYear = 0;
    int solunarMonth = 0;
    std::optional<std::pair<double, double>> position;
    QString zone;
    // --export TABLE|all with --csv OUT or --xlsx OUT: tables as spreadsheets (--csv with all
    // writes a folder of CSV files, one per table).
    QString exportTable;
    QString csv;
    QString xlsx;
    QString sharedCopy; // --shared-copy OUT: the log database without its private records
    // --import-gpx FILE --lake NAME [--commit]: a chartplotter's waypoints for a lake, a dry
    // run unless --commit; --export-gpx OUT [--lake NAME]: the waypoints as GPX.
    QString importGpx;
    QString exportGpx;
    QString lake;
    bool commit = false;
    bool where = false;   // --where: print the folder of the records
    bool version = false; // --version
    bool help = false;    // --help
    QString error;        // set when the words are off

    // arguments as the application object left them (Qt's own options taken out);
    // userDataFolder: where an installed package keeps the user's records.
    static CommandLine parse(const QStringList& arguments, const QString& executableFolder,
                             const QString& userDataFolder);
    // Whether the words ask for the windows, judged before any application object exists.
    static bool wantsWindows(const QStringList& arguments);
    bool needsDisplay() const
    {
        return createDatabasesIn.isEmpty() && !moon && report.isEmpty() && season == 0 &&
               !solunar && exportTable.isEmpty() && sharedCopy.isEmpty() && importGpx.isEmpty() &&
               exportGpx.isEmpty() && !where && !version && !help;
    }
    // The layout file of --report, or an empty string when the name leads outside the
    // folder of the layouts.
    QString reportFile() const;
    static QString usage();
};

} // namespace creel
