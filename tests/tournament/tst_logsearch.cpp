// The log search: its list lines, the ten fields, letter case, errors and fresh reading.
#include "ScriptedServices.h"
#include "tournament/LogSearchWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace creel;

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

private:
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < m_window->lines().rowCount(); ++i)
            out << m_window->lines().line(i);
        return out;
    }
    void searchFor(const QString& word, const char* button)
    {
        get<QLineEdit>("Text1")->setText(word);
        click(QLatin1String(button));
    }
};

void TestLogSearch::init()
{
    startProgram();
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
    openScreen("frmFind");
}

void TestLogSearch::cleanup()
{
    endProgram();
}

void TestLogSearch::listsEveryDatedTournament()
{
    QCOMPARE(m_window->windowTitle(), QString("Search Tournament Logs"));
    QCOMPARE(lines(), (QStringList{"3/7/26    (BFL)", "10/11/25    (FLW Costa)", "6/20/26    ()"}));
}

void TestLogSearch::eachButtonSearchesItsField_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("found");
    const QStringList bfl{"3/7/26    (BFL)"};
    const QStringList flw{"10/11/25    (FLW Costa)"};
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
    QVERIFY(m_env->messages.shown().isEmpty());
}

void TestLogSearch::findsAFragmentInAnyCase()
{
    searchFor("GUNTER", "Command1");
    // The undated tournament is never listed; the others come in the set's order.
    QCOMPARE(lines(), (QStringList{"3/7/26    (BFL)", "6/20/26    ()"}));
}

void TestLogSearch::noMatchLeavesTheListEmptyAndSilent()
{
    searchFor("Okeechobee", "Command1");
    QVERIFY(lines().isEmpty());
    QVERIFY(m_env->messages.shown().isEmpty());
}

void TestLogSearch::apostropheIsASearchError()
{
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
    searchFor("", "Command3");
    QCOMPARE(lines(), (QStringList{"3/7/26    (BFL)", "10/11/25    (FLW Costa)"}));
}

void TestLogSearch::wildcardsOtherThanTheStarAreLiteral()
{
    searchFor("Pick?ick", "Command1");
    QVERIFY(lines().isEmpty());
    searchFor("%", "Command1");
    QVERIFY(lines().isEmpty());
    searchFor("Guntersville", "Command1");
    QCOMPARE(lines().size(), 2);
}

void TestLogSearch::readsAfreshOnlyWhenReopened()
{
    testkit::execute(m_env->logDatabase(), "INSERT INTO Tournament (Date, Tournament, Lake) VALUES "
                                           "('2026-08-01', 'Late', 'Pickwick')");
    searchFor("pickwick", "Command1");
    QCOMPARE(lines(), (QStringList{"10/11/25    (FLW Costa)"}));
    reopenScreen();
    QCOMPARE(lines().size(), 4);
    searchFor("pickwick", "Command1");
    QCOMPARE(lines(), (QStringList{"10/11/25    (FLW Costa)", "8/1/26    (Late)"}));
}

QTEST_MAIN(TestLogSearch)
#include "tst_logsearch.moc"
