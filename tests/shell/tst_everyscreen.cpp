// SPDX-License-Identifier: GPL-3.0-or-later
// What every window owes a user who opens it each week, checked on each window of the
// catalog with realistic records: boxes that take no typing look it; every text reads, in
// the light look and the dark; each window opens whole on the screen, at one of the two
// sizes of a record window, and the record windows grow for reading.
#include "Screens.h"
#include "ScriptedServices.h"
#include "editor/RecordEditor.h"
#include "widgets/CalmFocusStyle.h"
#include "widgets/Look.h"
#include "widgets/ShapedWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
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
    void recordWindowsOpenAtOneOfTwoSizes_data() { everyWindow(); }
    void recordWindowsOpenAtOneOfTwoSizes();
    void everyTextReads_data();
    void everyTextReads();
    void lockedBoxesDrawNoFocusRing_data() { everyWindow(); }
    void lockedBoxesDrawNoFocusRing();

private:
    static void everyWindow();
    QWidget* openWindow();

    std::unique_ptr<testkit::TestEnvironment> m_env;
    std::unique_ptr<testkit::Program> m_program;
    QPalette m_desktop;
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
    m_desktop = QApplication::palette();
    m_env = std::make_unique<testkit::TestEnvironment>();
    testkit::fillRealisticRecords(*m_env);
    m_program = std::make_unique<testkit::Program>(m_env->services());
}

void TestEveryScreen::cleanup()
{
    QApplication::setPalette(m_desktop);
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

void TestEveryScreen::recordWindowsOpenAtOneOfTwoSizes()
{
    QWidget* window = openWindow();
    QVERIFY(window);
    if (!window->findChild<RecordEditor*>())
        QSKIP("not a record window");
    QCoreApplication::processEvents();
    const QSize size = window->size();
    // The large size as much as the screen holds of it.
    const QSize large = windowsize::large.boundedTo(window->screen()->availableGeometry().size())
                            .expandedTo(window->minimumSize());
    QVERIFY2(size == windowsize::standard || size == large,
             qPrintable(QStringLiteral("opens at %1x%2").arg(size.width()).arg(size.height())));
}

void TestEveryScreen::everyTextReads_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("dark");
    ScreenCatalog catalog;
    fillScreenCatalog(catalog);
    for (const QString& name : catalog.windows()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" light"))) << name << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" dark"))) << name << true;
    }
}

// The texts of the window that stand below the readable contrast: each text's ground is
// what most of its place shows on the screen; its colour is the palette's, or the colour
// that stands out most from the ground where the text is drawn in a colour of its own.
static QStringList unreadableTexts(QWidget* window)
{
    const QImage shot = window->grab().toImage();
    QStringList unreadable;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->pixmap().isNull() ? label->text() : QString();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            text = memo->toPlainText();
        if (text.trimmed().isEmpty())
            continue;
        QWidget* place = w;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            place = memo->viewport();
        const QRect visible = place->visibleRegion().boundingRect();
        const QRect rect =
            QRect(place->mapTo(window, visible.topLeft()), visible.size()).intersected(shot.rect());
        if (rect.width() < 6 || rect.height() < 6)
            continue;
        QList<QRgb> pixels;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                pixels << shot.pixel(x, y);
        }
        std::sort(pixels.begin(), pixels.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
        const QColor ground = QColor(pixels[pixels.size() / 2]);
        double seen = 1;
        for (QRgb pixel : std::as_const(pixels))
            seen = std::max(seen, look::contrast(ground, QColor(pixel)));
        const double painted = look::contrast(ground, w->palette().color(w->foregroundRole()));
        if (std::max(seen, painted) < look::readableContrast) {
            unreadable << QStringLiteral("%1 %2 \"%3\" (%4 on %5: %6)")
                              .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                   text.left(30), w->palette().color(w->foregroundRole()).name(),
                                   ground.name())
                              .arg(std::max(seen, painted), 0, 'f', 2);
        }
    }
    return unreadable;
}

void TestEveryScreen::everyTextReads()
{
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(testkit::darkPalette());
    QWidget* window = openWindow();
    QVERIFY(window);
    QCoreApplication::processEvents();
    QStringList unreadable = unreadableTexts(window);
    // Edit mode shows its own words: the edit-mode label, the hint beside Save.
    auto* edit = window->findChild<QPushButton*>("cmdEdit");
    if (edit && edit->isVisible() && edit->isEnabled()) {
        edit->click();
        QCoreApplication::processEvents();
        unreadable << unreadableTexts(window);
        testkit::click(window, "cmdCancel");
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("\n"))));
}

// A box that takes no typing looks the same with the focus as without: no ring invites
// typing into it.
void TestEveryScreen::lockedBoxesDrawNoFocusRing()
{
    QWidget* window = openWindow();
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    int looked = 0;
    for (QWidget* box : window->findChildren<QWidget*>()) {
        const bool boxKind = qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box) ||
                             qobject_cast<QPlainTextEdit*>(box);
        if (!boxKind || !box->isVisible() || !box->isEnabled() ||
            qobject_cast<QComboBox*>(box->parentWidget()) || !CalmFocusStyle::isReadOnlyBox(box))
            continue;
        box->clearFocus();
        const QImage without = box->grab().toImage();
        box->setFocus();
        QVERIFY(box->hasFocus());
        const QImage with = box->grab().toImage();
        box->clearFocus();
        QVERIFY2(with == without, qPrintable(box->objectName() + " draws a focus ring"));
        if (++looked == 4)
            break;
    }
}

QTEST_MAIN(TestEveryScreen)
#include "tst_everyscreen.moc"
