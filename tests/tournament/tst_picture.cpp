// SPDX-License-Identifier: GPL-3.0-or-later
// The picture viewer: choosing, showing, zooming and printing a tournament's picture, and
// the path written back on a move or on close.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "pictures/PictureStore.h"
#include "platform/QtServices.h"
#include "tournament/PictureWindow.h"
#include "widgets/PictureStrip.h"

#include <QCryptographicHash>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <exiv2/exiv2.hpp>
#include <sys/stat.h>

using namespace creel;
using Icon = MessageService::Icon;

// init writes wide.png at 200 x 100 and adds three rows: BFL showing it, FLW with no picture, and
// Open naming gone.jpg, which is never written, so it stands for a missing file.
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
    void aKeptPictureOutlivesItsOriginal();
    void droppedFilesAreAdded();
    void severalPicturesMakeAStrip();
    void copyInKeepsOldPathsAndNamesTheMissing();
    void thePhotosOwnDateIsShown();
    void pictureFitsThePrintableArea_data();
    void pictureFitsThePrintableArea();

private:
    // Writes a solid dark green image of the given size; two pictures of the same size get the
    // same content and so the same kept name.
    QString picture(const QString& name, QSize size);
    // The name a picture is kept under in the program folder: its content's SHA-256.
    static QString kept(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return "Pictures/" +
               QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex() + "." +
               QFileInfo(path).suffix().toLower();
    }
    QStringList keptFiles() const
    {
        return QDir(m_env->folder() + "/Pictures").entryList(QDir::Files);
    }
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
    // Making a row current moves the window to that tournament, which also writes the picture
    // chosen for the one it leaves.
    void pickRow(int row)
    {
        auto* grid = get<QTableView>("DBGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    QSize shown() { return m_window->shownSize(); }
    // Select with the file dialog answering path; the photo is kept off the window thread,
    // and the window is ready again once it is.
    void select(const QString& path)
    {
        m_env->files.answerNext(path);
        click("cmdSelect");
        QTRY_VERIFY(get<QPushButton>("cmdSelect")->isEnabled());
    }
    PictureStrip* strip() { return get<PictureStrip>("lstPictures"); }
    // Lists the further pictures of a tournament, apart from its own, in Position order; with
    // none, group_concat gives NULL, which turns to an empty string and so to an empty list.
    QStringList further(const char* tournament)
    {
        QStringList names;
        const QString sql = QString("SELECT group_concat(Picture, '|') FROM (SELECT p.Picture "
                                    "FROM Pictures p JOIN Tournament t ON t.rowid = p.Record "
                                    "AND p.Owner = 'Tournament' WHERE t.Tournament = '%1' "
                                    "ORDER BY p.Position)")
                                .arg(tournament);
        const QString all = stored(qPrintable(sql)).toString();
        return all.isEmpty() ? QStringList() : all.split('|');
    }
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
    // A path stored before keeping is shown as it stands, not turned into a kept name.
    QCOMPARE(get<QLineEdit>("Text1")->text(), m_env->folder() + "/wide.png");
    QVERIFY(get<QLineEdit>("Text1")->isReadOnly());
    QCOMPARE(shown(), QSize(200, 100));
    QVERIFY(!m_window->isStretched());
    QCOMPARE(get("Image1")->toolTip(), m_env->folder() + "/wide.png");
    QVERIFY(!get("Label4")->isVisible());
    // A tournament without a picture shows the "No Picture Selected" label and no message, unlike
    // a picture whose file is gone.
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
    select(first);
    QCOMPARE(shown(), QSize(30, 20));
    QVERIFY(!get("Label4")->isVisible());
    select(second);
    // The field already holds the kept name of the last choice, but the database stays NULL until
    // the window moves to another tournament or closes.
    QCOMPARE(get<QLineEdit>("Text1")->text(), kept(second));
    QCOMPARE(shown(), QSize(40, 50));
    QVERIFY(stored("SELECT Picture FROM Tournament WHERE Tournament = 'FLW'").isNull());
    pickRow(0); // moving on writes it
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'FLW'"),
             QVariant(kept(second)));

    // Closing writes the path chosen last, too.
    select(first);
    QVERIFY(m_window->close());
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'BFL'"),
             QVariant(kept(first)));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestPicture::selectDialogAndCancel()
{
    // Cancel asks once, with the title and a filter running from picture types to "All Files", and
    // leaves path and picture as they were.
    select(QString()); // Cancel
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
    // A file that is no picture gives a message with no icon and keeps the old path, which closing
    // then writes back unchanged.
    select(text);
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
    // Row 2 names gone.jpg: one message and the lblMissing label; the three activate events stand
    // for the window getting focus back after the message.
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
    // A named pipe: opening it to read would wait for a writer, so loadPicture must give up before
    // reading; a folder and an empty path give a null image too.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(PictureWindow::loadPicture(pipe).isNull()); // returns at once, no reader waits
    QVERIFY(PictureWindow::loadPicture(m_env->folder()).isNull());
    QVERIFY(PictureWindow::loadPicture(QString()).isNull());
    select(pipe);
    QCOMPARE(m_env->messages.last().text, QString("Please select a Picture"));
}

void TestPicture::phonePhotosStandUpright()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = m_env->folder() + "/phone.jpg";
    QImageWriter writer(path, "jpeg");
    // The JPEG is stored with a rotate-90 orientation tag; loading applies it, so 40 x 20 comes
    // back as 20 x 40.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(image));
    QCOMPARE(PictureWindow::loadPicture(path).size(), QSize(20, 40));
}

void TestPicture::zoomStretchCarriesOverUntilFullSize()
{
    // 50% scales hundredths of a millimetre by 0.25 as twips: 200 x 100 becomes 88 x 44.
    click("Command2");
    QVERIFY(m_window->isStretched());
    // 200 x 0.25 x 2540 / 1440 = 88.2 and 100 x 0.25 x 2540 / 1440 = 44.1, rounded to 88 x 44;
    // Command1 and Command3 give 71 x 35 and 113 x 56.
    QCOMPARE(shown(), QSize(88, 44));
    click("Command1");
    QCOMPARE(shown(), QSize(71, 35));
    click("Command3");
    QCOMPARE(shown(), QSize(113, 56));
    // Leaves stretch on, so the tall picture chosen next is squeezed into the same 88 x 44 box
    // until Command4 shows it at full size.
    click("Command2");

    const QString tall = picture("tall.png", {50, 150});
    pickRow(1);
    select(tall);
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
    // The printer gets the image and its size in inches, pixels over the logical dpi of Image1: at
    // 96 dpi, 200 x 100 is about 2.08 x 1.04.
    QCOMPARE(printed.inches, QSizeF(200 / dpi, 100.0 / get("Image1")->logicalDpiY()));

    // A failed print still hands the picture over, so there are 2 pictures; with no picture shown
    // nothing more is handed over and only the message comes.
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
    select(chosen);
    {
        testkit::ForeignLock lock(m_env->logDatabase());
        // While another connection locks the file, close returns false and the window stays open
        // with the chosen kept name; once the lock is gone, close writes it.
        QVERIFY(!m_window->close());
    }
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY(m_env->messages.last().text.contains("creeldb3.mdb"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), kept(chosen));
    QVERIFY(m_window->close());
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'BFL'"),
             QVariant(kept(chosen)));
}

void TestPicture::aKeptPictureOutlivesItsOriginal()
{
    pickRow(1);
    const QString photo = picture("photo.png", {60, 40});
    const QString same = m_env->folder() + "/same photo.png";
    QVERIFY(QFile::copy(photo, same));
    select(photo);
    pickRow(2);
    // photo and "same photo.png" have equal bytes, so both tournaments point at one kept file, and
    // keptFiles has one entry.
    select(same); // the same photo under another name is kept once
    closeScreen();
    QCOMPARE(keptFiles(), QStringList{kept(photo).mid(9)});

    QVERIFY(QFile::remove(photo));
    QVERIFY(QFile::remove(same));
    m_env->messages.clear(); // gone.jpg was reported on the way
    openScreen("frmPicture");
    // With both originals deleted, each tournament still shows 60 x 40 from the kept copy, with no
    // missing-picture message.
    pickRow(1);
    QCOMPARE(shown(), QSize(60, 40));
    QVERIFY(!get("lblMissing")->isVisible());
    QCOMPARE(m_env->messages.count(), 0);
    pickRow(2);
    QCOMPARE(shown(), QSize(60, 40));
    QCOMPARE(m_env->messages.count(), 0);
}

void TestPicture::droppedFilesAreAdded()
{
    pickRow(1);
    const QString photo = picture("dropped.png", {25, 35});
    const QString other = picture("other.png", {45, 15});
    QMimeData data;
    // The https URL is no local file and is passed over; the two local files are taken in order.
    data.setUrls({QUrl("https://example.com/x.png"), QUrl::fromLocalFile(photo),
                  QUrl::fromLocalFile(other)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &drop);
    // A tournament without a picture takes the first as its own, the rest after it.
    QTRY_COMPARE(get<QLineEdit>("Text1")->text(), kept(photo));
    QCOMPARE(shown(), QSize(25, 35));
    QCOMPARE(strip()->pictures(), QStringList({kept(photo), kept(other)}));
    QCOMPARE(further("FLW"), QStringList{kept(other)});

    // Dropped onto the strip of a tournament that has a picture, they come after it.
    pickRow(0);
    QDragEnterEvent enterStrip(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
    // Dropped on the strip of BFL, which has a picture, so both go in as further pictures and the
    // strip counts 1 + 2 = 3.
    QApplication::sendEvent(strip()->viewport(), &enterStrip);
    QVERIFY(enterStrip.isAccepted());
    QDropEvent onStrip(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip()->viewport(), &onStrip);
    QTRY_COMPARE(strip()->count(), 3);
    QCOMPARE(get<QLineEdit>("Text1")->text(), m_env->folder() + "/wide.png");
    QCOMPARE(further("BFL"), QStringList({kept(photo), kept(other)}));
    QCOMPARE(strip()->chosen(), 1); // the first one added is on show
    QCOMPARE(shown(), QSize(25, 35));

    // Text that names no file is not taken.
    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // A new event starts out accepted, so it is cleared first; otherwise isAccepted would pass
    // without the window refusing anything.
    refused.setAccepted(false);
    QApplication::sendEvent(m_window, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestPicture::severalPicturesMakeAStrip()
{
    const QString wide = m_env->folder() + "/wide.png";
    const QString tall = picture("tall.png", {30, 60});
    const QString square = picture("square.png", {50, 50});
    const QString text = testkit::writeFile(m_env->folder() + "/notes.txt", "no picture");
    // Three paths, one per line, answer the multi-file dialog; the text file is named in one
    // message, and the two pictures go after wide.png.
    m_env->files.answerNext(tall + "\n" + text + "\n" + square);
    click("cmdAddPictures");
    QCOMPARE(m_env->files.asked().last().title, QString("Add Pictures"));
    QTRY_COMPARE(strip()->count(), 3);
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text,
             "These files are no pictures and were not added:\n" + text);
    QCOMPARE(strip()->pictures(), QStringList({wide, kept(tall), kept(square)}));
    QCOMPARE(further("BFL"), QStringList({kept(tall), kept(square)}));
    QCOMPARE(get<QLineEdit>("Text1")->text(), wide); // the tournament's own stays
    // Waits until the strip has finished loading before a picture in it is chosen.
    QTRY_VERIFY(!strip()->isLoading());

    // Choosing in the strip shows that picture; zoom works on it.
    strip()->choose(2);
    QCOMPARE(shown(), QSize(50, 50));
    QCOMPARE(get("Image1")->toolTip(), kept(square));
    click("Command2");
    // 50 x 0.25 x 2540 / 1440 = 22.05, rounded to 22 x 22.
    QCOMPARE(shown(), (QSizeF(50, 50) * 0.25 * 2540.0 / 1440.0).toSize());
    click("Command4");

    // Make First: the chosen one becomes the tournament's own, the old one moves after it;
    // both are in the file at once.
    click("cmdMakeFirst");
    QCOMPARE(get<QLineEdit>("Text1")->text(), kept(square));
    QCOMPARE(strip()->pictures(), QStringList({kept(square), wide, kept(tall)}));
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'BFL'"),
             QVariant(kept(square)));
    QCOMPARE(further("BFL"), QStringList({wide, kept(tall)}));

    // Remove asks; No keeps it, Yes takes it and the next one moves up.
    m_env->messages.answerNext(false);
    click("cmdRemovePicture");
    QCOMPARE(m_env->messages.last().title, QString("Delete Information"));
    QCOMPARE(m_env->messages.last().icon, Icon::Question);
    QCOMPARE(m_env->messages.last().text,
             QString("Are you sure you want to remove this picture from the tournament ?\n"
                     "The picture file itself is not deleted."));
    QCOMPARE(strip()->count(), 3);
    m_env->messages.answerNext(true);
    click("cmdRemovePicture");
    QCOMPARE(strip()->pictures(), QStringList({wide, kept(tall)}));
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'BFL'"), QVariant(wide));
    QVERIFY(QFileInfo::exists(pictures::resolve(m_env->folder(), kept(square))));

    // The Delete key removes the chosen further picture.
    strip()->choose(1);
    m_env->messages.answerNext(true);
    QTest::keyClick(strip(), Qt::Key_Delete);
    QCOMPARE(strip()->pictures(), QStringList{wide});
    QCOMPARE(further("BFL"), QStringList());

    // Another tournament shows its own strip, and an empty one none.
    pickRow(1);
    QCOMPARE(strip()->count(), 0);
    QVERIFY(get("Label4")->isVisible());
    pickRow(0);
    QCOMPARE(strip()->pictures(), QStringList{wide});
}

void TestPicture::copyInKeepsOldPathsAndNamesTheMissing()
{
    const QString wide = m_env->folder() + "/wide.png";
    const QString expected = kept(wide);
    // Copy-in keeps wide.png under its content name and stores that for BFL; gone.jpg cannot be
    // copied, so its path is left as stored and listed in the same message.
    click("cmdCopyIn");
    QTRY_COMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text,
             "1 picture was copied into the program folder.\nThese files are no longer there "
             "and were left as they are:\n" +
                 m_env->folder() + "/gone.jpg");
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'BFL'"), QVariant(expected));
    QCOMPARE(stored("SELECT Picture FROM Tournament WHERE Tournament = 'Open'"),
             QVariant(m_env->folder() + "/gone.jpg"));
    QCOMPARE(get<QLineEdit>("Text1")->text(), expected); // the window shows what was stored
    // With the original deleted, leaving and coming back loads BFL from the kept copy at 200 x
    // 100.
    QVERIFY(QFile::remove(wide));
    pickRow(1);
    pickRow(0);
    QCOMPARE(shown(), QSize(200, 100));
}

void TestPicture::thePhotosOwnDateIsShown()
{
    const auto photo = [this](const QString& name, const char* taken) {
        const QString path = m_env->folder() + "/" + name;
        QImage image(32, 24, QImage::Format_RGB32);
        // taken[9] is '5' for early.jpg and '0' for the other: 53 x 10 % 255 = 20 and 48 x 10 %
        // 255 = 225, so the two files differ in content and get different kept names.
        image.fill(QColor(taken[9] * 10 % 255, 90, 40)); // another content for each
        image.save(path, "JPEG");
        auto file = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        file->readMetadata();
        file->exifData()["Exif.Photo.DateTimeOriginal"] = taken;
        file->writeMetadata();
        return path;
    };
    // The label gives the taken date and, when it is not the tournament's day, that day too.
    select(photo("early.jpg", "2026:03:05 06:41:10")); // on the tournament of 3/7/2026
    QCOMPARE(get<QLabel>("lblTaken")->text(),
             QString("Taken on 3/5/2026, not on the tournament's day (3/7/2026)."));
    pickRow(1);
    QCOMPARE(get<QLabel>("lblTaken")->text(), QString()); // no picture, no date
    select(photo("on the day.jpg", "2026:06:20 14:02:00")); // on the tournament of 6/20/2026
    QCOMPARE(get<QLabel>("lblTaken")->text(), QString("Taken on 6/20/2026."));
    // Coming back to BFL reads the date again from its stored picture.
    pickRow(0); // shown again when the tournament comes back
    QCOMPARE(get<QLabel>("lblTaken")->text(),
             QString("Taken on 3/5/2026, not on the tournament's day (3/7/2026)."));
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
    // At 100 dpi, 20 x 10 inches is 2000 x 1000 dots, wider than the 850 - 14 = 836 left after the
    // corner, so it shrinks to 836 x 418 and keeps 2 : 1.
    QTest::newRow("shrunk to the page, proportions kept")
        << QSizeF(20, 10) << 100 << QRect(0, 0, 850, 1100) << QRect(14, 14, 836, 418);
    // The corner comes to 83 dots at 600 dpi, inside the 150 margin, so the picture starts at the
    // printable area's own corner.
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
