// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CoreKit.h"
#include "platform/Services.h"
#include "reports/ReportDocument.h"
#include "shell/ScreenCatalog.h"
#include "shell/WindowRegistry.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <memory>

namespace creel::testkit {

// A message the program showed or a question it asked.
struct ShownMessage {
    MessageService::Icon icon;
    QString title;
    QString text;
    bool question;
};

// Records every message; answers questions from a queue (an unscripted question is
// answered No and recorded, so a test can see it was asked).
class ScriptedMessages : public MessageService {
public:
    void show(QWidget* parent, Icon icon, const QString& text, const QString& title) override;
    bool askYesNo(QWidget* parent, Icon icon, const QString& text, const QString& title) override;

    void answerNext(bool yes) { m_answers.enqueue(yes); }
    const QList<ShownMessage>& shown() const { return m_shown; }
    ShownMessage last() const { return m_shown.isEmpty() ? ShownMessage{} : m_shown.last(); }
    int count() const { return int(m_shown.size()); }
    void clear() { m_shown.clear(); }

private:
    QList<ShownMessage> m_shown;
    QQueue<bool> m_answers;
};

// Answers file dialogs from a queue of paths; an empty path is a cancel.
class ScriptedFileDialogs : public FileDialogService {
public:
    struct Asked {
        QString kind, title, filter, presetName;
    };
    QString openFile(QWidget*, const QString& title, const QString& filter,
                     const QString& presetName) override;
    // Takes the next answer as paths one per line.
    QStringList openFiles(QWidget*, const QString& title, const QString& filter) override;
    QString saveFile(QWidget*, const QString& title, const QString& filter,
                     const QString& presetName) override;
    QString chooseFolder(QWidget*, const QString& title) override;

    void answerNext(const QString& path) { m_answers.enqueue(path); }
    const QList<Asked>& asked() const { return m_asked; }

private:
    QString answer(const Asked& asked);
    QQueue<QString> m_answers;
    QList<Asked> m_asked;
};

// A clock that stands where the test puts it.
class FixedClock : public Clock {
public:
    FixedClock() : m_now(QDate(2026, 5, 14), QTime(9, 30)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};

// Records every outside call and answers with a chosen result.
class RecordingShell : public ShellService {
public:
    bool openUrl(const QString& address) override { return record("url", address); }
    bool openMail(const QString& address) override { return record("mail", address); }
    bool openPicture(const QString& path) override { return record("picture", path); }
    bool startCalculator() override { return record("calculator", QString()); }
    bool openHelp(const QString& file) override { return record("help", file); }

    QStringList calls;
    bool result = true;

private:
    bool record(const char* kind, const QString& what)
    {
        calls << QLatin1String(kind) + QLatin1Char(' ') + what;
        return result;
    }
};

class MemoryClipboard : public ClipboardService {
public:
    void clear() override { m_text.clear(); }
    void setText(const QString& text) override
    {
        m_text = text;
        m_secret = false;
    }
    void setSecret(const QString& text) override
    {
        m_text = text;
        m_secret = true;
    }
    QString text() const override { return m_text; }
    bool holdsSecret() const { return m_secret && !m_text.isEmpty(); }

private:
    QString m_text;
    bool m_secret = false;
};

class RecordingPrinter : public PrintService {
public:
    void previewReport(QWidget*, const QString& layoutFile) override { reports << layoutFile; }
    bool printPicture(const QImage& image, const QSizeF& inches) override
    {
        pictures.append({image, inches});
        return pictureResult;
    }
    struct Printed {
        QImage image;
        QSizeF inches;
    };
    void previewRows(QWidget*, const QString& layoutFile, const QStringList& columns,
                     const QList<QStringList>& rows) override
    {
        reports << layoutFile;
        filled.append({columns, rows});
    }
    struct Filled {
        QStringList columns;
        QList<QStringList> rows;
    };
    void previewDocument(QWidget*, const reports::ReportDocument& document) override
    {
        documents.push_back(document);
    }
    std::vector<reports::ReportDocument> documents; // laid out before they were handed over
    QStringList reports;
    QList<Printed> pictures;
    QList<Filled> filled;      // the rows handed to layouts that are not read from the file
    bool pictureResult = true; // false: the printer failed
};

// One set of scripted services over a fresh program folder holding the delivered
// databases; everything goes when the object goes.
class TestEnvironment {
public:
    TestEnvironment();
    // Over a program folder that the caller made and keeps (benchmarks fill their own).
    explicit TestEnvironment(const QString& programFolder);
    ~TestEnvironment();
    const Services& services() const { return m_services; }
    QString folder() const { return m_services.programFolder; }
    QString logDatabase() const { return m_services.logDatabase(); }

    ScriptedMessages messages;
    ScriptedFileDialogs files;
    FixedClock clock;
    RecordingShell shell;
    MemoryClipboard clipboard;
    RecordingPrinter printer;
    bool othersRunning = false; // another copy of the program holds the folder

private:
    void wire(const QString& programFolder);

    std::unique_ptr<ProgramFolder> m_folder;
    Services m_services;
};

// The program's windows as the executable wires them: every screen in the catalog and a
// window registry over the given services. Every window it knows is closed at the end.
class Program {
public:
    explicit Program(const Services& services);
    ~Program();
    ScreenCatalog catalog;
    WindowRegistry registry;

    template <typename T = QWidget>
    T* open(const QString& name, QWidget* opener = nullptr, bool minimizeOpener = false)
    {
        return qobject_cast<T*>(registry.open(name, opener, minimizeOpener));
    }
};

// The control called name among root's children, as the user finds it on the screen; the
// test stops at once when the screen has none.
template <typename T = QWidget> T* control(const QObject* root, const QString& name)
{
    auto* found = root->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}
// A left click on the button called name.
void click(const QObject* root, const QString& name);
// The rows of a chart export's data table: a file name and the first bytes the file must
// start with (empty: no file may be written).
void chartExportRows();
// Answers the export's file dialog with the row's name in the environment's folder, clicks
// cmdExportChart, and checks the file, or the message that says it was not saved.
void checkChartExport(TestEnvironment& environment, QWidget* window, const QString& name,
                      const QByteArray& starts);

// Fills the environment's files with the records of an angler in his second season: a few
// of everything, some of them as long as real names get, and a vault (password "kelp")
// with a person and a card.
void fillRealisticRecords(const TestEnvironment& environment);

// A dark palette as desktops give it: light text on dark windows and boxes.
QPalette darkPalette();

// Closes the window as the user does and lets it go; the windows its closing restores come
// back once it is gone. False when the window refused to close.
bool closeWindow(QWidget* window);

// What every screen test holds, for a test class to derive from beside QObject: a fresh
// program folder with scripted services (m_env, made by startProgram), the program's
// catalog and registry, and the screen under test opened through the catalog by its window
// name, the way a user's command opens it.
template <typename Window> class ScreenTest {
protected:
    // A fresh program; call it in init(), then arrange the files, then openScreen().
    void startProgram()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_program = std::make_unique<Program>(m_env->services());
    }
    // Opens the screen (again, after closeScreen) and waits until it shows.
    Window* openScreen(const QString& windowName)
    {
        m_windowName = windowName;
        m_window = m_program->open<Window>(windowName);
        if (!m_window)
            qFatal("the screen %s did not open", qPrintable(windowName));
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("the screen %s did not show", qPrintable(windowName));
        return m_window;
    }
    void reopenScreen()
    {
        closeScreen();
        openScreen(m_windowName);
    }
    // Closes every window as the program's end does, pending records dropped.
    void closeScreen()
    {
        m_program->registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window = nullptr;
    }
    // In cleanup().
    void endProgram()
    {
        closeScreen();
        m_program.reset();
        m_env.reset();
    }

    template <typename T = QWidget> T* get(const QString& name) const
    {
        return control<T>(m_window, name);
    }
    void click(const QString& name) const { testkit::click(m_window, name); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Program> m_program;
    Window* m_window = nullptr;

private:
    QString m_windowName;
};

} // namespace creel::testkit
