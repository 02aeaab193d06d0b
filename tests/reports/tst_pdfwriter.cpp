// SPDX-License-Identifier: GPL-3.0-or-later
// The report's own PDF writer beside the general PDF engine: a page must read and look the
// same from both, and a page the writer cannot draw as the text engine does goes to the
// engine. The files are read back with poppler's command-line tools.
#include "CoreKit.h"
#include "reports/ReportEngine.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace creel;
using namespace creel::reports;

namespace {

// Every text four times: regular and bold, at the body's size and the title's, each at
// its own alignment; a rule under each and a grey box beside, as a chart has.
ReportDocument documentOf(const QStringList& texts)
{
    ReportPage page;
    double top = 40;
    const int alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter | Qt::AlignVCenter,
                              Qt::AlignLeft};
    for (const QString& text : texts) {
        for (int i = 0; i < 4; ++i) {
            const int size = i == 3 ? 14 : 9;
            page.texts.push_back(
                {QRectF(40, top, 400, size * 1.6), text, alignments[i], i % 2 == 1, size});
            top += size * 1.8;
        }
        page.rules.emplace_back(40, top, 440, top);
        page.boxes.emplace_back(460, top - 30, 40, 25);
        top += 6;
    }
    ReportDocument document;
    document.title = QStringLiteral("Écrit à la main");
    document.pageSize = QSizeF(612, 792);
    document.pages.push_back(page);
    return document;
}

// The page as the general engine paints it, as the export did before it had its own writer.
void paintWithTheEngine(const ReportDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(document.pageSize, QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF()));
    document.paint(writer);
}

QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A file the tools must mend to read (a wrong table of objects, say) counts as unread.
    if (!process.waitForFinished(60000) || process.exitCode() != 0 ||
        process.readAllStandardError().contains("Error"))
        return {};
    return process.readAllStandardOutput();
}

QString textOf(const QString& pdf)
{
    return QString::fromUtf8(output("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"}));
}

// The first page in grey at 100 dots an inch.
struct Raster {
    int width = 0, height = 0;
    QByteArray pixels;
    int inked = 0;
    int at(int x, int y) const { return uchar(pixels[qsizetype(y) * width + x]); }
};

Raster rasterOf(const QString& pdf)
{
    const QByteArray pgm = output("pdftoppm", {"-r", "100", "-gray", "-singlefile", pdf});
    const QList<QByteArray> head = pgm.left(40).split('\n');
    if (head.size() < 3 || head[0] != "P5")
        return {};
    const QList<QByteArray> size = head[1].split(' ');
    Raster raster;
    raster.width = size.value(0).toInt();
    raster.height = size.value(1).toInt();
    raster.pixels = pgm.right(qsizetype(raster.width) * raster.height);
    for (char c : raster.pixels)
        raster.inked += uchar(c) < 128 ? 1 : 0;
    return raster;
}

// Pixels of one that no pixel of the other matches within a pixel around: the two engines
// round the outlines and the glyphs' places a little differently, but an accent left out
// or a word set a point away shows.
int differing(const Raster& a, const Raster& b)
{
    int count = 0;
    for (int y = 1; y + 1 < a.height; ++y) {
        for (int x = 1; x + 1 < a.width; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx)
                    matched = qAbs(a.at(x, y) - b.at(x + dx, y + dy)) <= 80;
            count += matched ? 0 : 1;
        }
    }
    return count;
}

} // namespace

class TestPdfWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsAndLooksAsTheEnginePaints_data();
    void readsAndLooksAsTheEnginePaints();
    void textItCannotDrawGoesToTheEngine_data();
    void textItCannotDrawGoesToTheEngine();
    void aFileOfManyPagesIsWhole();

private:
    QTemporaryDir m_dir;
};

void TestPdfWriter::initTestCase()
{
    testkit::fixLocale();
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("pdftoppm").isEmpty(), "poppler-utils is missing");
}

void TestPdfWriter::readsAndLooksAsTheEnginePaints_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("plain letters") << QStringList{"Tournament Logs", "Date: 2 Jan 1990",
                                                  "Remarks of the day, with a long sentence"};
    // An accented letter is often built of two glyphs of the face: both must be embedded.
    QTest::newRow("accents and signs") << QStringList{
        "Café Ñandú Œuvre Łódź", "12½ lb € 1,250.00 © ±0.5 °F", "“Quoted” — ‘single’ … end"};
    // Pairs the face sets closer: a text as wide as the layout measured it.
    QTest::newRow("kerning pairs") << QStringList{"AVATAR To Ty WAVE", "Yelling at LTA, P. F. Jr."};
    QTest::newRow("greek and cyrillic") << QStringList{"Ελληνικά γράμματα", "Кириллица и ёж"};
}

void TestPdfWriter::readsAndLooksAsTheEnginePaints()
{
    QFETCH(QStringList, texts);
    const ReportDocument document = documentOf(texts);
    const QString own = m_dir.filePath("own.pdf");
    const QString engine = m_dir.filePath("engine.pdf");
    ReportEngine::writePdf(document, own);
    paintWithTheEngine(document, engine);
    QVERIFY(testkit::writtenByOwnPdfWriter(own));

    const QString text = textOf(own);
    for (const QString& t : texts)
        QVERIFY2(text.contains(t), qPrintable(text));
    QCOMPARE(text, textOf(engine));
    QVERIFY(output("pdfinfo", {own}).contains("Title:           Écrit à la main"));

    const Raster ours = rasterOf(own);
    const Raster theirs = rasterOf(engine);
    QVERIFY(ours.inked > 1000);
    QCOMPARE(ours.pixels.size(), theirs.pixels.size());
    QVERIFY(qAbs(ours.inked - theirs.inked) < theirs.inked / 50);
    const int apart = std::max(differing(ours, theirs), differing(theirs, ours));
    QVERIFY2(apart < theirs.inked / 100,
             qPrintable(QString("%1 of %2 inked pixels differ").arg(apart).arg(theirs.inked)));
}

void TestPdfWriter::textItCannotDrawGoesToTheEngine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("combining mark") << QString("Lac-Me\u0301gantic");
    QTest::newRow("shaped script") << QString("سمك السلمون");
    QTest::newRow("missing from the face") << QString("漁 🎣");
    QTest::newRow("control character") << QString("Jig\tGreen Pumpkin");
    QTest::newRow("soft hyphen") << QString("Spinner\u00ADbait");
}

void TestPdfWriter::textItCannotDrawGoesToTheEngine()
{
    QFETCH(QString, text);
    const QString pdf = m_dir.filePath("engine.pdf");
    ReportEngine::writePdf(documentOf({"Lake Guntersville", text}), pdf);
    QVERIFY(!testkit::writtenByOwnPdfWriter(pdf));
    QVERIFY(textOf(pdf).contains("Lake Guntersville"));
}

// Pages written as they come, with the file's table of objects at the end: every page
// reads, in order.
void TestPdfWriter::aFileOfManyPagesIsWhole()
{
    ReportDocument document = documentOf({"first"});
    for (int p = 2; p <= 300; ++p)
        document.pages.push_back(documentOf({QString("page %1").arg(p)}).pages.front());
    const QString pdf = m_dir.filePath("many.pdf");
    ReportEngine::writePdf(document, pdf);
    QVERIFY(testkit::writtenByOwnPdfWriter(pdf));
    QVERIFY(output("pdfinfo", {pdf}).contains("Pages:           300"));
    const QString last = QString::fromUtf8(
        output("pdftotext", {"-f", "300", "-l", "300", "-enc", "UTF-8", pdf, "-"}));
    QVERIFY2(last.contains("page 300"), qPrintable(last));
    QVERIFY(textOf(pdf).indexOf("page 299") < textOf(pdf).indexOf("page 300"));
}

QTEST_MAIN(TestPdfWriter)
#include "tst_pdfwriter.moc"
