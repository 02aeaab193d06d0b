// What every window owes a user who opens it each week, checked on each window of the
// catalog with realistic records: boxes that take no typing look it.
#include "ScriptedServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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

private:
    static void everyWindow();
    QWidget* openWindow();

    std::unique_ptr<testkit::TestEnvironment> m_env;
    std::unique_ptr<testkit::Program> m_program;
};

void TestEveryScreen::everyWindow()
{
    QTest::addColumn<QString>("window");
    testkit::TestEnvironment env;
    testkit::Program program(env.services());
    for (const QString& name : program.catalog.windows())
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

QTEST_MAIN(TestEveryScreen)
#include "tst_everyscreen.moc"
