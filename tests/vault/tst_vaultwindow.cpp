// SPDX-License-Identifier: GPL-3.0-or-later
// The vault window as a user drives it: the password frame, Login and Change, the two
// editors, Back and Next, the copies and the clipboard, Delete and Print.
#include "ScriptedServices.h"
#include "crypto/VaultKeys.h"
#include "data/Connection.h"
#include "vault/Vault.h"
#include "vault/ui/VaultWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <sqlite3.h>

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
    void aLongPasteIsKeptWhole();
    void deleteKeepsTheLastAndPicksTheNext();
    void printFillsTheLayoutsFromTheOpenVault();
    void exportWarnsAndLeavesTheSecurityCodeOut();
    void lodgingOpensTheVaultBesideIt();
    void everyOpeningStartsLocked();
    void loginKeepsTheWindowLiveAndPausesAfterAWrongPassword();
    void closingWipesWhatWasOpened();
    void aTypedPasswordIsWipedWhenLoginFails();

private:
    // The password is tried off the window thread: the answer comes when it ends.
    void login(const QString& password = "kelp") { tryPassword(password, "cmdLogin"); }
    void tryPassword(const QString& password, const char* button)
    {
        get<QLineEdit>("Text2")->setText(password);
        click(button);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isTryingPassword(), 10000);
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
    tryPassword("wrong", "cmdChange");
    QCOMPARE(m_env->messages.last().text,
             QString("Please enter the current Password to change the Password."));
    tryPassword("kelp", "cmdChange");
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
    QVERIFY(!get("cmdSave")->isEnabled()); // derived off the window thread
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isTryingPassword(), 10000);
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

// Past a one-line box's usual limit of 32,767 characters, in the editor, the vault's own
// boxes and the editor opened again.
void TestVaultWindow::aLongPasteIsKeptWhole()
{
    login();
    const QString pasted = QString("Lake Guntersville ").repeated(2500);
    click("cmdEditPerson");
    auto* name = testkit::control<QLineEdit>(m_window->editor(), "Text10");
    name->clear();
    name->insert(pasted);
    QCOMPARE(name->text().size(), pasted.size());
    testkit::click(m_window->editor(), "cmdSave");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(shown("Text10"), pasted);
    click("cmdEditPerson");
    QCOMPARE(testkit::control<QLineEdit>(m_window->editor(), "Text10")->text(), pasted);
    testkit::click(m_window->editor(), "cmdCancel");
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
    // The list is read again and its second person shown, whichever was deleted.
    QCOMPARE(shown("Text10"), QString("Cal"));
    click("cmdBack");
    m_env->messages.answerNext(true);
    click("cmdDeletePerson");
    QCOMPARE(m_env->messages.last().text, QString("Are you sure you want to delete Bob ?"));
    QCOMPARE(shown("Text10"), QString("Cal")); // the first, when only one is left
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

void TestVaultWindow::exportWarnsAndLeavesTheSecurityCodeOut()
{
    login();
    const QString path = m_env->folder() + "/cards.csv";
    // Answering No to the warning writes nothing and asks for no file.
    click("cmdExportCCard");
    QCOMPARE(m_env->messages.last().icon, MessageService::Icon::Warning);
    QVERIFY(m_env->messages.last().question);
    QVERIFY(m_env->messages.last().text.startsWith("The exported file is not protected"));
    QCOMPARE(m_env->files.asked().size(), 0);

    m_env->messages.answerNext(true);
    m_env->files.answerNext(path);
    click("cmdExportCCard");
    QCOMPARE(m_env->messages.last().text,
             "1 record was exported to " + QDir::toNativeSeparators(path) + ".");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("Type Card,Card Number,Month,Year\r\nVisa,4111111111111111,04,2027\r\n"));

    m_env->messages.answerNext(true);
    m_env->files.answerNext(m_env->folder() + "/people.xlsx");
    click("cmdExportPerson");
    QVERIFY(QFile::exists(m_env->folder() + "/people.xlsx"));
    QVERIFY(m_env->messages.last().text.startsWith("3 records were exported"));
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

// The key derivation and the pause after a wrong password run while the window's own
// thread goes on; a second Login meanwhile is not taken.
void TestVaultWindow::loginKeepsTheWindowLiveAndPausesAfterAWrongPassword()
{
    Vault::setWrongPasswordDelay(400);
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    const int before = m_env->messages.count();
    get<QLineEdit>("Text2")->setText("wrong");
    click("cmdLogin");
    QVERIFY(m_window->isTryingPassword());
    QVERIFY(!get("cmdLogin")->isEnabled());
    QTest::keyClick(get("Text2"), Qt::Key_Return); // pressed again, impatiently
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isTryingPassword(), 10000);
    Vault::setWrongPasswordDelay(0);
    QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
    QCOMPARE(m_env->messages.count(), before + 1); // one answer: the second press was ignored
    QCOMPARE(m_env->messages.last().text, QString("Please enter the correct Password."));
    QVERIFY(get("cmdLogin")->isEnabled());
    login();
    QVERIFY(get("PicPersonal")->isVisible());
}

namespace {

// How many times the bytes of needle lie in this process's writable memory, besides needle
// itself: what a core dump would hold. Memory is read without buffering into one buffer
// that is wiped after each read, so the search leaves no copies of its own.
int copiesInMemory(const char* needle, size_t needleSize)
{
    QFile maps("/proc/self/maps");
    QFile memory("/proc/self/mem");
    if (!maps.open(QIODevice::ReadOnly) ||
        !memory.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        qFatal("cannot read this process's memory");
    const QList<QByteArray> lines = maps.readAll().split('\n');
    constexpr quint64 step = 1 << 20;
    std::vector<char> chunk(step + needleSize);
    const auto buffer = reinterpret_cast<quintptr>(chunk.data());
    int copies = 0;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2 || !parts[1].startsWith("rw"))
            continue;
        const QList<QByteArray> range = parts[0].split('-');
        const quint64 from = range[0].toULongLong(nullptr, 16);
        const quint64 to = range[1].toULongLong(nullptr, 16);
        if (to - from > (quint64(1) << 30))
            continue; // the sanitizer's reserved shadow, not data
        for (quint64 at = from; at < to; at += step) {
            const qint64 length = qint64(std::min<quint64>(chunk.size(), to - at));
            if (!memory.seek(qint64(at)))
                break;
            const qint64 read = memory.read(chunk.data(), length);
            const char* end = chunk.data() + std::max<qint64>(read, 0);
            // A copy that straddles the end of a step is found in the next one.
            for (const char* hit = chunk.data();
                 read > 0 && hit < chunk.data() + std::min<qint64>(read, step); ++hit) {
                hit = static_cast<const char*>(memmem(hit, size_t(end - hit), needle, needleSize));
                if (!hit || hit >= chunk.data() + step)
                    break;
                const quintptr where = quintptr(at) + quintptr(hit - chunk.data());
                if (where != quintptr(needle) && (where < buffer || where >= buffer + chunk.size()))
                    ++copies;
            }
            std::fill(chunk.begin(), chunk.end(), '\0');
        }
    }
    return copies;
}

// The same for the UTF-16 text of value, as QString keeps it.
int copiesInMemory(const QString& value)
{
    return copiesInMemory(reinterpret_cast<const char*>(value.utf16()), size_t(value.size()) * 2);
}

} // namespace

// Once the vault closes, what it opened is gone from memory, not only from the window: a
// core dump taken then holds none of it.
void TestVaultWindow::closingWipesWhatWasOpened()
{
    // A name that only the vault ever holds in the clear: made here and wiped at once.
    QString name = QStringLiteral("Q") + QString("uillon Zabriskie-Vantongeren").toUpper();
    {
        Vault vault(m_env->logDatabase(), m_env->services().vaultDatabase());
        QCOMPARE(vault.unlock("kelp"), Vault::Unlock::Opened);
        QStringList values{name, "", "", "", "", "", ""};
        vault.add(Table::Personal, values);
        vault::wipe(values);
    }
    const QString needle = name;
    vault::wipe(name);
    login();
    click("cmdNext");
    click("cmdNext");
    click("cmdNext");
    QCOMPARE(shown("Text10"), needle);
    // While shown: the opened value, and the copy the box lays out for display.
    QVERIFY(copiesInMemory(needle) >= 2);
    closeScreen();
    // The opened value is wiped where it lay. What stays is the box's display copy, which
    // Qt frees without wiping; no way in lets us reach it.
    QCOMPARE(copiesInMemory(needle), 1);
}

// A Login that fails after the key derivation (here the vault file is held by another
// program when its hash is brought in step) still wipes the bytes of the typed password.
void TestVaultWindow::aTypedPasswordIsWipedWhenLoginFails()
{
    // The password, made here byte by byte so that no text of the test holds it.
    QByteArray password;
    for (const char c : {'T', 'e', 'n', 'k', 'i', 'l', 'l', 'e', 'r', '-', '7', '7'})
        password.append(char(c + 1));
    {
        Vault vault(m_env->logDatabase(), m_env->services().vaultDatabase());
        QCOMPARE(vault.unlock("kelp"), Vault::Unlock::Opened);
        vault.changePassword(password);
    }
    // The hash no longer follows the key, so Login writes it, and that write fails.
    testkit::execute(m_env->services().vaultDatabase(),
                     "UPDATE Pass SET Password = '" + vault::hashPassword("kelp") + "'");
    QString typed = QString::fromUtf8(password);
    get<QLineEdit>("Text2")->setText(typed);
    vault::wipe(typed);
    Connection::setBusyTimeout(50);
    {
        // Another program that writes to the vault file: reading it still works.
        sqlite3* other = nullptr;
        QCOMPARE(
            sqlite3_open(QFile::encodeName(m_env->services().vaultDatabase()).constData(), &other),
            SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        click("cmdLogin");
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isTryingPassword(), 10000);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    Connection::setBusyTimeout(2000);
    QVERIFY(m_env->messages.last().text.contains("locked"));
    QVERIFY(!get("PicPersonal")->isVisible());
    QCOMPARE(copiesInMemory(password.constData(), size_t(password.size())), 0);
}

QTEST_MAIN(TestVaultWindow)
#include "tst_vaultwindow.moc"
