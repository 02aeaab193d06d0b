// SPDX-License-Identifier: GPL-3.0-or-later
// Lodging reservations: the date key, the web site, the nights, the vault command.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"
#include "planning/LodgingScreen.h"
#include "widgets/DatePicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// Drives the Lodging Reservations form through the ScreenTest helper, with the locale fixed once
// for the whole run. init starts the program, seeds two lodgings, each with a From date and a
// matching Date2 key written as yyyymmdd text, and opens frmLodging; cleanup ends the program
// after every test. Tests press controls by object name and then check three things: values read
// back with SQL, the calls the scripted shell received, and the messages the form raised.
class TestLodging : public QObject, testkit::ScreenTest<FormScreen> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void saveWritesTheDateKeyAndTheSortUsesIt();
    void editModeDisablesTheOwnCommands();
    void websiteOpensOnlyAsAWebAddress_data();
    void websiteOpensOnlyAsAWebAddress();
    void nightsBetweenTheDates_data();
    void nightsBetweenTheDates();
    void requiredNameAndDelete();

private:
    // Reads one value from the log database, the one the form writes to.
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    // First-column text of every grid row, top to bottom, used to check the sort order.
    QStringList names()
    {
        auto* grid = get<QTableView>("DBGrid1");
        QStringList out;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            out << grid->model()->index(row, 0).data().toString();
        return out;
    }
};

void TestLodging::init()
{
    startProgram();
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Lodging ([Hotel / Motel], [From Date], Date2, Website) VALUES "
                     "('Budget Inn', '2008-01-15', '20080115', ''),"
                     "('Lakeside Inn', '2006-12-28', '20061228', 'lakeside-inn.example.com')");
    openScreen("frmLodging");
}

void TestLodging::saveWritesTheDateKeyAndTheSortUsesIt()
{
    QCOMPARE(m_window->windowTitle(), QString("Lodging Reservations"));
    click("cmdNew");
    get<QLineEdit>("Text1")->setText("Marina Motel");
    get<DatePicker>("DTPicker1")->setDate(QDate(2007, 3, 3));
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 0);
    QCOMPARE(stored("SELECT Date2 FROM Lodging WHERE [Hotel / Motel] = 'Marina Motel'"),
             QVariant("20070303"));
    click("cmdSort");
    // cmdSort orders the grid by ascending Date2 key, which puts the new motel between the two
    // seeded lodgings.
    QCOMPARE(names(), (QStringList{"Lakeside Inn", "Marina Motel", "Budget Inn"}));

    // Changing only the From date moves the key with it; no date leaves no key.
    auto* grid = get<QTableView>("DBGrid1");
    // After the sort, row 1 is the new motel. Changing only its From date must rewrite the key,
    // and clearing the date must store NULL rather than an empty key.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    click("cmdEdit");
    get<DatePicker>("DTPicker1")->setDate(QDate(2009, 2, 1));
    click("cmdSave");
    QCOMPARE(stored("SELECT Date2 FROM Lodging WHERE [Hotel / Motel] = 'Marina Motel'"),
             QVariant("20090201"));
    click("cmdEdit");
    get<DatePicker>("DTPicker1")->clear();
    click("cmdSave");
    QVERIFY(stored("SELECT Date2 FROM Lodging WHERE [Hotel / Motel] = 'Marina Motel'").isNull());
}

void TestLodging::editModeDisablesTheOwnCommands()
{
    click("cmdEdit");
    // While a record is being edited, the site, sort and card commands, the grid, Exit and
    // Minimize are all off. The site field and the end date are open for input; Cancel turns both
    // back.
    for (const char* name :
         {"cmdWebsite", "cmdSort", "cmdCcard", "DBGrid1", "cmdExit", "cmdMinimize"})
        QVERIFY2(!get(name)->isEnabled(), name);
    QVERIFY(!get<QLineEdit>("Text7")->isReadOnly());
    QVERIFY(get("DTPicker2")->isEnabled());
    click("cmdCancel");
    QVERIFY(get("cmdWebsite")->isEnabled());
    QVERIFY(!get("DTPicker2")->isEnabled());
}

void TestLodging::websiteOpensOnlyAsAWebAddress_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("message"); // contained in the one message; empty: none
    QTest::newRow("empty") << "" << QStringList() << "There is no Website listed.";
    QTest::newRow("bare host") << "lakeside-inn.example.com"
                               << QStringList{"url http://lakeside-inn.example.com"} << "";
    QTest::newRow("https") << "https://book.example.com/a?b=c"
                           << QStringList{"url https://book.example.com/a?b=c"} << "";
    QTest::newRow("a file") << "file:///etc/passwd" << QStringList() << "file";
    QTest::newRow("a script") << "javascript:alert(1)" << QStringList() << "javascript";
}

void TestLodging::websiteOpensOnlyAsAWebAddress()
{
    QFETCH(QString, site);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);
    click("cmdEdit");
    get<QLineEdit>("Text7")->setText(site);
    click("cmdSave");
    click("cmdWebsite");
    QCOMPARE(m_env->shell.calls, calls);
    QCOMPARE(m_env->messages.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(m_env->messages.last().text.contains(message),
                 qPrintable(m_env->messages.last().text));
}

void TestLodging::nightsBetweenTheDates_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("nights");
    QTest::newRow("three") << QDate(2026, 6, 18) << QDate(2026, 6, 21) << "3 nights";
    QTest::newRow("one") << QDate(2026, 6, 18) << QDate(2026, 6, 19) << "1 night";
    // An end before the start, or no end at all, leaves the text empty; a single night uses the
    // singular.
    QTest::newRow("backwards") << QDate(2026, 6, 18) << QDate(2026, 6, 17) << "";
    QTest::newRow("no end") << QDate(2026, 6, 18) << QDate() << "";
}

void TestLodging::nightsBetweenTheDates()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, nights);
    // nightsBetween and the lblNights label shown while editing must agree for every row.
    QCOMPARE(nightsBetween(from, to), nights);
    click("cmdEdit");
    get<DatePicker>("DTPicker1")->setDate(from);
    if (to.isValid())
        get<DatePicker>("DTPicker2")->setDate(to);
    else
        get<DatePicker>("DTPicker2")->clear();
    QCOMPARE(get<QLabel>("lblNights")->text(), nights);
}

void TestLodging::requiredNameAndDelete()
{
    click("cmdNew");
    // Saving a new record with no name is refused with a message, and the editor stays in editing.
    click("cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please enter a Motel Name or click Cancel."));
    QVERIFY(m_window->editor()->isEditing());
    click("cmdCancel");
    // The yes answer covers the first delete prompt, so the first lodging goes. The second delete
    // is refused outright because one record must always remain, and the count ends at 1.
    m_env->messages.answerNext(true);
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text, QString("Are you sure you want to delete Budget Inn ?"));
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text,
             QString("This Lodging can not be deleted.\nYou can edit this Lodging.\n"
                     "At least one record has to be present at all times."));
    QCOMPARE(stored("SELECT count(*) FROM Lodging"), QVariant(qint64(1)));
}

QTEST_MAIN(TestLodging)
#include "tst_lodging.moc"
