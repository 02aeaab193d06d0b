// SPDX-License-Identifier: GPL-3.0-or-later
// The tournament logs: display panels and edit panel, the key filter, the sorts and the
// side windows it opens.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/BoundComboBox.h"
#include "editor/RecordEditor.h"
#include "data/ConditionLists.h"
#include "moon/LakePositions.h"
#include "shell/WindowRegistry.h"
#include "tournament/LogsWindow.h"
#include "widgets/ElidingLabel.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

class TestLogs : public QObject, testkit::ScreenTest<LogsWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void sunAndMoonOfTheDayFished();
    void opensInBrowseModeOnTheNewest();
    void editSwapsThePanels();
    void saveWithoutChangesKeepsTheRecord();
    void savedLogShowsInTheDisplayPanels();
    void cancelShowsTheStoredValues();
    void numberBoxesFilterKeys_data();
    void numberBoxesFilterKeys();
    void refusedNumberKeepsEditMode();
    void conditionListsInTheirOrder();
    void sortsReorderTheList_data();
    void sortsReorderTheList();
    void reportsPanelRunsTheThreeLayouts();
    void searchOpensBesideTheLogs();
    void headerShowsLongNamesWhole_data();
    void headerShowsLongNamesWhole();
    void editLeavesTheGridItsRows();

private:
    // The label name is "lbl" plus the field name with its spaces removed: "Place of Finish"
    // becomes lblPlaceofFinish.
    QString shown(const char* field)
    {
        return get<QLabel>(qPrintable("lbl" + QString(field).remove(' ')))->text();
    }
    QVariant stored(const QString& sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    // Only visible top-level widgets count, so a closed or hidden side window yields nullptr.
    QWidget* topLevel(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    }
};

void TestLogs::init()
{
    startProgram();
    // The 2026-03-07 row has NULL in every log field, which is what the tests use as the unlogged
    // tournament.
    testkit::execute(
        m_env->logDatabase(),
        "INSERT INTO Tournament (Date, Tournament, Lake, [Place of Finish], [Fish Caught], "
        "Weather, Memo) VALUES "
        "('2025-10-11', 'BFL', 'Guntersville', '3rd', 5, 'Sunny', 'Docks at noon'),"
        "('2026-03-07', 'BFL', 'Pickwick', NULL, NULL, NULL, NULL),"
        "('2026-06-20', 'FLW', 'Guntersville', '41st', 2, 'Rain', 'Slow')");
    openScreen("frmLogs");
}

void TestLogs::cleanup()
{
    endProgram();
}

void TestLogs::opensInBrowseModeOnTheNewest()
{
    QCOMPARE(m_window->windowTitle(), QString("Tournament Logs"));
    QCOMPARE(get<QLabel>("Label20")->text(), QString("Tournament Logs"));
    // Browse mode shows the three display panels and the menu, and hides the edit panel Picture1
    // and the Save bar.
    for (const char* name : {"jcFrames1", "jcFrames2", "jcFrames3", "jcMenu"})
        QVERIFY2(get(name)->isVisible(), name);
    QVERIFY(!get("Picture1")->isVisible());
    QVERIFY(!get("jcSave")->isVisible());
    QCOMPARE(shown("Tournament"), QString("FLW"));
    // Dates show as month/day/year with no leading zeros.
    QCOMPARE(shown("Date"), QString("6/20/2026"));
    QCOMPARE(shown("Place of Finish"), QString("41st"));
    QCOMPARE(shown("Fish Caught"), QString("2"));
    QCOMPARE(shown("Weather"), QString("Rain"));
    QCOMPARE(get<QPlainTextEdit>("Text1")->toPlainText(), QString("Slow"));
    QVERIFY(get<QPlainTextEdit>("Text1")->isReadOnly());
    // The count follows the three seeded rows.
    QCOMPARE(get<QLabel>("Label51")->text(), QString("3 Logs are Saved."));
    QCOMPARE(get<QPushButton>("cmdEdit")->text(), QString("Edit Log"));
    QCOMPARE(get<QPushButton>("cmdSearch")->toolTip(), QString(" Search the Logs "));
}

void TestLogs::editSwapsThePanels()
{
    click("cmdEdit");
    QVERIFY(get("Picture1")->isVisible());
    QVERIFY(get("Label73")->isVisible());
    QVERIFY(get("jcSave")->isVisible());
    for (const char* name : {"jcFrames2", "jcFrames3", "jcMenu"})
        QVERIFY2(!get(name)->isVisible(), name);
    QVERIFY(get("jcFrames1")->isVisible()); // the tournament stays in sight
    for (const char* name : {"jcSort", "jcStuff", "cmdMinimize", "cmdExit", "cmdSearch", "DBGrid1"})
        QVERIFY2(!get(name)->isEnabled(), name);
    // Edit focuses Text10, the Place of Finish box, already filled with the stored "41st".
    QVERIFY(get("Text10")->hasFocus());
    QCOMPARE(get<QLineEdit>("Text10")->text(), QString("41st"));
    click("cmdCancel");
    QVERIFY(!get("Picture1")->isVisible());
    // Cancel re-enables everything Edit locked.
    for (const char* name : {"jcSort", "jcStuff", "cmdMinimize", "cmdExit", "cmdSearch", "DBGrid1"})
        QVERIFY2(get(name)->isEnabled(), name);
}

void TestLogs::saveWithoutChangesKeepsTheRecord()
{
    // Concatenates every row into one string. ifnull stops a NULL field from blanking its whole
    // row, so a change anywhere alters the result.
    const QString everything = "SELECT group_concat(ifnull(Date,'') || ifnull(Tournament,'') || "
                               "ifnull([Fish Caught],'') || ifnull(Memo,''), '|') FROM Tournament";
    const QVariant before = stored(everything);
    click("cmdEdit");
    click("cmdSave");
    QVERIFY(m_env->messages.shown().isEmpty());
    QCOMPARE(stored(everything), before);
    QCOMPARE(m_window->logs()->field("Tournament").toString(), QString("FLW"));
    QCOMPARE(shown("Place of Finish"), QString("41st"));
}

void TestLogs::savedLogShowsInTheDisplayPanels()
{
    auto* grid = get<QTableView>("DBGrid1");
    grid->setCurrentIndex(grid->model()->index(1, 0)); // the unlogged tournament
    click("cmdEdit");
    QTest::keyClicks(get<QLineEdit>("Text10"), "1st of 180");
    QTest::keyClicks(get<QLineEdit>("Text2"), "180");
    QTest::keyClicks(get<QLineEdit>("Text8"), "6.25");
    // The Winnings box is typed as 1500.5 and must come back with its cents as "1500.50".
    QTest::keyClicks(get<QLineEdit>("Text3"), "1500.5");
    get<BoundComboBox>("Combo1")->setText("Hail"); // typed, not in the list
    get<BoundComboBox>("Combo9")->setText("Spinnerbait");
    get<QPlainTextEdit>("Text9")->setPlainText("Won it on a white spinnerbait.");
    click("cmdSave");
    QVERIFY(m_env->messages.shown().isEmpty());
    QVERIFY(get("jcFrames3")->isVisible());
    QCOMPARE(shown("Place of Finish"), QString("1st of 180"));
    QCOMPARE(shown("Number of Contestants"), QString("180"));
    QCOMPARE(shown("Big Fish"), QString("6.25"));
    QCOMPARE(shown("Winnings"), QString("1500.50")); // money shows its cents
    QCOMPARE(get<QLineEdit>("Text3")->text(), QString("1500.50"));
    QCOMPARE(shown("Weather"), QString("Hail"));
    QCOMPARE(get<QPlainTextEdit>("Text1")->toPlainText(),
             QString("Won it on a white spinnerbait."));
    // Save keeps the same record current in the grid.
    QCOMPARE(grid->currentIndex().row(), 1);
    // Number of Contestants reads back as "180.0", the database's text form of the stored number,
    // while the free-text fields keep the typed values.
    QCOMPARE(
        stored(
            "SELECT [Place of Finish] || '|' || [Number of Contestants] || '|' || Weather || '|' "
            "|| [Best Lure] FROM Tournament WHERE Date = '2026-03-07'"),
        QVariant("1st of 180|180.0|Hail|Spinnerbait"));
}

void TestLogs::cancelShowsTheStoredValues()
{
    click("cmdEdit");
    get<QLineEdit>("Text10")->setText("changed");
    get<BoundComboBox>("Combo1")->setText("Snow");
    click("cmdCancel");
    // Cancel puts back the stored values in the display panels, and the database never saw the
    // edits.
    QCOMPARE(shown("Place of Finish"), QString("41st"));
    QCOMPARE(shown("Weather"), QString("Rain"));
    QCOMPARE(stored("SELECT [Place of Finish] FROM Tournament WHERE Date = '2026-06-20'"),
             QVariant("41st"));
}

void TestLogs::numberBoxesFilterKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");
    // Each number box gets two rows: a letter, refused with one warning, and "3.5", accepted
    // whole.
    for (const char* box : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}) {
        QTest::addRow("%s letter", box) << box << "x"
                                        << "" << 1;
        QTest::addRow("%s 3.5", box) << box << "3.5"
                                     << "3.5" << 0;
    }
    QTest::newRow("place of finish takes letters") << "Text10"
                                                   << "3rd"
                                                   << "3rd" << 0;
}

void TestLogs::numberBoxesFilterKeys()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, messages);
    auto* grid = get<QTableView>("DBGrid1");
    // Starts on the unlogged row, so every box is empty and holds only what the keys typed.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    click("cmdEdit");
    auto* edit = get<QLineEdit>(qPrintable(box));
    edit->setFocus();
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(m_env->messages.count(), messages);
    if (messages) {
        QCOMPARE(m_env->messages.last().text, QString("Please enter numbers only."));
        QCOMPARE(m_env->messages.last().icon, Icon::Warning);
        QCOMPARE(m_env->messages.last().title, QString("Creelwise"));
        QVERIFY(edit->hasFocus());
    }
}

void TestLogs::refusedNumberKeepsEditMode()
{
    click("cmdEdit");
    auto* winnings = get<QLineEdit>("Text3");
    // The key filter lets "1/2" through, and Save then rejects it.
    QTest::keyClicks(winnings, "1/2");
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().icon, Icon::Critical);
    // The message names the field in quotes, and edit mode, the edit panel and the typed text all
    // remain.
    QVERIFY(m_env->messages.last().text.contains("\"Winnings\""));
    QVERIFY(m_window->editor()->isEditing());
    QVERIFY(get("Picture1")->isVisible());
    QCOMPARE(winnings->text(), QString("1/2"));
}

void TestLogs::conditionListsInTheirOrder()
{
    const auto items = [this](const QString& name) {
        auto* combo = m_window->findChild<BoundComboBox*>(name);
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    };
    // There are exactly 11 condition lists. Each combo must hold its list's entries in the same
    // order, not sorted.
    QCOMPARE(conditionLists().size(), size_t(11));
    for (const ConditionList& list : conditionLists())
        QCOMPARE(items(list.control), list.entries);
    QCOMPARE(items("Combo4").first(), QString("'Teens"));
    QCOMPARE(items("Combo11"),
             (QStringList{"Full Moon", "Half Moon", "Quarter Moon", "Dark Moon"}));
    QCOMPARE(items("Combo7").size(), 11);
}

void TestLogs::sortsReorderTheList_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("Tournament: each trail oldest first")
        << "cmdTournament" << QStringList{"10/11/2025", "3/7/2026", "6/20/2026"};
    QTest::newRow("Lake / River") << "cmdLake"
                                  << QStringList{"10/11/2025", "6/20/2026", "3/7/2026"};
    QTest::newRow("Date") << "cmdDate" << QStringList{"6/20/2026", "3/7/2026", "10/11/2025"};
}

void TestLogs::sortsReorderTheList()
{
    QFETCH(QString, button);
    QFETCH(QStringList, dates);
    // Every row starts from the lake order, so the date row proves that newest first is restored
    // by its own button and not left over from opening.
    click("cmdLake");
    click(qPrintable(button));
    auto* grid = get<QTableView>("DBGrid1");
    QStringList shownDates;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shownDates << grid->model()->index(row, 0).data().toString();
    QCOMPARE(shownDates, dates);
    // After a sort, the current record is the grid's first row.
    QCOMPARE(shown("Date"), dates.first());
}

void TestLogs::reportsPanelRunsTheThreeLayouts()
{
    click("cmdPrint");
    // Reports opens as a separate top-level panel and leaves the logs window unminimized.
    QWidget* panel = topLevel("frmReports");
    QVERIFY(panel);
    QCOMPARE(panel->windowTitle(), QString("Reports"));
    QVERIFY(!m_window->isMinimized());
    for (const char* command : {"cmdReportpof", "cmdReportfish", "cmdReportlogs"})
        QTest::mouseClick(panel->findChild<QPushButton*>(command), Qt::LeftButton);
    // The layouts resolve against m_env->folder(), one per button, in click order.
    const QDir folder(m_env->folder());
    QCOMPARE(m_env->printer.reports,
             (QStringList{folder.filePath("pof.rpt"), folder.filePath("fish.rpt"),
                          folder.filePath("log.rpt")}));
    // A second Print brings back the same panel instead of opening another.
    click("cmdPrint");
    QCOMPARE(topLevel("frmReports"), panel);
}

void TestLogs::searchOpensBesideTheLogs()
{
    click("cmdSearch");
    QWidget* search = topLevel("frmFind");
    QVERIFY(search);
    QVERIFY(!m_window->isMinimized());
    // Opening search does not move the current record.
    QCOMPARE(m_window->logs()->field("Tournament").toString(), QString("FLW"));
}

// The edit panel takes room of its own: the window grows instead of squeezing the list.
void TestLogs::editLeavesTheGridItsRows()
{
    auto* grid = get<QTableView>("DBGrid1");
    // The number of whole rows the viewport fits: its height divided by the default row height.
    const int rowsShown = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    click("cmdEdit");
    // Lets the layout apply the panel swap before the viewport is measured again.
    QCoreApplication::processEvents();
    const int rowsInEdit =
        grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    // Edit mode must keep at least as many rows as browse mode, capped at 4: 10 rows in browse
    // requires 4 in edit, and 3 in browse requires 3.
    QVERIFY2(rowsInEdit >= std::min(rowsShown, 4),
             qPrintable(QStringLiteral("%1 rows in browse mode, %2 in edit mode")
                            .arg(rowsShown)
                            .arg(rowsInEdit)));
    click("cmdCancel");
}

void TestLogs::sunAndMoonOfTheDayFished()
{
    // The screen is closed before the lake position is saved and reopened after, so the solunar
    // label is built with that position.
    closeScreen();
    solunar::savePosition(m_env->logDatabase(), {"Guntersville", 34.42, -86.23, "America/Chicago"});
    openScreen("frmLogs");
    // Steps through the rows until the 2025-10-11 record is current; the loop ends only because
    // that date is seeded.
    for (int row = 0; m_window->logs()->field("Date").toDate() != QDate(2025, 10, 11); ++row)
        m_window->logs()->moveTo(row);
    const QString shown = get<QLabel>("lblSolunar")->text();
    // The wide panel of the log has the sun beside the periods of the day fished.
    QVERIFY2(shown.startsWith("Sat 10/11: "), qPrintable(shown));
    QVERIFY2(shown.contains(". Sunrise 06:"), qPrintable(shown));
    // The solunar panel shows only in browse mode: Edit hides it and Cancel brings it back.
    QVERIFY(get("jcSolunar")->isVisible());
    click("cmdEdit");
    QVERIFY(!get("jcSolunar")->isVisible());
    click("cmdCancel");
    QVERIFY(get("jcSolunar")->isVisible());
}

QTEST_MAIN(TestLogs)
void TestLogs::headerShowsLongNamesWhole_data()
{
    QTest::addColumn<QString>("tournament");
    QTest::addColumn<QString>("lake");
    QTest::addColumn<bool>("cut"); // longer than any room: elided, whole in the tooltip
    QTest::newRow("long realistic names") << "Bass Nation Southern Divisional Championship"
                                          << "Lake Guntersville / Tennessee River" << false;
    // Three copies joined by spaces, too long for any room the label can get.
    QTest::newRow("longer than the room")
        << QString("Bass Nation Southern Divisional Championship ").repeated(3).trimmed()
        << "Lake Guntersville / Tennessee River" << true;
}

void TestLogs::headerShowsLongNamesWhole()
{
    QFETCH(QString, tournament);
    QFETCH(QString, lake);
    QFETCH(bool, cut);
    // The inserted record has the latest date, so it becomes the current record once the screen
    // reopens.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Tournament, Lake, Ramp) VALUES "
                     "('2026-09-12', '" +
                         tournament + "', '" + lake + "', 'Guntersville City Harbor')");
    reopenScreen();
    // Waits until the window is exposed, so the labels have real widths before their elision is
    // checked.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    for (const auto& [name, value] :
         {std::pair{"lblTournament", tournament}, std::pair{"lblLake", lake},
          std::pair{"lblRamp", QString("Guntersville City Harbor")},
          std::pair{"lblDate", QString("9/12/2026")}}) {
        auto* label = get<ElidingLabel>(name);
        QCOMPARE(label->text(), value);
        // Only the tournament label is expected cut, and only in the overlong row.
        const bool elided = cut && QLatin1String(name) == QLatin1String("lblTournament");
        QVERIFY2(label->isElided() == elided, name);
        // The displayed text differs from the full text exactly when the label is elided, and then
        // ends with U+2026, the ellipsis.
        QCOMPARE(label->shownText() == value, !elided);
        if (elided)
            QVERIFY(label->shownText().endsWith(QChar(0x2026)));
        // Pointing at a cut name gives it whole.
        if (elided) {
            // A synthetic tooltip event at (5, 5) inside the label stands in for the pointer
            // resting on it.
            QHelpEvent point(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(label, &point);
            QCOMPARE(QToolTip::text(), value);
        }
    }
}

#include "tst_logs.moc"
