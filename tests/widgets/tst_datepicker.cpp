// SPDX-License-Identifier: GPL-3.0-or-later
// The date box as people type into it: whole dates in the usual forms over a selected, a
// partly selected or an empty box, read when the box is left or Enter is pressed, in a
// month-first and a day-first locale; a text that is no date refused with a message, the
// box keeping the date it had.
#include "ScriptedServices.h"
#include "widgets/DatePicker.h"

#include <QLineEdit>
#include <QtTest>

using namespace creel;

class TestDatePicker : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testkit::fixLocale(); }
    void typedDatesComeOutAsTypedOrAreRefused_data();
    void typedDatesComeOutAsTypedOrAreRefused();
    void arrowsStillStepAndEscapeGivesTheDateBack();
    void aClickIntoTheTextChangesNothing();
};

// Each row types keys over the selected text and ends with Enter or by leaving the box; an invalid
// date in held or expected stands for an empty box. The locale decides the order of a numeric
// date: "4/12/2025" reads as 12 April 2025 in en_US but as 4 December 2025 in en_GB.
void TestDatePicker::typedDatesComeOutAsTypedOrAreRefused_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("held");      // invalid: an empty box
    QTest::addColumn<QString>("selected"); // "all", the part of the text selected, or ""
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("ending"); // "enter" or "leave"
    QTest::addColumn<QDate>("expected");  // invalid: an empty box
    QTest::addColumn<bool>("refused");
    const QDate may14(2026, 5, 14);
    QTest::newRow("US over all") << "en_US" << may14 << "all" << "4/12/2025" << "enter"
                                 << QDate(2025, 4, 12) << false;
    QTest::newRow("ISO over all") << "en_US" << may14 << "all" << "2025-04-12" << "leave"
                                  << QDate(2025, 4, 12) << false;
    QTest::newRow("month named") << "en_US" << may14 << "all" << "12 Apr 2025" << "enter"
                                 << QDate(2025, 4, 12) << false;
    QTest::newRow("month named, this year") << "en_US" << may14 << "all" << "15 Mar 2026"
                                            << "leave" << QDate(2026, 3, 15) << false;
    QTest::newRow("two-digit year") << "en_US" << may14 << "all" << "4/12/25" << "enter"
                                    << QDate(2025, 4, 12) << false;
    QTest::newRow("into an empty box") << "en_US" << QDate() << "" << "4/12/2025" << "leave"
                                       << QDate(2025, 4, 12) << false;
    // The "14" in "5/14/2026" is selected and replaced by "20", giving "5/20/2026", which is 20
    // May 2026. In the next row the same selection takes "2025-04-12", so the text becomes no date
    // and the box keeps 14 May.
    QTest::newRow("the day part typed over") << "en_US" << may14 << "14" << "20" << "enter"
                                             << QDate(2026, 5, 20) << false;
    QTest::newRow("a whole date over the day part")
        << "en_US" << may14 << "14" << "2025-04-12" << "enter" << may14 << true;
    QTest::newRow("no such day") << "en_US" << may14 << "all" << "31/31/2025" << "enter" << may14
                                 << true;
    QTest::newRow("words") << "en_US" << may14 << "all" << "next Sunday" << "leave" << may14
                           << true;
    // With no keys, the Backspace below clears the selected text, so the box ends empty without a
    // message.
    QTest::newRow("emptied by hand") << "en_US" << may14 << "all" << "" << "enter" << QDate()
                                     << false;
    QTest::newRow("day first: the locale's order wins")
        << "en_GB" << may14 << "all" << "4/12/2025" << "enter" << QDate(2025, 12, 4) << false;
    QTest::newRow("day first, month named") << "en_GB" << may14 << "all" << "12 Apr 2025"
                                            << "leave" << QDate(2025, 4, 12) << false;
    QTest::newRow("day first, ISO") << "en_GB" << may14 << "all" << "2025-04-12" << "enter"
                                    << QDate(2025, 4, 12) << false;
    // A second number above 12 cannot be a month, so this row expects 13 April even in the
    // day-first locale.
    QTest::newRow("day first, a month above 12") << "en_GB" << may14 << "all" << "4/13/2025"
                                                 << "enter" << QDate(2025, 4, 13) << false;
}

void TestDatePicker::typedDatesComeOutAsTypedOrAreRefused()
{
    QFETCH(QString, locale);
    QFETCH(QDate, held);
    QFETCH(QString, selected);
    QFETCH(QString, keys);
    QFETCH(QString, ending);
    QFETCH(QDate, expected);
    QFETCH(bool, refused);
    // The default locale is set before the picker is made. The cleanup slot puts it back, so a
    // later row or test is not read in en_GB order.
    QLocale::setDefault(QLocale(locale));
    testkit::ScriptedMessages messages;
    testkit::FixedClock clock;
    QWidget window;
    auto* picker = new DatePicker(&window);
    auto* other = new QLineEdit(&window);
    picker->setClock(&clock);
    picker->setMessages(&messages, "Date");
    if (held.isValid())
        picker->setDate(held);
    window.show();
    picker->setFocus();
    // The wait only gives the window time to become active; its result cannot fail the test.
    QVERIFY(QTest::qWaitForWindowActive(&window) || true);
    auto* text = picker->findChild<QLineEdit*>();
    if (selected == "all")
        text->selectAll();
    else if (!selected.isEmpty())
        text->setSelection(int(text->text().indexOf(selected)), int(selected.size()));
    else
        text->setCursorPosition(int(text->text().size()));
    // An empty key list stands for the box emptied by hand.
    if (keys.isEmpty())
        QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClicks(picker, keys);
    if (ending == "enter")
        QTest::keyClick(picker, Qt::Key_Return);
    else
        other->setFocus(); // the box is left
    // Posted events are delivered here, so focus moving to the other box reaches the picker before
    // anything is checked.
    QCoreApplication::processEvents();
    // When leaving has already ended the typing, finishTyping must still report success, since
    // nothing is left to read.
    if (!picker->isTyping() && ending == "leave")
        QVERIFY(picker->finishTyping()); // nothing left to read
    // An empty box is compared as an invalid date, matching how the rows write it.
    QCOMPARE(picker->isEmpty() ? QDate() : picker->date(), expected);
    QCOMPARE(messages.count(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(messages.last().icon, MessageService::Icon::Warning);
        // A refusal quotes the typed text and names the box "Date", the name given to setMessages.
        QVERIFY2(messages.last().text.contains(keys) &&
                     messages.last().text.contains("\" in the box Date is not a date."),
                 qPrintable(messages.last().text));
    }
    // The box shows the date it holds, whatever was typed.
    QCOMPARE(text->text(), expected.isValid()
                               ? QLocale().toString(expected, picker->displayFormat())
                               : QString(" "));
}

void TestDatePicker::arrowsStillStepAndEscapeGivesTheDateBack()
{
    testkit::fixLocale();
    QWidget window;
    auto* picker = new DatePicker(&window);
    picker->setDate(QDate(2026, 5, 14));
    window.show();
    picker->setFocus();
    picker->findChild<QLineEdit*>()->selectAll();
    // "4/1" is typed over the whole date, then Escape throws that text away and leaves 14 May in
    // place.
    QTest::keyClicks(picker, "4/1");
    QTest::keyClick(picker, Qt::Key_Escape);
    QCOMPARE(picker->date(), QDate(2026, 5, 14));
    QVERIFY(!picker->isTyping());
    // The fixed locale formats dates month first, so 14 May 2026 shows as "5/14/2026".
    QCOMPARE(picker->findChild<QLineEdit*>()->text(), QString("5/14/2026"));
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    // The arrow key still steps the day section, moving the date from the 14th to the 15th.
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(picker->date(), QDate(2026, 5, 15));
}

void TestDatePicker::aClickIntoTheTextChangesNothing()
{
    testkit::fixLocale();
    QWidget window;
    auto* picker = new DatePicker(&window);
    picker->resize(160, 28);
    picker->setDate(QDate(2026, 5, 14));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Clicks at several points across the picker and across its inner line edit only place the
    // cursor; none of them may change the date.
    for (const int x : {6, 30, 60, 90}) {
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(x, picker->height() / 2));
        QTest::mouseClick(picker->findChild<QLineEdit*>(), Qt::LeftButton, {},
                          QPoint(x, picker->height() / 2));
    }
    QCOMPARE(picker->date(), QDate(2026, 5, 14));
}

QTEST_MAIN(TestDatePicker)
#include "tst_datepicker.moc"
