// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedServices.h"

#include "Screens.h"
#include "data/DeliveredDatabases.h"
#include "moon/LakePositions.h"
#include "vault/Vault.h"
#include "widgets/CalmFocusStyle.h"

#include <QAbstractButton>
#include <QFile>
#include <QLocale>
#include <QPalette>
#include <QtTest>

namespace creel::testkit {

// Each message is appended with question false, so count() and last() see plain messages and
// questions in the order they came.
void ScriptedMessages::show(QWidget*, Icon icon, const QString& text, const QString& title)
{
    m_shown.append({icon, title, text, false});
}

bool ScriptedMessages::askYesNo(QWidget*, Icon icon, const QString& text, const QString& title)
{
    m_shown.append({icon, title, text, true});
    // Answers are taken first in, first out; with the queue empty the answer is No, and the
    // question is still recorded above.
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

QString ScriptedFileDialogs::answer(const Asked& asked)
{
    // The request is recorded before it is answered, so asked() lists cancelled dialogs too; an
    // empty queue gives an empty path, which reads as a cancel.
    m_asked.append(asked);
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}

QString ScriptedFileDialogs::openFile(QWidget*, const QString& title, const QString& filter,
                                      const QString& presetName)
{
    return answer({QStringLiteral("open"), title, filter, presetName});
}

QStringList ScriptedFileDialogs::openFiles(QWidget*, const QString& title, const QString& filter)
{
    const QString paths = answer({QStringLiteral("open files"), title, filter, QString()});
    // One queued answer serves the whole dialog: two paths joined by a newline yield two paths,
    // and an empty answer yields an empty list rather than a list holding one empty string.
    return paths.isEmpty() ? QStringList() : paths.split(QLatin1Char('\n'));
}

QString ScriptedFileDialogs::saveFile(QWidget*, const QString& title, const QString& filter,
                                      const QString& presetName)
{
    return answer({QStringLiteral("save"), title, filter, presetName});
}

QString ScriptedFileDialogs::chooseFolder(QWidget*, const QString& title)
{
    return answer({QStringLiteral("folder"), title, QString(), QString()});
}

// The owned folder is made in the initializer list so that it exists before wire reads its path.
TestEnvironment::TestEnvironment() : m_folder(std::make_unique<ProgramFolder>())
{
    wire(m_folder->folder());
}

// m_folder stays null here, so nothing of the folder is removed on destruction and the caller
// keeps its files.
TestEnvironment::TestEnvironment(const QString& programFolder)
{
    wire(programFolder);
}

TestEnvironment::~TestEnvironment() = default;

void TestEnvironment::wire(const QString& programFolder)
{
    // Services holds addresses of this object's own members, so it is valid only while this
    // environment lives, and each scripted service a test inspects is the very object the program
    // calls.
    m_services.messages = &messages;
    m_services.files = &files;
    m_services.clock = &clock;
    m_services.shell = &shell;
    m_services.clipboard = &clipboard;
    m_services.printing = &printer;
    m_services.programFolder = programFolder;
    // The lambda reads the field at each call, so a test may change othersRunning after wiring and
    // the program sees the new value.
    m_services.othersRunning = [this] { return othersRunning; };
}

namespace {
// Fills the catalog and hands it back so that filling can happen inside the registry's
// initializer; catalog is declared before registry, so it is already constructed there.
const ScreenCatalog& filled(ScreenCatalog& catalog)
{
    fillScreenCatalog(catalog);
    return catalog;
}
} // namespace

Program::Program(const Services& services) : registry(services, filled(catalog))
{
    CalmFocusStyle::install();
}

Program::~Program()
{
    // Windows are closed while registry and catalog still exist, before the members are destroyed.
    registry.closeAll();
}

void click(const QObject* root, const QString& name)
{
    // control ends the test program with qFatal when no button of that name exists, so a renamed
    // control stops the run instead of clicking nothing.
    QTest::mouseClick(control<QAbstractButton>(root, name), Qt::LeftButton);
}

void chartExportRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("starts");
    // Rows for a data-driven QTest function: a picture must start with the PNG signature bytes and
    // a PDF with %PDF.
    QTest::newRow("picture") << "charts.png" << QByteArray("\x89PNG");
    QTest::newRow("pdf") << "charts.pdf" << QByteArray("%PDF");
    // The folder nowhere is never created, so the export must fail; the empty starts marks that no
    // file may appear.
    QTest::newRow("in a missing folder") << "nowhere/charts.png" << QByteArray();
}

void checkChartExport(TestEnvironment& environment, QWidget* window, const QString& name,
                      const QByteArray& starts)
{
    // Plain concatenation, so a name with a subfolder such as nowhere/charts.png stays under the
    // environment's folder.
    const QString path = environment.folder() + '/' + name;
    // The answer is queued before the click because the export asks its file dialog while handling
    // the click.
    environment.files.answerNext(path);
    click(window, QStringLiteral("cmdExportChart"));
    QFile file(path);
    if (starts.isEmpty()) {
        QVERIFY(!file.exists());
        // Only the last message is checked on this path, so earlier messages in the same test do
        // not matter here.
        QVERIFY(environment.messages.last().text.startsWith("The charts were not saved to"));
        return;
    }
    // On success no message at all may have been recorded since the environment began or was
    // cleared, so a test that showed messages earlier must clear them first; a failing check
    // returns from this helper, not from the caller's test function.
    QCOMPARE(environment.messages.count(), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(starts));
}

bool closeWindow(QWidget* window)
{
    // close returns false when the window ignored its close event; nothing is flushed then and the
    // window stays.
    if (!window->close())
        return false;
    // Deferred deletes are delivered now, so a window that deletes itself later on close is gone
    // before this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

namespace {

// The fixture script, run as one SQL text; doubled quotes inside strings are SQL's escaped
// apostrophe, so '50''s' stores 50's. Some columns hold empty strings in some rows and NULL in
// others, and one lure appears under several spellings, one with a trailing space, so code reading
// these rows meets each form.
const char* records = R"(
INSERT INTO Trails VALUES ('BFL'), ('Bass Nation'), ('Toyota Series');
INSERT INTO Division VALUES ('Boater'), ('Co-angler');
INSERT INTO Lakes VALUES ('Guntersville'), ('Pickwick'), ('Lake Eufaula');
INSERT INTO Launch VALUES ('Goose Pond'), ('Waterloo');
INSERT INTO Tournament (Date, Tournament, Division, Lake, Ramp, [Entry Fee], Days, Notes,
  [Place of Finish], [Fish Caught], Meals, Gas, Total, Type, Winnings, Notebook,
  [Number of Contestants], [Fish Weighed], [Total Pounds], [Big Fish], [Best Lure], [Lure Color],
  Structure, [Best Depth], [Water Temp], [Water Color], [Air Temp], Weather, [Moon Phase]) VALUES
 ('2026-03-07', 'BFL', 'Boater', 'Pickwick', 'Waterloo', 1500000, '2 Days', 'Spare prop',
  '12th', 5, 250000, 800000, 2550000, 'Money', 450, 'Wind from the south all day.',
  160, 5, 15.62, 4.31, 'Spinnerbait', 'White', 'Points', 'Shallow', '50''s', 'Stained', '60''s',
  'Partly Cloudy', 'Full Moon'),
 ('2026-06-20', 'Toyota Series', 'Co-angler', 'Guntersville', 'Goose Pond', 3000000, '3 Days',
  '', '3rd', 5, NULL, NULL, NULL, 'Fishing Gear', 300, '',
  180, 5, 19.75, 6.12, 'Zara Spook', 'Shad', 'Weeds', 'Top Water', '80''s', 'Clear', '90''s',
  'Sunny', NULL),
 ('2025-10-11', 'Bass Nation', 'Boater', 'Lake Eufaula', 'Goose Pond', 2000000, '1 Day', '',
  '40th', 2, NULL, NULL, NULL, NULL, NULL, NULL,
  95, 2, 4.10, 2.35, 'Crankbait', 'Shad', 'Stumps', 'Medium', '70''s', 'Muddy', '70''s',
  'Overcast', 'Half Moon'),
 ('2026-09-12', 'Bass Nation Southern Divisional Championship', 'Co-angler',
  'Lake Guntersville / Tennessee River', 'Guntersville City Harbor', 2500000, '3 Days', '',
  '112th', 9, NULL, NULL, NULL, NULL, NULL, NULL,
  260, 9, 21.40, 5.02, 'Texas Rig Worm', 'Green', 'Weeds', 'Deep', '80''s', 'Stained', '80''s',
  'Sunny', '');
-- The season before: what the angler logged in his first year.
INSERT INTO Tournament (Date, Tournament, Division, Lake, Ramp, Days, [Place of Finish],
  [Number of Contestants], Points, [Fish Caught], [Fish Weighed], [Total Pounds], [Big Fish],
  [Best Lure], [Lure Color], Structure, [Best Depth], [Water Temp], [Water Color], [Air Temp],
  Weather, [Wind Speed], [Wind Direction], [Moon Phase]) VALUES
 ('2025-03-15', 'BFL', 'Boater', 'Pickwick', 'Waterloo', '1 Day', '22nd', 150, 179, 5, 5, 13.05,
  3.90, 'Spinnerbait', 'Chartreuse', 'Points', 'Shallow', '50''s', 'Stained', '50''s', 'Overcast',
  'Moderate', 'South', ''),
 ('2025-04-12', 'BFL', 'Boater', 'Guntersville', 'Goose Pond', '1 Day', '8th', 170, 193, 5, 5,
  18.22, 5.44, 'Rattle Trap', 'Red', 'Weeds', 'Shallow', '60''s', 'Stained', '70''s',
  'Partly Cloudy', 'Light', 'Southwest', 'Full Moon'),
 ('2025-05-17', 'BFL', 'Boater', 'Pickwick', 'Waterloo', '1 Day', '5th', 140, 196, 5, 5, 17.80,
  4.75, 'spinnerbait ', 'White', 'Points', 'Medium', '60''s', 'Stained', '70''s', 'Sunny', 'Light',
  'West', NULL),
 ('2025-06-14', 'BFL', 'Boater', 'Pickwick', 'Waterloo', '1 Day', '31st', 155, 170, 4, 4, 10.15,
  3.02, 'Carolina Rig', 'Green', 'Brush Piles', 'Deep', '80''s', 'Clear', '90''s', 'Sunny', 'Calm',
  'East', 'Dark Moon'),
 ('2025-08-09', 'Toyota Series', 'Co-angler', 'Guntersville', 'Goose Pond', '2 Days', '17th',
  200, 184, 6, 5, 16.38, 4.20, 'Zara Spook', 'Shad', 'Weeds', 'Top Water', '80''s', 'Clear',
  '90''s', 'Sunny', 'Calm', 'South', 'Quarter Moon'),
 ('2025-09-13', 'BFL', 'Boater', 'Pickwick', 'Waterloo', '1 Day', '2nd', 130, 199, 5, 5, 20.45,
  6.80, 'Spinner bait', 'White', 'Points', 'Shallow', '70''s', 'Stained', '80''s', 'Overcast',
  'Moderate', 'Northwest', '');
INSERT INTO Practise (Date, Lake, Ramp, [Fish Caught], [Total Pounds], [Big Fish], Weather,
  [Best Lure], [Lure Color], Structure, [Best Depth], [Water Temp], [Water Color], [Moon Phase],
  Notes) VALUES
 ('2026-04-18', 'Guntersville', 'Goose Pond', 12, 24.10, 6.90, 'Sunny', 'Rattle Trap', 'Red',
  'Weeds', 'Shallow', '60''s', 'Stained', '', 'Grass edges after noon.'),
 ('2025-03-08', 'Pickwick', 'Waterloo', 8, 16.20, 4.05, 'Overcast', 'Spinnerbait', 'White',
  'Points', 'Shallow', '50''s', 'Stained', 'Half Moon', 'Wind-blown points held the fish.'),
 ('2025-08-02', 'Guntersville', 'Goose Pond', 6, 12.40, 3.60, 'Sunny', 'Zara Spook', 'Shad',
  'Weeds', 'Top Water', '80''s', 'Clear', NULL, 'Early topwater bite, gone by nine.');
INSERT INTO Sponser ([Sponsor Name], [Sponsor Phone], [Total Value]) VALUES
 ('Tackle Barn', '555-0101', '250');
INSERT INTO Points ([Tournment Trail], Division, Points, Ranking) VALUES ('BFL', 'Boater', 812, 14);
INSERT INTO [Best Tournament] (Tournament, Date, Lake, Date2) VALUES
 ('Fall Classic', '2024-10-05', 'Pickwick', '20241005');
INSERT INTO Patterns (Lake, Month, Lure, Pattern) VALUES ('Guntersville', 'April', 'Rattle Trap',
 'Red trap over the grass flats');
INSERT INTO Reminders (Date, Reminder) VALUES ('2026-05-14', 'Change lower unit oil');
INSERT INTO Contacts (Name, City, State, [Home Phone], [Mobile Phone], Email) VALUES
 ('Ann Hooker', 'Florence', 'AL', '(256) 555-0147', '(256) 555-0199',
  'ann.hooker.tournaments@example.com');
INSERT INTO Memberships (Organization, [Member Number]) VALUES ('Bass Nation', 'BN-1234');
INSERT INTO Lodging ([Hotel / Motel], City, [From Date], [To Date], Date2) VALUES
 ('Lakeside Inn', 'Guntersville', '2026-06-18', '2026-06-21', '20260618');
INSERT INTO Rods ([Reel Make], [Reel Model], [Rod Make], [Rod Model]) VALUES
 ('Shimano', 'Curado 200', 'St. Croix', 'Legend');
INSERT INTO Boat (Boat, Motor) VALUES ('Skeeter ZX200', 'Yamaha 200');
INSERT INTO Equipment (Item, Make) VALUES ('Trolling motor', 'Minn Kota');
)";

} // namespace

void fillRealisticRecords(const TestEnvironment& environment)
{
    // The records go in first; the script stops at its first failing statement, which fails the
    // test.
    execute(environment.logDatabase(), QString::fromUtf8(records));
    // Positions are saved under the exact Lake texts used in the records, the long name included;
    // Lake Eufaula gets none.
    for (const solunar::LakePosition& lake :
         {solunar::LakePosition{"Lake Guntersville / Tennessee River", 34.42, -86.23,
                                "America/Chicago"},
          solunar::LakePosition{"Guntersville", 34.42, -86.23, "America/Chicago"},
          solunar::LakePosition{"Pickwick", 34.98, -88.25, "America/Chicago"}})
        solunar::savePosition(environment.logDatabase(), lake);
    // The vault spans the log database and the vault database the services name; it is unlocked
    // before anything is added.
    Vault vault(environment.logDatabase(), environment.services().vaultDatabase());
    vault.unlock("kelp");
    vault.add(Vault::Table::Personal,
              {"Pat Angler", "12 Lake Rd", "", "Florence", "AL", "35630", "pat@example.com"});
    vault.add(Vault::Table::Card, {"Visa", "4111111111111111", "737", "04", "2027"});
}

QPalette darkPalette()
{
    // setColor without a group sets every group, so active and inactive colours match; only the
    // Disabled text roles are then overridden with grey below.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x6f, 0xb0));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return dark;
}

} // namespace creel::testkit
