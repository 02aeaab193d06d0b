#include "CommandLine.h"

#include "data/DeliveredDatabases.h"

namespace creel {

CommandLine CommandLine::parse(const QStringList& arguments, const QString& executableFolder)
{
    CommandLine line;
    line.programFolder = executableFolder;
    line.vaultPassword = delivered::defaultVaultPassword;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        const auto takeValue = [&](QString& into) {
            if (i + 1 >= arguments.size()) {
                line.error = QStringLiteral("%1 needs a value.").arg(word);
                return;
            }
            into = arguments[++i];
        };
        if (word == QLatin1String("--program-folder"))
            takeValue(line.programFolder);
        else if (word == QLatin1String("--create-databases"))
            takeValue(line.createDatabasesIn);
        else if (word == QLatin1String("--vault-password"))
            takeValue(line.vaultPassword);
        else if (word == QLatin1String("--report"))
            takeValue(line.report);
        else if (word == QLatin1String("--pdf"))
            takeValue(line.pdf);
        else if (word == QLatin1String("--moon") || word == QLatin1String("--moon-previous")) {
            line.moon = true;
            line.moonPrevious = word == QLatin1String("--moon-previous");
            // The moment is optional: YYYY-MM-DD, with THH:MM or THH:MM:SS after it.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-'))) {
                const QString text = arguments[++i];
                line.moonMoment = QDateTime::fromString(text, Qt::ISODate);
                if (text.size() == 10)
                    line.moonMoment = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
                if (!line.moonMoment.isValid() ||
                    !(text.size() == 10 || text.size() == 16 || text.size() == 19))
                    line.error = QStringLiteral("\"%1\" is not a moment of the form "
                                                "YYYY-MM-DD[THH:MM[:SS]].")
                                     .arg(text);
            }
        } else if (word == QLatin1String("--help") || word == QLatin1String("-h"))
            line.error = QStringLiteral(" ");
        else if (!word.startsWith(QLatin1String("-platform")) &&
                 !word.startsWith(QLatin1String("-style")))
            line.error = QStringLiteral("Unknown argument \"%1\".").arg(word);
        if (!line.error.isEmpty())
            break;
    }
    if (line.error.isEmpty() && line.report.isEmpty() != line.pdf.isEmpty())
        line.error = QStringLiteral("--report and --pdf go together.");
    return line;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: creelwise [--program-folder DIR]\n"
        "       creelwise --create-databases DIR [--vault-password PASSWORD]\n"
        "       creelwise [--program-folder DIR] --report LAYOUT --pdf OUT.pdf\n"
        "       creelwise --moon [YYYY-MM-DD[THH:MM[:SS]]]\n"
        "       creelwise --moon-previous [YYYY-MM-DD[THH:MM[:SS]]]\n"
        "\n"
        "  --program-folder DIR     use the databases and files of DIR instead of the\n"
        "                           executable's folder\n"
        "  --create-databases DIR   write the delivered creeldb3.mdb and pass2.mdb into DIR;\n"
        "                           files that exist are never overwritten\n"
        "  --vault-password PW      the initial vault password of a new pass2.mdb\n"
        "                           (\"kelp\" unless given)\n"
        "  --report LAYOUT          fill a report layout of the program folder from its log\n"
        "  --pdf OUT.pdf            database and write it as a PDF file; no display needed\n"
        "  --moon [MOMENT]          print what the lunar calendar shows for the moment (the\n"
        "                           present time unless given) with the next phases\n"
        "  --moon-previous [MOMENT] the same with the previous phases\n");
}

} // namespace creel
