// SPDX-License-Identifier: GPL-3.0-or-later
// The fishing gear log: three families in one window, the shared count, "None" for an
// empty make, and the selector that moves no record set.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/RecordEditor.h"
#include "gear/GearWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <cmath>

using namespace creel;

namespace {

// The contrast ratio of two colours, as the accessibility guidelines reckon it.
double contrast(const QColor& a, const QColor& b)
{
    // Each channel is linearised, with low values divided by 12.92 and the rest raised to the
    // power 2.4, and the three are weighted into one luminance between 0 and 1.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    // The lighter luminance plus 0.05 over the darker plus 0.05, so the order of the arguments
    // does not matter: black on white gives 1.05 / 0.05 = 21, and a colour on itself gives 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

} // namespace

// Typing the screen as GearWindow gives access to each family's data source and editor.
class TestGear : public QObject, testkit::ScreenTest<GearWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup() { endProgram(); }

    void selectorShowsEachFamilyWithItsCount_data();
    void selectorShowsEachFamilyWithItsCount();
    void emptyMakesBecomeNone_data();
    void emptyMakesBecomeNone();
    void accessoriesNeedAnItem();
    void editModeCoversTheWindow();
    void emptyFamilyNeitherFailsNorDeletes();
    void deleteQuestionsNameTheGear();
    void onlyTheBoatsGridEditsInPlace();

private:
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
};

void TestGear::init()
{
    startProgram();
    // Two rods, one boat and no accessories give the counts 2, 1 and 0 that the selector rows
    // expect.
    testkit::execute(m_env->logDatabase(),
                     "INSERT INTO Rods ([Reel Make], [Rod Make]) VALUES ('Shimano', 'St. Croix'),"
                     "('Daiwa', 'Dobyns');"
                     "INSERT INTO Boat (Boat, Motor) VALUES ('Skeeter', 'Yamaha')");
    openScreen("frmFishgear");
}

void TestGear::selectorShowsEachFamilyWithItsCount_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QColor>("colour");
    // Each row names a selector button, the page it shows, the count label's text and its colour.
    QTest::newRow("rods") << "cmdRods"
                          << "PicRods"
                          << "2 Rods and Reels are saved." << QColor(0, 0, 0);
    QTest::newRow("boats") << "cmdBoat"
                           << "PicBoat"
                           << "1 Boats and Motors are saved." << QColor(0, 0, 192);
    QTest::newRow("accessories") << "cmdGear"
                                 << "PicGear"
                                 << "0 Equipment Items are saved." << QColor(255, 255, 0);
}

void TestGear::selectorShowsEachFamilyWithItsCount()
{
    QFETCH(QString, selector);
    QFETCH(QString, page);
    QFETCH(QString, count);
    QFETCH(QColor, colour);
    QCOMPARE(m_window->windowTitle(), QString("Fishing Gear Log"));
    // The rods page is the one shown when the window opens.
    QVERIFY(get("PicRods")->isVisible());
    auto* grid = get<QTableView>("DBGrid1");
    // The rods grid is moved to its second row before switching, to show later that switching
    // families moves no set.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    // Switching to accessories first means each row's own click is a real switch, the accessories
    // row switching back to itself.
    click("cmdGear");
    click(selector);
    QVERIFY(get(page)->isVisible());
    // The selector stays checked while its page is shown.
    QVERIFY(get<QPushButton>(selector)->isChecked());
    auto* label = get<QLabel>("Label22");
    QCOMPARE(label->text(), count);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // The yellow stands on a dark ground, the others on a light one: readable either way.
    const QColor ground = label->palette().color(QPalette::Window);
    // 4.5 is the lowest ratio allowed, whichever family's colour and ground are shown.
    QVERIFY2(contrast(colour, ground) >= 4.5, qPrintable(ground.name()));
    // No record set moved: the rods keep the second row.
    QCOMPARE(m_window->source(GearWindow::Rods)->recordset().position(), 1);
}

void TestGear::emptyMakesBecomeNone_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // A record saved blank must store both makes as "None" and leave the model NULL, which the
    // query shows as '-'; ordering by rowid descending reads the newest row.
    QTest::newRow("rods") << "cmdRods"
                          << "rod"
                          << "SELECT [Reel Make] || '/' || [Rod Make] || '/' || "
                             "COALESCE([Reel Model], '-') FROM Rods ORDER BY rowid DESC"
                          << "None/None/-";
    QTest::newRow("boats") << "cmdBoat"
                           << "boat"
                           << "SELECT Boat || '/' || Motor || '/' || COALESCE(Serial, '-') FROM "
                              "Boat ORDER BY rowid DESC"
                           << "None/None/-";
}

void TestGear::emptyMakesBecomeNone()
{
    QFETCH(QString, selector);
    QFETCH(QString, command);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    click(selector);
    click("cmdNew" + command);
    click("cmdSave" + command);
    // Empty makes do not hold up the save: no message is shown.
    QCOMPARE(m_env->messages.count(), 0);
    QCOMPARE(testkit::scalar(m_env->logDatabase(), sql), QVariant(expected));
    // Blanks are a make as typed: only the empty text becomes "None".
    click("cmdEdit" + command);
    // The first make field of the family is set to two blanks.
    get<QLineEdit>(command == "rod" ? "Text1" : "Text9")->setText("  ");
    click("cmdSave" + command);
    // The blanks are stored as typed, while the other make, still empty, becomes "None".
    QVERIFY(testkit::scalar(m_env->logDatabase(), sql).toString().startsWith("  /None"));
}

void TestGear::accessoriesNeedAnItem()
{
    click("cmdGear");
    click("cmdNewgear");
    // A new accessory puts the focus on its item field.
    QVERIFY(get("Text20")->hasFocus());
    click("cmdSavegear");
    QCOMPARE(m_env->messages.last().text, QString("Please enter Item Name or click Cancel."));
    // The refused save leaves the editor editing, so the user can type the item.
    QVERIFY(m_window->editor(GearWindow::Accessories)->isEditing());
    get<QLineEdit>("Text20")->setText("Trolling motor");
    click("cmdSavegear");
    // Saving updates the count label at once.
    QCOMPARE(get<QLabel>("Label22")->text(), QString("1 Equipment Items are saved."));
    QCOMPARE(stored("SELECT Item FROM Equipment"), QVariant("Trolling motor"));
}

void TestGear::editModeCoversTheWindow()
{
    click("cmdBoat");
    click("cmdEditboat");
    // While a boat is edited, the selector, exit, minimize and the boats grid are disabled.
    for (const char* name : {"jcSelect", "cmdExit", "cmdMinimize", "DBGrid2"})
        QVERIFY2(!get(name)->isEnabled(), name);
    QVERIFY(get("jcSaveb")->isVisible());
    QVERIFY(get("lblEditModeboat")->isVisible());
    QCOMPARE(get<QPushButton>("cmdSaveboat")->toolTip(), QString(" Save the information  "));
    // close() returns false, so the window refuses to close while editing.
    QVERIFY(!m_window->close());
    click("cmdCancelboat");
    // Cancel enables the selector again, and the count shows no record was added.
    QVERIFY(get("jcSelect")->isEnabled());
    QCOMPARE(get<QLabel>("Label22")->text(), QString("1 Boats and Motors are saved."));
}

void TestGear::emptyFamilyNeitherFailsNorDeletes()
{
    click("cmdGear");
    click("cmdEditgear");
    // With no accessory saved, Edit does not enter editing.
    QVERIFY(!m_window->editor(GearWindow::Accessories)->isEditing());
    click("cmdDeletegear");
    // Two messages, one from the refused Edit and one from the refused Delete, and the table stays
    // empty.
    QCOMPARE(m_env->messages.count(), 2);
    QCOMPARE(m_env->messages.last().text,
             QString("This Accessory can not be deleted.\nYou can edit this Accessory.\n"
                     "At least one record has to be present at all times."));
    QCOMPARE(stored("SELECT count(*) FROM Equipment"), QVariant(qint64(0)));
}

void TestGear::deleteQuestionsNameTheGear()
{
    // Yes is queued as the answer to the delete question.
    m_env->messages.answerNext(true);
    click("cmdDeleterod");
    // The question names both makes of the current rod, the first row.
    QCOMPARE(m_env->messages.last().text,
             QString("Are you sure you want to delete the Reel and Rod named Shimano and St. "
                     "Croix?"));
    // One rod is left, and the label says so.
    QCOMPARE(stored("SELECT count(*) FROM Rods"), QVariant(qint64(1)));
    QCOMPARE(get<QLabel>("Label22")->text(), QString("1 Rods and Reels are saved."));
    click("cmdBoat");
    click("cmdDeleteboat");
    // The single boat is the last of its family, so deleting it is refused.
    QVERIFY(m_env->messages.last().text.startsWith("This Boat and Motor can not be deleted."));
}

void TestGear::onlyTheBoatsGridEditsInPlace()
{
    auto* rods = get<QTableView>("DBGrid1")->model();
    // The rods grid refuses edits made in the grid itself.
    QVERIFY(!rods->setData(rods->index(0, 0), "Abu", Qt::EditRole));
    click("cmdBoat");
    auto* boats = get<QTableView>("DBGrid2")->model();
    // The boats grid accepts them.
    QVERIFY(boats->setData(boats->index(0, 1), "Mercury", Qt::EditRole));
    click("cmdRods"); // the boat's row is written when its set moves or closes
    // Reopening the window shows the edit was written to the database.
    reopenScreen();
    QCOMPARE(stored("SELECT Motor FROM Boat"), QVariant("Mercury"));
}

QTEST_MAIN(TestGear)
#include "tst_gear.moc"
