// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RunningCopies.h"
#include "platform/DialogFolder.h"
#include "platform/Services.h"

#include <QRect>
#include <QSizeF>
#include <memory>

namespace creel {

// The desktop's own dialogs and calls behind the seams.
class QtMessageService : public MessageService {
public:
    void show(QWidget* parent, Icon icon, const QString& text, const QString& title) override;
    bool askYesNo(QWidget* parent, Icon icon, const QString& text, const QString& title) override;
};

class QtFileDialogService : public FileDialogService {
public:
    // programFolder: where the last folder chosen is remembered.
    explicit QtFileDialogService(const QString& programFolder) : m_folder(programFolder) {}
    QString openFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& presetName) override;
    QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& presetName) override;
    QString chooseFolder(QWidget* parent, const QString& title) override;

private:
    QString remember(const QString& path, bool isFolder = false);
    DialogFolder m_folder;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

class QtShellService : public ShellService {
public:
    bool openUrl(const QString& address) override;
    bool openMail(const QString& address) override;
    bool openPicture(const QString& path) override;
    bool startCalculator() override;
    bool openHelp(const QString& helpFile) override;
};

class QtClipboardService : public ClipboardService {
public:
    void clear() override;
    void setText(const QString& text) override;
    void setSecret(const QString& text) override;
    QString text() const override;
};

// Fills the layout from the log database of its folder and opens the preview; a layout
// that cannot be made into a report is named in one message.
class QtPrintService : public PrintService {
public:
    // logDatabase: the file the layouts of previewReport are filled from.
    QtPrintService(MessageService& messages, Clock& clock, const QString& logDatabase)
        : m_messages(messages), m_clock(clock), m_logDatabase(logDatabase)
    {
    }
    void previewReport(QWidget* parent, const QString& layoutFile) override;
    bool printPicture(const QImage& image, const QSizeF& inches) override;
    void previewRows(QWidget* parent, const QString& layoutFile, const QStringList& columns,
                     const QList<QStringList>& rows) override;
    void previewDocument(QWidget* parent, const reports::ReportDocument& document) override;

private:
    MessageService& m_messages;
    Clock& m_clock;
    QString m_logDatabase;
};

// Where a picture of the given size in inches goes on a page of the given resolution
// (dots per inch) whose printable area is printable (in dots): 200 twips from the corner,
// shrunk with its proportions kept when it would reach past the printable area.
QRect picturePlacement(const QSizeF& inches, int resolution, const QRect& printable);

// Owns one of each for the running program.
class DesktopServices {
public:
    // programFolder and shareFolder as Services holds them.
    DesktopServices(const QString& programFolder, const QString& shareFolder);
    ~DesktopServices();
    const Services& services() const { return m_services; }

private:
    QtMessageService m_messages;
    QtFileDialogService m_files;
    SystemClock m_clock;
    QtShellService m_shell;
    QtClipboardService m_clipboard;
    std::unique_ptr<QtPrintService> m_printing;
    RunningCopies m_copies;
    Services m_services;
};

} // namespace creel
