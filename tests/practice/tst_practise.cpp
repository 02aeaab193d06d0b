// SPDX-License-Identifier: GPL-3.0-or-later
// The practice logs: the display and edit panels, their scroll positions, the numbers, the
// moon phase filled from the day, and the routes in and out.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/BoundComboBox.h"
#include "editor/FormScreen.h"
#include "editor/RecordEditor.h"
#include "moon/MoonPhase.h"
#include "pictures/PictureStore.h"
#include "practice/PractiseScreen.h"
#include "shell/MainMenu.h"
#include "widgets/DatePicker.h"
#include "widgets/PictureStrip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// Each test gets a fresh program from init, which startProgram begins and cleanup ends with
// endProgram, so rows or pictures added by one test never reach the next.
class TestPractise : public QObject, testkit::ScreenTest<FormScreen> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void browseShowsTheDisplayPanelWithItsOwnCaptions();
    void newAndEditSwapThePanelsAndKeepBothScrollPositions();
    void newStartsTodayAndFillsTheMoonPhase();
    void numbersAreRefusedAtSaveByFieldName_data();
    void numbersAreRefusedAtSaveByFieldName();
    void requiredLakeAndDelete();
    void eachDayKeepsItsPictures();
    void opensFromTheMenuAndThePanel_data();
    void opensFromTheMenuAndThePanel();
    void moonPhaseFollowsTheLitPartOfTheMoon_data();
    void moonPhaseFollowsTheLitPartOfTheMoon();

private:
    // Runs one SQL query on the log database and returns its single value, so a test checks what
    // Save wrote rather than what the widgets show.
    QVariant stored(const QString& sql) { return testkit::scalar(m_env->logDatabase(), sql); }
};

void TestPractise::init()
{
    startProgram();
    m_env->clock.set(QDateTime(QDate(2026, 5, 14), QTime(9, 0)));
    // Two logs are stored before the screen opens. The screen opens on the April Guntersville log,
    // which is also grid row 0 in eachDayKeepsItsPictures; the March Pickwick log is row 1.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Practise (Date, Lake, Ramp, [Fish Caught], Weather, Notes) "
                     "VALUES ('2026-04-18', 'Guntersville', 'Goose Pond', 12, 'Sunny', 'Grass'),"
                     "('2026-03-02', 'Pickwick', 'Waterloo', 4, 'Overcast', '')");
    openScreen("frmPractise");
}

// In browse mode the display panel Picture3 shows and the edit panel Picture1 is hidden. The two
// panels caption the same field differently, so each panel's labels are checked on their own.
void TestPractise::browseShowsTheDisplayPanelWithItsOwnCaptions()
{
    QCOMPARE(m_window->windowTitle(), QString("Practice Logs"));
    QVERIFY(get("Picture3")->isVisible());
    QVERIFY(!get("Picture1")->isVisible());
    QCOMPARE(get<QLabel>("lblRamp")->text(), QString("Goose Pond"));
    QCOMPARE(get<QLabel>("Label62")->text(), QString("2 Logs are saved."));
    // findChildren searches all descendants by default, so labels nested deeper inside the panel
    // count too.
    const auto captions = [this](const char* panel) {
        QStringList texts;
        for (auto* label : get(panel)->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };
    QVERIFY(captions("Picture4").contains("Marina / Ramp:"));
    QVERIFY(!captions("Picture4").contains("Marina / Launch Area:"));
    QVERIFY(captions("Picture2").contains("Marina / Launch Area:"));
}

void TestPractise::newAndEditSwapThePanelsAndKeepBothScrollPositions()
{
    auto* shownBar = get<QScrollBar>("VScroll2");
    auto* editBar = get<QScrollBar>("VScroll1");
    // The display panel starts at its end, so the remembered position is not the default 0.
    shownBar->setValue(shownBar->maximum());
    const int shownAt = shownBar->value();
    // Edit swaps in the edit panel and focuses the Lake box. It disables the sort, grid, Exit and
    // Minimize, so the current record cannot change while it is being edited.
    click("cmdEdit");
    QVERIFY(get("Picture1")->isVisible());
    QVERIFY(!get("Picture3")->isVisible());
    QVERIFY(get("Text2")->hasFocus());
    for (const char* name : {"jcSort", "DBGrid1", "cmdExit", "cmdMinimize"})
        QVERIFY2(!get(name)->isEnabled(), name);
    // Half the range gives a position that is neither end; editAt > 0 proves the edit panel really
    // scrolls.
    editBar->setValue(editBar->maximum() / 2);
    const int editAt = editBar->value();
    QVERIFY(editAt > 0);
    click("cmdCancel");
    QCOMPARE(shownBar->value(), shownAt);
    // While the panels swap, a panel may be laid out taller than its contents for a moment:
    // its range drops to nothing and comes back, and so must the position.
    auto* shown = get<QScrollArea>("Picture3");
    const QSize size = shown->size();
    // At 5000 tall the area outgrows its contents, the range becomes 0 and the scrollbar clamps
    // its value to 0. processEvents lets the layout run. After the resize back, the old position
    // must return, so the screen has to keep the value itself rather than rely on the scrollbar.
    shown->resize(size.width(), 5000);
    QCoreApplication::processEvents();
    QCOMPARE(shownBar->maximum(), 0);
    shown->resize(size);
    QCoreApplication::processEvents();
    QCOMPARE(shownBar->value(), shownAt);
    // New reuses the edit panel and keeps the position left by Edit, but puts focus on the date
    // picker instead of the Lake box.
    click("cmdNew");
    QCOMPARE(editBar->value(), editAt);
    QVERIFY(get("DTPicker1")->hasFocus());
    // Moving by keyboard brings the box reached into view.
    editBar->setValue(0);
    get("Combo10")->setFocus();
    // The bar starts at 0, so Combo11 is below the view; tabbing to it must scroll the panel down.
    QTest::keyClick(get("Combo10"), Qt::Key_Tab);
    QVERIFY(get("Combo11")->hasFocus());
    QVERIFY(editBar->value() > 0);
    click("cmdCancel");
    // Cancel after New must store nothing: still the two seeded rows.
    QCOMPARE(stored("SELECT count(*) FROM Practise"), QVariant(qint64(2)));
}

void TestPractise::newStartsTodayAndFillsTheMoonPhase()
{
    click("cmdNew");
    QCOMPARE(get<DatePicker>("DTPicker1")->date(), QDate(2026, 5, 14));
    QCOMPARE(get<QLineEdit>("Text2")->text(), QString());
    get<QLineEdit>("Text2")->setText("Wheeler");
    // Combo9 takes free text, so a lure missing from its list is still saved.
    get<BoundComboBox>("Combo9")->setText("Ned rig"); // typed, not in the list
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 0);
    // Moon Phase was left empty, so Save fills it from the log's date. Joining both columns with
    // '/' checks both in one query.
    QCOMPARE(stored("SELECT [Best Lure] || '/' || [Moon Phase] FROM Practise WHERE Lake = "
                    "'Wheeler'"),
             QVariant("Ned rig/" + moon::moonPhaseOf(QDate(2026, 5, 14))));
    // The count label now reads 3 after the save, and the saved log becomes the one shown.
    QCOMPARE(get<QLabel>("Label62")->text(), QString("3 Logs are saved."));
    QCOMPARE(get<QLabel>("lblLake")->text(), QString("Wheeler")); // the new log is current

    // A phase the angler chose stays as chosen.
    click("cmdEdit");
    // A phase set by hand is kept at Save, not replaced by the computed one.
    get<BoundComboBox>("Combo11")->setText("Half Moon");
    click("cmdSave");
    QCOMPARE(stored("SELECT [Moon Phase] FROM Practise WHERE Lake = 'Wheeler'"),
             QVariant("Half Moon"));
}

// Each row pairs a numeric box with the field name the refusal message must contain.
void TestPractise::numbersAreRefusedAtSaveByFieldName_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::newRow("fish caught") << "Text4"
                                 << "Fish Caught";
    QTest::newRow("total pounds") << "Text5"
                                  << "Total Pounds";
    QTest::newRow("big fish") << "Text6"
                              << "Big Fish";
}

void TestPractise::numbersAreRefusedAtSaveByFieldName()
{
    QFETCH(QString, box);
    QFETCH(QString, field);
    click("cmdEdit");
    // A non-number in the box must be refused at Save: one message naming the field, edit mode
    // kept, and the typed text left for correction. Then 7.5 saves into the current Guntersville
    // log.
    get<QLineEdit>(box)->setText("a dozen");
    click("cmdSave");
    QCOMPARE(m_env->messages.count(), 1);
    QVERIFY2(m_env->messages.last().text.contains(field), qPrintable(m_env->messages.last().text));
    QVERIFY(m_window->editor()->isEditing());
    QCOMPARE(get<QLineEdit>(box)->text(), QString("a dozen"));
    get<QLineEdit>(box)->setText("7.5");
    click("cmdSave");
    QVERIFY(!m_window->editor()->isEditing());
    QCOMPARE(stored(QString("SELECT [%1] FROM Practise WHERE Lake = 'Guntersville'").arg(field)),
             QVariant(7.5));
}

void TestPractise::requiredLakeAndDelete()
{
    // Saving a New log without a Lake is refused with one message, and focus goes back to the Lake
    // box.
    click("cmdNew");
    click("cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please enter a Lake or River or click Cancel."));
    QVERIFY(get("Text2")->hasFocus());
    click("cmdCancel");

    // The scripted yes answers the delete confirmation. Guntersville is the current log, so it is
    // the one deleted, leaving 1.
    m_env->messages.answerNext(true);
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text,
             QString("Are you sure you want to delete Guntersville ?"));
    QCOMPARE(get<QLabel>("Label62")->text(), QString("1 Logs are saved."));
    // The one remaining log cannot be deleted, so this Delete only shows the refusal.
    click("cmdDelete");
    QCOMPARE(m_env->messages.last().text,
             QString("This Log can not be deleted.\nYou can edit this Log.\n"
                     "At least one record has to be present at all times."));
    click("cmdPrint");
    // Print hands the printer service practise.rpt from the program's folder.
    QCOMPARE(m_env->printer.reports, QStringList{m_env->services().programFile("practise.rpt")});
}

void TestPractise::eachDayKeepsItsPictures()
{
    auto* strip = get<PictureStrip>("lstPictures");
    // Setting the grid's current index changes the record shown, and with it the picture strip.
    const auto pickRow = [this](int row) {
        auto* grid = get<QTableView>("DBGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 0));
    };
    // Writes a small solid-colour PNG into the test folder and returns its path.
    const auto photo = [this](const char* name, const QColor& colour) {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_env->folder() + "/" + name;
        image.save(path);
        return path;
    };
    const QString dawn = photo("dawn.png", Qt::yellow);
    const QString bass = photo("bass.png", Qt::darkGreen);
    QCOMPARE(strip->count(), 0);
    QVERIFY(!get("cmdRemovePicture")->isEnabled());
    // The scripted file dialog returns both paths in one answer, separated by a newline.
    m_env->files.answerNext(dawn + "\n" + bass);
    click("cmdAddPictures");
    // Pictures are added asynchronously, so QTRY_COMPARE polls until both arrive.
    QTRY_COMPARE(strip->count(), 2);
    // The strip holds the stored form of each path from pictures::keep, in the order chosen. The
    // Pictures table links each one to the log's rowid under the owner 'Practise'.
    const QStringList kept = {pictures::keep(m_env->folder(), dawn),
                              pictures::keep(m_env->folder(), bass)};
    QCOMPARE(strip->pictures(), kept);
    QCOMPARE(stored("SELECT count(*) FROM Pictures WHERE Owner = 'Practise' AND Record = "
                    "(SELECT rowid FROM Practise WHERE Lake = 'Guntersville')")
                 .toInt(),
             2);
    // Waits for loading to end before the strip is used further.
    QTRY_VERIFY(!strip->isLoading());

    // A double click hands the picture to the desktop's viewer.
    strip->choose(1);
    // Emitting itemActivated stands for the double click. The shell service must receive the
    // resolved path of picture 1.
    emit strip->itemActivated(strip->item(1));
    QCOMPARE(m_env->shell.calls.last(), "picture " + pictures::resolve(m_env->folder(), kept[1]));

    // The Pickwick log has no pictures; going back to row 0 brings Guntersville's two back, so the
    // pictures follow the record.
    pickRow(1);
    QCOMPARE(strip->count(), 0);
    pickRow(0);
    QCOMPARE(strip->pictures(), kept);

    // In edit mode the pictures wait.
    click("cmdEdit");
    QVERIFY(!get("jcPictures")->isEnabled());
    click("cmdCancel");
    QVERIFY(get("jcPictures")->isEnabled());

    m_env->messages.answerNext(true);
    // Remove acts on the chosen picture, index 0, after the scripted yes; only kept[1] is left.
    strip->choose(0);
    click("cmdRemovePicture");
    QCOMPARE(m_env->messages.last().title, QString("Delete Information"));
    QCOMPARE(strip->pictures(), QStringList{kept[1]});

    // Deleting the day takes its pictures along; the files stay.
    m_env->messages.answerNext(true);
    // Deleting the log removes its rows in Pictures, but the kept file stays on disk.
    click("cmdDelete");
    QCOMPARE(stored("SELECT count(*) FROM Pictures").toInt(), 0);
    QVERIFY(QFileInfo::exists(pictures::resolve(m_env->folder(), kept[1])));
}

void TestPractise::opensFromTheMenuAndThePanel_data()
{
    QTest::addColumn<bool>("fromPanel");
    QTest::newRow("main menu") << false;
    QTest::newRow("utilities panel") << true;
}

void TestPractise::opensFromTheMenuAndThePanel()
{
    QFETCH(bool, fromPanel);
    closeScreen();
    MainMenu menuWindow(m_env->services(), m_program->registry);
    QWidget* menu = &menuWindow;
    menu->show();
    // In the panel case the menu is minimized first, and the utilities panel is the opener that is
    // checked.
    QWidget* opener = fromPanel ? m_program->open("frmUtilities") : menu;
    if (fromPanel)
        menu->showMinimized();
    testkit::click(opener, "cmdPractise");
    QWidget* practise = m_program->registry.find("frmPractise");
    QVERIFY(practise);
    QVERIFY(opener->isMinimized());
    QVERIFY(practise->close());
    // Flushing deferred deletes completes the close, after which the opener must be restored from
    // minimized.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!opener->isMinimized());
}

void TestPractise::moonPhaseFollowsTheLitPartOfTheMoon_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("phase");
    // Each row pairs a day with the phase name moonPhaseOf must return for it.
    QTest::newRow("new moon") << QDate(2026, 5, 16) << "Dark Moon";
    QTest::newRow("full moon") << QDate(2026, 5, 31) << "Full Moon";
    QTest::newRow("first quarter") << QDate(2026, 5, 23) << "Half Moon";
}

void TestPractise::moonPhaseFollowsTheLitPartOfTheMoon()
{
    QFETCH(QDate, day);
    QFETCH(QString, phase);
    QCOMPARE(moon::moonPhaseOf(day), phase);
}

QTEST_MAIN(TestPractise)
#include "tst_practise.moc"
