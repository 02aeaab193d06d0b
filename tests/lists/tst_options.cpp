// SPDX-License-Identifier: GPL-3.0-or-later
// The four lookup lists: one table of cases serves all of them.
#include "ScriptedServices.h"
#include "catches/Waypoints.h"
#include "data/DataSource.h"
#include "editor/BoundComboBox.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"
#include "lists/OptionsWindow.h"
#include "lists/WaypointPanel.h"
#include "moon/LakePositions.h"
#include "tournament/ScheduleScreen.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// Checks the options window, which edits the trail, lake, launch, division and species lookup
// lists, each on its own panel chosen by a checkable button. columns() builds one data table with
// a row per list. Each row gives the suffix that completes that list's button names and picks its
// editor, plus its selector, name box, table, message, noun and field, so the save and delete
// tests run once per list. A list's editor locks the rest of the window while it edits, and it
// keeps its own current row when the user switches lists. Further tests follow a saved trail into
// the schedule screen's combo, and they exercise a lake's stored position and its spots, with fish
// counts from catches and a GPX import and export.
class TestOptions : public QObject, testkit::ScreenTest<OptionsWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void opensOnTheTrailsWithEveryNameLocked();
    void saveNeedsANameButTakesBlanksAndRepeats_data();
    void saveNeedsANameButTakesBlanksAndRepeats();
    void deleteKeepsTheLastEntry_data();
    void deleteKeepsTheLastEntry();
    void editModeHoldsTheWholeWindow();
    void switchingListsKeepsEachCurrentEntry();
    void emptyListNeitherFailsNorDeletes();
    void scheduleOffersWhatWasSaved();
    void keepsTheLakesPosition();
    void keepsTheLakesSpotsAndTradesThemAsGpx();

private:
    // Counts every row of a table; the name is bracketed so names with spaces work, and init
    // leaves two rows in each list.
    int rows(const QString& table)
    {
        return testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM [" + table + "]")
            .toInt();
    }
    void columns();
};

void TestOptions::init()
{
    startProgram();
    // Species is emptied before its two rows go in, so every list starts with exactly two entries
    // and the counts below build on 2.
    testkit::execute(
        m_env->logDatabase(),
        "INSERT INTO Trails VALUES ('BFL'), ('FLW');"
        "INSERT INTO Lakes VALUES ('Pickwick'), ('Guntersville');"
        "INSERT INTO Launch VALUES ('Goose Pond'), ('Waterloo');"
        "INSERT INTO Division VALUES ('Boater'), ('Co-angler');"
        "DELETE FROM Species; INSERT INTO Species VALUES ('Largemouth'), ('Spotted');");
    // The window is already open when each test body runs, so the tests click straight into it.
    openScreen("frmOptions");
}

void TestOptions::cleanup()
{
    endProgram();
}

// Called from both _data slots, so the save and delete tests run over the same five rows.
void TestOptions::columns()
{
    // ending is appended to cmdNew, cmdSave, cmdDelete and the other button names, and it also
    // selects the list's editor through m_window->editor.
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("nameField");
    QTest::addColumn<QString>("table");
    // required is the warning for an empty name, noun goes into the refusal to delete the last
    // entry, and field is the column searched for the repeated name.
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("noun");
    QTest::addColumn<QString>("field");
    QTest::newRow("trails") << "trail"
                            << "cmdTrails"
                            << "Text2"
                            << "Trails"
                            << "Please enter a Tournament Trail or click Cancel."
                            << "Trail"
                            << "Tournament Trail";
    QTest::newRow("lakes") << "lake"
                           << "cmdLakes"
                           << "Text1"
                           << "Lakes"
                           << "Please enter a Lake or River or click Cancel."
                           << "Lake / River"
                           << "Lake / River";
    QTest::newRow("launch areas") << "launch"
                                  << "cmdLaunch"
                                  << "Text3"
                                  << "Launch"
                                  << "Please enter a Marina or Launch Area or click Cancel."
                                  << "Ramp"
                                  << "Launch";
    QTest::newRow("divisions") << "div"
                               << "cmdDivisions"
                               << "Text4"
                               << "Division"
                               << "Please enter a Division or click Cancel."
                               << "Division"
                               << "Division";
    QTest::newRow("species") << "species"
                             << "cmdSpecies"
                             << "Text5"
                             << "Species"
                             << "Please enter a Species or click Cancel."
                             << "Species"
                             << "Species";
}

void TestOptions::opensOnTheTrailsWithEveryNameLocked()
{
    QCOMPARE(m_window->windowTitle(), QString("Database Options"));
    // Only the trails panel is shown at first, and its button is the checked one.
    QVERIFY(get("PicTrails")->isVisible());
    for (const char* hidden : {"PicLakes", "PicLaunch", "PicDivisions"})
        QVERIFY(!get(hidden)->isVisible());
    QVERIFY(get<QPushButton>("cmdTrails")->isChecked());
    // The name boxes start read-only and are unlocked only by New or Edit.
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"})
        QVERIFY(get<QLineEdit>(name)->isReadOnly());
    QCOMPARE(get<QLineEdit>("Text2")->text(), QString("BFL"));
    QCOMPARE(get<QTableView>("DBGrid2")->model()->headerData(0, Qt::Horizontal).toString(),
             QString("Tournament Trail"));
    QCOMPARE(get<QTableView>("DBGrid4")->model()->headerData(0, Qt::Horizontal).toString(),
             QString("Tournament Trail - Divisions"));
}

void TestOptions::saveNeedsANameButTakesBlanksAndRepeats_data()
{
    columns();
}

void TestOptions::saveNeedsANameButTakesBlanksAndRepeats()
{
    QFETCH(QString, ending);
    QFETCH(QString, selector);
    QFETCH(QString, nameField);
    QFETCH(QString, table);
    QFETCH(QString, required);
    QFETCH(QString, field);
    // Clicking the selector shows that list's panel, so its name box becomes visible.
    click(selector);
    auto* name = get<QLineEdit>(nameField);
    QVERIFY(name->isVisible());

    // New clears the name, unlocks it and puts focus on it for typing.
    click("cmdNew" + ending);
    QVERIFY(!name->isReadOnly());
    QVERIFY(name->hasFocus());
    QCOMPARE(name->text(), QString());
    // An empty name is refused with exactly one warning; the editor stays in editing mode and
    // focus stays on the name.
    click("cmdSave" + ending);
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, required);
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    QCOMPARE(m_env->messages.last().title, QString("Creelwise"));
    QVERIFY(m_window->editor(ending)->isEditing());
    QVERIFY(name->hasFocus());

    // Two spaces count as a name: the save takes the text untrimmed and adds a third row to the
    // two seeded.
    QTest::keyClicks(name, "  ");
    click("cmdSave" + ending);
    QVERIFY(!m_window->editor(ending)->isEditing());
    QVERIFY(name->isReadOnly());
    QCOMPARE(name->text(), QString("  "));
    QCOMPARE(rows(table), 3);

    // The same name saved twice is stored twice with no message, so the message count still holds
    // only the first warning.
    for (int twice = 0; twice < 2; ++twice) {
        click("cmdNew" + ending);
        QTest::keyClicks(name, "Same Name");
        click("cmdSave" + ending);
    }
    QCOMPARE(
        testkit::scalar(
            m_env->logDatabase(),
            QStringLiteral("SELECT count(*) FROM [%1] WHERE [%2] = 'Same Name'").arg(table, field))
            .toInt(),
        2);
    QCOMPARE(m_env->messages.count(), 1);
}

void TestOptions::deleteKeepsTheLastEntry_data()
{
    columns();
}

void TestOptions::deleteKeepsTheLastEntry()
{
    QFETCH(QString, ending);
    QFETCH(QString, selector);
    QFETCH(QString, nameField);
    QFETCH(QString, table);
    QFETCH(QString, noun);
    click(selector);
    auto* name = get<QLineEdit>(nameField);
    // The name shown on entry is the one that Delete removes, and the confirmation quotes it.
    const QString first = name->text();

    // answerNext queues a yes for the confirmation, so the delete goes ahead.
    m_env->messages.answerNext(true);
    click("cmdDelete" + ending);
    QCOMPARE(m_env->messages.last().text, "Are you sure you want to delete " + first + " ?");
    QCOMPARE(m_env->messages.last().title, QString("Delete Information"));
    QCOMPARE(m_env->messages.last().icon, Icon::Question);
    // One of the two seeded rows is left, and the editor moves to it rather than to an empty
    // record.
    QCOMPARE(rows(table), 1);
    QVERIFY(!name->text().isEmpty());
    QVERIFY(name->text() != first); // the remaining entry is current

    // Deleting the only remaining row is refused with a warning built from the noun, and the count
    // stays at 1.
    click("cmdDelete" + ending);
    QCOMPARE(m_env->messages.last().text,
             QStringLiteral("This %1 can not be deleted.\nYou can edit this %1.\n"
                            "At least one record has to be present at all times.")
                 .arg(noun));
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    QCOMPARE(rows(table), 1);
}

void TestOptions::editModeHoldsTheWholeWindow()
{
    // The lake suffix is lowercase, so the lakes' Edit button is cmdEditlake.
    click("cmdLakes");
    click("cmdEditlake");
    // While a list is edited, the selector, exit, minimize and the grid are disabled, so the
    // pending entry cannot be left.
    for (const char* name : {"jcSelect", "cmdExit", "cmdMinimize", "DBGrid1"})
        QVERIFY2(!get(name)->isEnabled(), name);
    // The save bar takes the place of the menu bar for the length of the edit.
    QVERIFY(get("jcSavelake")->isVisible());
    QVERIFY(!get("jcMenulake")->isVisible());
    // close() returns false while the entry is pending.
    QVERIFY(!m_window->close()); // a pending entry is ended by Save or Cancel
    auto* name = get<QLineEdit>("Text1");
    name->setText("Renamed");
    // Cancel drops the typed name, restores the first lake and leaves both rows as they were.
    click("cmdCancellake");
    QCOMPARE(name->text(), QString("Pickwick"));
    QVERIFY(name->isReadOnly());
    for (const char* name : {"jcSelect", "cmdExit", "cmdMinimize", "DBGrid1"})
        QVERIFY2(get(name)->isEnabled(), name);
    QCOMPARE(rows("Lakes"), 2);
}

void TestOptions::switchingListsKeepsEachCurrentEntry()
{
    click("cmdLakes");
    auto* grid = get<QTableView>("DBGrid1");
    // Selecting row 1 in the grid moves the editor, so the name box shows the second lake.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString("Guntersville"));
    // Switching hides the lakes panel and unchecks its button; coming back shows the same current
    // row, not the first.
    click("cmdDivisions");
    QVERIFY(get("PicDivisions")->isVisible());
    QVERIFY(!get("PicLakes")->isVisible());
    QVERIFY(!get<QPushButton>("cmdLakes")->isChecked());
    click("cmdLakes");
    QCOMPARE(get<QLineEdit>("Text1")->text(), QString("Guntersville"));
}

void TestOptions::emptyListNeitherFailsNorDeletes()
{
    // The window is closed before the launch table is emptied and then reopened, so it loads an
    // empty list.
    closeScreen();
    testkit::execute(m_env->logDatabase(), "DELETE FROM Launch");
    openScreen("frmOptions");
    click("cmdLaunch");
    // Edit on an empty list is refused with a warning and does not enter editing.
    click("cmdEditlaunch");
    QVERIFY(!m_window->editor("launch")->isEditing());
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    // Delete on an empty list gets the last-entry refusal as a plain message, not a question.
    click("cmdDeletelaunch");
    QVERIFY(m_env->messages.last().text.startsWith("This Ramp can not be deleted."));
    QVERIFY(!m_env->messages.last().question);
    // New still works on an empty list, and the saved entry becomes current.
    click("cmdNewlaunch");
    QTest::keyClicks(get<QLineEdit>("Text3"), "Ditto Landing");
    click("cmdSavelaunch");
    QCOMPARE(rows("Launch"), 1);
    QCOMPARE(get<QLineEdit>("Text3")->text(), QString("Ditto Landing"));
}

void TestOptions::scheduleOffersWhatWasSaved()
{
    click("cmdNewtrail");
    QTest::keyClicks(get<QLineEdit>("Text2"), "Bassmaster Open");
    click("cmdSavetrail");
    // The schedule screen is built straight from the services, and the unique_ptr owns it and
    // deletes it at the end of the test.
    std::unique_ptr<FormScreen> schedule(makeScheduleScreen(m_env->services()));
    auto* combo = schedule->findChild<BoundComboBox*>("DBCombo1");
    // QAbstractItemModelTester checks the combo's model against the item model contract and
    // reports any break as a QtTest failure.
    QAbstractItemModelTester contract(combo->model(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The new trail follows the two seeded ones, which is neither byte order nor case-blind order,
    // so the combo does not sort by name.
    QCOMPARE(items, (QStringList{"BFL", "FLW", "Bassmaster Open"}));
}

void TestOptions::keepsTheLakesPosition()
{
    click("cmdLakes");
    // The first lake's name is kept so the test can later check that a position belongs to it
    // alone.
    const QString lake = get<QLineEdit>("Text1")->text();
    auto* latitude = get<QLineEdit>("txtLatitude");
    auto* longitude = get<QLineEdit>("txtLongitude");
    auto* zone = get<QComboBox>("cboZone");
    QVERIFY(get("jcPosition")->isEnabled());
    // A latitude beyond the pole is refused with words that say how to write it; nothing is
    // stored, and a file of an earlier version gains no table.
    testkit::makeFirstVersion(m_env->logDatabase());
    // 95 degrees lies beyond the pole and is refused before anything is written.
    QTest::keyClicks(latitude, "95");
    QTest::keyClicks(longitude, "86 13.8 W");
    zone->setCurrentText("America/Chicago");
    click("cmdSavePosition");
    QVERIFY(m_env->messages.last().text.startsWith("Please enter the Latitude in degrees"));
    // The Lake Positions table is not created by the refused save, so the earlier-version file
    // still has no such table.
    QCOMPARE(testkit::scalar(m_env->logDatabase(),
                             "SELECT count(*) FROM sqlite_master WHERE name = 'Lake Positions'")
                 .toInt(),
             0);
    latitude->clear();
    QTest::keyClicks(latitude, "34 25.2 N");
    // A zone typed into the editable combo but missing from its list is refused.
    zone->setCurrentText("Somewhere/Else");
    click("cmdSavePosition");
    QCOMPARE(m_env->messages.last().text, QString("Please choose a Time Zone from the list."));
    zone->setCurrentText("America/Chicago");
    click("cmdSavePosition");
    // 34 25.2 N is 34 + 25.2/60 = 34.42, and 86 13.8 W is -(86 + 13.8/60) = -86.23; the box then
    // shows the latitude with five decimals.
    const auto kept = solunar::positionOf(m_env->logDatabase(), lake);
    QVERIFY(kept);
    QVERIFY(std::abs(kept->latitude - 34.42) < 1e-9);
    QVERIFY(std::abs(kept->longitude + 86.23) < 1e-9);
    QCOMPARE(kept->zone, QString("America/Chicago"));
    QCOMPARE(latitude->text(), QString("34.42000"));
    // The other lake has none; coming back shows the kept one.
    m_window->editor("lake")->source()->moveNext();
    // If moveNext left the same lake current, movePrevious reaches the other one, so the test does
    // not depend on which lake comes first.
    if (get<QLineEdit>("Text1")->text() == lake)
        m_window->editor("lake")->source()->movePrevious();
    QVERIFY(latitude->text().isEmpty());
    QVERIFY(get<QLabel>("lblPosition")->text().startsWith("No position kept for "));
    // Locked while the list is edited: the name may be changing.
    click("cmdEditlake");
    QVERIFY(!get("jcPosition")->isEnabled());
    click("cmdCancellake");
    QVERIFY(get("jcPosition")->isEnabled());
    // A position saved straight to the second lake is removed by the clear button, while the first
    // lake's position survives.
    solunar::savePosition(m_env->logDatabase(), {get<QLineEdit>("Text1")->text(), 1, 2, "UTC"});
    click("cmdClearPosition");
    QVERIFY(!solunar::positionOf(m_env->logDatabase(), get<QLineEdit>("Text1")->text()));
    QVERIFY(solunar::positionOf(m_env->logDatabase(), lake));
}

// A lake's spots typed in, taken from a chartplotter's file with what the lake has left
// out, and written back out for the boat.
void TestOptions::keepsTheLakesSpotsAndTradesThemAsGpx()
{
    click("cmdLakes");
    const QString lake = get<QLineEdit>("Text1")->text();
    // Tab 1 of the lake tabs holds the waypoint panel.
    get<QTabWidget>("tabLake")->setCurrentIndex(1);
    QVERIFY(get("jcWaypoints")->isVisible());
    QTest::keyClicks(get<QLineEdit>("txtSpotName"), "Hump");
    // 34 26.478 N is 34 + 26.478/60 = 34.4413, shown as 34.44130; Return in the note box adds the
    // spot as the add button does.
    QTest::keyClicks(get<QLineEdit>("txtSpotLatitude"), "34 26.478 N");
    QTest::keyClicks(get<QLineEdit>("txtSpotLongitude"), "86 11.732 W");
    QTest::keyClicks(get<QLineEdit>("txtSpotDepth"), "12");
    QTest::keyClick(get<QLineEdit>("txtSpotNote"), Qt::Key_Return);
    auto* grid = get<QTableWidget>("grdWaypoints");
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 1)->text(), QString("34.44130"));

    // A latitude of 91 lies beyond the pole, so the spot is refused with a hint on how to type it
    // and the grid keeps one row.
    QTest::keyClicks(get<QLineEdit>("txtSpotName"), "Bad");
    QTest::keyClicks(get<QLineEdit>("txtSpotLatitude"), "91");
    click("cmdAddSpot");
    QCOMPARE(m_env->messages.last().text,
             QString("\"91\" is no latitude. Type it as 34.42 or 34 25.2 N."));
    QCOMPARE(grid->rowCount(), 1);

    // The file holds one waypoint that matches the kept spot to within rounding, and one new spot
    // that has a description.
    const QString gpx = testkit::writeFile(
        m_env->folder() + "/plotter.gpx",
        "<?xml version=\"1.0\"?><gpx xmlns=\"http://www.topografix.com/GPX/1/1\" "
        "version=\"1.1\" creator=\"GPSMAP\"><wpt lat=\"34.441301\" lon=\"-86.195534\">"
        "<name>Hump again</name></wpt><wpt lat=\"34.3981\" lon=\"-86.2113\"><name>Docks"
        "</name><desc>back row</desc></wpt></gpx>");
    // The file dialog answers with this file, and the next question is answered yes, which accepts
    // the import preview.
    m_env->files.answerNext(gpx);
    m_env->messages.answerNext(true);
    // The import ends later, announced by importEnded, so the spy waits up to five seconds before
    // the preview is read.
    QSignalSpy ended(get<WaypointPanel>("jcWaypoints"), &WaypointPanel::importEnded);
    click("cmdImportGpx");
    QVERIFY(ended.wait(5000));
    const QString preview = m_env->messages.last().text;
    // The preview counts only the new spot and names the left-out one with its distance to the
    // kept spot, rounded to 0 m.
    QVERIFY2(preview.startsWith("Add 1 spots to " + lake + "?\n\nDocks") &&
                 preview.contains("Left out, as the lake has them:\nHump again (0 m from Hump)"),
             qPrintable(preview));
    QCOMPARE(grid->rowCount(), 2);

    // A spot shows how many fish the catches of its lake name it with, however they spell
    // it, and lists them; a spot of that name on another lake is not this one.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Lake) VALUES ('2026-04-11', '" + lake +
                         "'), ('2026-05-02', 'Elsewhere'); INSERT INTO Catches (Owner, Record, "
                         "Time, Species, Weight, Spot) SELECT 'Tournament', rowid, '07:10', "
                         "'Largemouth', 5200, 'hump' FROM Tournament WHERE Lake = '" +
                         lake +
                         "'; INSERT INTO Catches (Owner, Record, Time, Spot, Fate) SELECT "
                         "'Tournament', rowid, '06:05', ' HUMP ', 'Released' FROM Tournament;");
    // Switching tabs away and back makes the grid show the catches inserted just before.
    get<QTabWidget>("tabLake")->setCurrentIndex(0);
    get<QTabWidget>("tabLake")->setCurrentIndex(1);
    // Spots are listed by name, so the imported spot is row 0 and the one typed first is row 1.
    QCOMPARE(grid->item(1, 0)->text(), QString("Hump"));
    QCOMPARE(grid->horizontalHeaderItem(4)->text(), QString("Fish"));
    // Two fish match Hump on this lake, one spelled in lowercase and one in spaced capitals; the
    // spaced one inserted for the other lake's tournament is not counted.
    QCOMPARE(grid->item(1, 4)->text(), QString("2"));
    QCOMPARE(grid->item(0, 4)->text(), QString()); // no fish at the docks yet
    QCOMPARE(grid->item(0, 5)->text(), QString("back row"));
    grid->setCurrentCell(1, 0);
    click("cmdSpotCatches");
    // Returns the visible spot-catches window from the top-level widgets, or null when none is
    // shown.
    const auto spotWindow = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmSpotCatches" && top->isVisible())
                return top;
        return static_cast<QWidget*>(nullptr);
    };
    QWidget* list = spotWindow();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QString("Fish Caught at Hump"));
    auto* caught = testkit::control<QTableWidget>(list, "grdSpotCatches");
    // Rows are ordered by time, so the released fish of 06:05 comes before the 07:10 largemouth.
    QCOMPARE(caught->rowCount(), 2);
    QCOMPARE(caught->item(0, 2)->text(), QString("06:05")); // by time on the day
    QCOMPARE(caught->item(0, 8)->text(), QString("Released"));
    QCOMPARE(caught->item(1, 3)->text(), QString("Largemouth"));
    // The stored 5200 shows as 3.25 lb, so 1600 stored units make a pound.
    QCOMPARE(caught->item(1, 4)->text(), QString("3.25 lb"));
    QCOMPARE(testkit::control<QLabel>(list, "lblSpotCatches")->text(),
             "2 fish were caught at Hump on " + lake + ".");
    list->close();
    // QTRY_VERIFY keeps polling while events are processed, because the closed window may stay
    // visible for a moment.
    QTRY_VERIFY(!spotWindow());

    const QString out = m_env->folder() + "/boat.gpx";
    m_env->files.answerNext(out);
    // The export writes to the name the file dialog answers, and reading the file back gives both
    // spots in name order.
    click("cmdExportGpx");
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const auto back = catches::readGpx(written.readAll());
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0].name, QString("Docks"));
    QCOMPARE(back[1].name, QString("Hump"));
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
