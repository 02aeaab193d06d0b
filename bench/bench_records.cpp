// SPDX-License-Identifier: GPL-3.0-or-later
// The record windows opened offscreen through the catalog until their grids show their
// first rows, with 100,000 rows in every table they list (and in the lookup lists of the
// points window): the tournament's other records, the practice logs and patterns, the
// planning screens, lodging and the three gear families; the date calendar with 100,000 tournaments
// and reminders to mark; then Save on the expenses window. Goals: every window under 0.3 s; an
// expenses Save under 50 ms.
#include "BenchFixture.h"
#include "ScriptedServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace creel;

namespace {

// Adds rows of numbers 1 to rows to each table the record windows list, all in one sqlite3_exec.
// Every %1 in the text takes rows through arg. The '%Y%m%d' inside strftime passes through
// unchanged, because arg replaces only % followed by a digit.
void fillOwnTables(const QString& folder, int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/creeldb3.mdb").toUtf8().constData(), &db);
    // Dates use i % 12000 days after 1990-01-01, so they repeat after 12,000 rows. Points, Best
    // Tournament, Sponser and Reminders insert without a column list, so their value counts (7, 9,
    // 6 and 2) must match those tables' columns in order.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Points SELECT 'Trails entry ' || i, 'Division entry ' || (i % 9), i, "
            "i % 100, i / 10.0, i % 50, 'Remarks ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO [Best Tournament] SELECT 'Best ' || i, "
            "date('1990-01-01', '+' || (i % 12000) || ' days'), 'Lake ' || (i % 90), '5', "
            "'20.5', '6.1', '$500', 'Remarks ' || i, "
            "strftime('%Y%m%d', date('1990-01-01', '+' || (i % 12000) || ' days')) FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Sponser SELECT 'Sponsor ' || i, '555-' || i, 'Street ' || i, "
            "'Items ' || i, i, 'Notes ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Practise (Date, Lake, Ramp, [Fish Caught], Weather, Notes) SELECT "
            "date('1990-01-01', '+' || (i % 12000) || ' days'), 'Lake ' || (i % 90), "
            "'Ramp ' || i, i % 20, 'Sunny', 'Notes ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Patterns (Lake, Month, Pattern) SELECT 'Lake ' || i, 'April', "
            "'Pattern ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Reminders SELECT date('1990-01-01', '+' || (i % 12000) || ' days'), "
            "'Reminder ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Contacts (Name, City, State) SELECT 'Contact ' || i, 'City', 'AL' "
            "FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Memberships (Organization) SELECT 'Club ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Lodging ([Hotel / Motel], [From Date], Date2) SELECT 'Inn ' || i, "
            "'2026-06-18', '20260618' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Rods ([Reel Make], [Rod Make]) SELECT 'Reel ' || i, 'Rod ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Boat (Boat, Motor) SELECT 'Boat ' || i, 'Motor ' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Equipment (Item) SELECT 'Item ' || i FROM n")
            .arg(rows);
    char* error = nullptr;
    // The first failing statement stops the exec, and qFatal aborts the run with the engine's
    // message, so no window is timed on a half-filled database.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("filling failed: %s", error);
    sqlite3_close(db);
}

// Times one window from program.open by catalog name until its first paint. It repaints DBGrid1 if
// the window has one, and otherwise the window itself. A window that fails to open aborts the run.
double openMs(testkit::Program& program, const char* name)
{
    QElapsedTimer timer;
    timer.start();
    QWidget* window = program.open(QLatin1String(name));
    if (!window)
        qFatal("%s did not open", name);
    if (auto* grid = window->findChild<QTableView*>(QStringLiteral("DBGrid1")))
        grid->repaint();
    else
        window->repaint();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testkit::fixLocale();
    const int rows = 100000;
    QTemporaryDir dir;
    bench::fillTournaments(dir.path(), rows);
    bench::fillLookupLists(dir.path(), rows);
    fillOwnTables(dir.path(), rows);
    testkit::TestEnvironment environment(dir.path());
    testkit::Program program(environment.services());
    // The first window pays for fonts and styles once; it is not counted.
    program.open(QStringLiteral("frmAddtourn"))->close();
    // Lets the closed warm-up window's pending events finish before the first timed window.
    QApplication::processEvents();

    std::printf("%-14s %10s  (%d rows)\n", "window", "open ms", rows);
    // Each window is left open after it is timed; frmExpenses must be in this list, because the
    // Save test finds it open through the registry.
    for (const char* name :
         {"frmNotebook", "frmExpenses", "frmWinnings", "frmPoints", "frmBest", "frmPicture",
          "frmPractise", "frmPatterns", "frmReminders", "frmContacts", "frmMember", "frmCalendar",
          "frmLodging", "frmFishgear"})
        std::printf("%-14s %10.1f\n", name, openMs(program, name));

    QWidget* expenses = program.registry.find(QStringLiteral("frmExpenses"));
    // The button is found by object name on each press.
    const auto press = [expenses](const char* button) {
        expenses->findChild<QPushButton*>(QLatin1String(button))->click();
    };
    double worst = 0;
    // In each of 20 rounds, Edit is pressed and Text1 to Text10 are filled before Save. Round i =
    // 5 puts 15.25 in Text10, so every Save writes values different from the round before. Only
    // Save is timed, and the slowest of the 20 is kept.
    for (int i = 0; i < 20; ++i) {
        press("cmdEdit");
        for (int box = 1; box <= 10; ++box)
            expenses->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(box))
                ->setText(QString::number(box + i) + QStringLiteral(".25"));
        QElapsedTimer timer;
        timer.start();
        press("cmdSave");
        worst = std::max(worst, timer.nsecsElapsed() / 1e6);
    }
    std::printf("%-14s %10.1f  (worst of 20)\n", "expenses Save", worst);
    // Any message shown aborts with its text, so a Save that was refused with a message cannot
    // pass as a fast one.
    if (environment.messages.count() != 0)
        qFatal("a message was shown: %s", qPrintable(environment.messages.last().text));
    return 0;
}
