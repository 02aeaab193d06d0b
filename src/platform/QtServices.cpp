// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtServices.h"

#include "platform/DesktopAddress.h"
#include "platform/HelpViewer.h"
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"
#include "reports/ReportLayout.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

namespace creel {
namespace {

// Icon::None leaves the switch and maps to NoIcon.
QMessageBox::Icon boxIcon(MessageService::Icon icon)
{
    switch (icon) {
    case MessageService::Icon::Warning:
        return QMessageBox::Warning;
    case MessageService::Icon::Question:
        return QMessageBox::Question;
    case MessageService::Icon::Information:
        return QMessageBox::Information;
    case MessageService::Icon::Critical:
        return QMessageBox::Critical;
    case MessageService::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtMessageService::show(QWidget* parent, Icon icon, const QString& text, const QString& title)
{
    // Modal: exec returns only once the user closes the box.
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtMessageService::askYesNo(QWidget* parent, Icon icon, const QString& text,
                                const QString& title)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default button, so Enter alone does not answer Yes. Any answer other than Yes
    // gives false.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Returns the path unchanged after recording its folder. DialogFolder::chosen ignores an empty
// path, so a cancelled dialog changes nothing.
QString QtFileDialogService::remember(const QString& path, bool isFolder)
{
    m_folder.chosen(path, isFolder);
    return path;
}

QString QtFileDialogService::openFile(QWidget* parent, const QString& title, const QString& filter,
                                      const QString& presetName)
{
    return remember(
        QFileDialog::getOpenFileName(parent, title, m_folder.start(presetName), filter));
}

QStringList QtFileDialogService::openFiles(QWidget* parent, const QString& title,
                                           const QString& filter)
{
    // Opens in the remembered folder with no preset name. Only the first chosen file's folder is
    // remembered.
    const QStringList chosen =
        QFileDialog::getOpenFileNames(parent, title, m_folder.folder(), filter);
    if (!chosen.isEmpty())
        remember(chosen.first());
    return chosen;
}

QString QtFileDialogService::saveFile(QWidget* parent, const QString& title, const QString& filter,
                                      const QString& presetName)
{
    return remember(
        QFileDialog::getSaveFileName(parent, title, m_folder.start(presetName), filter));
}

QString QtFileDialogService::chooseFolder(QWidget* parent, const QString& title)
{
    // true: the chosen folder itself is remembered, not its parent.
    return remember(QFileDialog::getExistingDirectory(parent, title, m_folder.folder()), true);
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

// The checks stand here too, so that no caller can hand the desktop anything but a web
// page or an e-mail address.
bool QtShellService::openUrl(const QString& address)
{
    // Any address that is not http or https returns false here without reaching the desktop, even
    // when a caller skipped desktop::openWebAddress.
    const desktop::CheckedAddress checked = desktop::webAddress(address);
    return checked.isOpenable() && QDesktopServices::openUrl(checked.url);
}

bool QtShellService::openPicture(const QString& path)
{
    // Only a regular file is handed on, never a folder or a program.
    const QFileInfo file(path);
    // isExecutable also refuses a picture file that has the execute permission set.
    return file.isFile() && !file.isExecutable() &&
           QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool QtShellService::openMail(const QString& address)
{
    // Only a mailto: URL is accepted. Its path, the bare e-mail address, is checked by mailAddress
    // and rebuilt, so any query part of the given URL is dropped.
    const QUrl given(address, QUrl::StrictMode);
    if (given.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return false;
    const desktop::CheckedAddress checked = desktop::mailAddress(given.path());
    return checked.isOpenable() && QDesktopServices::openUrl(checked.url);
}

bool QtShellService::startCalculator()
{
    // Tries the calculators in this order and stops at the first one that starts; returns false
    // when none of them can be started.
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        if (QProcess::startDetached(QString::fromLatin1(program), {}))
            return true;
    }
    return false;
}

bool QtShellService::openHelp(const QString& helpFile)
{
    // A missing help file returns false and opens no window.
    if (!QFileInfo(helpFile).isFile())
        return false;
    HelpViewer::show(helpFile);
    return true;
}

void QtClipboardService::clear()
{
    QApplication::clipboard()->clear();
}

void QtClipboardService::setText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

void QtClipboardService::setSecret(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    // The hint that KDE's and other clipboard managers read to keep no copy.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // The clipboard takes ownership of the MIME data made above.
    QApplication::clipboard()->setMimeData(data);
}

QString QtClipboardService::text() const
{
    return QApplication::clipboard()->text();
}

void QtPrintService::previewReport(QWidget* parent, const QString& layoutFile)
{
    // If the opening window is gone by the time the callback is called, the QPointer is null and
    // the message is shown without a parent instead of a dangling one.
    QPointer<QWidget> opener(parent);
    reports::prepareAndPreview(layoutFile, m_logDatabase, m_clock.today(), parent,
                               [this, opener](const QString& why) {
                                   m_messages.show(opener, MessageService::Icon::None, why);
                               });
}

void QtPrintService::previewRows(QWidget* parent, const QString& layoutFile,
                                 const QStringList& columns, const QList<QStringList>& rows)
{
    // Each row's strings are copied into a ReportData row. A layout that fails to load or lay out
    // throws ReportError, whose message is shown with no icon.
    try {
        reports::ReportData data;
        data.columns = columns;
        for (const QStringList& row : rows)
            data.rows.emplace_back(row.cbegin(), row.cend());
        const auto document = reports::ReportEngine::layOut(reports::ReportLayout::load(layoutFile),
                                                            data, m_clock.today());
        reports::showPreview(document, parent);
    } catch (const reports::ReportError& e) {
        m_messages.show(parent, MessageService::Icon::None, e.message());
    }
}

void QtPrintService::previewDocument(QWidget* parent, const reports::ReportDocument& document)
{
    reports::showPreview(document, parent);
}

QRect picturePlacement(const QSizeF& inches, int resolution, const QRect& printable)
{
    // 200 twips in dots: at 600 dpi, 200 * 600 / 1440 = 83.3, which rounds to 83.
    const int offset = qRound(200.0 * resolution / 1440.0);
    // The corner moves further in when the printable area starts beyond the offset.
    const QPoint corner(std::max(offset, printable.left()), std::max(offset, printable.top()));
    QSizeF size(inches.width() * resolution, inches.height() * resolution);
    // Room runs from the corner to the printable area's far edges. QRect's right and bottom are
    // inclusive, hence the + 1.
    const QSizeF room(printable.right() + 1 - corner.x(), printable.bottom() + 1 - corner.y());
    // Example: a 4 x 6 inch picture at 600 dpi is 2400 x 3600 dots. With a room of 4800 x 3000 it
    // scales to 2000 x 3000, keeping its 2:3 proportions.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    return QRect(corner, size.toSize());
}

bool QtPrintService::printPicture(const QImage& image, const QSizeF& inches)
{
    QPrinter printer(QPrinter::HighResolution);
    // A null image or an unusable default printer returns false before anything is drawn.
    if (image.isNull() || !printer.isValid())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the printable area's corner; the place is the page's.
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // The placement is worked out with the paper's corner at 0,0, so the 200-twip offset is
    // measured from the paper's edge. It is then shifted into the painter's coordinates for
    // drawing.
    const QRect place =
        picturePlacement(inches, printer.resolution(), printable.translated(-page.topLeft()));
    painter.drawImage(place.translated(-printable.topLeft() + page.topLeft()), image);
    // end finishes the page; its result is what the caller receives.
    return painter.end();
}

DesktopServices::DesktopServices(const QString& programFolder, const QString& shareFolder)
    : m_files(programFolder), m_copies(programFolder)
{
    m_services.programFolder = programFolder;
    m_services.shareFolder = shareFolder;
    // Made after programFolder is set, because logDatabase builds its path from that folder.
    m_printing = std::make_unique<QtPrintService>(m_messages, m_clock, m_services.logDatabase());
    // Captures this: the function works only while this DesktopServices lives.
    m_services.othersRunning = [this] { return m_copies.othersRunning(); };
    m_services.messages = &m_messages;
    m_services.files = &m_files;
    m_services.clock = &m_clock;
    m_services.shell = &m_shell;
    m_services.clipboard = &m_clipboard;
    // m_services holds plain pointers to members, so the Services handed out by services() stay
    // valid only as long as this object does.
    m_services.printing = m_printing.get();
}

DesktopServices::~DesktopServices() = default;

} // namespace creel
