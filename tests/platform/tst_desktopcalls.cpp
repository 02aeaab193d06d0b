// SPDX-License-Identifier: GPL-3.0-or-later
// Addresses typed by the user on their way to the desktop: what opens, what is refused; and
// where the file dialogs open.
#include "ScriptedServices.h"
#include "platform/DesktopAddress.h"
#include "platform/DesktopCalls.h"
#include "platform/DialogFolder.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

class TestDesktopCalls : public QObject {
    Q_OBJECT
private slots:
    void webAddresses_data();
    void webAddresses();
    void mailAddresses_data();
    void mailAddresses();
    void refusedAddressWarnsAndOpensNothing();
    void programThatDoesNotStartIsReported();
    void dialogsOpenInTheLastFolderChosenElseDocuments();
};

// Each row pairs what the user typed with the fully encoded URL expected; an empty second column
// means the address must be refused.
void TestDesktopCalls::webAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened"); // empty: refused
    QTest::newRow("https") << "https://www.lakeside-inn.com/rooms"
                           << "https://www.lakeside-inn.com/rooms";
    QTest::newRow("http, upper case scheme") << "HTTP://example.com"
                                             << "http://example.com";
    QTest::newRow("bare host") << "www.lakeside-inn.com"
                               << "http://www.lakeside-inn.com";
    QTest::newRow("bare host with path") << "lakeside-inn.com/book?n=2"
                                         << "http://lakeside-inn.com/book?n=2";
    QTest::newRow("host and port") << "localhost:8080/x"
                                   << "http://localhost:8080/x";
    // Blanks around the text are trimmed before checking; a blank inside, as in the "blank inside"
    // row, refuses the address instead.
    QTest::newRow("blanks around") << "  example.com  "
                                   << "http://example.com";
    // This row and the four below it refuse a local path and the file, smb, javascript and mailto
    // schemes, so none of them reach the desktop.
    QTest::newRow("local path") << "/home/me/x.desktop"
                                << "";
    QTest::newRow("file url") << "file:///etc/passwd"
                              << "";
    QTest::newRow("smb") << "smb://server/share"
                         << "";
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "";
    QTest::newRow("mailto") << "mailto:a@b.com"
                            << "";
    QTest::newRow("blank inside") << "example.com/a b"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    // A scheme with no host after it is refused too.
    QTest::newRow("http without host") << "http://"
                                       << "";
}

void TestDesktopCalls::webAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    const desktop::CheckedAddress checked = desktop::webAddress(typed);
    // isOpenable must agree with the table: true exactly when an expected URL is given.
    QCOMPARE(checked.isOpenable(), !opened.isEmpty());
    // FullyEncoded is used so percent escapes compare exactly as written in the expected strings.
    if (!opened.isEmpty())
        QCOMPARE(checked.url.toString(QUrl::FullyEncoded), opened);
    else
        QVERIFY(!checked.refusal.isEmpty());
}

void TestDesktopCalls::mailAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened");
    QTest::newRow("plain") << "angler@example.com"
                           << "mailto:angler@example.com";
    // The '?' becomes %3F, so "cc=" and "body=" stay part of the address instead of becoming
    // mailto headers.
    QTest::newRow("headers stay in the address") << "a?cc=boss@x.com&body=hi@example.com"
                                                 << "mailto:a%3Fcc=boss@x.com&body=hi@example.com";
    // Likewise '#' becomes %23, so it cannot start a fragment.
    QTest::newRow("fragment") << "a#b@example.com"
                              << "mailto:a%23b@example.com";
    // A line break is refused outright, so the text after it can never become a header such as
    // Bcc.
    QTest::newRow("line break") << "a@b.com\nBcc: c@d.com"
                                << "";
    QTest::newRow("blank") << "a b@c.com"
                           << "";
    QTest::newRow("no at") << "angler"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDesktopCalls::mailAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    const desktop::CheckedAddress checked = desktop::mailAddress(typed);
    QCOMPARE(checked.isOpenable(), !opened.isEmpty());
    if (!opened.isEmpty())
        QCOMPARE(checked.url.toString(QUrl::FullyEncoded), opened);
}

void TestDesktopCalls::refusedAddressWarnsAndOpensNothing()
{
    testkit::TestEnvironment env;
    // A refused address returns false, makes no shell call, and shows a warning that names what
    // was typed.
    QVERIFY(!desktop::openWebAddress(env.services(), nullptr, "file:///etc/passwd"));
    QVERIFY(env.shell.calls.isEmpty());
    QCOMPARE(env.messages.last().icon, Icon::Warning);
    QVERIFY(env.messages.last().text.contains("file:///etc/passwd"));

    QVERIFY(desktop::openWebAddress(env.services(), nullptr, "www.lakeside-inn.com"));
    QCOMPARE(env.shell.calls, QStringList{"url http://www.lakeside-inn.com"});
}

void TestDesktopCalls::programThatDoesNotStartIsReported()
{
    testkit::TestEnvironment env;
    // Setting the shell result to false makes every desktop launch in this test fail.
    env.shell.result = false;
    QVERIFY(!desktop::sendMail(
        env.services(), nullptr, "angler@example.com",
        {"Your mail program could not be started.", "Mail", MessageService::Icon::Warning}));
    QCOMPARE(env.shell.calls, QStringList{"mail mailto:angler@example.com"});
    QCOMPARE(env.messages.count(), 1);
    QCOMPARE(env.messages.last().text, QString("Your mail program could not be started."));
    QCOMPARE(env.messages.last().title, QString("Mail"));
    QCOMPARE(env.messages.last().icon, MessageService::Icon::Warning);
    // openWebAddress raises a message of its own when the launch fails, and that message names the
    // completed address.
    QVERIFY(!desktop::openWebAddress(env.services(), nullptr, "example.com"));
    QCOMPARE(env.messages.count(), 2);
    QVERIFY(env.messages.last().text.contains("http://example.com"));
}

void TestDesktopCalls::dialogsOpenInTheLastFolderChosenElseDocuments()
{
    QTemporaryDir program;
    QTemporaryDir chosen;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Documents is the expected first folder only if it exists as a directory; otherwise the home
    // folder is.
    const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    DialogFolder folder(program.path());
    // start joins the current folder with a bare file name.
    QCOMPARE(folder.start("Season 2026.csv"), QDir(first).filePath("Season 2026.csv"));
    // A preset that names its own folder stands.
    QCOMPARE(folder.start("/media/stick/creeldb3"), QString("/media/stick/creeldb3"));
    folder.chosen(chosen.filePath("ledger.csv"), false);
    // Remembered beside the records: a new dialog service, as after a restart, knows it.
    QCOMPARE(DialogFolder(program.path()).start("book.pdf"), chosen.filePath("book.pdf"));
    folder.chosen(program.path(), true);
    QCOMPARE(folder.folder(), program.path());
    // A remembered folder that is gone gives way to Documents again.
    folder.chosen(chosen.filePath("ledger.csv"), false);
    // Once the remembered folder is deleted, folder() falls back to the first folder again.
    QVERIFY(chosen.remove());
    QCOMPARE(folder.folder(), first);
}

QTEST_GUILESS_MAIN(TestDesktopCalls)
#include "tst_desktopcalls.moc"
