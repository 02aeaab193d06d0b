// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace creel::fuzz {
namespace {

// Made once, on the first call, and every input of a run is written into this one folder.
QTemporaryDir& scratch()
{
    // /dev/shm keeps the many small writes of a run off the disk.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/creelwise-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/creelwise-fuzz-XXXXXX"));
    return dir;
}

} // namespace

void start()
{
    // Targets call start for each input, and only the first call does the work.
    static bool started = false;
    if (started)
        return;
    started = true;
    // These are static because Qt needs argc and argv to stay valid while the application object
    // lives.
    static int argc = 1;
    static char name[] = "creelwise-fuzz";
    static char* argv[] = {name, nullptr};
    // Never deleted: it outlives every input, and the run ends with exit().
    new QCoreApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Without the folder no input could be written, so the run stops at once.
    if (!scratch().isValid()) {
        std::fprintf(stderr, "No scratch folder could be made.\n");
        std::abort();
    }
}

QString scratchFolder()
{
    return scratch().path();
}

QString writeInput(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    QFile file(path);
    // Truncate leaves no tail of a longer earlier input under the same name. A short write also
    // fails, since the target would then read a different file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes(data, size)) != qint64(size)) {
        std::fprintf(stderr, "The input could not be written to %s.\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void require(bool holds, const char* what, const QString& input)
{
    if (holds)
        return;
    // abort makes the fuzzer keep the input as a crash. The input text is empty where the target
    // passed none.
    std::fprintf(stderr, "Property broken: %s\nInput: %s\n", what, input.toUtf8().constData());
    std::abort();
}

} // namespace creel::fuzz
