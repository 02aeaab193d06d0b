// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "moon/LakePositions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

namespace creel {

// Decides from the raw words, before any application object exists, whether the program will open
// its windows. A double-dash word other than --program-folder, or -h, means a command or a word
// that will be refused, and either is answered without a window system. Single-dash words such as
// -platform or -style count as Qt's own and keep the windows. "creelwise --program-folder /data"
// gives true, because the folder value does not start with dashes.
bool CommandLine::wantsWindows(const QStringList& arguments)
{
    // mid(1) skips the executable name; an empty list, or one holding only that name, gives an
    // empty loop and true.
    for (const QString& word : arguments.mid(1)) {
        // Words of ours other than the folder ask for a command, and words we do not know
        // are answered without a window system; single-dash words are Qt's own.
        if (word.startsWith(QLatin1String("--")) && word != QLatin1String("--program-folder"))
            return false;
        // -h is the one single-dash word in this list that asks for a command; any other
        // single-dash word falls through to the windows.
        for (const char* command :
             {"--create-databases", "--moon", "--moon-previous", "--report", "--season",
              "--standings", "--solunar", "--position", "--export", "--shared-copy", "--import-gpx",
              "--export-gpx", "--where", "--version", "--help", "-h"}) {
            if (word == QLatin1String(command))
                return false;
        }
    }
    // Reached when no word asked for a command, as for "creelwise" or "creelwise -platform xcb".
    return true;
}

// Fills a CommandLine from the words in a fixed order of checks: folders, the parser's own errors,
// season and standings, solunar with month, position and zone, the moon moment, then GPX, export
// and report pairings. The first checks return at their first error. From the moon moment on, an
// error is only recorded, and each later check runs only while error is still empty, so the first
// error found is the one kept. Fields after that point are filled even when an error is set.
// Callers look only at error before using anything else.
CommandLine CommandLine::parse(const QStringList& arguments, const QString& executableFolder,
                               const QString& userDataFolder)
{
    CommandLine line;
    // The folders come from the executable's folder before any word is read, so even a line
    // returned on a parse error holds usable folders. They are located again below when
    // --program-folder is given.
    line.folders = ProgramFolders::locate(executableFolder, QString(), userDataFolder);

    // The options carry no descriptions for the parser; usage() holds the help text by hand, so an
    // option added here also needs its line there.
    QCommandLineParser parser;
    // With ParseAsLongOptions a single dash reads as a long option: "-moon" is --moon and "-h" is
    // the option h, not a cluster of one-letter flags. This is also what lets Qt's own -platform
    // and -style words through.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Options given a value name take a value; those without one, such as moon, commit, where and
    // version, are plain switches read with isSet.
    const QCommandLineOption folder(QStringLiteral("program-folder"), QString(),
                                    QStringLiteral("DIR"));
    const QCommandLineOption create(QStringLiteral("create-databases"), QString(),
                                    QStringLiteral("DIR"));
    const QCommandLineOption passwordFile(QStringLiteral("vault-password-file"), QString(),
                                          QStringLiteral("FILE"));
    const QCommandLineOption moon(QStringLiteral("moon"));
    const QCommandLineOption moonPrevious(QStringLiteral("moon-previous"));
    const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("LAYOUT"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption season(QStringLiteral("season"), QString(), QStringLiteral("YEAR"));
    const QCommandLineOption trail(QStringLiteral("trail"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption standings(QStringLiteral("standings"), QString(),
                                       QStringLiteral("TRAIL"));
    const QCommandLineOption solunar(QStringLiteral("solunar"), QString(), QStringLiteral("LAKE"));
    const QCommandLineOption month(QStringLiteral("month"), QString(), QStringLiteral("YYYY-MM"));
    const QCommandLineOption position(QStringLiteral("position"), QString(),
                                      QStringLiteral("LAT,LON"));
    const QCommandLineOption zone(QStringLiteral("zone"), QString(), QStringLiteral("AREA/CITY"));
    const QCommandLineOption exportTable(QStringLiteral("export"), QString(),
                                         QStringLiteral("TABLE"));
    const QCommandLineOption csv(QStringLiteral("csv"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption xlsx(QStringLiteral("xlsx"), QString(), QStringLiteral("OUT"));
    const QCommandLineOption sharedCopy(QStringLiteral("shared-copy"), QString(),
                                        QStringLiteral("OUT"));
    const QCommandLineOption importGpx(QStringLiteral("import-gpx"), QString(),
                                       QStringLiteral("FILE"));
    const QCommandLineOption exportGpx(QStringLiteral("export-gpx"), QString(),
                                       QStringLiteral("OUT"));
    const QCommandLineOption lake(QStringLiteral("lake"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption commit(QStringLiteral("commit"));
    const QCommandLineOption where(QStringLiteral("where"));
    const QCommandLineOption version(QStringLiteral("version"));
    // Both names belong to one option, so isSet(help) is true for --help, -help, --h and -h.
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    // Qt's own options, left in the words when no window system was started.
    const QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("P"));
    // Declared only so these words pass the parser. No field is filled from them.
    const QCommandLineOption style(QStringLiteral("style"), QString(), QStringLiteral("S"));
    // Every word must match one of these options or be positional; anything else makes parse fail
    // below with an unknown option.
    parser.addOptions({folder,      create, passwordFile, moon,       moonPrevious, report,    pdf,
                       season,      trail,  standings,    solunar,    month,        position,  zone,
                       exportTable, csv,    xlsx,         sharedCopy, importGpx,    exportGpx, lake,
                       commit,      where,  version,      help,       platform,     style});

    // parse() rather than process(), so a bad word comes back as text instead of ending the
    // program. Qt's message begins with the 14 characters "Unknown option"; they are swapped for
    // "Unknown argument" and the rest is kept, matching the wording used for stray positional
    // words further down.
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        if (line.error.startsWith(QLatin1String("Unknown option")))
            line.error.replace(0, 14, QStringLiteral("Unknown argument"));
        return line;
    }
    // The folders are located again with the given folder; the first result from the executable's
    // folder is dropped.
    if (parser.isSet(folder))
        line.folders =
            ProgramFolders::locate(executableFolder, parser.value(folder), userDataFolder);
    line.where = parser.isSet(where);
    line.createDatabasesIn = parser.value(create);
    line.vaultPasswordFile = parser.value(passwordFile);
    line.report = parser.value(report);
    line.pdf = parser.value(pdf);
    line.version = parser.isSet(version);
    line.help = parser.isSet(help);
    // --moon-previous alone also sets moon, so the moon command runs with moonPrevious true.
    line.moon = parser.isSet(moon) || parser.isSet(moonPrevious);
    line.moonPrevious = parser.isSet(moonPrevious);
    line.trail = parser.value(trail);
    line.standings = parser.value(standings);
    // toInt fails on "abc" or "2026x", and the range check refuses "1899" or "10000". Season 0
    // therefore only ever means --season was not given.
    if (parser.isSet(season)) {
        bool ok = false;
        line.season = parser.value(season).toInt(&ok);
        if (!ok || line.season < 1900 || line.season > 9999) {
            line.error = QStringLiteral("\"%1\" is not a season; give its year, such as 2026.")
                             .arg(parser.value(season));
            return line;
        }
    }
    // Invalid seasons have already returned, so season 0 here means --season is missing. When both
    // --trail and --standings lack it, the message names --trail.
    if ((parser.isSet(trail) || parser.isSet(standings)) && line.season == 0) {
        line.error = QStringLiteral("%1 goes with --season.")
                         .arg(parser.isSet(trail) ? QStringLiteral("--trail")
                                                  : QStringLiteral("--standings"));
        return line;
    }
    // Catches a value that is empty or only spaces, as with --standings= or --standings " ".
    if (parser.isSet(standings) && line.standings.trimmed().isEmpty()) {
        line.error = QStringLiteral("--standings needs the name of a trail, such as BFL.");
        return line;
    }
    // --standings already names its trail, so a --trail beside it is refused rather than one being
    // preferred.
    if (parser.isSet(trail) && parser.isSet(standings)) {
        line.error = QStringLiteral("--standings names its trail; leave out --trail.");
        return line;
    }

    // --position alone also turns on the solunar table, with an empty solunarLake; the lake name
    // is then made from the degrees later.
    line.solunar = parser.isSet(solunar) || parser.isSet(position);
    line.solunarLake = parser.value(solunar);
    if (line.solunar) {
        // The month is completed to its first day and read as an ISO date: "2027-04" becomes
        // "2027-04-01", a valid date giving year 2027 and month 4. Without --month the text is
        // just "-01", which is invalid, so the error asks for --month. "2027-13" gives an invalid
        // date and is quoted back.
        const QDate first =
            QDate::fromString(parser.value(month) + QStringLiteral("-01"), Qt::ISODate);
        if (!first.isValid()) {
            line.error = parser.isSet(month)
                             ? QStringLiteral("\"%1\" is not a month; give it as YYYY-MM, "
                                              "such as 2027-04.")
                                   .arg(parser.value(month))
                             : QStringLiteral("--solunar goes with --month YYYY-MM.");
            return line;
        }
        line.solunarYear = first.year();
        line.solunarMonth = first.month();
    } else if (parser.isSet(month) || parser.isSet(zone)) {
        line.error =
            QStringLiteral("%1 goes with --solunar.")
                .arg(parser.isSet(month) ? QStringLiteral("--month") : QStringLiteral("--zone"));
        return line;
    }
    // A position without a zone, or a zone without a position, is refused. This also catches
    // --solunar LAKE --month M --zone Z, where the zone has no position to go with.
    if (parser.isSet(position) != parser.isSet(zone)) {
        line.error = QStringLiteral("--position and --zone go together.");
        return line;
    }
    if (parser.isSet(position)) {
        // A southern or western position is negative: "-32.09,150.99".
        line.position = solunar::parsePosition(parser.value(position));
        if (!line.position) {
            line.error = QStringLiteral("\"%1\" is not a position; give LAT,LON in degrees, "
                                        "such as -32.09,150.99.")
                             .arg(parser.value(position));
            return line;
        }
        line.zone = parser.value(zone);
        // The zone must be an identifier the system time zone database knows, such as
        // "America/Chicago"; an invalid QTimeZone refuses it.
        if (!QTimeZone(line.zone.toUtf8()).isValid()) {
            line.error = QStringLiteral("\"%1\" is not a time zone this computer knows; give "
                                        "one such as America/Chicago.")
                             .arg(line.zone);
            return line;
        }
    }

    // Positional words are taken only as the moon's moment, and only one of them. For "--moon a b"
    // the last word, "b", is quoted; a positional word without --moon is refused at once.
    const QStringList rest = parser.positionalArguments();
    if (!rest.isEmpty() && (!line.moon || rest.size() > 1)) {
        line.error = QStringLiteral("Unknown argument \"%1\".").arg(rest.last());
        return line;
    }
    // This error is only recorded: parsing goes on, and the later checks leave it in place because
    // each tests error.isEmpty().
    if (!rest.isEmpty()) {
        // The moment: YYYY-MM-DD, with THH:MM or THH:MM:SS after it.
        const QString& text = rest.first();
        // The ISO parse is tried first. A 10-character text such as "2027-04-01" is then rebuilt
        // as that date at 00:00.
        line.moonMoment = QDateTime::fromString(text, Qt::ISODate);
        if (text.size() == 10)
            line.moonMoment = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        // The length check allows only the three forms in the message: 10 ("2027-04-01"), 16
        // ("2027-04-01T05:30") and 19 ("2027-04-01T05:30:00"). Text Qt would accept, such as
        // "2027-04-01T05:30:00Z" with 20 characters, is refused.
        if (!line.moonMoment.isValid() ||
            !(text.size() == 10 || text.size() == 16 || text.size() == 19))
            line.error = QStringLiteral("\"%1\" is not a moment of the form "
                                        "YYYY-MM-DD[THH:MM[:SS]].")
                             .arg(text);
    }
    line.importGpx = parser.value(importGpx);
    line.exportGpx = parser.value(exportGpx);
    line.lake = parser.value(lake);
    line.commit = parser.isSet(commit);
    // An import needs the lake its waypoints belong to; a blank --lake counts as missing.
    if (line.error.isEmpty() && parser.isSet(importGpx) && line.lake.trimmed().isEmpty())
        line.error = QStringLiteral("--import-gpx FILE goes with --lake NAME, the lake the "
                                    "waypoints are on.");
    // --lake and --commit mean something only beside a GPX import or export. When both are stray,
    // the message names --lake.
    if (line.error.isEmpty() && !parser.isSet(importGpx) && !parser.isSet(exportGpx) &&
        (parser.isSet(lake) || parser.isSet(commit)))
        line.error =
            QStringLiteral("%1 goes with --import-gpx FILE or --export-gpx OUT.")
                .arg(parser.isSet(lake) ? QStringLiteral("--lake") : QStringLiteral("--commit"));
    // --commit stores an import; it has no meaning for a GPX export.
    if (line.error.isEmpty() && parser.isSet(exportGpx) && parser.isSet(commit))
        line.error = QStringLiteral("--commit goes with --import-gpx FILE.");
    line.sharedCopy = parser.value(sharedCopy);
    line.exportTable = parser.value(exportTable);
    line.csv = parser.value(csv);
    line.xlsx = parser.value(xlsx);
    // Exactly one output is allowed: isEmpty() being equal for csv and xlsx means both or neither
    // were given. "--export Tournament --csv a --xlsx b" is refused, and so is "--export
    // Tournament" alone.
    if (line.error.isEmpty() && parser.isSet(exportTable) &&
        (line.exportTable.isEmpty() || line.csv.isEmpty() == line.xlsx.isEmpty()))
        line.error = QStringLiteral("--export TABLE goes with one of --csv OUT and --xlsx OUT.");
    // A --csv or --xlsx without --export is refused; when both are given, the message names --csv.
    if (line.error.isEmpty() && !parser.isSet(exportTable) &&
        (parser.isSet(csv) || parser.isSet(xlsx)))
        line.error =
            QStringLiteral("%1 goes with --export TABLE.")
                .arg(parser.isSet(csv) ? QStringLiteral("--csv") : QStringLiteral("--xlsx"));
    // --pdf also serves --season and the solunar table, so the pairing with --report is checked
    // only when neither of those is asked. "--season 2026 --pdf out.pdf" passes; "--pdf out.pdf"
    // alone, or "--report pof.rpt" alone, is refused.
    if (line.error.isEmpty() && line.season == 0 && !line.solunar &&
        line.report.isEmpty() != line.pdf.isEmpty())
        line.error = QStringLiteral("--report and --pdf go together.");
    // reportFile() is empty when the layout name leads outside the share folder.
    if (line.error.isEmpty() && !line.report.isEmpty() && line.reportFile().isEmpty())
        line.error = QStringLiteral("\"%1\" is not a report layout of the program; give "
                                    "the name of a layout file such as \"pof.rpt\".")
                         .arg(line.report);
    return line;
}

// Resolves the layout name inside folders.share, cleans "." and "..", and keeps the path only if
// its parent is exactly that folder. With share "/usr/share/creelwise", "pof.rpt" gives
// "/usr/share/creelwise/pof.rpt". "../x.rpt" cleans to "/usr/share/x.rpt", "sub/a.rpt" has the
// subfolder as its parent, and "/tmp/a.rpt" stays absolute; all three give an empty string.
// Whether the file exists is not checked here.
QString CommandLine::reportFile() const
{
    const QDir folder(folders.share);
    const QString path = QDir::cleanPath(folder.absoluteFilePath(report));
    if (report.isEmpty() ||
        QFileInfo(path).absolutePath() != QDir::cleanPath(folder.absolutePath()))
        return {};
    return path;
}

// The help text, printed for --help and after every error line that parse reports.
QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: creelwise [--program-folder DIR]\n"
        "  or:  creelwise [--program-folder DIR] --report LAYOUT --pdf OUT.pdf\n"
        "  or:  creelwise [--program-folder DIR] --season YEAR [--trail NAME] [--pdf OUT.pdf]\n"
        "  or:  creelwise [--program-folder DIR] --standings TRAIL --season YEAR [--pdf OUT.pdf]\n"
        "  or:  creelwise [--program-folder DIR] --solunar LAKE --month YYYY-MM [--pdf OUT.pdf]\n"
        "  or:  creelwise --position LAT,LON --zone AREA/CITY --month YYYY-MM [--pdf OUT.pdf]\n"
        "  or:  creelwise [--program-folder DIR] --export TABLE|all --csv OUT|--xlsx OUT\n"
        "  or:  creelwise [--program-folder DIR] --shared-copy OUT.mdb\n"
        "  or:  creelwise [--program-folder DIR] --import-gpx FILE --lake NAME [--commit]\n"
        "  or:  creelwise [--program-folder DIR] --export-gpx OUT [--lake NAME]\n"
        "  or:  creelwise --moon [YYYY-MM-DD[THH:MM[:SS]]]\n"
        "  or:  creelwise --moon-previous [YYYY-MM-DD[THH:MM[:SS]]]\n"
        "  or:  creelwise --create-databases DIR [--vault-password-file FILE]\n"
        "  or:  creelwise [--program-folder DIR] --where\n"
        "  or:  creelwise --version\n"
        "Keep the records of a bass tournament angler: the schedule, each tournament's log,\n"
        "expenses and winnings, practice days, gear, planning aids and a password-guarded\n"
        "vault. Without a command, Creelwise opens its main menu.\n"
        "\n"
        "Options:\n"
        "  --program-folder DIR      use the databases and files of DIR instead of the\n"
        "                            program's own folder or the user's data folder\n"
        "  --where                   print the folder that holds the databases, the\n"
        "                            settings and the pictures in use\n"
        "  --report LAYOUT           fill a report layout of the program from the log\n"
        "                            database and write it to the file of --pdf; no\n"
        "                            display needed\n"
        "  --pdf OUT.pdf             the PDF file that --report, --season, --standings and\n"
        "                            --solunar write instead of printing CSV\n"
        "  --season YEAR             print the season's ledger as CSV: each tournament's entry\n"
        "                            fee, expenses, money won, prize value and net, then the\n"
        "                            sponsors and the totals; with --pdf, write its season\n"
        "                            book (ledger, totals by expense kind, charts) instead\n"
        "  --trail NAME              with --season: the ledger of that trail alone\n"
        "  --standings TRAIL         with --season: print the trail's standing of the season\n"
        "                            computed from the logs under its points rule, as CSV:\n"
        "                            each tournament's place and points and whether they\n"
        "                            count, then the total, the points typed in the points\n"
        "                            window and the difference; with --pdf, write it as a\n"
        "                            printed standing instead\n"
        "  --solunar LAKE            print the sun and moon table of the month of --month for\n"
        "                            a lake that has a position, as CSV: the ISO date, then\n"
        "                            each time as HH:MM in the lake's time zone (empty where\n"
        "                            there is none); with --pdf, write it as the printed month\n"
        "                            table instead\n"
        "  --month YYYY-MM           the month of --solunar or --position\n"
        "  --position LAT,LON        in place of a lake: degrees, south and west negative,\n"
        "                            such as -32.09,150.99\n"
        "  --zone AREA/CITY          the time zone of --position, such as Australia/Sydney\n"
        "  --export TABLE|all        write a table of the log database (its name, such as\n"
        "                            \"Tournament\"; the vault's are never written) or all of\n"
        "                            them to the file of --csv or --xlsx\n"
        "  --csv OUT                 write the export as CSV (with all: OUT is a folder, a\n"
        "                            file per table)\n"
        "  --xlsx OUT                write the export as one Excel workbook, a sheet per table\n"
        "  --shared-copy OUT.mdb     write a copy of the log database to share: the vault's\n"
        "                            records, the contacts and the memberships left out\n"
        "  --import-gpx FILE         read the waypoints of a GPX file (from a chartplotter or\n"
        "                            a mapping app) for the lake of --lake, and print what\n"
        "                            would be added and what the lake has already; nothing\n"
        "                            is stored without --commit\n"
        "  --lake NAME               the lake of --import-gpx, or the one lake --export-gpx\n"
        "                            writes\n"
        "  --commit                  with --import-gpx: store the new waypoints, all in one go\n"
        "  --export-gpx OUT          write the waypoints of every lake, or of --lake, as a\n"
        "                            GPX 1.1 file\n"
        "  --moon [MOMENT]           print what the lunar calendar shows for the moment (the\n"
        "                            present time unless given) with the next phases\n"
        "  --moon-previous [MOMENT]  the same with the previous phases\n"
        "  --create-databases DIR    write the delivered creeldb3.mdb and pass2.mdb into DIR;\n"
        "                            files that exist are never overwritten\n"
        "  --vault-password-file FILE\n"
        "                            read the initial vault password of a new pass2.mdb from\n"
        "                            the first line of FILE (\"-\": standard input); \"kelp\"\n"
        "                            unless given\n"
        "  --version                 print the version\n"
        "  --help                    print this help\n"
        "\n"
        "Folders:\n"
        "A folder install keeps the databases, the settings and the pictures beside the\n"
        "program. An installed package reads its report layouts and help pages from\n"
        "/usr/share/creelwise and keeps the user's records in the user's data folder,\n"
        "~/.local/share/Creelwise (under $XDG_DATA_HOME when that is set), where its\n"
        "first start copies the delivered databases.\n");
}

} // namespace creel
