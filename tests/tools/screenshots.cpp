// Writes a PNG of every window of the program, filled with realistic records, into the
// folder given: what a new user sees, to look at before a screen is called done.
// Run it through scripts/screenshots.sh, which gives it a virtual screen of 1280x900.
#include "ScriptedServices.h"
#include "vault/Vault.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace creel;

namespace {

const char* records = R"(
INSERT INTO Trails VALUES ('BFL'), ('Bass Nation'), ('Toyota Series');
INSERT INTO Division VALUES ('Boater'), ('Co-angler');
INSERT INTO Lakes VALUES ('Guntersville'), ('Pickwick'), ('Lake Eufaula');
INSERT INTO Launch VALUES ('Goose Pond'), ('Waterloo');
INSERT INTO Tournament (Date, Tournament, Division, Lake, Ramp, [Entry Fee], Days, Notes,
  [Place of Finish], [Fish Caught], Meals, Gas, Total, Type, Winnings, Notebook) VALUES
 ('2026-03-07', 'BFL', 'Boater', 'Pickwick', 'Waterloo', 1500000, '2 Days', 'Spare prop',
  '12th', 5, 250000, 800000, 2550000, 'Money', 450, 'Wind from the south all day.'),
 ('2026-06-20', 'Toyota Series', 'Co-angler', 'Guntersville', 'Goose Pond', 3000000, '3 Days',
  '', '3rd', 5, NULL, NULL, NULL, 'Fishing Gear', 300, ''),
 ('2025-10-11', 'Bass Nation', 'Boater', 'Lake Eufaula', 'Goose Pond', 2000000, '1 Day', '',
  '40th', 2, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Sponser ([Sponsor Name], [Sponsor Phone], [Total Value]) VALUES
 ('Tackle Barn', '555-0101', '250');
INSERT INTO Points ([Tournment Trail], Division, Points, Ranking) VALUES ('BFL', 'Boater', 812, 14);
INSERT INTO [Best Tournament] (Tournament, Date, Lake, Date2) VALUES
 ('Fall Classic', '2024-10-05', 'Pickwick', '20241005');
INSERT INTO Practise (Date, Lake, Ramp, [Fish Caught], Weather, Notes) VALUES
 ('2026-04-18', 'Guntersville', 'Goose Pond', 12, 'Sunny', 'Grass edges after noon.');
INSERT INTO Patterns (Lake, Month, Lure, Pattern) VALUES ('Guntersville', 'April', 'Rattle Trap',
 'Red trap over the grass flats');
INSERT INTO Reminders (Date, Reminder) VALUES ('2026-05-14', 'Change lower unit oil');
INSERT INTO Contacts (Name, City, State, Email) VALUES ('Ann Hooker', 'Florence', 'AL',
 'ann@example.com');
INSERT INTO Memberships (Organization, [Member Number]) VALUES ('Bass Nation', 'BN-1234');
INSERT INTO Lodging ([Hotel / Motel], City, [From Date], [To Date], Date2) VALUES
 ('Lakeside Inn', 'Guntersville', '2026-06-18', '2026-06-21', '20260618');
INSERT INTO Rods ([Reel Make], [Reel Model], [Rod Make], [Rod Model]) VALUES
 ('Shimano', 'Curado 200', 'St. Croix', 'Legend');
INSERT INTO Boat (Boat, Motor) VALUES ('Skeeter ZX200', 'Yamaha 200');
INSERT INTO Equipment (Item, Make) VALUES ('Trolling motor', 'Minn Kota');
)";

} // namespace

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
    testkit::execute(env.logDatabase(), QString::fromUtf8(records));
    {
        Vault vault(env.logDatabase(), env.services().vaultDatabase());
        vault.unlock("kelp");
        vault.add(Vault::Table::Personal,
                  {"Pat Angler", "12 Lake Rd", "", "Florence", "AL", "35630", "pat@example.com"});
        vault.add(Vault::Table::Card, {"Visa", "4111111111111111", "737", "04", "2027"});
    }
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
        }
        QTest::qWait(150);
        if (w->grab().save(QDir(out).filePath(name + QStringLiteral(".png"))))
            ++written;
    }
    QWidget* utility = program.open(QStringLiteral("frmDbutility"));
    QTest::qWait(150);
    written += utility->grab().save(QDir(out).filePath(QStringLiteral("frmDbutility.png")));
    std::printf("%d windows written to %s\n", written, qPrintable(out));
    return written > 0 ? 0 : 1;
}
