// What every window owes a user who opens it each week, checked on each window of the
// catalog with realistic records: boxes that take no typing look it; each window opens
// whole on the screen, and the record windows grow for reading.
#include "Screens.h"
#include "ScriptedServices.h"
#include "widgets/ShapedWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QtTest>

using namespace creel;

class TestEveryScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testkit::fixLocale(); }
    void init();
    void cleanup();

    void readOnlyBoxesLookReadOnly_data() { everyWindow(); }
    void readOnlyBoxesLookReadOnly();
    void opensWholeAndCentredOnItsScreen_data() { everyWindow(); }
    void opensWholeAndCentredOnItsScreen();
    void recordWindowsGrowForReading_data() { everyWindow(); }
    void recordWindowsGrowForReading();

private:
    static void everyWindow();
    QWidget* openWindow();

    std::unique_ptr<testkit::TestEnvironment> m_env;
    std::unique_ptr<testkit::Program> m_program;
};

void TestEveryScreen::everyWindow()
{
    QTest::addColumn<QString>("window");
    ScreenCatalog catalog;
    fillScreenCatalog(catalog);
    for (const QString& name : catalog.windows())
        QTest::newRow(qPrintable(name)) << name;
}

void TestEveryScreen::init()
{
    m_env = std::make_unique<testkit::TestEnvironment>();
    testkit::fillRealisticRecords(*m_env);
    m_program = std::make_unique<testkit::Program>(m_env->services());
}

void TestEveryScreen::cleanup()
{
    m_program->registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_program.reset();
    m_env.reset();
}

// The window of the row, open as the user first sees it (the vault after its login).
QWidget* TestEveryScreen::openWindow()
{
    QFETCH(QString, window);
    QWidget* w = m_program->open(window);
    if (w && window == QLatin1String("frmCcard")) {
        testkit::control<QLineEdit>(w, "Text2")->setText("kelp");
        testkit::click(w, "cmdLogin");
        if (!QTest::qWaitFor([w] { return testkit::control(w, "PicPersonal")->isVisible(); },
                             10000))
            qWarning("the vault did not open");
    }
    return w;
}

// Whether every box of the window shows the desktop's colour for what it takes: white for
// typing, the window's own colour for a box that takes none.
static void checkBoxLooks(QWidget* window, const char* mode)
{
    const QPalette desktop = QApplication::palette();
    auto check = [&](QWidget* box, bool readOnly) {
        if (!box->isVisible() || !box->isEnabled())
            return;
        const QColor base = box->palette().color(QPalette::Base);
        const QColor wanted = desktop.color(readOnly ? QPalette::Window : QPalette::Base);
        QVERIFY2(base == wanted,
                 qPrintable(QStringLiteral("%1 is %2 in %3 but shows %4")
                                .arg(box->objectName(), readOnly ? "read-only" : "editable",
                                     QLatin1String(mode), base.name())));
    };
    for (auto* edit : window->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(edit->parentWidget()) || !edit->styleSheet().isEmpty())
            continue; // a combo box is looked at whole; a box with its own colour keeps it
        check(edit, edit->isReadOnly());
    }
    for (auto* memo : window->findChildren<QPlainTextEdit*>())
        check(memo, memo->isReadOnly());
    for (auto* combo : window->findChildren<QComboBox*>()) {
        if (combo->isEditable())
            check(combo, combo->lineEdit()->isReadOnly());
    }
}

void TestEveryScreen::readOnlyBoxesLookReadOnly()
{
    QWidget* window = openWindow();
    QVERIFY(window);
    checkBoxLooks(window, "browse mode");
    auto* edit = window->findChild<QPushButton*>("cmdEdit");
    if (edit && edit->isVisible() && edit->isEnabled()) {
        edit->click();
        checkBoxLooks(window, "edit mode");
        testkit::click(window, "cmdCancel");
        checkBoxLooks(window, "browse mode after Cancel");
    }
}

void TestEveryScreen::opensWholeAndCentredOnItsScreen()
{
    QWidget* window = openWindow();
    QVERIFY(window);
    const QRect room = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // A window whose contents need more than the screen has starts at its top left corner.
    if (frame.width() > room.width() || frame.height() > room.height()) {
        QCOMPARE(frame.topLeft(), room.topLeft());
        return;
    }
    QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 is off the screen")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    // Centred, give or take the desktop's frame, which is only known once shown.
    const QPoint off = window->geometry().center() - room.center();
    QVERIFY2(qAbs(off.x()) <= 20 && qAbs(off.y()) <= 20,
             qPrintable(QStringLiteral("%1,%2 from the centre").arg(off.x()).arg(off.y())));
}

// The area of the grids, lists and multi-line boxes the user reads in.
static int readingArea(QWidget* window)
{
    int area = 0;
    for (auto* view : window->findChildren<QAbstractScrollArea*>()) {
        const bool reading =
            qobject_cast<QAbstractItemView*>(view) || qobject_cast<QPlainTextEdit*>(view);
        if (reading && view->isVisible())
            area += view->width() * view->height();
    }
    return area;
}

void TestEveryScreen::recordWindowsGrowForReading()
{
    QWidget* window = openWindow();
    QVERIFY(window);
    auto* shaped = qobject_cast<ShapedWindow*>(window);
    if (!shaped)
        QSKIP("a side window with the desktop's own frame");
    QCoreApplication::processEvents(); // the layout settles, after the vault's login too
    // Never smaller than the outline; larger only where the contents need it.
    const QSize outlineSize(outline::width, outline::height);
    const QSize least = window->minimumSize();
    QVERIFY(least.width() >= outline::width && least.height() >= outline::height);
    QVERIFY(window->width() >= least.width() && window->height() >= least.height());
    QVERIFY(window->findChild<QSizeGrip*>("sizeGrip")->isVisible());

    const int before = readingArea(window);
    window->resize(window->size() + QSize(240, 160));
    QCoreApplication::processEvents();
    // The added room goes to what is read, where the window has something to read in: at
    // least a third of it.
    if (before > 0) {
        QVERIFY2(
            readingArea(window) - before >= 240 * 160 / 3,
            qPrintable(
                QStringLiteral("reading area grew by %1 only").arg(readingArea(window) - before)));
    }
    // The outline follows: the bottom right corner of the larger window is inside it.
    QVERIFY(window->mask().contains(QPoint(window->width() - 20, window->height() - 20)));
    window->resize(least - QSize(100, 100));
    QCOMPARE(window->size(), least);
}

QTEST_MAIN(TestEveryScreen)
#include "tst_everyscreen.moc"
