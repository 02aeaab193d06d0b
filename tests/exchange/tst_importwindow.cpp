// SPDX-License-Identifier: GPL-3.0-or-later
// The import window as a user drives it: a file from an old spreadsheet, its columns
// matched and remembered, the preview and the refused rows before anything is stored, and
// one import of the rows that can be stored.
#include "ScriptedServices.h"
#include "exchange/ui/ImportWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QWheelEvent>
#include <QTableWidget>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

// Typing the screen as ImportWindow gives m_window its isWorking and openFile members, which the
// helpers and tests below call.
class TestImportWindow : public QObject, testkit::ScreenTest<ImportWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init()
    {
        startProgram();
        // Each test opens the import window afresh, so no table choice or matching is carried over
        // from the test before.
        openScreen("frmImport");
    }
    void cleanup() { endProgram(); }

    void checksEveryRowBeforeStoringAny();
    void theUsersMatchIsRememberedByHeader();
    void aSpreadsheetsSeasonImportsAfterOneChoiceAtMost();
    void theWheelTurnsOnlyTheClickedMatch();

private:
    QString write(const QString& name, const QByteArray& bytes)
    {
        return testkit::writeFile(m_env->folder() + "/" + name, bytes);
    }
    // Reading, matching and checking run while the window reports it is working; settle waits up
    // to ten seconds for that to end, and each step that changes the file, table, encoding, date
    // order or a match is followed by it so the checks see finished results.
    void settle() const { QTRY_VERIFY_WITH_TIMEOUT(!m_window->isWorking(), 10000); }
    // The table is chosen by the item's data, not its visible text; a name that is not in the box
    // gives -1 and leaves nothing chosen.
    void into(const char* table)
    {
        auto* box = get<QComboBox>("cboTable");
        box->setCurrentIndex(box->findData(QString(table)));
        settle();
    }
    // Each file column has its own combo box, named cboField followed by the column's index,
    // choosing the table field it goes into.
    QComboBox* field(int column) const { return get<QComboBox>(QString("cboField%1").arg(column)); }
    // stored reads a single value from the log database, to see what an import actually wrote.
    QVariant stored(const char* sql) { return testkit::scalar(m_env->logDatabase(), sql); }
};

void TestImportWindow::checksEveryRowBeforeStoringAny()
{
    into("Contacts");
    // Written by an old spreadsheet in Windows-1252, separated by semicolons.
    const QString path = write("contacts.csv", "Name;City;Email\r\n"
                                               "Ren\xe9 Dubois;Qu\xe9"
                                               "bec;rene@example.com\r\n"
                                               ";Florence;nobody@example.com\r\n"
                                               "=HYPERLINK(\"x\");Paris;\r\n");
    // This test goes through the Browse button and the queued dialog answer; the others call
    // openFile directly.
    m_env->files.answerNext(path);
    click("cmdBrowse");
    settle();
    // The bytes are not valid UTF-8, and Windows-1252 is chosen without the user choosing it.
    QCOMPARE(get<QComboBox>("cboEncoding")->currentText(), QString("Windows-1252"));
    // One mapping row per file column: three, so the semicolon was taken as the separator.
    QCOMPARE(get<QTableWidget>("grdMapping")->rowCount(), 3);
    QCOMPARE(field(0)->currentText(), QString("Name"));
    QCOMPARE(field(2)->currentText(), QString("Email"));
    // The mapping's column 1 shows a sample from the first data row, already decoded.
    QCOMPARE(get<QTableWidget>("grdMapping")->item(0, 1)->text(), QString::fromUtf8("René Dubois"));

    auto* preview = get<QTableWidget>("grdPreview");
    // The preview has one row per data row; column 1 holds each row's verdict and the file's
    // columns follow, so City, the second file column, sits at 3.
    QCOMPARE(preview->rowCount(), 3);
    QCOMPARE(preview->item(0, 1)->text(), QString("stored"));
    QCOMPARE(preview->item(0, 3)->text(), QString::fromUtf8("Québec"));
    QCOMPARE(preview->item(1, 1)->text(), QString("refused: Name is empty."));
    QCOMPARE(get<QListWidget>("lstRefused")->item(0)->text(), QString("Line 3: Name is empty."));
    QCOMPARE(get<QLabel>("lblSummary")->text(),
             QString("2 of 3 rows will be imported into Contacts (Windows-1252). 1 will be "
                     "refused, each listed below with its reason."));
    // The preview and summary are reckoned without storing anything.
    QCOMPARE(stored("SELECT count(*) FROM Contacts"), QVariant(qint64(0))); // nothing yet

    // The user reads it as UTF-8 instead: the accents break, and the preview shows it.
    auto* encoding = get<QComboBox>("cboEncoding");
    // Read as UTF-8, each byte that cannot be decoded becomes U+FFFD, and the row's verdict and
    // the summary both say which line holds it.
    encoding->setCurrentIndex(encoding->findText("UTF-8"));
    settle();
    QVERIFY(preview->item(0, 3)->text().contains(QChar(0xFFFD)));
    QVERIFY(preview->item(0, 1)->text().contains("not UTF-8"));
    QVERIFY(get<QLabel>("lblSummary")->text().contains("Line 2 holds a byte that is not UTF-8"));
    // The right encoding is restored before importing, so the accented city is stored correctly.
    encoding->setCurrentIndex(encoding->findText("Windows-1252"));
    settle();

    click("cmdImport");
    settle();
    QCOMPARE(m_env->messages.last().icon, Icon::Information);
    // Only the two accepted rows are stored; the refused row is left out and the rest still go in.
    QCOMPARE(m_env->messages.last().text, QString("2 records were imported into Contacts."));
    QCOMPARE(stored("SELECT City FROM Contacts WHERE Email = 'rene@example.com'"),
             QVariant(QString::fromUtf8("Québec")));
    // A formula-looking name is stored as the text it is.
    QCOMPARE(stored("SELECT Name FROM Contacts WHERE City = 'Paris'"),
             QVariant("=HYPERLINK(\"x\")"));
    // Checked again: what was stored is there already.
    QCOMPARE(get<QLabel>("lblSummary")->text().left(44),
             QString("0 of 3 rows will be imported into Contacts ("));
    // With no row left to import, the button is off, so a second click cannot store the same rows
    // again.
    QVERIFY(!get<QPushButton>("cmdImport")->isEnabled());
}

void TestImportWindow::theUsersMatchIsRememberedByHeader()
{
    into("Lakes");
    const QString path = write("lakes.csv", "Water\nPickwick\nWheeler\n");
    m_window->openFile(path);
    settle();
    // The header "Water" matches no field by itself, so the column is left out, the summary says
    // nothing is matched and the import stays disabled.
    QCOMPARE(field(0)->currentText(), QString("(leave out)"));
    QVERIFY(get<QLabel>("lblSummary")->text().startsWith("No column goes into a field yet"));
    QVERIFY(!get<QPushButton>("cmdImport")->isEnabled());
    // Index 1 is the first real field after "(leave out)", here the lakes' name field.
    field(0)->setCurrentIndex(1);
    settle();
    QCOMPARE(field(0)->currentText(), QString("Lake / River"));
    // Kept as soon as it is made: another file of that header is matched so even unimported.
    closeScreen();
    // Reopening the window shows that the match outlived it, though nothing had been imported yet.
    openScreen("frmImport");
    into("Lakes");
    m_window->openFile(path);
    settle();
    QCOMPARE(field(0)->currentText(), QString("Lake / River"));
    click("cmdImport");
    settle();
    // Both data rows of the file are stored.
    QCOMPARE(stored("SELECT count(*) FROM Lakes"), QVariant(qint64(2)));

    // Next time a file with the same header is matched as the user matched it.
    closeScreen();
    openScreen("frmImport");
    into("Lakes");
    // A different file name with the same header is matched the same way: the match is remembered
    // by header, not by path.
    m_window->openFile(write("more lakes.csv", "Water\nGuntersville\n"));
    settle();
    QCOMPARE(field(0)->currentText(), QString("Lake / River"));
}

// A season saved by a spreadsheet as "Unicode text": UTF-16, US dates, dollar amounts with
// thousands separators, columns under the captions the windows show.
void TestImportWindow::aSpreadsheetsSeasonImportsAfterOneChoiceAtMost()
{
    into("Tournament");
    // The helper prefixes the little-endian byte order mark and encodes the text as UTF-16 LE, the
    // way such a spreadsheet writes it.
    const auto utf16 = [](const char* text) {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return QByteArray("\xff\xfe") + QByteArray(encoder.encode(QString::fromUtf8(text)));
    };
    m_window->openFile(write("season.csv", utf16("Date,Tournament,Launch Area,Entry Fee\r\n"
                                                 "4/12/2025,BFL Spring,Ditto Landing,$150.00\r\n"
                                                 "5/3/2025,Open,Waterfront,\"$1,200.00\"\r\n"
                                                 "6/21/2025,Classic,,$75\r\n")));
    settle();
    // The encoding follows from the byte order mark.
    QCOMPARE(get<QComboBox>("cboEncoding")->currentText(), QString("UTF-16 LE"));
    QCOMPARE(get<QComboBox>("cboDateOrder")->currentIndex(), 1); // month first, from 6/21
    // The file's caption is matched to the field the windows show under that caption, and its
    // tooltip names the column it is stored in.
    QCOMPARE(field(2)->currentText(), QString("Launch Area"));
    QCOMPARE(field(2)->itemData(field(2)->currentIndex(), Qt::ToolTipRole).toString(),
             QString("Stored as \"Ramp\""));
    // The preview puts two columns before the file's own, so the third file column is header 4.
    QCOMPARE(get<QTableWidget>("grdPreview")->horizontalHeaderItem(4)->text(),
             QString("Launch Area"));
    QVERIFY(get<QLabel>("lblSummary")->text().startsWith("3 of 3 rows will be imported"));
    click("cmdImport");
    settle();
    // The fee is stored scaled by ten thousand: $150.00 gives 1500000, the quoted "$1,200.00" with
    // its thousands comma gives 12000000, and $75 gives 750000; the empty ramp is NULL, shown as
    // '-', and each date is stored year first.
    QCOMPARE(stored("SELECT group_concat(Date || ' ' || [Entry Fee] || ' ' || ifnull(Ramp, '-'), "
                    "'; ') FROM (SELECT * FROM Tournament WHERE Tournament <> '' ORDER BY Date)"),
             QVariant("2025-04-12 1500000 Ditto Landing; 2025-05-03 12000000 Waterfront; "
                      "2025-06-21 750000 -"));

    // Written day first with no day above 12: the window asks, and one choice imports it.
    m_window->openFile(write("eu.csv", "Date,Tournament\n4/12/2026,Autumn\n5/3/2026,Spring\n"));
    settle();
    // Neither 4/12 nor 5/3 holds a part above 12, so either order is possible and the date order
    // is left at index 0, undecided.
    QCOMPARE(get<QComboBox>("cboDateOrder")->currentIndex(), 0);
    // Until an order is chosen, the rows are refused with that instruction and the import is
    // disabled.
    QVERIFY(get<QListWidget>("lstRefused")->item(0)->text().contains("choose the date order"));
    QVERIFY(!get<QPushButton>("cmdImport")->isEnabled());
    // Index 2 reads the day first.
    get<QComboBox>("cboDateOrder")->setCurrentIndex(2);
    settle();
    QVERIFY(get<QLabel>("lblSummary")->text().startsWith("2 of 2 rows will be imported"));
    click("cmdImport");
    settle();
    // Read day first, 4/12 is day 4 of month 12.
    QCOMPARE(stored("SELECT Date FROM Tournament WHERE Tournament = 'Autumn'"),
             QVariant("2026-12-04"));
}

void TestImportWindow::theWheelTurnsOnlyTheClickedMatch()
{
    into("Lakes");
    m_window->openFile(write("lakes.csv", "Water\nPickwick\n"));
    settle();
    QComboBox* box = field(0);
    // Each turn sends a single wheel notch downward (a delta of -120) to the middle of the match's
    // combo box.
    const auto turn = [box] {
        const QPoint middle = box->rect().center();
        QWheelEvent wheel(middle, box->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &wheel);
    };
    // The window is activated so the focus changes below take effect.
    m_window->activateWindow();
    get<QComboBox>("cboTable")->setFocus();
    turn();
    // A turn while another box holds the focus leaves the match alone, so scrolling over the
    // mapping cannot change a match by accident.
    QCOMPARE(box->currentIndex(), 0);
    box->setFocus();
    // Focus may arrive later, so it is polled before the second turn.
    QTRY_VERIFY(box->hasFocus());
    turn();
    // Once the box has focus, one notch moves its choice by one.
    QCOMPARE(box->currentIndex(), 1);
}

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
