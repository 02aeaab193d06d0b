// SPDX-License-Identifier: GPL-3.0-or-later
// The log search: its list lines, the ten fields, letter case, errors and fresh reading.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/RecordEditor.h"
#include "tournament/LogSearchWindow.h"
#include "tournament/LogsWindow.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

using namespace creel;

// Each slot runs between init, which starts the program, fills the log database with four
// tournaments and opens frmFind, and cleanup, which ends it again, so no test sees another's
// searches or rows.
class TestLogSearch : public QObject, testkit::ScreenTest<LogSearchWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void listsEveryDatedTournament();
    void eachButtonSearchesItsField_data();
    void eachButtonSearchesItsField();
    void findsAFragmentInAnyCase();
    void noMatchLeavesTheListEmptyAndSilent();
    void apostropheIsASearchError();
    void emptyWordListsEveryFilledField();
    void wildcardsOtherThanTheStarAreLiteral();
    void readsAfreshOnlyWhenReopened();
    void doubleClickOpensTheLog_data();
    void doubleClickOpensTheLog();

private:
    // Watches the list's model from init until cleanup; cleanup drops it before ending the
    // program, so the tester goes before the list it watches.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
    // Reads the window's lines in row order, so each comparison checks their order as well as
    // their text.
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < m_window->lines().rowCount(); ++i)
            out << m_window->lines().line(i);
        return out;
    }
    // The summary label, which reads "N tournaments listed." on opening and "... matched." after a
    // search.
    QString count() const { return get<QLabel>("lblFound")->text(); }
    // The button's object name picks the field searched; the word is set as given, an empty one
    // included.
    void searchFor(const QString& word, const char* button)
    {
        get<QLineEdit>("Text1")->setText(word);
        click(QLatin1String(button));
    }
};

void TestLogSearch::init()
{
    startProgram();
    // Rows one and two fill every searched field; row three has no Date, and row four has no
    // Tournament and a lower-case lake, so the tests can show an undated row is left out and a
    // nameless one is listed as "()".
    testkit::execute(
        m_env->logDatabase(),
        "INSERT INTO Tournament (Date, Tournament, Lake, Ramp, Structure, "
        "[Place of Finish], Weather, [Best Depth], [Best Lure], Memo, Notebook) VALUES "
        "('2026-03-07', 'BFL', 'Lake Guntersville', 'Goose Pond', 'Docks', '3rd', "
        "'Sunny', 'Shallow', 'Spinnerbait', 'wind blown banks', 'Bring rain gear'),"
        "('2025-10-11', 'FLW Costa', 'Pickwick', 'Waterloo', 'Rocks', '41st', 'Rain', "
        "'Deep', 'Jig n Pig', NULL, NULL),"
        "(NULL, 'Undated', 'Lake Guntersville', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        "('2026-06-20', NULL, 'guntersville', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // The screen is opened after the rows exist, so it reads them on opening; rows added later are
    // seen only after a reopen.
    openScreen("frmFind");
    // Every search resets the list's model: each reset is checked against the model contract.
    m_modelTester = std::make_unique<QAbstractItemModelTester>(
        get<QListView>("List1")->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestLogSearch::cleanup()
{
    m_modelTester.reset();
    endProgram();
}

void TestLogSearch::listsEveryDatedTournament()
{
    QCOMPARE(m_window->windowTitle(), QString("Search Tournament Logs"));
    // Each line is the date as M/D/YYYY, four spaces, then the name in brackets; the undated row
    // is missing, so 3 of 4 rows are listed, in insertion order rather than by date.
    QCOMPARE(lines(),
             (QStringList{"3/7/2026    (BFL)", "10/11/2025    (FLW Costa)", "6/20/2026    ()"}));
    QCOMPARE(count(), QString("3 tournaments listed."));
}

// "rain" is in FLW Costa's Weather and in BFL's Notebook, so Command6 and Command10 finding
// different rows for the same word shows that each button searches only its own field; fragments
// such as "n pig" in "Jig n Pig" match mid-word.
void TestLogSearch::eachButtonSearchesItsField_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("found");
    const QStringList bfl{"3/7/2026    (BFL)"};
    const QStringList flw{"10/11/2025    (FLW Costa)"};
    QTest::newRow("Lakes or Rivers") << "Command1"
                                     << "pick" << flw;
    QTest::newRow("Tournament") << "Command2"
                                << "costa" << flw;
    QTest::newRow("Launch Areas") << "Command3"
                                  << "goose" << bfl;
    QTest::newRow("Structure") << "Command4"
                               << "rock" << flw;
    QTest::newRow("Place of Finish") << "Command5"
                                     << "3rd" << bfl;
    QTest::newRow("Weather") << "Command6"
                             << "rain" << flw;
    QTest::newRow("Best Depth") << "Command7"
                                << "shallow" << bfl;
    QTest::newRow("Fishing Notes") << "Command8"
                                   << "banks" << bfl;
    QTest::newRow("Best Lure") << "Command9"
                               << "n pig" << flw;
    QTest::newRow("Notebook") << "Command10"
                              << "rain" << bfl;
}

void TestLogSearch::eachButtonSearchesItsField()
{
    QFETCH(QString, button);
    QFETCH(QString, word);
    QFETCH(QStringList, found);
    searchFor(word, qPrintable(button));
    QCOMPARE(lines(), found);
    // A search that finds its row shows no message.
    QVERIFY(m_env->messages.shown().isEmpty());
}

void TestLogSearch::findsAFragmentInAnyCase()
{
    searchFor("GUNTER", "Command1");
    // The undated tournament is never listed; the others come in the set's order.
    QCOMPARE(lines(), (QStringList{"3/7/2026    (BFL)", "6/20/2026    ()"}));
    // "GUNTER" matches both 'Lake Guntersville' and 'guntersville', whatever their case; one match
    // switches the label to the singular, as in "1 tournament matched.".
    QCOMPARE(count(), QString("2 tournaments matched."));
    searchFor("costa", "Command2");
    QCOMPARE(count(), QString("1 tournament matched."));
}

void TestLogSearch::noMatchLeavesTheListEmptyAndSilent()
{
    // No match is not an error: the list empties and the label says so, with no message box.
    searchFor("Okeechobee", "Command1");
    QVERIFY(lines().isEmpty());
    QCOMPARE(count(), QString("No tournament matched."));
    QVERIFY(m_env->messages.shown().isEmpty());
}

void TestLogSearch::apostropheIsASearchError()
{
    // The apostrophe gives one warning titled "Search Error" and puts focus back in Text1, and the
    // table still holds its 4 rows afterwards.
    searchFor("O'Neil", "Command1");
    QVERIFY(lines().isEmpty());
    QCOMPARE(m_env->messages.count(), 1);
    const auto shown = m_env->messages.last();
    QCOMPARE(
        shown.text,
        QString("Please enter letters or numbers only.\nNo apostrophies or punctuation marks."));
    QCOMPARE(shown.title, QString("Search Error"));
    QCOMPARE(shown.icon, MessageService::Icon::Warning);
    QVERIFY(m_window->findChild<QLineEdit*>("Text1")->hasFocus());
    QCOMPARE(testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament").toInt(), 4);
}

void TestLogSearch::emptyWordListsEveryFilledField()
{
    // An empty word on Command3 lists only rows whose Ramp is filled: BFL and FLW Costa, but not
    // the dated row four, whose Ramp is NULL.
    searchFor("", "Command3");
    QCOMPARE(lines(), (QStringList{"3/7/2026    (BFL)", "10/11/2025    (FLW Costa)"}));
}

void TestLogSearch::wildcardsOtherThanTheStarAreLiteral()
{
    // "?" and "%" are taken as plain characters, so "Pick?ick" misses Pickwick and "%" matches
    // nothing; the plain word afterwards still finds 2 rows, so the failed searches left nothing
    // behind.
    searchFor("Pick?ick", "Command1");
    QVERIFY(lines().isEmpty());
    searchFor("%", "Command1");
    QVERIFY(lines().isEmpty());
    searchFor("Guntersville", "Command1");
    QCOMPARE(lines().size(), 2);
}

void TestLogSearch::readsAfreshOnlyWhenReopened()
{
    // Added after the window opened: a search now still finds only FLW Costa, since searches work
    // on the rows read at opening.
    testkit::execute(m_env->logDatabase(), "INSERT INTO Tournament (Date, Tournament, Lake) VALUES "
                                           "('2026-08-01', 'Late', 'Pickwick')");
    searchFor("pickwick", "Command1");
    QCOMPARE(lines(), (QStringList{"10/11/2025    (FLW Costa)"}));
    // After reopening, the new dated row is read: 3 + 1 = 4 lines, and the search finds both
    // Pickwick rows in insertion order.
    reopenScreen();
    QCOMPARE(lines().size(), 4);
    searchFor("pickwick", "Command1");
    QCOMPARE(lines(), (QStringList{"10/11/2025    (FLW Costa)", "8/1/2026    (Late)"}));
}

void TestLogSearch::doubleClickOpensTheLog_data()
{
    // An empty shownAfter means the log window must keep the tournament it showed before the
    // click.
    QTest::addColumn<bool>("logWindowOpen");
    QTest::addColumn<bool>("writingALog");
    QTest::addColumn<bool>("deletedSince");
    QTest::addColumn<QString>("shownAfter"); // the log window's tournament after the click
    QTest::addColumn<QString>("message");    // the start of the one message, or none
    QTest::newRow("log window closed") << false << false << false << "FLW Costa"
                                       << "";
    QTest::newRow("log window open") << true << false << false << "FLW Costa"
                                     << "";
    QTest::newRow("a log being written") << true << true << false << ""
                                         << "The log window has a log that is not saved yet.";
    QTest::newRow("deleted after the search opened") << true << false << true << ""
                                                     << "This tournament is no longer in the logs";
}

// The log window is the one window the search moves, and only on the user's double-click.
void TestLogSearch::doubleClickOpensTheLog()
{
    QFETCH(bool, logWindowOpen);
    QFETCH(bool, writingALog);
    QFETCH(bool, deletedSince);
    QFETCH(QString, shownAfter);
    QFETCH(QString, message);

    // The log window is opened before the search only in the rows that ask for it; before keeps
    // its tournament, for the rows in which the click must not move it.
    auto* logs = logWindowOpen ? m_program->open<LogsWindow>("frmLogs") : nullptr;
    QString before;
    if (logs) {
        before = logs->logs()->field("Tournament").toString();
        // A log being edited is the case in which the double-click must leave the log window where
        // it is.
        if (writingALog)
            logs->editor()->editRecord();
    }
    searchFor("costa", "Command2");
    QCOMPARE(lines().size(), 1);
    // Rows with deletedSince always open the log window, so logs is set here; the list still shows
    // FLW Costa, but its row is gone, and the refresh takes before from the log window's state
    // after the delete.
    if (deletedSince) {
        testkit::execute(m_env->logDatabase(),
                         "DELETE FROM Tournament WHERE Tournament = 'FLW Costa'");
        logs->logs()->refresh();
        before = logs->logs()->field("Tournament").toString();
    }
    // A double-click as the user makes it: the first click, then the second, which the
    // test tool sends as the double-click event.
    auto* list = get<QListView>("List1");
    // The centre of the first line, in viewport coordinates, as mouse clicks on a view need them.
    const QPoint line = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);

    // Looked up again after the click, because when the window was closed it is the double-click
    // that opens it.
    logs = qobject_cast<LogsWindow*>(m_program->registry.find("frmLogs"));
    QVERIFY(logs);
    QVERIFY(logs->isVisible());
    QCOMPARE(logs->logs()->field("Tournament").toString(),
             shownAfter.isEmpty() ? before : shownAfter);
    // Editing is kept when a log was being written and never started otherwise.
    QCOMPARE(logs->editor()->isEditing(), writingALog);
    if (message.isEmpty()) {
        QVERIFY(m_env->messages.shown().isEmpty());
    } else {
        QCOMPARE(m_env->messages.count(), 1);
        QVERIFY2(m_env->messages.last().text.startsWith(message),
                 qPrintable(m_env->messages.last().text));
    }
    // Ends the edit this row left open before cleanup ends the program.
    if (writingALog)
        logs->editor()->cancel();
}

QTEST_MAIN(TestLogSearch)
#include "tst_logsearch.moc"
