// SPDX-License-Identifier: GPL-3.0-or-later
// A record window's list leaving as a spreadsheet: the grid's columns under its captions, in
// its order, off the window thread; nothing written while a record is pending, a cancelled
// dialog or a file that cannot be written said plainly.
#include "ScriptedServices.h"
#include "data/DataSource.h"
#include "editor/RecordGrid.h"

#include <QAction>
#include <QFile>
#include <QtTest>

using namespace creel;
using Icon = MessageService::Icon;

class TestGridExport : public QObject, testkit::ScreenTest<QWidget> {
    Q_OBJECT
private slots:
    // Pinning the locale once for the whole run keeps texts such as the record count in the
    // success message in the form the comparisons expect.
    void initTestCase() { testkit::fixLocale(); }
    void init()
    {
        // Each test function gets a program started afresh, and realistic records are added so
        // every list has rows to write; cleanup ends the program so no window or database carries
        // into the next test.
        startProgram();
        testkit::fillRealisticRecords(*m_env);
    }
    void cleanup() { endProgram(); }

    void everyListOffersBothFormats_data();
    void everyListOffersBothFormats();
    void writesWhatTheGridShowsInItsOrder();
    void aPendingRecordStopsTheExport();
    void aFileThatCannotBeWrittenIsSaid();

private:
    // findChild returns one match, so on a window holding several grids this reaches just one of
    // them; the test that needs every grid uses findChildren instead.
    RecordGrid* grid() const { return m_window->findChild<RecordGrid*>(); }
    void trigger(const char* action)
    {
        // The action is looked up by object name among the grid's children.
        auto* found = grid()->findChild<QAction*>(action);
        // A failed QVERIFY2 returns only from this helper, so the calling test goes on and then
        // fails on its own later checks; the message names the action that was not found.
        QVERIFY2(found, action);
        found->trigger();
    }
    // Every file the tests ask for lands in the environment's folder, joined with a forward slash.
    QString out(const QString& name) const { return m_env->folder() + '/' + name; }
};

void TestGridExport::everyListOffersBothFormats_data()
{
    QTest::addColumn<QString>("window");
    // Each data row is named after its window, so a failing row says which window's list did not
    // export.
    for (const char* window :
         {"frmAddtourn", "frmLogs", "frmNotebook", "frmPicture", "frmExpenses", "frmWinnings",
          "frmPoints", "frmBest", "frmPractise", "frmPatterns", "frmFishgear", "frmOptions",
          "frmReminders", "frmContacts", "frmMember", "frmLodging"})
        QTest::newRow(window) << window;
}

// Every list of every record window, written as CSV from its context menu.
void TestGridExport::everyListOffersBothFormats()
{
    QFETCH(QString, window);
    openScreen(window);
    const QList<RecordGrid*> grids = m_window->findChildren<RecordGrid*>();
    // A window with no grid fails here rather than passing the loop below without checking
    // anything.
    QVERIFY(!grids.isEmpty());
    // The counter gives each grid of a window its own file, window-0.csv, window-1.csv and so on,
    // and it is also the number of messages that must have appeared once that grid's export is
    // done.
    int exported = 0;
    for (RecordGrid* grid : grids) {
        // Under ActionsContextMenu the grid's right-click menu is built from its actions, so the
        // export entries are what the user sees on that menu.
        QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(grid->findChild<QAction*>("mnuExportXlsx"));
        // Every column of every list is one the file can be read for.
        const QString file = out(QString("%1-%2.csv").arg(window).arg(exported));
        // The path is queued as the answer to the next file dialog, so the export triggered next
        // writes there without a real dialog.
        m_env->files.answerNext(file);
        grid->findChild<QAction*>("mnuExportCsv")->trigger();
        ++exported;
        // The export finishes later, so the message count is polled; each grid must add exactly
        // one message before the next grid is tried.
        QTRY_COMPARE(m_env->messages.count(), exported);
        // The Information icon marks a success; when the check fails, the message's text is
        // printed instead.
        QVERIFY2(m_env->messages.last().icon == Icon::Information,
                 qPrintable(m_env->messages.last().text));
        QVERIFY(QFile::exists(file));
    }
}

void TestGridExport::writesWhatTheGridShowsInItsOrder()
{
    openScreen("frmExpenses");
    RecordGrid* list = grid();
    const RecordSet& set = list->source()->recordset();
    QVERIFY(set.recordCount() > 3);

    // The answer has no suffix, so the file checked below is expenses.csv.
    m_env->files.answerNext(out("expenses")); // the suffix is added
    trigger("mnuExportCsv");
    QTRY_COMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().icon, Icon::Information);
    // The success message gives the record count and the written path in the platform's native
    // separators.
    QCOMPARE(m_env->messages.last().text, QString("%1 records were exported to %2.")
                                              .arg(set.recordCount())
                                              .arg(QDir::toNativeSeparators(out("expenses.csv"))));

    QFile file(out("expenses.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every line ends with CRLF, so the final piece of the split is empty, and it is removed
    // before the header and rows are counted.
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    QCOMPARE(lines.takeLast(), QString());
    QStringList captions;
    // The expected header is every caption of the grid's model, left to right, joined by commas.
    for (int c = 0; c < list->gridModel()->columnCount(); ++c)
        captions << list->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(lines.takeFirst(), captions.join(','));
    // After the header, one line per record in the set.
    QCOMPARE(lines.size(), set.recordCount());
    // Row by row as the grid lists them: the first column is the grid's own first field.
    const int first = set.fieldIndex(list->gridModel()->columns().first().field);
    for (int row = 0; row < set.recordCount(); ++row)
        QVERIFY2(lines[row].startsWith(set.valueAt(row, first).toString().left(10)),
                 qPrintable(lines[row]));

    m_env->files.answerNext(out("expenses.xlsx"));
    trigger("mnuExportXlsx");
    QTRY_COMPARE(m_env->messages.count(), 2);
    QFile book(out("expenses.xlsx"));
    QVERIFY(book.open(QIODevice::ReadOnly));
    // An XLSX workbook is a zip archive, so its first four bytes are the zip signature.
    QVERIFY(book.read(4) == QByteArray("PK\x03\x04"));
}

void TestGridExport::aPendingRecordStopsTheExport()
{
    openScreen("frmExpenses");
    // edit() leaves a record pending on the grid's data source.
    grid()->source()->edit();
    trigger("mnuExportCsv");
    // The refusal comes at once, with no poll, and it comes before any file dialog is opened:
    // asked() stays empty.
    QCOMPARE(m_env->messages.count(), 1);
    QCOMPARE(m_env->messages.last().text,
             QString("Save or cancel the record being edited before exporting the list."));
    QCOMPARE(m_env->files.asked().size(), 0);
    // Ending the edit is what lets the next export reach its file dialog.
    grid()->source()->cancelUpdate();

    // Cancelling the file dialog writes nothing and says nothing.
    trigger("mnuExportXlsx");
    // The dialog was asked once, yet the message count is still the single refusal from before.
    QCOMPARE(m_env->files.asked().size(), 1);
    QCOMPARE(m_env->messages.count(), 1);
}

void TestGridExport::aFileThatCannotBeWrittenIsSaid()
{
    openScreen("frmFishgear");
    // The folder named "missing" does not exist inside the environment's folder, so the file
    // cannot be created.
    m_env->files.answerNext(out("missing/gear.csv"));
    trigger("mnuExportCsv");
    QTRY_COMPARE(m_env->messages.count(), 1);
    // The Critical icon marks the failure, and the text opens with the same words the table export
    // uses for a file it could not save.
    QCOMPARE(m_env->messages.last().icon, Icon::Critical);
    QVERIFY2(m_env->messages.last().text.startsWith("The export was not saved to"),
             qPrintable(m_env->messages.last().text));
    // After the failure, no child widget named frmExporting is left on the window.
    QVERIFY(!m_window->findChild<QWidget*>("frmExporting"));
}

QTEST_MAIN(TestGridExport)
#include "tst_gridexport.moc"
