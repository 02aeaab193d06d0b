// SPDX-License-Identifier: GPL-3.0-or-later
// Dates and amounts as people type them and spreadsheets write them, read one way for the
// date boxes and the import alike.
#include "CoreKit.h"
#include "data/TypedText.h"

#include <QtTest>

using namespace creel;
using namespace creel::typed;

class TestTypedText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void readsDates_data();
    void readsDates();
    void twoDigitYearsFollowOneRule_data();
    void twoDigitYearsFollowOneRule();
    void tellsTheOrderFromTheValue_data();
    void tellsTheOrderFromTheValue();
    void readsAmountsExactly_data();
    void readsAmountsExactly();
};

namespace {
// The fixed day that every two-digit year is read against, so that no row depends on the clock;
// with it, 00 to 45 read as 2000 to 2045 and 46 to 99 as 1946 to 1999.
const QDate today(2026, 12, 14);
}

void TestTypedText::readsDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("order");
    // An invalid QDate stands for readDate giving no value at all, since the comparison below
    // reads the result through value_or(QDate()).
    QTest::addColumn<QDate>("expected"); // invalid: no date
    // The orders go into the table as ints, since the column is int, and are cast back to
    // DateOrder before the call.
    const int unknown = int(DateOrder::Unknown);
    const int us = int(DateOrder::MonthFirst);
    const int eu = int(DateOrder::DayFirst);
    QTest::newRow("ISO") << "2025-04-12" << unknown << QDate(2025, 4, 12);
    QTest::newRow("ISO with a time") << "2025-04-12T07:30:00" << unknown << QDate(2025, 4, 12);
    QTest::newRow("year first with slashes") << "2025/4/12" << unknown << QDate(2025, 4, 12);
    QTest::newRow("US") << "4/12/2025" << us << QDate(2025, 4, 12);
    QTest::newRow("day first") << "4/12/2025" << eu << QDate(2025, 12, 4);
    QTest::newRow("dots, two-digit year") << "12.04.25" << eu << QDate(2025, 4, 12);
    QTest::newRow("dashes") << "12-4-2025" << us << QDate(2025, 12, 4);
    // 25 cannot be a month, so the month-first order asked for gives way and the text reads as 25
    // April.
    QTest::newRow("the value settles the order") << "25/4/2025" << us << QDate(2025, 4, 25);
    // Both 4 and 12 could be the month, so with no order given readDate declines rather than
    // guess.
    QTest::newRow("ambiguous without an order") << "4/12/2025" << unknown << QDate();
    QTest::newRow("same day and month needs no order") << "4/4/2025" << unknown
                                                       << QDate(2025, 4, 4);
    QTest::newRow("day and month named") << "12 Apr 2025" << unknown << QDate(2025, 4, 12);
    QTest::newRow("month named first") << "April 12, 2025" << unknown << QDate(2025, 4, 12);
    // The two-digit 25 becomes 2025 by the same rule that twoDigitYearsFollowOneRule checks
    // against the fixed day.
    QTest::newRow("spreadsheet's short form") << "12-Apr-25" << unknown << QDate(2025, 4, 12);
    QTest::newRow("month shortened with a dot") << "Sept. 3 2025" << unknown << QDate(2025, 9, 3);
    QTest::newRow("no such day") << "31/31/2025" << eu << QDate();
    QTest::newRow("February 30") << "2/30/2025" << us << QDate();
    QTest::newRow("not a month") << "12 Foo 2025" << unknown << QDate();
    QTest::newRow("text") << "someday" << unknown << QDate();
    // A valid date followed by anything else is refused whole, not read from its start.
    QTest::newRow("a date and more") << "4/12/2025 x" << us << QDate();
    // Text of blanks alone gives no date, whatever the order.
    QTest::newRow("empty") << "  " << us << QDate();
}

void TestTypedText::readsDates()
{
    QFETCH(QString, text);
    QFETCH(int, order);
    QFETCH(QDate, expected);
    // The fixed day is passed in, so two-digit years resolve the same way on every run.
    const auto read = readDate(text, DateOrder(order), today);
    QCOMPARE(read.value_or(QDate()), expected);
}

void TestTypedText::twoDigitYearsFollowOneRule_data()
{
    QTest::addColumn<int>("twoDigits");
    QTest::addColumn<int>("year");
    QTest::newRow("this year") << 26 << 2026;
    QTest::newRow("19 years ahead") << 45 << 2045;
    // 2046 would be 20 years past 2026, one more than the window allows, so the year falls back a
    // century to 1946.
    QTest::newRow("20 ahead is 80 back") << 46 << 1946;
    QTest::newRow("80 years back") << 47 << 1947;
    QTest::newRow("00") << 0 << 2000;
}

void TestTypedText::twoDigitYearsFollowOneRule()
{
    QFETCH(int, twoDigits);
    QFETCH(int, year);
    QCOMPARE(fullYear(twoDigits, today), year);
}

void TestTypedText::tellsTheOrderFromTheValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("order");
    QTest::newRow("day above 12 first") << "25/4/2025" << int(DateOrder::DayFirst);
    QTest::newRow("day above 12 second") << "4/25/2025" << int(DateOrder::MonthFirst);
    // Neither part is above 12, so the value alone cannot settle the order.
    QTest::newRow("either way") << "4/5/2025" << int(DateOrder::Unknown);
    QTest::newRow("ISO tells nothing") << "2025-04-25" << int(DateOrder::Unknown);
    // Both parts are above 12, so no order fits and the answer is Unknown, not DayFirst.
    QTest::newRow("no date at all") << "31/31/2025" << int(DateOrder::Unknown);
}

void TestTypedText::tellsTheOrderFromTheValue()
{
    QFETCH(QString, text);
    QFETCH(int, order);
    QCOMPARE(int(orderOf(text)), order);
}

void TestTypedText::readsAmountsExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decimalComma");
    // The result is compared as text through value_or(QString()), so an empty expected string
    // means readAmount gave nothing.
    QTest::addColumn<QString>("expected"); // empty: not an amount
    QTest::newRow("plain") << "150" << false << "150";
    QTest::newRow("dollars") << "$150.00" << false << "150.00";
    QTest::newRow("thousands") << "$1,200.00" << false << "1200.00";
    QTest::newRow("millions") << "1,234,567.891" << false << "1234567.891";
    QTest::newRow("sign after") << "12.50 €" << false << "12.50";
    QTest::newRow("code before") << "USD 12" << false << "12";
    QTest::newRow("minus before the sign") << "-$5.25" << false << "-5.25";
    QTest::newRow("minus after the sign") << "$-5.25" << false << "-5.25";
    QTest::newRow("parentheses") << "($1,200.00)" << false << "-1200.00";
    // The amount comes back as text, so all of these digits must survive; a double would round
    // them.
    QTest::newRow("more digits than a double keeps") << "12345678901234567.8901" << false
                                                    << "12345678901234567.8901";
    QTest::newRow("decimal comma") << "1.234,56 €" << true << "1234.56";
    // Under the decimal-comma style a blank also separates groups, so 1 234,5 reads as 1234.5.
    QTest::newRow("decimal comma, blank groups") << "1 234,5" << true << "1234.5";
    QTest::newRow("a comma is no decimal here") << "1,5" << false << "";
    QTest::newRow("a point is no decimal there") << "1.5" << true << "";
    // The group after the first comma has two digits, and groups must have three, so the whole
    // text is refused.
    QTest::newRow("groups of three only") << "12,34.00" << false << "";
    QTest::newRow("two points") << "$1.5.0" << false << "";
    QTest::newRow("two minuses") << "--5" << false << "";
    // Parentheses already make the amount negative, so a minus inside them as well is refused
    // rather than read twice.
    QTest::newRow("minus and parentheses") << "(-5)" << false << "";
    QTest::newRow("words") << "five" << false << "";
    QTest::newRow("a sign alone") << "$" << false << "";
}

void TestTypedText::readsAmountsExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, decimalComma);
    QFETCH(QString, expected);
    const auto read =
        readAmount(text, decimalComma ? NumberStyle::DecimalComma : NumberStyle::DecimalPoint);
    QCOMPARE(read.value_or(QString()), expected);
}

QTEST_GUILESS_MAIN(TestTypedText)
#include "tst_typedtext.moc"
