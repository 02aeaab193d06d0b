// The vault window as a user drives it: the password frame, Login and Change, the two
// editors, Back and Next, the copies and the clipboard, Delete and Print.
#include "ScriptedServices.h"
#include "vault/Vault.h"
#include "vault/VaultWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;
using Table = Vault::Table;

class TestVaultWindow : public QObject, testkit::ScreenTest<VaultWindow> {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testkit::fixLocale();
        Vault::setWrongPasswordDelay(0);
    }
    void init();
    void cleanup() { endProgram(); }

    void opensLockedAndLogsInWithTheExactPassword();
    void changeAsksTwiceAndNeverShowsTheCurrentPassword();
    void cardFieldsShowMaskedUntilHeldDown();
    void copiesAreSecretAndLeaveTheClipboard();
    void backAndNextStopAtTheEnds();
    void editorsCheckAndShowWhatWasSaved();
    void editorClosedByItsFrameCountsAsCancel();
    void deleteKeepsTheLastAndPicksTheNext();
    void printFillsTheLayoutsFromTheOpenVault();
    void lodgingOpensTheVaultBesideIt();
    void everyOpeningStartsLocked();

private:
    void login(const QString& password = "kelp")
    {
        get<QLineEdit>("Text2")->setText(password);
        click("cmdLogin");
    }
    QString shown(const char* name) { return get<QLineEdit>(name)->text(); }
};

void TestVaultWindow::init()
{
    startProgram();
    m_env->clock.set(QDateTime(QDate(2026, 5, 14), QTime(9, 0)));
    {
        Vault vault(m_env->logDatabase(), m_env->services().vaultDatabase());
        QCOMPARE(vault.unlock("kelp"), Vault::Unlock::Opened);
        vault.add(Table::Personal, {"Ann", "1 Dock St", "", "Florence", "AL", "35630", ""});
        vault.add(Table::Personal, {"Bob", "", "", "", "", "", "bob@example.com"});
        vault.add(Table::Personal, {"Cal", "", "", "", "", "", ""});
        vault.add(Table::Card, {"Visa", "4111111111111111", "737", "04", "2027"});
    }
    openScreen("frmCcard");
}

void TestVaultWindow::opensLockedAndLogsInWithTheExactPassword()
{
    QCOMPARE(m_window->windowTitle(), QString("Credit Cards"));
    QVERIFY(get("jcFrames2")->isVisible());
    QVERIFY(!get("PicPersonal")->isVisible());
    QVERIFY(!get("jcFrames1")->isVisible());
    QVERIFY(!get("Text3")->isVisible());
    click("cmdHelp");
    QVERIFY(
        get<QPlainTextEdit>("Text3")->toPlainText().contains("The initial Password is \"kelp\"."));
    for (const char* wrong : {"Kelp", "kelp ", ""}) {
        login(wrong);
        QCOMPARE(m_env->messages.last().text, QString("Please enter the correct Password."));
        QVERIFY(!get("PicPersonal")->isVisible());
        QCOMPARE(shown("Text2"), QString(wrong)); // the entry keeps its text
    }
    login();
    QVERIFY(get("PicPersonal")->isVisible());
    QCOMPARE(shown("Text10"), QString("Ann"));
    QCOMPARE(shown("Text17"), QString("Visa"));
    QCOMPARE(shown("Text2"), QString()); // the typed password does not stay
}

void TestVaultWindow::changeAsksTwiceAndNeverShowsTheCurrentPassword()
{
    get<QLineEdit>("Text2")->setText("wrong");
    click("cmdChange");
    QCOMPARE(m_env->messages.last().text,
             QString("Please enter the current Password to change the Password."));
    get<QLineEdit>("Text2")->setText("kelp");
    click("cmdChange");
    QVERIFY(get("jcFrames1")->isVisible());
    QVERIFY(!get("jcFrames2")->isVisible());
    QCOMPARE(shown("Text1"), QString());
    QCOMPARE(get<QLineEdit>("Text1")->echoMode(), QLineEdit::Password);
    get<QLineEdit>("Text1")->setText("Buzz Bait");
    get<QLineEdit>("Text4")->setText("Buzz Bai");
    click("cmdSave");
    QVERIFY(m_env->messages.last().text.contains("not the same"));
    QVERIFY(get("jcFrames1")->isVisible());
    get<QLineEdit>("Text4")->setText("Buzz Bait");
    click("cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Your new Password has been saved."));
    QCOMPARE(m_env->messages.last().icon, Icon::Information);
    QVERIFY(get("jcFrames2")->isVisible());
    login("kelp");
    QCOMPARE(m_env->messages.last().text, QString("Please enter the correct Password."));
    login("Buzz Bait");
    QVERIFY(get("PicPersonal")->isVisible());
    QCOMPARE(shown("Text10"), QString("Ann"));
}

void TestVaultWindow::cardFieldsShowMaskedUntilHeldDown()
{
    login();
    QCOMPARE(shown("Text18"), QString("\u2022\u2022\u2022\u2022 1111"));
    QCOMPARE(shown("Text28"), QString("\u2022\u2022\u2022"));
    auto* reveal = get<QPushButton>("cmdRevealNumber");
    QTest::mousePress(reveal, Qt::LeftButton);
    QCOMPARE(shown("Text18"), QString("4111111111111111"));
    QTest::mouseRelease(reveal, Qt::LeftButton);
    QCOMPARE(shown("Text18"), QString("\u2022\u2022\u2022\u2022 1111"));
    QTest::mousePress(get("cmdRevealCode"), Qt::LeftButton);
    QCOMPARE(shown("Text28"), QString("737"));
    QTest::mouseRelease(get("cmdRevealCode"), Qt::LeftButton);
}

void TestVaultWindow::copiesAreSecretAndLeaveTheClipboard()
{
    login();
    click("PowerButton6"); // Ann has no e-mail
    QCOMPARE(m_env->messages.last().text, QString("There is no Text to copy."));
    QCOMPARE(m_env->clipboard.text(), QString());
    click("PowerButton9");
    QCOMPARE(m_env->clipboard.text(), QString("4111111111111111")); // the real value
    QVERIFY(m_env->clipboard.holdsSecret());
    QVERIFY(m_window->isMinimized());
    m_env->clock.set(m_env->clock.now().addSecs(9));
    m_window->clearCopiedIfDue();
    QCOMPARE(m_env->clipboard.text(), QString("4111111111111111"));
    m_env->clock.set(m_env->clock.now().addSecs(2));
    m_window->clearCopiedIfDue();
    QCOMPARE(m_env->clipboard.text(), QString());

    // Something copied since from elsewhere is left alone; the vault's own copy goes when
    // the vault closes.
    m_window->showNormal();
    click("PowerButton10");
    m_env->clipboard.setText("a note from elsewhere");
    m_env->clock.set(m_env->clock.now().addSecs(11));
    m_window->clearCopiedIfDue();
    QCOMPARE(m_env->clipboard.text(), QString("a note from elsewhere"));
    m_window->showNormal();
    click("PowerButton1");
    closeScreen();
    QCOMPARE(m_env->clipboard.text(), QString());
}

void TestVaultWindow::backAndNextStopAtTheEnds()
{
    login();
    click("cmdBack");
    QCOMPARE(m_env->messages.last().text, QString("This is the first Person."));
    QCOMPARE(m_env->messages.last().icon, Icon::Information);
    QCOMPARE(shown("Text10"), QString("Ann"));
    click("cmdNext");
    click("cmdNext");
    QCOMPARE(shown("Text10"), QString("Cal"));
    click("cmdNext");
    QCOMPARE(m_env->messages.last().text, QString("This is the last Person."));
    click("cmdNextcc");
    QCOMPARE(m_env->messages.last().text, QString("This is the last Credit Card."));
    click("CmdBackcc");
    QCOMPARE(m_env->messages.last().text, QString("This is the first Credit Card."));
}

void TestVaultWindow::editorsCheckAndShowWhatWasSaved()
{
    login();
    click("cmdNewCCard");
    QWidget* editor = m_window->editor();
    QVERIFY(editor);
    QCOMPARE(editor->objectName(), QString("frmAddCCard"));
    QCOMPARE(editor->windowTitle(), QString(" Credit Card Editor"));
    for (const char* name : {"jcFrames8", "jcFrames9", "cmdExit", "cmdMinimize"})
        QVERIFY2(!get(name)->isEnabled(), name);
    auto* year = testkit::control<QComboBox>(editor, "Combo2");
    QCOMPARE(year->itemText(0), QString("2025"));
    QCOMPARE(year->itemText(year->count() - 1), QString("2036"));
    testkit::click(editor, "cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please select type of Card or click Cancel."));
    testkit::control<QComboBox>(editor, "Combo1")->setEditText("Store Card");
    testkit::click(editor, "cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please enter Account Number or click Cancel."));
    testkit::control<QLineEdit>(editor, "Text18")->setText("6011000990139424");
    year->setEditText("2040"); // a year typed past the list
    testkit::click(editor, "cmdSave");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_window->editor());
    QCOMPARE(shown("Text17"), QString("Store Card")); // the saved card is shown
    QCOMPARE(shown("Text20"), QString("2040"));
    QVERIFY(get("jcFrames9")->isEnabled());

    click("cmdEditPerson");
    editor = m_window->editor();
    QCOMPARE(testkit::control<QLineEdit>(editor, "Text10")->text(), QString("Ann"));
    testkit::control<QLineEdit>(editor, "Text10")->clear();
    testkit::click(editor, "cmdSave");
    QCOMPARE(m_env->messages.last().text, QString("Please enter a Name or click Cancel."));
    testkit::control<QLineEdit>(editor, "Text10")->setText("Ann Angler");
    testkit::click(editor, "cmdSave");
    QCOMPARE(shown("Text10"), QString("Ann Angler"));
}

void TestVaultWindow::editorClosedByItsFrameCountsAsCancel()
{
    login();
    click("cmdEditPerson");
    QWidget* editor = m_window->editor();
    testkit::control<QLineEdit>(editor, "Text10")->setText("Changed");
    QVERIFY(testkit::closeWindow(editor));
    QVERIFY(get("jcFrames8")->isEnabled());
    QVERIFY(get("cmdExit")->isEnabled());
    QCOMPARE(shown("Text10"), QString("Ann"));
}

void TestVaultWindow::deleteKeepsTheLastAndPicksTheNext()
{
    login();
    m_env->messages.answerNext(true);
    click("cmdDeletePerson");
    QCOMPARE(m_env->messages.last().text, QString("Are you sure you want to delete Ann ?"));
    QCOMPARE(m_env->messages.last().title, QString("Delete Information"));
    QCOMPARE(shown("Text10"), QString("Bob")); // the one after it
    click("cmdDeleteCCard");
    QCOMPARE(m_env->messages.last().text,
             QString("This Credit Card can not be deleted.\nYou can edit this Credit Card.\n"
                     "At least one record has to be present at all times."));
}

void TestVaultWindow::printFillsTheLayoutsFromTheOpenVault()
{
    login();
    click("cmdPrintCCard");
    click("cmdPrintPerson");
    QCOMPARE(m_env->printer.reports, (QStringList{m_env->services().programFile("creditcard.rpt"),
                                                  m_env->services().programFile("personal.rpt")}));
    const auto& cards = m_env->printer.filled.first();
    QVERIFY(!cards.columns.contains("Security Code"));
    QCOMPARE(cards.rows.first(),
             (QStringList{"Visa", "\u2022\u2022\u2022\u2022 1111", "04", "2027"}));
    QCOMPARE(m_env->printer.filled.last().rows.size(), 3);
}

void TestVaultWindow::lodgingOpensTheVaultBesideIt()
{
    closeScreen();
    QWidget* lodging = m_program->open("frmLodging");
    testkit::click(lodging, "cmdCcard");
    QVERIFY(m_program->registry.find("frmCcard"));
    QVERIFY(!lodging->isMinimized());
}

void TestVaultWindow::everyOpeningStartsLocked()
{
    login();
    reopenScreen();
    QVERIFY(!get("PicPersonal")->isVisible());
    QVERIFY(!m_window->vault().isUnlocked());
    QCOMPARE(shown("Text10"), QString());
}

QTEST_MAIN(TestVaultWindow)
#include "tst_vaultwindow.moc"
