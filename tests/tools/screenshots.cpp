// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a PNG of every window of the program, filled with realistic records, into the
// folder given, once in the light look and once in a dark palette ("-dark" after the
// name): what a new user sees, to look at before a screen is called done.
// Run it through scripts/screenshots.sh, which gives it a virtual screen of 1280x900.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "pictures/PictureStore.h"
#include "pictures/RecordPictures.h"
#include "shell/MainMenu.h"
#include "tournament/LogsWindow.h"
#include "widgets/PictureStrip.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <string_view>

using namespace creel;

namespace {

// Saves the window's picture as name + suffix + ".png"; 1 when written.
int picture(QWidget* window, const QString& out, const QString& name, const QString& suffix)
{
    // Lets pending layout and paint events run so that grab() shows the window as it settles. The
    // 1 or 0 returned is added to the caller's count.
    QTest::qWait(150);
    return window->grab().save(QDir(out).filePath(name + suffix + QStringLiteral(".png"))) ? 1 : 0;
}

// Waits until the statistics window has worked its figures out.
void waitForFigures(QWidget* w)
{
    // qWaitFor keeps processing events while it polls for lblWorking to hide. On timeout it only
    // warns, so the picture is still taken with whatever is shown.
    if (!QTest::qWaitFor(
            [w] { return !w->findChild<QLabel*>(QStringLiteral("lblWorking"))->isVisible(); },
            10000))
        qWarning("the figures were not worked out");
}

// Sets up the same view as the statistics tests: place by lure color at Pickwick. It then selects
// the grid's second row so the panel of that group's days is filled.
void showPlaceByColor(QWidget* w)
{
    waitForFigures(w);
    // Each choice starts a new computation, so the lambda waits after every change before making
    // the next one.
    const auto choose = [w](const char* box, const char* text) {
        auto* combo = w->findChild<QComboBox*>(QLatin1String(box));
        combo->setCurrentIndex(combo->findText(QLatin1String(text)));
        waitForFigures(w);
    };
    choose("cboMeasure", "Place of finish (share of the field)");
    choose("cboGroup", "Lure color");
    choose("cboLake", "Pickwick");
    w->findChild<QTableWidget*>(QStringLiteral("grdGroups"))->selectRow(1);
    waitForFigures(w); // the group's days
}

// A photo of a day on the water: sky, shore and a fish, in the hue given.
QString photo(const QString& folder, int n, int hue)
{
    // Draws a 640x480 scene. The sky gradient covers rows 0 to 240. A green band from 200 to 260
    // paints over the bottom of the sky. Water fills rows 250 to 480 in the opposite hue; for hue
    // 130 the water hue is (130+180)%360 = 310.
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor::fromHsv(hue, 120, 230));
    sky.setColorAt(1, QColor::fromHsv(hue, 40, 250));
    p.fillRect(0, 0, 640, 240, sky);
    p.fillRect(0, 200, 640, 60, QColor(0x3a, 0x5a, 0x30));
    p.fillRect(0, 250, 640, 230, QColor::fromHsv((hue + 180) % 360, 150, 120));
    p.setBrush(QColor(0x6b, 0x7d, 0x3a));
    p.setPen(Qt::NoPen);
    // The fish's body and tail move 20 px right for each n, so each photo differs; for n=2 the
    // body is centred at x=360.
    p.drawEllipse(QPoint(320 + n * 20, 360), 150, 55);
    p.drawPolygon(QPolygon({{470 + n * 20, 360}, {540 + n * 20, 310}, {540 + n * 20, 410}}));
    p.end();
    // The result of save is not checked, and the path is returned either way.
    const QString path = folder + QStringLiteral("/photo%1.jpg").arg(n);
    image.save(path);
    return path;
}

// The first tournament and the newest practice day with a few photos each.
void givePictures(testkit::TestEnvironment& env)
{
    QStringList kept;
    // The hues are 40, 85, 130, 175 and 220 (40+45n). Each path passes through pictures::keep, and
    // what keep returns is what the records store.
    for (int n = 0; n < 5; ++n)
        kept << pictures::keep(env.folder(), photo(env.folder(), n, 40 + 45 * n));
    // Returns the rowid of the row with the latest Date in the named table. Only fixed table names
    // are formatted into the SQL.
    const auto newest = [&env](const char* table) {
        return testkit::scalar(env.logDatabase(),
                               QStringLiteral("SELECT rowid FROM %1 ORDER BY Date DESC LIMIT 1")
                                   .arg(QLatin1String(table)))
            .toLongLong();
    };
    // The picture viewer opens on the tournament entered first.
    const qint64 tournament =
        testkit::scalar(env.logDatabase(), QStringLiteral("SELECT min(rowid) FROM Tournament"))
            .toLongLong();
    // The first tournament's main picture is kept[0], and its further pictures are kept[1] to
    // kept[3]. The newest practice day gets kept[2] to kept[4], so two photos are shared.
    testkit::execute(env.logDatabase(),
                     QStringLiteral("UPDATE Tournament SET Picture = '%1' WHERE rowid = %2")
                         .arg(kept[0])
                         .arg(tournament));
    pictures::setFurther(env.logDatabase(), QStringLiteral("Tournament"), tournament,
                         kept.mid(1, 3));
    pictures::setFurther(env.logDatabase(), QStringLiteral("Practise"), newest("Practise"),
                         kept.mid(2));
}

// Waits until the window's strip of pictures shows its thumbnails.
void waitForThumbnails(QWidget* w)
{
    auto* strip = w->findChild<PictureStrip*>(QStringLiteral("lstPictures"));
    if (strip && !QTest::qWaitFor([strip] { return !strip->isLoading(); }, 10000))
        qWarning("the thumbnails were not read");
}

// The fish of the tournament day on show, as an angler enters them at the weigh-in, and
// the window that shows them with its limit.
int catchesOf(QWidget* logs, const testkit::TestEnvironment& env, const QString& out,
              const QString& suffix)
{
    // Expects the frmLogs window to be a LogsWindow. The bookmark of its current record is the
    // Record value that all eight inserted catches point to.
    auto* window = qobject_cast<LogsWindow*>(logs);
    const qint64 record = window->logs()->recordset().bookmark();
    // Empties Catches first, so the catches window shows only these eight fish of the day on show.
    testkit::execute(
        env.logDatabase(),
        QStringLiteral("DELETE FROM Catches; INSERT INTO Catches (Owner, Record, Day, Time, "
                       "Species, Weight, Length, Lure, [Lure Color], Depth, Structure, Spot, "
                       "Fate, Notes) VALUES "
                       "('Tournament', %1, 1, '06:42', 'Largemouth', 5200, 1850, 'Chatterbait', "
                       "'Green Pumpkin', '4 ft', 'Grass', 'North flat', 'Kept', ''),"
                       "('Tournament', %1, 1, '07:15', 'Spotted', 2480, 1425, 'Ned Rig', "
                       "'Watermelon', '12 ft', 'Rock', 'Bluff end', 'Culled', 'culled at 9:30'),"
                       "('Tournament', %1, 1, '08:03', 'Largemouth', 6600, 2000, 'Chatterbait', "
                       "'Green Pumpkin', '4 ft', 'Grass', 'North flat', 'Kept', 'best of the day'),"
                       "('Tournament', %1, 1, '09:30', 'Largemouth', 4960, 1775, 'Jig', "
                       "'Black/Blue', '8 ft', 'Dock', 'Marina docks', 'Kept', ''),"
                       "('Tournament', %1, 1, '10:12', 'Smallmouth', 1300, 1150, 'Ned Rig', "
                       "'Watermelon', '14 ft', 'Rock', '', 'Released', 'short'),"
                       "('Tournament', %1, 1, '11:40', 'Largemouth', 3850, 1650, 'Jig', "
                       "'Black/Blue', '8 ft', 'Dock', 'Marina docks', 'Kept', ''),"
                       "('Tournament', %1, 1, '13:05', 'Largemouth', 3320, 1600, 'Spinnerbait', "
                       "'White', '3 ft', 'Wood', 'Creek mouth', 'Kept', ''),"
                       "('Tournament', %1, 1, '13:50', 'Largemouth', 2910, 1525, 'Spinnerbait', "
                       "'White', '3 ft', 'Wood', 'Creek mouth', 'Kept', '')")
            .arg(record));
    // The click opens the catches window as a separate top-level widget. Every visible one found
    // is moved, pictured and closed, and the count is returned.
    logs->findChild<QPushButton*>(QStringLiteral("cmdCatches"))->click();
    int written = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmCatches") && w->isVisible()) {
            w->move(0, 0);
            written += picture(w, out, QStringLiteral("frmCatches"), suffix);
            w->close();
        }
    }
    return written;
}

// Builds its own environment, then pictures the main menu and each catalog window by sorted name,
// with extra views for some windows. The utility window comes last, and an empty first start after
// it. Returns how many files were written.
int everyWindow(const QString& out, const QString& suffix)
{
    testkit::TestEnvironment env;
    // A fixed clock keeps dates that depend on today the same in every run and in both passes.
    env.clock.set(QDateTime(QDate(2026, 5, 14), QTime(9, 30)));
    testkit::fillRealisticRecords(env);
    givePictures(env);
    testkit::Program program(env.services());
    int written = 0;
    {
        // The menu lives in its own scope, so it is destroyed before the windows are opened.
        MainMenu menu(env.services(), program.registry);
        menu.move(0, 0);
        menu.show();
        written += picture(&menu, out, QStringLiteral("frmStart"), suffix);
    }
    QStringList windows = program.catalog.windows();
    windows.removeAll(QStringLiteral("frmDbutility")); // it closes every other window
    // Sorting keeps the light and dark passes in the same order.
    windows.sort();
    for (const QString& name : windows) {
        QWidget* w = program.open(name);
        // A name the program cannot open is skipped and adds nothing to the count.
        if (!w)
            continue;
        w->move(0, 0);
        if (name == QLatin1String("frmSeason") && // the season is read off the window thread
            !QTest::qWaitFor(
                [w] { return !w->findChild<QLabel*>(QStringLiteral("lblReading"))->isVisible(); },
                10000))
            qWarning("the season was not read");
        waitForThumbnails(w);
        if (name == QLatin1String("frmStats")) // his place by lure color at one lake
            showPlaceByColor(w);
        // catchesOf replaces every Catches row. It is called before the logs window itself is
        // pictured.
        if (name == QLatin1String("frmLogs"))
            written += catchesOf(w, env, out, suffix);
        // Selects Tournament as the target by item data, writes a CSV file and opens it through
        // the window's openFile. The call is by name at run time, so it finds only an invokable
        // method.
        if (name == QLatin1String("frmImport")) { // a season a spreadsheet saved as Unicode
            auto* into = w->findChild<QComboBox*>(QStringLiteral("cboTable"));
            into->setCurrentIndex(into->findData(QStringLiteral("Tournament")));
            QStringEncoder utf16(QStringEncoder::Utf16LE);
            // The bytes start with the UTF-16 little-endian byte order mark, followed by the text
            // encoded by utf16.
            const QString file = testkit::writeFile(
                env.folder() + QStringLiteral("/2025 season.csv"),
                QByteArray("\xff\xfe") +
                    QByteArray(utf16.encode(QStringLiteral(
                        "Date,Tournament,Lake / River,Launch Area,Entry Fee,Place,Winnings\r\n"
                        "3/8/2025,BFL Spring Opener,Lake Guntersville,Ditto Landing,$150.00,12,\r\n"
                        "4/12/2025,Bass Nation Open,Pickwick "
                        "Lake,Waterfront,$200.00,3,\"$1,200.00\"\r\n"
                        "5/17/2025,BFL Spring Opener,Wheeler Lake,Ingalls Harbor,$150.00,28,\r\n"
                        "6/21/2025,Toyota Series,Kentucky Lake,Paris "
                        "Landing,\"$1,250.00\",7,\"$2,500.00\"\r\n"
                        "7/31/2025,Club Night,Wilson Lake,,$40.00,1,$300.00\r\n"
                        "9/13/2025,,Lake Guntersville,,$150.00,,\r\n"))));
            QMetaObject::invokeMethod(w, "openFile", Q_ARG(QString, file));
            // Waits for lblChecking to hide, which marks the end of the file check; a timeout only
            // warns.
            if (!QTest::qWaitFor(
                    [w] {
                        return !w->findChild<QLabel*>(QStringLiteral("lblChecking"))->isVisible();
                    },
                    10000))
                qWarning("the file was not checked");
        }
        if (name == QLatin1String("frmStanding")) // the trail the angler fished this season
            QMetaObject::invokeMethod(w, "showTrail", Q_ARG(QString, QStringLiteral("BFL")));
        // Types into the login field, clicks cmdLogin and waits until PicPersonal shows, so the
        // vault is pictured open.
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
        // The window's main picture is taken after all its setup above. The extra views below come
        // after it.
        written += picture(w, out, name, suffix);
        if (name == QLatin1String("frmWinnings")) { // its second side, the sponsors
            w->findChild<QPushButton*>(QStringLiteral("cmdSponsors"))->click();
            written += picture(w, out, QStringLiteral("frmWinnings-sponsors"), suffix);
        }
        // Pictures the lakes view. It then adds two waypoints and a practice day with three fish,
        // all on the first lake row, and pictures the spots tab and one spot's catches.
        if (name == QLatin1String("frmOptions")) { // the lakes, with a lake's position
            w->findChild<QPushButton*>(QStringLiteral("cmdLakes"))->click();
            written += picture(w, out, QStringLiteral("frmOptions-lakes"), suffix);
            // and its spots, two of them from a chartplotter
            testkit::execute(env.logDatabase(),
                             "INSERT INTO Waypoints (Lake, Name, Latitude, Longitude, Depth, "
                             "Note) SELECT [Lake / River], 'North flat', 34.4413, -86.19553, 4, "
                             "'grass edge' FROM Lakes LIMIT 1; INSERT INTO Waypoints (Lake, "
                             "Name, Latitude, Longitude, Depth, Note) SELECT [Lake / River], "
                             "'Bluff end', 34.39812, -86.21132, 12, 'rock, first cast at "
                             "dawn' FROM Lakes LIMIT 1");
            // and a practice morning's fish there, to show at each spot
            testkit::execute(
                env.logDatabase(),
                "INSERT INTO Practise (Date, Lake) SELECT '2026-03-21', [Lake / River] FROM "
                "Lakes LIMIT 1; INSERT INTO Catches (Owner, Record, Day, Time, Species, Weight, "
                "Length, Lure, [Lure Color], Spot, Fate) SELECT 'Practise', (SELECT max(rowid) "
                "FROM Practise), 1, column1, column2, column3, column4, column5, column6, "
                "column7, 'Released' FROM (VALUES ('06:55', 'Largemouth', 4410, 1750, "
                "'Chatterbait', 'Green Pumpkin', 'North flat'), ('07:20', 'Largemouth', 3150, "
                "1575, 'Chatterbait', 'Green Pumpkin', 'North flat'), ('09:05', 'Spotted', 2010, "
                "1400, 'Ned Rig', 'Watermelon', 'Bluff end'))");
            // Switches to the trails view and back to lakes, so the lakes view is shown again
            // after the rows were inserted.
            w->findChild<QPushButton*>(QStringLiteral("cmdTrails"))->click();
            w->findChild<QPushButton*>(QStringLiteral("cmdLakes"))->click();
            w->findChild<QTabWidget*>(QStringLiteral("tabLake"))->setCurrentIndex(1);
            written += picture(w, out, QStringLiteral("frmOptions-spots"), suffix);
            auto* spots = w->findChild<QTableWidget*>(QStringLiteral("grdWaypoints"));
            // Makes the North flat row current; if the name appears more than once, the last
            // matching row wins.
            for (int row = 0; row < spots->rowCount(); ++row)
                if (spots->item(row, 0)->text() == QLatin1String("North flat"))
                    spots->setCurrentCell(row, 0);
            w->findChild<QPushButton*>(QStringLiteral("cmdSpotCatches"))->click();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("frmSpotCatches") && top->isVisible()) {
                    top->move(0, 0);
                    written += picture(top, out, QStringLiteral("frmSpotCatches"), suffix);
                    top->close();
                }
            }
        }
        if (name == QLatin1String("frmStats")) { // its charts, bests, similar days, catches
            auto* pages = w->findChild<QTabWidget*>(QStringLiteral("tabStats"));
            // Holds one name per tab index. Index 0 is empty because the first tab was pictured as
            // frmStats above, which is why the loop starts at 1.
            const char* pictures[] = {"", "frmStats-charts", "frmStats-bests", "frmStats-similar",
                                      "frmStats-catches"};
            for (int page = 1; page < pages->count(); ++page) {
                // Before the bests tab shows, the lake box goes to its first entry and the figures
                // are worked out again. The grid is then scrolled to its end, where the catches'
                // bests follow the logs' bests.
                if (QLatin1String(pictures[page]) == QLatin1String("frmStats-bests")) {
                    // the fish of every lake, to show the catches' own bests among the logs'
                    w->findChild<QComboBox*>(QStringLiteral("cboLake"))->setCurrentIndex(0);
                    waitForFigures(w);
                    w->findChild<QTableWidget*>(QStringLiteral("grdBests"))->scrollToBottom();
                }
                pages->setCurrentIndex(page);
                // The catches page works out its figures when it first shows. The loop waits until
                // its summary no longer starts with "Working".
                if (QLatin1String(pictures[page]) == QLatin1String("frmStats-catches") &&
                    !QTest::qWaitFor(
                        [w] {
                            return !w->findChild<QLabel*>(QStringLiteral("lblCatchSummary"))
                                        ->text()
                                        .startsWith(QStringLiteral("Working"));
                        },
                        10000))
                    qWarning("the catches were not worked out");
                written += picture(w, out, QLatin1String(pictures[page]), suffix);
            }
        }
        if (name == QLatin1String("frmSeason")) { // the ledger's charts
            w->findChild<QTabWidget*>(QStringLiteral("tabLedger"))->setCurrentIndex(1);
            written += picture(w, out, QStringLiteral("frmSeason-charts"), suffix);
        }
        if (name == QLatin1String("frmCcard")) { // the vault's two editors
            // Clicks cmdEditPerson or cmdEditCCard, then looks for frmAddPersonal or frmAddCCard.
            for (const char* table : {"Person", "CCard"}) {
                w->findChild<QPushButton*>(QStringLiteral("cmdEdit") + QLatin1String(table))
                    ->click();
                QWidget* editor = w->findChild<QWidget*>(
                    QStringLiteral("frmAdd") +
                    QLatin1String(table == std::string_view("Person") ? "Personal" : "CCard"));
                if (!editor) {
                    qWarning("the vault's %s editor did not open", table);
                    continue;
                }
                editor->move(0, 0);
                written += picture(editor, out, editor->objectName(), suffix);
                // Cancels the editor, and the short wait lets it close before the next editor
                // opens.
                editor->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
                QTest::qWait(50);
            }
        }
    }
    // Opened only after the loop, because this window closes every other window.
    QWidget* utility = program.open(QStringLiteral("frmDbutility"));
    written += picture(utility, out, QStringLiteral("frmDbutility"), suffix);
    program.registry.closeAll();

    // The schedule as a new user first sees it, before any list is filled.
    testkit::TestEnvironment fresh;
    // A new environment with no records, so the schedule is pictured as a first start shows it.
    testkit::Program firstStart(fresh.services());
    QWidget* schedule = firstStart.open(QStringLiteral("frmAddtourn"));
    schedule->move(0, 0);
    written += picture(schedule, out, QStringLiteral("first-start"), suffix);
    firstStart.registry.closeAll();
    return written;
}

} // namespace

// Needs a QApplication for widgets. Exits with 2 when no output folder is given.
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
    int written = everyWindow(out, QString());
    // The palette is set only after the first pass, so the light pictures keep the default
    // palette. The second pass adds "-dark" to each name.
    QApplication::setPalette(testkit::darkPalette());
    written += everyWindow(out, QStringLiteral("-dark"));
    std::printf("%d windows written to %s\n", written, qPrintable(out));
    // Exits with 1 only when no picture at all was written.
    return written > 0 ? 0 : 1;
}
