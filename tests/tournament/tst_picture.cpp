// The picture viewer: choosing, showing, zooming and printing a tournament's picture, and
// the path written back on a move or on close.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "platform/QtServices.h"
#include "tournament/PictureWindow.h"

#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>
#include <sys/stat.h>

using namespace creel;
using Icon = MessageService::Icon;

class TestPicture : public QObject, testkit::ScreenTest<PictureWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void showsTheCurrentTournamentsPicture();
    void selectingBrowsesAndOnlyTheLastPathIsStored();
    void selectDialogAndCancel();
    void aFileThatIsNoPictureIsRefusedAndNotStored();
    void aMissingPictureIsReportedOncePerTournament();
    void onlyRegularFilesAreRead();
    void phonePhotosStandUpright();
    void zoomStretchCarriesOverUntilFullSize();
    void printHandsOverTheShownPicture();
    void aPathThatCannotBeWrittenKeepsTheWindowOpen();
    void pictureFitsThePrintableArea_data();
    void pictureFitsThePrintableArea();

private:
    QString picture(const QString& name, QSize size);
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    void pickRow(int row)
    {
        auto* grid = get<QTableView>("DBGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    QSize shown() { return m_window->shownSize(); }
};

QString TestPicture::picture(const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = m_env->folder() + "/" + name;
    image.save(path);
    return path;
}

void TestPicture::init()
{
    startProgram();
    const QString wide = picture("wide.png", {200, 100});
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Tournament (Date, Tournament, Lake, Picture) VALUES "
                     "('2026-03-07', 'BFL', 'Pickwick', '" +
                         wide +
                         "'),"
                         "('2026-06-20', 'FLW', 'Guntersville', NULL),"
                         "('2026-07-11', 'Open', 'Eufaula', '" +
                         m_env->folder() + "/gone.jpg')");
    openScreen("frmPicture");
}

void TestPicture::showsTheCurrentTournamentsPicture()
{
    QCOMPARE(m_window->windowTitle(), QString("Picture Viewer"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), m_env->folder() + "/wide.png");
    QVERIFY(get<QLineEdit>("Text1")->isReadOnly());
    QCOMPARE(shown(), QSize(200, 100));
    QVERIFY(!m_window->isStretched());
    QCOMPARE(get("Image1")->toolTip(), m_env->folder() + "/wide.png");
    QVERIFY(!get("Label4")->isVisible());
    pickRow(1);
    QVERIFY(m_window->shownImage().isNull());
    QVERIFY(get("Label4")->isVisible());
    QCOMPARE(get<QLabel>("Label4")->text(), QString("No Picture Selected"));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestPicture::selectingBrowsesAndOnlyTheLastPathIsStored()
{
    pickRow(1);
    const QString first = picture("first.png", {30, 20});
    const QString second = picture("second.png", {40, 50});
    m_env->files.answerNext(first);
    click("cmdSelect");
    QCOMPARE(shown(), QSize(30, 20));
    QVERIFY(!get("Label4")->isVisible());
    m_env->files.answerNext(second);
    click("cmdSelect");
    QCOMPARE(get<QLineEdit>("Text1")->text(), second);
    QCOMPARE(shown(), QSize(40, 50));
    QVERIFY(stored("SELECT Picture FROM Tournament WHERE Tournament = 'FLW'").isNull());
    pickRow(0); // moving on writes it
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'FLW'"), QVariant(second));

    // Closing writes the path chosen last, too.
    m_env->files.answerNext(first);
    click("cmdSelect");
    QVERIFY(m_window->close());
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'BFL'"), QVariant(first));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestPicture::selectDialogAndCancel()
{
    m_env->files.answerNext(QString()); // Cancel
    click("cmdSelect");
    QCOMPARE(m_env->files.asked().size(), 1);
    QCOMPARE(m_env->files.asked().first().title, QString("Select Picture"));
    const QString filter = m_env->files.asked().first().filter;
    QVERIFY2(filter.startsWith("Pictures (*.jpg"), qPrintable(filter));
    QVERIFY(filter.endsWith(";;All Files (*)"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), m_env->folder() + "/wide.png");
    QCOMPARE(shown(), QSize(200, 100));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestPicture::aFileThatIsNoPictureIsRefusedAndNotStored()
{
    const QString text = m_env->folder() + "/notes.txt";
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    m_env->files.answerNext(text);
    click("cmdSelect");
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, QString("Please select a Picture"));
    QCOMPARE(m_env->messages.last().icon, Icon::None);
    QCOMPARE(get<QLineEdit>("Text1")->text(), m_env->folder() + "/wide.png");
    QCOMPARE(shown(), QSize(200, 100));
    QVERIFY(m_window->close());
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'BFL'"),
             QVariant(m_env->folder() + "/wide.png"));
}

void TestPicture::aMissingPictureIsReportedOncePerTournament()
{
    pickRow(2);
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, QString("Please select a Picture"));
    QVERIFY(get("lblMissing")->isVisible());
    // Closing the message makes the window active again: no second message.
    for (int i = 0; i < 3; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(m_window, &activate);
    }
    QCOMPARE(m_env->messages.count(), 1);
    pickRow(0);
    QVERIFY(!get("lblMissing")->isVisible());
    pickRow(2); // back again: reported again
    QCOMPARE(m_env->messages.count(), 2);
}

void TestPicture::onlyRegularFilesAreRead()
{
    const QString pipe = m_env->folder() + "/pipe.png";
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(PictureWindow::loadPicture(pipe).isNull()); // returns at once, no reader waits
    QVERIFY(PictureWindow::loadPicture(m_env->folder()).isNull());
    QVERIFY(PictureWindow::loadPicture(QString()).isNull());
    m_env->files.answerNext(pipe);
    click("cmdSelect");
    QCOMPARE(m_env->messages.last().text, QString("Please select a Picture"));
}

void TestPicture::phonePhotosStandUpright()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = m_env->folder() + "/phone.jpg";
    QImageWriter writer(path, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(image));
    QCOMPARE(PictureWindow::loadPicture(path).size(), QSize(20, 40));
}

void TestPicture::zoomStretchCarriesOverUntilFullSize()
{
    // 50% scales hundredths of a millimetre by 0.25 as twips: 200 x 100 becomes 88 x 44.
    click("Command2");
    QVERIFY(m_window->isStretched());
    QCOMPARE(shown(), QSize(88, 44));
    click("Command1");
    QCOMPARE(shown(), QSize(71, 35));
    click("Command3");
    QCOMPARE(shown(), QSize(113, 56));
    click("Command2");

    const QString tall = picture("tall.png", {50, 150});
    pickRow(1);
    m_env->files.answerNext(tall);
    click("cmdSelect");
    QCOMPARE(shown(), QSize(88, 44)); // squeezed into the wide box
    click("Command4");
    QVERIFY(!m_window->isStretched());
    QCOMPARE(shown(), QSize(50, 150));

    // Zoom on a tournament without a picture says so and clears the box.
    pickRow(2);
    const int before = m_env->messages.count();
    click("Command1");
    QCOMPARE(m_env->messages.count(), before + 1);
    QVERIFY(m_window->shownImage().isNull());
}

void TestPicture::printHandsOverTheShownPicture()
{
    click("cmdPrint");
    QCOMPARE(m_env->printer.pictures.size(), 1);
    const auto& printed = m_env->printer.pictures.first();
    QCOMPARE(printed.image.size(), QSize(200, 100));
    const double dpi = get("Image1")->logicalDpiX();
    QCOMPARE(printed.inches, QSizeF(200 / dpi, 100.0 / get("Image1")->logicalDpiY()));

    m_env->printer.pictureResult = false;
    click("cmdPrint");
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text, QString("There was a problem printing to your printer."));
    QCOMPARE(m_env->messages.last().icon, Icon::None);

    pickRow(1); // nothing shown: nothing to print
    click("cmdPrint");
    QCOMPARE(m_env->printer.pictures.size(), 2);
    QCOMPARE(m_env->messages.last().text, QString("Please select a Picture"));
}

void TestPicture::aPathThatCannotBeWrittenKeepsTheWindowOpen()
{
    const QString chosen = picture("chosen.png", {10, 10});
    m_env->files.answerNext(chosen);
    click("cmdSelect");
    {
        testkit::ForeignLock lock(m_env->logDatabase());
        QVERIFY(!m_window->close());
    }
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY(m_env->messages.last().text.contains("creeldb3.mdb"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), chosen);
    QVERIFY(m_window->close());
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'BFL'"), QVariant(chosen));
}

void TestPicture::pictureFitsThePrintableArea_data()
{
    QTest::addColumn<QSizeF>("inches");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("printable");
    QTest::addColumn<QRect>("place");
    // 200 twips at 1440 dpi is 200 dots; at 600 dpi 83.
    QTest::newRow("as it is") << QSizeF(2, 1) << 1440 << QRect(0, 0, 12240, 15840)
                              << QRect(200, 200, 2880, 1440);
    QTest::newRow("another resolution")
        << QSizeF(2, 1) << 600 << QRect(0, 0, 5100, 6600) << QRect(83, 83, 1200, 600);
    QTest::newRow("shrunk to the page, proportions kept")
        << QSizeF(20, 10) << 100 << QRect(0, 0, 850, 1100) << QRect(14, 14, 836, 418);
    QTest::newRow("margins wider than the corner")
        << QSizeF(1, 1) << 600 << QRect(150, 150, 4800, 6300) << QRect(150, 150, 600, 600);
}

void TestPicture::pictureFitsThePrintableArea()
{
    QFETCH(QSizeF, inches);
    QFETCH(int, dpi);
    QFETCH(QRect, printable);
    QFETCH(QRect, place);
    QCOMPARE(picturePlacement(inches, dpi, printable), place);
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
