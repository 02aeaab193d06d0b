#include "ScriptedServices.h"

#include "Screens.h"
#include "data/DeliveredDatabases.h"

#include <QAbstractButton>
#include <QLocale>
#include <QtTest>
#include <sqlite3.h>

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

TestEnvironment::TestEnvironment()
{
    // The vault hash costs a tenth of a second; the delivered files are made once per
    // test program and copied for each environment.
    static QTemporaryDir master;
    static bool made = false;
    if (!made) {
        delivered::create(master.path());
        made = true;
    }
    for (const QString& name : {QStringLiteral("creeldb3.mdb"), QStringLiteral("pass2.mdb")})
        QFile::copy(master.filePath(name), m_folder.filePath(name));
    wire(m_folder.path());
}

TestEnvironment::TestEnvironment(const QString& programFolder)
{
    m_folder.remove();
    wire(programFolder);
}

void TestEnvironment::wire(const QString& programFolder)
{
    m_services.messages = &messages;
    m_services.files = &files;
    m_services.clock = &clock;
    m_services.shell = &shell;
    m_services.clipboard = &clipboard;
    m_services.printing = &printer;
    m_services.programFolder = programFolder;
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

void fixLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void execute(const QString& databasePath, const QString& sql)
{
    sqlite3* db = nullptr;
    QVERIFY2(sqlite3_open(databasePath.toUtf8().constData(), &db) == SQLITE_OK, "open");
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

QVariant scalar(const QString& databasePath, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(databasePath.toUtf8().constData(), &db);
    sqlite3_stmt* stmt = nullptr;
    QVariant result;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER:
            result = qint64(sqlite3_column_int64(stmt, 0));
            break;
        case SQLITE_FLOAT:
            result = sqlite3_column_double(stmt, 0);
            break;
        case SQLITE_TEXT:
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            break;
        default:
            break;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

} // namespace creel::testkit
