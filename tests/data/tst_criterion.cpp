// SPDX-License-Identifier: GPL-3.0-or-later
// The criterion parser: what it reads, what it refuses, and how it matches.
#include "data/Criterion.h"
#include "data/StoreError.h"

#include <QtTest>

using namespace creel;

class TestCriterion : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
    void matches_data();
    void matches();
};

void TestCriterion::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");
    // The pattern keeps its stars; parse hands it back as written between the quotes.
    QTest::newRow("plain") << "LAKE LIKE '*guntersville*'"
                           << "LAKE"
                           << "*guntersville*";
    // Square brackets take a field name with a blank in it and are not part of the name.
    QTest::newRow("bracketed") << "[Best Lure] LIKE '*jig*'"
                               << "Best Lure"
                               << "*jig*";
    // LIKE is found in any case.
    QTest::newRow("lower-case like") << "Memo like '*x*'"
                                     << "Memo"
                                     << "*x*";
    // Blanks around the field and the keyword are dropped, while those inside the quotes are kept.
    QTest::newRow("blanks") << "  Lake   LIKE   '*a b*'  "
                            << "Lake"
                            << "*a b*";
    // A doubled apostrophe inside the quotes stands for one.
    QTest::newRow("doubled apostrophe") << "Lake LIKE '*O''Neil*'"
                                        << "Lake"
                                        << "*O'Neil*";
    // Two stars with nothing between still parse; how they match is tried in matches_data.
    QTest::newRow("empty word") << "Lake LIKE '**'"
                                << "Lake"
                                << "**";
}

void TestCriterion::parses()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    const Criterion c = Criterion::parse(text);
    QCOMPARE(c.field(), field);
    QCOMPARE(c.pattern(), pattern);
}

void TestCriterion::refuses_data()
{
    QTest::addColumn<QString>("text");
    // The lone apostrophe closes the word after *O and leaves Neil*' behind it, which is refused.
    QTest::newRow("apostrophe in the word") << "LAKE LIKE '*O'Neil*'";
    QTest::newRow("no like") << "LAKE = '*x*'";
    QTest::newRow("no quotes") << "LAKE LIKE *x*";
    QTest::newRow("unclosed") << "LAKE LIKE '*x*";
    // Anything after the closing quote is refused, so nothing can be joined on with OR.
    QTest::newRow("trailing sql") << "LAKE LIKE '*x*' OR 1=1";
    // A blank before LIKE leaves no field name.
    QTest::newRow("no field") << " LIKE '*x*'";
    QTest::newRow("unclosed bracket") << "[Best Lure LIKE '*x*'";
}

void TestCriterion::refuses()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(StoreError, Criterion::parse(text));
}

void TestCriterion::matches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("match");
    // Only the star is a wildcard; a pattern that starts and ends with one matches anywhere inside
    // the value.
    QTest::newRow("inside") << "*ray*"
                            << "Lake Guntersville Bayray" << true;
    QTest::newRow("any case") << "*GUNTER*"
                              << "Lake Guntersville" << true;
    // Case is folded beyond ASCII as well.
    QTest::newRow("non-ascii case") << "*ÉTANG*"
                                    << "Grand étang" << true;
    QTest::newRow("absent") << "*kentucky*"
                            << "Lake Guntersville" << false;
    // Two stars match any value but an empty one.
    QTest::newRow("empty field") << "**"
                                 << "" << false;
    QTest::newRow("anything but empty") << "**"
                                        << "x" << true;
    // The question mark, hash, brackets and percent sign all stand for themselves.
    QTest::newRow("question mark is literal") << "*a?c*"
                                              << "abc" << false;
    QTest::newRow("question mark matches itself") << "*a?c*"
                                                  << "xa?cx" << true;
    QTest::newRow("hash is literal") << "*#1*"
                                     << "No 1" << false;
    QTest::newRow("bracket is literal") << "*[a]*"
                                        << "a" << false;
    // Without a star at an end, the pattern is tied to that end of the value.
    QTest::newRow("anchored start") << "Lake*"
                                    << "Lake Erie" << true;
    QTest::newRow("anchored start fails") << "Lake*"
                                          << "Big Lake" << false;
    QTest::newRow("anchored end") << "*Erie"
                                  << "Lake Erie" << true;
    // The start ab and the end ba need four letters; aba has three, so they may not share its
    // middle a.
    QTest::newRow("no overlap of start and end") << "ab*ba"
                                                 << "aba" << false;
    // With no star at all the whole value must match, still regardless of case.
    QTest::newRow("exact") << "Erie"
                           << "erie" << true;
    QTest::newRow("percent is literal") << "*50%*"
                                        << "5000" << false;
}

void TestCriterion::matches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, value);
    QFETCH(bool, match);
    QString quoted = pattern;
    // Apostrophes are doubled so that any pattern reaches parse as the one word inside the quotes.
    quoted.replace("'", "''");
    QCOMPARE(Criterion::parse("Lake LIKE '" + quoted + "'").matches(value), match);
}

QTEST_GUILESS_MAIN(TestCriterion)
#include "tst_criterion.moc"
