// Writes a PNG of every window of the program, filled with realistic records, into the
// folder given: what a new user sees, to look at before a screen is called done.
// Run it through scripts/screenshots.sh, which gives it a virtual screen of 1280x900.
#include "ScriptedServices.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace creel;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: creelwise_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    testkit::fixLocale();
    testkit::TestEnvironment env;
    env.clock.set(QDateTime(QDate(2026, 5, 14), QTime(9, 30)));
    testkit::fillRealisticRecords(env);
    testkit::Program program(env.services());
    QStringList windows = program.catalog.windows();
    windows.removeAll(QStringLiteral("frmDbutility")); // it closes every other window
    windows.sort();
    int written = 0;
    for (const QString& name : windows) {
        QWidget* w = program.open(name);
        if (!w)
            continue;
        w->move(0, 0);
        if (name == QLatin1String("frmCcard")) {
            w->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("kelp"));
            w->findChild<QPushButton*>(QStringLiteral("cmdLogin"))->click();
            if (!QTest::qWaitFor(
                    [w] {
                        return w->findChild<QWidget*>(QStringLiteral("PicPersonal"))->isVisible();
                    },
                    10000))
                qWarning("the vault did not open");
        }
        QTest::qWait(150);
        if (w->grab().save(QDir(out).filePath(name + QStringLiteral(".png"))))
            ++written;
        if (name == QLatin1String("frmWinnings")) { // its second side, the sponsors
            w->findChild<QPushButton*>(QStringLiteral("cmdSponsors"))->click();
            QTest::qWait(150);
            written += w->grab().save(QDir(out).filePath(QStringLiteral("frmWinnings-sponsors.png")));
        }
    }
    QWidget* utility = program.open(QStringLiteral("frmDbutility"));
    QTest::qWait(150);
    written += utility->grab().save(QDir(out).filePath(QStringLiteral("frmDbutility.png")));
    program.registry.closeAll();

    // The schedule as a new user first sees it, before any list is filled.
    testkit::TestEnvironment fresh;
    testkit::Program firstStart(fresh.services());
    QWidget* schedule = firstStart.open(QStringLiteral("frmAddtourn"));
    schedule->move(0, 0);
    QTest::qWait(150);
    written += schedule->grab().save(QDir(out).filePath(QStringLiteral("first-start.png")));
    firstStart.registry.closeAll();
    std::printf("%d windows written to %s\n", written, qPrintable(out));
    return written > 0 ? 0 : 1;
}
