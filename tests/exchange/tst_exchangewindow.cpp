// SPDX-License-Identifier: GPL-3.0-or-later
// The Spreadsheets window: the whole log book as a workbook, a folder of CSV files or a copy
// to share, each written off the window thread; the vault's records never among them.
#include "ScriptedServices.h"
#include "exchange/ui/ExchangeWindow.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// Each test starts the program with realistic records plus one Credit Card row whose number is the
// marker "sealed", then opens the exchange screen.
class TestExchangeWindow : public QObject, testkit::ScreenTest<ExchangeWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init()
    {
        startProgram();
        testkit::fillRealisticRecords(*m_env);
        // The marker lets a test search a written file's raw bytes for any trace of this vault
        // record.
        testkit::execute(m_env->logDatabase(), "INSERT INTO [Credit Card] ([Type Card], "
                                               "[Card Number]) VALUES ('Visa', 'sealed')");
        openScreen("frmExchange");
    }
    void cleanup() { endProgram(); }

    void everyListLeavesButTheVaults();
    void theCopyToShareNeverReplacesTheLogBook();
    void aFailureIsSaidAndTheCommandsComeBack();

private:
    void click(const char* name) { get<QPushButton>(name)->click(); }
    // QTRY polls while running the event loop, so results from the work thread are delivered while
    // it waits up to 20 seconds.
    void settle() const { QTRY_VERIFY_WITH_TIMEOUT(!m_window->isBusy(), 20000); }
    QString result() const { return get<QLabel>("lblResult")->text(); }
    QString out(const QString& name) const { return m_env->folder() + '/' + name; }
};

void TestExchangeWindow::everyListLeavesButTheVaults()
{
    // Scripts the answer to the next file prompt; the window adds the extension itself, giving
    // season.xlsx.
    m_env->files.answerNext(out("season"));
    click("cmdExportWorkbook");
    // Checked before settle, while the export is still running.
    QVERIFY(!get<QPushButton>("cmdSharedCopy")->isEnabled()); // one piece of work at a time
    settle();
    QCOMPARE(result(),
             "Every list was exported to " + QDir::toNativeSeparators(out("season.xlsx")) + ".");
    QVERIFY(QFile::exists(out("season.xlsx")));

    m_env->files.answerNext(out("lists"));
    click("cmdExportCsvFolder");
    settle();
    const QStringList files = QDir(out("lists")).entryList(QDir::Files);
    QVERIFY(files.contains("Tournament.csv"));
    QVERIFY(files.contains("Practise.csv"));
    // None of the vault's tables get a file, although every other list does.
    QVERIFY(!files.contains("Credit Card.csv"));
    QVERIFY(!files.contains("Personal.csv"));
    QVERIFY(!files.contains("Vault Key.csv"));
    // A normal export shows no message box at all.
    QCOMPARE(m_env->messages.count(), 0);

    m_env->files.answerNext(out("to share"));
    click("cmdSharedCopy");
    settle();
    QVERIFY(result().startsWith("A copy to share was written to"));
    QFile copy(out("to share.mdb"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The raw bytes are searched rather than queried, so the marker must be absent from the file
    // entirely.
    QVERIFY(!copy.readAll().contains("sealed"));
    // The copy still holds every tournament of the log book.
    QCOMPARE(testkit::scalar(out("to share.mdb"), "SELECT count(*) FROM Tournament"),
             testkit::scalar(m_env->logDatabase(), "SELECT count(*) FROM Tournament"));
}

void TestExchangeWindow::theCopyToShareNeverReplacesTheLogBook()
{
    const QByteArray before = [this] {
        QFile file(m_env->logDatabase());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // Picking the log book itself as the destination is refused at once with a warning. No work
    // starts, and the file stays byte for byte the same.
    m_env->files.answerNext(m_env->logDatabase());
    click("cmdSharedCopy");
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().icon, Icon::Warning);
    QVERIFY(!m_window->isBusy());
    QFile file(m_env->logDatabase());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestExchangeWindow::aFailureIsSaidAndTheCommandsComeBack()
{
    // The "missing" folder does not exist, so the save fails on the work thread.
    m_env->files.answerNext(out("missing/season.xlsx"));
    click("cmdExportWorkbook");
    settle();
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().icon, Icon::Critical);
    QVERIFY(m_env->messages.last().text.startsWith("The export was not saved to"));
    // A failed export leaves the result line empty and enables the commands again.
    QCOMPARE(result(), QString());
    QVERIFY(get<QPushButton>("cmdExportWorkbook")->isEnabled());
}

QTEST_MAIN(TestExchangeWindow)
#include "tst_exchangewindow.moc"
