// SPDX-License-Identifier: GPL-3.0-or-later
// Money is exact, numbers refuse text, and every refusal names its field.
#include "data/FieldValue.h"
#include "data/StoreError.h"

#include <QtTest>

using namespace creel;

class TestFieldValue : public QObject {
    Q_OBJECT
private slots:
    void moneyParse_data();
    void moneyParse();
    void moneyFormat_data();
    void moneyFormat();
    void refusedValuesNameTheField_data();
    void refusedValuesNameTheField();
    void emptyMeansNull();
};

void TestFieldValue::moneyParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("amount");
    // Amounts are held in ten-thousandths: 150 becomes 150 × 10000 = 1500000.
    QTest::newRow("whole") << "150" << true << qint64(1500000);
    QTest::newRow("cents") << "12.50" << true << qint64(125000);
    QTest::newRow("four decimals") << "0.0001" << true << qint64(1);
    // A fifth decimal rounds to the nearest ten-thousandth: 0.00005 goes to 1 and 0.00004 to 0.
    QTest::newRow("fifth decimal rounds up") << "0.00005" << true << qint64(1);
    QTest::newRow("fifth decimal rounds down") << "0.00004" << true << qint64(0);
    QTest::newRow("leading point") << ".5" << true << qint64(5000);
    QTest::newRow("negative") << "-2.25" << true << qint64(-22500);
    // Blanks around the number are ignored.
    QTest::newRow("blanks around") << " 7 " << true << qint64(70000);
    // A fraction is refused rather than worked out.
    QTest::newRow("slash") << "1/2" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("only a point") << "." << false << qint64(0);
    // Twenty nines times 10000 lies far beyond qint64, so the text is refused rather than wrapped.
    QTest::newRow("too large") << "99999999999999999999" << false << qint64(0);
}

void TestFieldValue::moneyParse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, amount);
    const auto parsed = money::parse(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, amount);
}

void TestFieldValue::moneyFormat_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("cents");
    // format keeps at least two decimals and up to four, with no zeros after the second;
    // formatCents always rounds to two.
    QTest::newRow("zero") << qint64(0) << "0.00"
                          << "0.00";
    QTest::newRow("half") << qint64(125000) << "12.50"
                          << "12.50";
    QTest::newRow("smallest") << qint64(1) << "0.0001"
                              << "0.00";
    // 50 is 0.005 and to cents rounds up to 0.01, as 1250, which is 0.125, goes to 0.13.
    QTest::newRow("half cent") << qint64(50) << "0.005"
                               << "0.01";
    QTest::newRow("negative") << qint64(-22500) << "-2.25"
                              << "-2.25";
    QTest::newRow("three decimals") << qint64(1250) << "0.125"
                                    << "0.13";
    // Ten amounts of 0.1 add up to exactly 1, which doubles do not.
    QTest::newRow("sum") << qint64(10 * 1000) << "1.00"
                         << "1.00";
}

void TestFieldValue::moneyFormat()
{
    QFETCH(qint64, amount);
    QFETCH(QString, exact);
    QFETCH(QString, cents);
    QCOMPARE(money::format(amount), exact);
    QCOMPARE(money::formatCents(amount), cents);
    // For every row, parsing the exact text gives back the amount it came from.
    QCOMPARE(money::parse(exact).value(), amount);
    // Money kept as a plain number shows the same way, and nothing finer is rounded away.
    QCOMPARE(fieldvalue::fromStorage(FieldKind::Amount, double(amount) / money::scale).toString(),
             exact);
}

void TestFieldValue::refusedValuesNameTheField_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Each kind refuses a malformed text; the field is named Entry Fee whatever its kind, so the
    // message can be checked for the quoted name.
    QTest::newRow("money with a slash") << int(FieldKind::Money) << "12/5";
    QTest::newRow("number with letters") << int(FieldKind::Number) << "ten";
    QTest::newRow("date not ISO") << int(FieldKind::Date) << "13/45/2026";
    // A DateKey refuses the dashed form.
    QTest::newRow("date key with dashes") << int(FieldKind::DateKey) << "2026-01-02";
}

void TestFieldValue::refusedValuesNameTheField()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    const FieldSchema field{QStringLiteral("Entry Fee"), FieldKind(kind)};
    try {
        // toStorage throws on bad text instead of returning an empty value.
        fieldvalue::toStorage(field, text);
        QFAIL("the value was taken");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("\"Entry Fee\""), qPrintable(e.message()));
        // The message also quotes the refused text itself.
        QVERIFY2(e.message().contains(text), qPrintable(e.message()));
    }
}

void TestFieldValue::emptyMeansNull()
{
    for (FieldKind kind : {FieldKind::Text, FieldKind::Money, FieldKind::Number, FieldKind::Date}) {
        const FieldSchema field{QStringLiteral("F"), kind};
        // A null string gives an invalid QVariant, the stored null, for text, money, number and
        // date alike.
        QVERIFY(!fieldvalue::toStorage(field, QString()).isValid());
    }
    const FieldSchema text{QStringLiteral("F"), FieldKind::Text};
    // Text is not trimmed: blanks alone are kept as a value, not taken as empty.
    QCOMPARE(fieldvalue::toStorage(text, QStringLiteral("  ")).toString(), QStringLiteral("  "));
}

QTEST_GUILESS_MAIN(TestFieldValue)
#include "tst_fieldvalue.moc"
