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
#include <QTableWidget>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

class TestImportWindow : public QObject, testkit::ScreenTest<ImportWindow> {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init()
    {
        startProgram();
        openScreen("frmImport");
    }
    void cleanup() { endProgram(); }

    void checksEveryRowBeforeStoringAny();
    void theUsersMatchIsRememberedByHeader();

private:
    QString write(const QString& name, const QByteArray& bytes)
    {
        return testkit::writeFile(m_env->folder() + "/" + name, bytes);
    }
    void settle() const { QTRY_VERIFY_WITH_TIMEOUT(!m_window->isWorking(), 10000); }
    void into(const char* table)
    {
        auto* box = get<QComboBox>("cboTable");
        box->setCurrentIndex(box->findData(QString(table)));
        settle();
    }
    QComboBox* field(int column) const { return get<QComboBox>(QString("cboField%1").arg(column)); }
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
    m_env->files.answerNext(path);
    click("cmdBrowse");
    settle();
    QCOMPARE(get<QComboBox>("cboEncoding")->currentText(), QString("Windows-1252"));
    QCOMPARE(get<QTableWidget>("grdMapping")->rowCount(), 3);
    QCOMPARE(field(0)->currentText(), QString("Name"));
    QCOMPARE(field(2)->currentText(), QString("Email"));
    QCOMPARE(get<QTableWidget>("grdMapping")->item(0, 1)->text(), QString::fromUtf8("René Dubois"));

    auto* preview = get<QTableWidget>("grdPreview");
    QCOMPARE(preview->rowCount(), 3);
    QCOMPARE(preview->item(0, 1)->text(), QString("stored"));
    QCOMPARE(preview->item(0, 3)->text(), QString::fromUtf8("Québec"));
    QCOMPARE(preview->item(1, 1)->text(), QString("refused: Name is empty."));
    QCOMPARE(get<QListWidget>("lstRefused")->item(0)->text(), QString("Line 3: Name is empty."));
    QCOMPARE(get<QLabel>("lblSummary")->text(),
             QString("2 of 3 rows will be imported into Contacts (Windows-1252). 1 will be "
                     "refused, each listed below with its reason."));
    QCOMPARE(stored("SELECT count(*) FROM Contacts"), QVariant(qint64(0))); // nothing yet

    // The user reads it as UTF-8 instead: the accents break, and the preview shows it.
    get<QComboBox>("cboEncoding")->setCurrentIndex(0);
    settle();
    QVERIFY(preview->item(0, 3)->text().contains(QChar(0xFFFD)));
    get<QComboBox>("cboEncoding")->setCurrentIndex(1);
    settle();

    click("cmdImport");
    settle();
    QCOMPARE(m_env->messages.last().icon, Icon::Information);
    QCOMPARE(m_env->messages.last().text, QString("2 records were imported into Contacts."));
    QCOMPARE(stored("SELECT City FROM Contacts WHERE Email = 'rene@example.com'"),
             QVariant(QString::fromUtf8("Québec")));
    // A formula-looking name is stored as the text it is.
    QCOMPARE(stored("SELECT Name FROM Contacts WHERE City = 'Paris'"),
             QVariant("=HYPERLINK(\"x\")"));
    // Checked again: what was stored is there already.
    QCOMPARE(get<QLabel>("lblSummary")->text().left(44),
             QString("0 of 3 rows will be imported into Contacts ("));
    QVERIFY(!get<QPushButton>("cmdImport")->isEnabled());
}

void TestImportWindow::theUsersMatchIsRememberedByHeader()
{
    into("Lakes");
    const QString path = write("lakes.csv", "Water\nPickwick\nWheeler\n");
    m_window->openFile(path);
    settle();
    QCOMPARE(field(0)->currentText(), QString("(leave out)"));
    QVERIFY(get<QLabel>("lblSummary")->text().startsWith("No column goes into a field yet"));
    QVERIFY(!get<QPushButton>("cmdImport")->isEnabled());
    field(0)->setCurrentIndex(1);
    settle();
    QCOMPARE(field(0)->currentText(), QString("Lake / River"));
    click("cmdImport");
    settle();
    QCOMPARE(stored("SELECT count(*) FROM Lakes"), QVariant(qint64(2)));

    // Next time a file with the same header is matched as the user matched it.
    closeScreen();
    openScreen("frmImport");
    into("Lakes");
    m_window->openFile(write("more lakes.csv", "Water\nGuntersville\n"));
    settle();
    QCOMPARE(field(0)->currentText(), QString("Lake / River"));
}

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
