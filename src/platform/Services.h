// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace creel::reports {
struct ReportDocument;
}

class QImage;
class QSizeF;
class QWidget;

namespace creel {

inline const QString applicationTitle = QStringLiteral("Creelwise");

// Every window reaches the desktop only through these services, so that tests can script
// and record each message, dialog and outside call.

class MessageService {
public:
    enum class Icon { None, Warning, Question, Information, Critical };
    virtual ~MessageService() = default;
    // An OK message.
    virtual void show(QWidget* parent, Icon icon, const QString& text,
                      const QString& title = applicationTitle) = 0;
    // Yes and No; true for Yes.
    virtual bool askYesNo(QWidget* parent, Icon icon, const QString& text,
                          const QString& title = applicationTitle) = 0;

    void warn(QWidget* parent, const QString& text) { show(parent, Icon::Warning, text); }
};

// How a failure is put to the user: a screen's own text, title and icon. An empty text
// leaves the words to whoever found the failure.
struct FailureStyle {
    QString text = {};
    QString title = applicationTitle;
    MessageService::Icon icon = MessageService::Icon::Critical;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or an empty string when the user cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& presetName = QString()) = 0;
    // The chosen paths, in the order the dialog gives them; none when the user cancelled.
    virtual QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& presetName = QString()) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& title) = 0;
};

// The path chosen in a save dialog, with the first of the suffixes (".csv") added when the
// name ends in none of them; empty when the user cancelled.
QString chooseSavePath(FileDialogService& files, QWidget* parent, const QString& title,
                       const QString& filter, const QString& presetName,
                       const QStringList& suffixes);

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class ShellService {
public:
    virtual ~ShellService() = default;
    // Each returns false when the desktop could not do it. Screens go through
    // desktop::openWebAddress and desktop::sendMail, which check what the user typed.
    virtual bool openUrl(const QString& address) = 0;  // an http or https address
    virtual bool openMail(const QString& address) = 0; // an encoded mailto: address
    // A picture kept in the program folder, shown by the desktop's own picture viewer.
    virtual bool openPicture(const QString& path) = 0;
    virtual bool startCalculator() = 0;
    virtual bool openHelp(const QString& helpFile) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    // A value from the vault: marked for the desktop's clipboard managers as a secret, so
    // that they keep no history of it.
    virtual void setSecret(const QString& text) = 0;
    virtual QString text() const = 0;
};

class PrintService {
public:
    virtual ~PrintService() = default;
    // Shows the report layout filled from the log database in the "Print Preview" window.
    virtual void previewReport(QWidget* parent, const QString& layoutFile) = 0;
    // Prints image on the default printer, its top left corner 200 twips (1/1440 inch)
    // from the page's corner, at the size given in inches, shrunk to the printable area
    // when larger. Returns whether the page went to the printer; says nothing itself.
    virtual bool printPicture(const QImage& image, const QSizeF& inches) = 0;
    // Shows the report layout filled with the rows given rather than read from the file
    // (the vault's records, opened in memory). Rows hold the columns named, in order.
    virtual void previewRows(QWidget* parent, const QString& layoutFile, const QStringList& columns,
                             const QList<QStringList>& rows) = 0;
    // Shows a report already laid out (one made of several layouts and a chart).
    virtual void previewDocument(QWidget* parent, const reports::ReportDocument& document) = 0;
};

// What a window is handed when it is made: the seams and the program's folders.
struct Services {
    MessageService* messages = nullptr;
    FileDialogService* files = nullptr;
    Clock* clock = nullptr;
    ShellService* shell = nullptr;
    ClipboardService* clipboard = nullptr;
    PrintService* printing = nullptr;
    // The folder of the databases, the settings and the pictures: everything the program
    // writes. For a folder install it is the folder of the executable.
    QString programFolder;
    // Where the report layouts and the help pages are read; empty: the program folder. An
    // installed package keeps them in its share folder, apart from the user's records.
    QString shareFolder;
    // Whether another running copy of the program uses the program folder; unset: none.
    std::function<bool()> othersRunning;

    QString programFile(const QString& fileName) const;
    // The folder of the program's own files (layouts, help), and one of those files.
    QString ownFilesFolder() const;
    QString sharedFile(const QString& fileName) const;
    QString logDatabase() const;
    QString vaultDatabase() const;
};

} // namespace creel
