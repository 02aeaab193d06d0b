#include "CommandLine.h"
#include "data/DeliveredDatabases.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "moon/LunarReport.h"
#include "platform/QtServices.h"
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "shell/HelpKey.h"
#include "shell/MainMenu.h"
#include "shell/StartupCheck.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

using namespace creel;

namespace {

QString executableFolder(const char* argv0)
{
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

int createDatabases(const CommandLine& line)
{
    try {
        const auto outcome = delivered::create(line.createDatabasesIn, line.vaultPassword);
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

// A report straight into a PDF file, as Print would show it.
int writeReport(const CommandLine& line)
{
    const QDir folder(line.programFolder);
    try {
        const auto document =
            reports::ReportEngine::make(folder.filePath(line.report),
                                        folder.filePath(schema::logFileName), QDate::currentDate());
        reports::ReportEngine::writePdf(document, line.pdf);
        std::printf("Wrote %s (%d pages)\n", qPrintable(QDir::toNativeSeparators(line.pdf)),
                    int(document.pages.size()));
        return 0;
    } catch (const reports::ReportError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = CommandLine::parse(arguments, executableFolder(argv[0]));
    if (!line.error.isEmpty()) {
        if (!line.error.trimmed().isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(line.error));
        std::fprintf(line.error.trimmed().isEmpty() ? stdout : stderr, "%s",
                     qPrintable(CommandLine::usage()));
        return line.error.trimmed().isEmpty() ? 0 : 2;
    }
    if (!line.report.isEmpty()) {
        // Fonts need the window system's font machinery, but no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return writeReport(line);
    }
    if (!line.needsDisplay()) {
        QCoreApplication app(argc, argv);
        return line.moon ? printMoon(line) : createDatabases(line);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle);
    DesktopServices desktop(QDir(line.programFolder).absolutePath());
    const Services& services = desktop.services();

    HelpKey help(services);
    app.installEventFilter(&help);
    WindowRegistry registry(services);
    MainMenu menu(services, registry);
    menu.show();
    checkDatabases(services);
    return app.exec();
}
