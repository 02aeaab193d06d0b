#include "ScriptedServices.h"

#include "Screens.h"
#include "data/DeliveredDatabases.h"

#include <QAbstractButton>
#include <QLocale>
#include <QtTest>

namespace creel::testkit {

void ScriptedMessages::show(QWidget*, Icon icon, const QString& text, const QString& title)
{
    m_shown.append({icon, title, text, false});
}

bool ScriptedMessages::askYesNo(QWidget*, Icon icon, const QString& text, const QString& title)
{
    m_shown.append({icon, title, text, true});
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

QString ScriptedFileDialogs::answer(const Asked& asked)
{
    m_asked.append(asked);
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}

QString ScriptedFileDialogs::openFile(QWidget*, const QString& title, const QString& filter,
                                      const QString& presetName)
{
    return answer({QStringLiteral("open"), title, filter, presetName});
}

QString ScriptedFileDialogs::saveFile(QWidget*, const QString& title, const QString& filter,
                                      const QString& presetName)
{
    return answer({QStringLiteral("save"), title, filter, presetName});
}

QString ScriptedFileDialogs::chooseFolder(QWidget*, const QString& title)
{
    return answer({QStringLiteral("folder"), title, QString(), QString()});
}

TestEnvironment::TestEnvironment() : m_folder(std::make_unique<ProgramFolder>())
{
    wire(m_folder->folder());
}

TestEnvironment::TestEnvironment(const QString& programFolder)
{
    wire(programFolder);
}

TestEnvironment::~TestEnvironment() = default;

void TestEnvironment::wire(const QString& programFolder)
{
    m_services.messages = &messages;
    m_services.files = &files;
    m_services.clock = &clock;
    m_services.shell = &shell;
    m_services.clipboard = &clipboard;
    m_services.printing = &printer;
    m_services.programFolder = programFolder;
    m_services.othersRunning = [this] { return othersRunning; };
}

namespace {
const ScreenCatalog& filled(ScreenCatalog& catalog)
{
    fillScreenCatalog(catalog);
    return catalog;
}
} // namespace

Program::Program(const Services& services) : registry(services, filled(catalog)) {}

Program::~Program()
{
    registry.closeAll();
}

void click(const QObject* root, const QString& name)
{
    QTest::mouseClick(control<QAbstractButton>(root, name), Qt::LeftButton);
}

bool closeWindow(QWidget* window)
{
    if (!window->close())
        return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

} // namespace creel::testkit
