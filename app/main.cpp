// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Screens.h"
#include "catches/Waypoints.h"
#include "data/Connection.h"
#include "data/DeliveredDatabases.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "exchange/SharedCopy.h"
#include "exchange/TableExport.h"
#include "ledger/SeasonBook.h"
#include "ledger/SeasonLedger.h"
#include "ledger/StandingReport.h"
#include "moon/LakePositions.h"
#include "moon/LunarReport.h"
#include "moon/SolunarTable.h"
#include "platform/QtServices.h"
#include "platform/SingleCopy.h"
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "shell/HelpKey.h"
#include "shell/MainMenu.h"
#include "shell/StartupCheck.h"
#include "shell/WindowRegistry.h"
#include "tasks/TaskProgress.h"
#include "widgets/CalmFocusStyle.h"
#include "widgets/ScreenParts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <unistd.h>

using namespace creel;

namespace {

// The first line of the file, or of standard input for "-", without its line end.
bool readPassword(const QString& file, QString& password)
{
    QFile in(file);
    const bool opened = file == QLatin1String("-") ? in.open(stdin, QIODevice::ReadOnly)
                                                   : in.open(QIODevice::ReadOnly);
    if (!opened)
        return false;
    QByteArray first = in.readLine();
    while (first.endsWith('\n') || first.endsWith('\r'))
        first.chop(1);
    password = QString::fromUtf8(first);
    return true;
}

int createDatabases(const CommandLine& line)
{
    QString password = delivered::defaultVaultPassword;
    if (!line.vaultPasswordFile.isEmpty() && !readPassword(line.vaultPasswordFile, password)) {
        std::fprintf(stderr, "The password file \"%s\" cannot be read.\n",
                     qPrintable(line.vaultPasswordFile));
        return 1;
    }
    try {
        const auto outcome = delivered::create(line.createDatabasesIn, password);
        for (const QString& file : outcome.created)
            std::printf("Created %s\n", qPrintable(QDir::toNativeSeparators(file)));
        for (const QString& file : outcome.kept)
            std::printf("Kept the existing %s\n", qPrintable(QDir::toNativeSeparators(file)));
        return 0;
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

// The lunar calendar's text, for anglers who plan trips from a shell.
int printMoon(const CommandLine& line)
{
    const QDateTime moment =
        line.moonMoment.isValid() ? line.moonMoment : QDateTime::currentDateTime();
    const moon::LunarReport report = moon::LunarReport::at(moment, line.moonPrevious);
    std::printf(
        "%s\n%s\n%s\n", qPrintable(report.status), qPrintable(report.caption),
        qPrintable(QString(report.details).replace(QLatin1String("\r\n"), QLatin1String("\n"))));
    return 0;
}

// Prints what csv gives on standard output or, with --pdf, writes what document lays out
// into the file; a failure to read or to lay out is said on standard error.
int printOrWrite(const CommandLine& line, const std::function<QString()>& csv,
                 const std::function<reports::ReportDocument()>& document)
{
    try {
        if (line.pdf.isEmpty()) {
            std::printf("%s", csv().toUtf8().constData());
            return 0;
        }
        const reports::ReportDocument printed = document();
        reports::ReportEngine::writePdf(printed, line.pdf);
        std::printf("Wrote %s (%d pages)\n", qPrintable(QDir::toNativeSeparators(line.pdf)),
                    int(printed.pages.size()));
        return 0;
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    } catch (const reports::ReportError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    return 1;
}

// The season's ledger as CSV on standard output, or its season book as a PDF file. The
// season starts in the month the ledger window keeps for the program folder.
int printSeason(const CommandLine& line)
{
    const QDir folder(line.folders.data);
    const QString database = folder.filePath(schema::logFileName);
    ledger::Options options;
    options.trail = line.trail;
    options.moneyTypes = ledger::moneyTypesSetting(folder.absolutePath());
    const ledger::Season season{line.season, ledger::startMonthSetting(folder.absolutePath())};
    const auto ledger = [&] { return ledger::read(database, season, options); };
    return printOrWrite(
        line, [&] { return ledger::toCsv(ledger()); },
        [&] {
            return ledger::seasonBook(ledger(),
                                      ledger::netBySeason(database, season.startMonth, options),
                                      line.folders.share, QDate::currentDate());
        });
}

// A trail's standing of the season as CSV on standard output, or printed into a PDF file. A
// trail without a rule of its own is counted under the first of the starter rules, and the
// words on standard error say so.
int printStandings(const CommandLine& line)
{
    const QDir folder(line.folders.data);
    const QString database = folder.filePath(schema::logFileName);
    const ledger::Season season{line.season, ledger::startMonthSetting(folder.absolutePath())};
    const auto standing = [&] {
        std::optional<ledger::PointsRule> rule = ledger::loadRule(database, line.standings);
        if (!rule) {
            const auto [name, starter] = ledger::starterRules().constFirst();
            std::fprintf(stderr,
                         "The trail \"%s\" has no points rule of its own; counted as \"%s\".\n",
                         qPrintable(line.standings), qPrintable(name));
            rule = starter;
        }
        return ledger::computeStanding(database, line.standings, season, *rule);
    };
    return printOrWrite(
        line, [&] { return ledger::toCsv(standing()); },
        [&] {
            return ledger::standingReport(standing(), line.folders.share, QDate::currentDate());
        });
}

// A month of sun and moon times for a lake, or for a position given, as CSV on standard
// output, or printed into a PDF file.
int printSolunar(const CommandLine& line)
{
    const QDir folder(line.folders.data);
    QString name = line.solunarLake;
    solunar::Place place;
    if (line.position) {
        place = {line.position->first, line.position->second, QTimeZone(line.zone.toUtf8())};
        if (name.isEmpty())
            name = QStringLiteral("%1, %2").arg(solunar::degreesText(place.latitude),
                                                solunar::degreesText(place.longitude));
    } else {
        std::optional<solunar::LakePosition> kept;
        try {
            kept = solunar::positionOf(folder.filePath(schema::logFileName), name);
        } catch (const StoreError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        if (!kept) {
            std::fprintf(stderr,
                         "The lake \"%s\" has no position: set it under Lakes / Rivers in "
                         "Database Options, or give --position and --zone.\n",
                         qPrintable(name));
            return 1;
        }
        if (const QString problem = kept->problem(); !problem.isEmpty()) {
            std::fprintf(stderr,
                         "The position kept for the lake \"%s\" cannot be used: %s. Set it "
                         "again under Lakes / Rivers in Database Options.\n",
                         qPrintable(name), qPrintable(problem));
            return 1;
        }
        place = kept->place();
    }
    const solunar::MonthTable table =
        solunar::monthTable(name, place, line.solunarYear, line.solunarMonth,
                            solunar::PeriodWidths::fromSettings(folder.absolutePath()));
    return printOrWrite(
        line, [&] { return solunar::toCsv(table); },
        [&] { return solunar::monthReport(table, line.folders.share, QDate::currentDate()); });
}

// A report straight into a PDF file, as Print would show it.
int writeReport(const CommandLine& line)
{
    const QDir folder(line.folders.data);
    TaskProgress progress;
    auto exported = std::async(std::launch::async, [&] {
        return reports::ReportEngine::exportPdf(line.reportFile(),
                                                folder.filePath(schema::logFileName),
                                                QDate::currentDate(), line.pdf, &progress);
    });
    // On a terminal the pages are counted as they go; in a pipe or a log nothing is.
    const bool terminal = ::isatty(fileno(stderr)) == 1;
    bool counted = false;
    while (exported.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready) {
        if (terminal && progress.step() == int(reports::ReportEngine::Step::LayingOut)) {
            std::fprintf(stderr, "\rLaying out the pages... %lld", progress.done());
            counted = true;
        }
    }
    if (counted)
        std::fprintf(stderr, "\r\033[K");
    try {
        const int pages = exported.get();
        std::printf("Wrote %s (%d pages)\n", qPrintable(QDir::toNativeSeparators(line.pdf)), pages);
        return 0;
    } catch (const reports::ReportError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

// The application object the words need: the window system only for the windows, fonts
// without a screen for reports, neither for the rest. It is made first, so that Qt takes
// its own options out of the words and the executable's real folder is known.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    if (CommandLine::wantsWindows(words))
        return std::make_unique<QApplication>(argc, argv);
    if (words.contains(QLatin1String("--report")) || words.contains(QLatin1String("--pdf"))) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// A second copy on the same program folder says where the first one runs, on the terminal
// and in a box that goes by itself, and ends.
int sayAlreadyRunning(const QString& programFolder)
{
    const QString text = QStringLiteral("Creelwise is already running in the folder \"%1\"; its "
                                        "window has been brought forward.")
                             .arg(QDir::toNativeSeparators(programFolder));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    auto* box = new QMessageBox(QMessageBox::Information, applicationTitle, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, qApp, &QCoreApplication::quit);
    QTimer::singleShot(5000, box, &QWidget::close);
    box->show();
    QCoreApplication::exec();
    return 0;
}

// The window the user last had in front comes forward: an open screen before the menu,
// which may be minimized behind it.
void bringForward(QWidget& menu)
{
    QWidget* target = &menu;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &menu && window->isVisible() && window->windowType() == Qt::Window)
            target = window;
    }
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    target->activateWindow();
}

// --shared-copy: the log database without its private records.
int writeSharedCopy(const CommandLine& line)
{
    try {
        exchange::writeSharedCopy(QDir(line.folders.data).filePath(schema::logFileName),
                                  line.sharedCopy);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

// --export: a table, or all of them, as CSV or as a workbook.
int exportTables(const CommandLine& line)
{
    const QString database = QDir(line.folders.data).filePath(schema::logFileName);
    try {
        QStringList tables = exchange::exportableTables(database);
        if (line.exportTable != QLatin1String("all")) {
            if (exchange::isVaultTable(line.exportTable)) {
                std::fprintf(stderr, "The vault's tables are exported only from the open vault.\n");
                return 2;
            }
            if (!tables.contains(line.exportTable)) {
                std::fprintf(stderr, "\"%s\" is no table of the log database. Its tables: %s.\n",
                             qPrintable(line.exportTable),
                             qPrintable(tables.join(QStringLiteral(", "))));
                return 2;
            }
            tables = {line.exportTable};
        }
        if (!line.xlsx.isEmpty()) {
            exchange::exportXlsx(database, tables, line.xlsx);
        } else if (line.exportTable == QLatin1String("all")) {
            exchange::exportCsvFolder(database, line.csv);
        } else {
            exchange::exportCsv(database, line.exportTable, line.csv);
        }
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

// --import-gpx: a GPX file's waypoints for a lake, printed as a plan and stored with
// --commit; --export-gpx: the waypoints as a GPX file.
int tradeWaypoints(const CommandLine& line)
{
    const QString database = QDir(line.folders.data).filePath(schema::logFileName);
    try {
        if (!line.exportGpx.isEmpty()) {
            const auto file = Connection::openOwn(database, Connection::Mode::ReadOnly);
            const QList<catches::Waypoint> waypoints = catches::waypointsOf(*file, line.lake);
            QSaveFile out(line.exportGpx);
            if (!out.open(QIODevice::WriteOnly) || out.write(catches::writeGpx(waypoints)) < 0 ||
                !out.commit())
                throw StoreError(QStringLiteral("The file \"%1\" could not be written: %2")
                                     .arg(line.exportGpx, out.errorString()));
            std::printf("%lld waypoints written to %s\n", static_cast<long long>(waypoints.size()),
                        qPrintable(line.exportGpx));
            return 0;
        }
        QFile in(line.importGpx);
        catches::checkGpxSize(in.size());
        if (!in.open(QIODevice::ReadOnly))
            throw StoreError(QStringLiteral("The file \"%1\" cannot be read: %2")
                                 .arg(line.importGpx, in.errorString()));
        const QList<catches::Waypoint> read = catches::readGpx(in.readAll());
        const auto file = Connection::openOwn(database, line.commit ? Connection::Mode::ReadWrite
                                                                    : Connection::Mode::ReadOnly);
        const catches::WaypointPlan plan =
            catches::planWaypoints(catches::waypointsOf(*file, line.lake), read, line.lake);
        for (const catches::Waypoint& w : plan.added)
            std::printf("add\t%s\t%.7f\t%.7f\n", qPrintable(w.name), w.latitude, w.longitude);
        for (const QString& left : plan.leftOut)
            std::printf("leave out\t%s\n", qPrintable(left));
        if (line.commit) {
            catches::importWaypoints(*file, plan);
            std::printf("%lld waypoints added to %s\n", static_cast<long long>(plan.added.size()),
                        qPrintable(line.lake));
        } else {
            std::printf("Nothing was stored: give --commit to add them.\n");
        }
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(applicationTitle);
    QCoreApplication::setApplicationVersion(QStringLiteral(CREELWISE_VERSION));
    // The executable's own folder, links resolved: started by name from PATH or through a
    // link, the program still finds its databases.
    const CommandLine line =
        CommandLine::parse(QCoreApplication::arguments(), QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qPrintable(line.error), qPrintable(CommandLine::usage()));
        return 2;
    }
    if (line.help) {
        std::printf("%s", qPrintable(CommandLine::usage()));
        return 0;
    }
    if (line.version) {
        std::printf("Creelwise %s\n", CREELWISE_VERSION);
        return 0;
    }
    if (!line.createDatabasesIn.isEmpty())
        return createDatabases(line);
    // An installed package's first start, whatever it was started for, finds the user's
    // folder made and the delivered databases in it.
    if (const QString failure = line.folders.prepare(); !failure.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    if (line.where) {
        std::printf("%s\n",
                    qPrintable(QDir::toNativeSeparators(QDir(line.folders.data).absolutePath())));
        return 0;
    }
    if (!line.report.isEmpty())
        return writeReport(line);
    if (line.moon)
        return printMoon(line);
    if (!line.standings.isEmpty())
        return printStandings(line);
    if (line.solunar)
        return printSolunar(line);
    if (line.season != 0)
        return printSeason(line);
    if (!line.exportTable.isEmpty())
        return exportTables(line);
    if (!line.sharedCopy.isEmpty())
        return writeSharedCopy(line);
    if (!line.importGpx.isEmpty() || !line.exportGpx.isEmpty())
        return tradeWaypoints(line);

    const QString programFolder = QDir(line.folders.data).absolutePath();
    SingleCopy single(programFolder);
    if (!single.claim())
        return sayAlreadyRunning(programFolder);
    // The desktop pairs the window with the installed launcher and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.creelwise.Creelwise"));
    CalmFocusStyle::install();
    DesktopServices desktop(programFolder, QDir(line.folders.share).absolutePath());
    const Services& services = desktop.services();

    HelpKey help(services);
    app->installEventFilter(&help);
    ScreenCatalog catalog;
    fillScreenCatalog(catalog);
    WindowRegistry registry(services, catalog);
    MainMenu menu(services, registry);
    parts::placeOnScreen(&menu, nullptr);
    menu.show();
    single.listen([&menu] { bringForward(menu); });
    checkDatabases(services);
    return app->exec();
}
