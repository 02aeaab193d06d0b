// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/PictureWindow.h"

#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/StoreError.h"
#include "editor/FieldBinder.h"
#include "editor/PicturePanel.h"
#include "editor/RecordGrid.h"
#include "pictures/PictureReading.h"
#include "pictures/PictureStore.h"
#include "pictures/RecordPictures.h"
#include "shell/WindowRegistry.h"
#include "tasks/AsyncTask.h"
#include "tournament/TournamentParts.h"
#include "widgets/FailureLatch.h"
#include "widgets/PictureStrip.h"
#include "widgets/ScreenParts.h"
#include "widgets/ShapedWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace creel {
namespace {

// Shown when there is no picture to zoom or print, when a chosen path cannot be read, and handed
// to keepPictures by takePicture.
const QString selectPictureMessage = QStringLiteral("Please select a Picture");

// The zoom commands' factors. A factor scales the picture's size in hundredths of a
// millimetre taken as twips, so 0.2, 0.25 and 0.32 show it at about 35%, 44% and 56%.
const struct {
    const char* name;
    const char* caption;
    double factor; // 0: natural size
} zooms[] = {{"Command1", "25%", 0.2},
             {"Command2", "50%", 0.25},
             {"Command3", "75%", 0.32},
             {"Command4", "Full Size", 0}};

constexpr double himetricAsTwips = 2540.0 / 1440.0;

} // namespace

// Every read of a picture file, in showPicture and zoom, goes through here.
QImage PictureWindow::loadPicture(const QString& path)
{
    return pictures::readPicture(path);
}

PictureWindow::PictureWindow(const Services& services, WindowRegistry& registry, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmPicture"));
    setWindowTitle(QStringLiteral("Picture Viewer"));

    // Opened on the Tournament table itself, not on a date-ordered query, so the grid follows the
    // table's own order.
    m_tournaments = DataSource::open(this, QStringLiteral("Data1"), services.logDatabase(),
                                     QStringLiteral("Tournament"), RecordSet::Kind::Table);
    m_binder = new FieldBinder(m_tournaments, this);
    // Errors the binder hits while reading or writing a field are shown as critical messages, as
    // the grid's are below.
    connect(m_binder, &FieldBinder::storeFailed, this, [this](const QString& message) {
        m_services.messages->show(this, MessageService::Icon::Critical, message);
    });

    auto* select =
        parts::panel(this, QStringLiteral("jcFrames4"), QStringLiteral("Select a Tournament"));
    GridSetup gridSetup = tournamentparts::listGrid(QStringLiteral("Lake"));
    gridSetup.editable = true;
    auto* grid = makeGrid(m_tournaments, gridSetup, select);
    // Column 0 is the narrow one the user clicks to select, as the hint under the grid says.
    grid->setColumnWidth(0, 80);
    grid->setColumnWidth(1, 170);
    connect(grid, &RecordGrid::storeFailed, this, [this](const QString& message) {
        m_services.messages->show(this, MessageService::Icon::Critical, message);
    });
    auto* selectLayout = new QVBoxLayout(select);
    selectLayout->addWidget(grid);
    auto* clickHint = new QLabel(
        QStringLiteral("Click left column to select a Tournament to view picture."), select);
    selectLayout->addWidget(clickHint);

    auto* pathPanel =
        parts::panel(this, QStringLiteral("jcFrames3"), QStringLiteral("Picture Path:"));
    m_path = new QLineEdit(pathPanel);
    m_path->setObjectName(QStringLiteral("Text1"));
    // The path box shows the Picture field; with the binder locked, this file changes the field
    // through setField in storePictures and takePicture.
    m_binder->bind(m_path, QStringLiteral("Picture"));
    m_binder->setLocked(true);
    auto* pathLayout = new QVBoxLayout(pathPanel);
    pathLayout->addWidget(m_path);
    m_taken = parts::label(pathPanel, QStringLiteral("lblTaken"), QString());
    m_taken->setWordWrap(true);
    pathLayout->addWidget(m_taken);

    auto* menu = parts::panel(this, QStringLiteral("jcFrames2"), QStringLiteral("Menu"));
    auto* menuLayout = new QHBoxLayout(menu);
    // Captures menu and menuLayout by reference, which holds because it is only called within the
    // constructor.
    const auto command = [&](const char* name, const char* caption, auto slot) {
        auto* b = parts::button(menu, QLatin1String(name), QLatin1String(caption));
        connect(b, &QPushButton::clicked, this, slot);
        menuLayout->addWidget(b);
    };
    command("cmdSelect", "&Select a Picture", [this] { selectPicture(); });
    command("cmdPrint", "&Print", [this] { print(); });
    command("cmdCopyIn", "Copy &In", [this] { copyInAll(); });
    command("cmdExit", "&Close", [this] { close(); });
    // Found by its object name, which the command helper set just above.
    findChild<QPushButton*>(QStringLiteral("cmdCopyIn"))
        ->setToolTip(QStringLiteral(" Copy every tournament's picture still kept elsewhere into "
                                    "the program folder "));

    auto* zoomPanel =
        parts::panel(this, QStringLiteral("jcFrames1"), QStringLiteral("Zoom Control"));
    auto* zoomLayout = new QHBoxLayout(zoomPanel);
    for (const auto& z : zooms) {
        auto* b = parts::button(zoomPanel, QLatin1String(z.name), QLatin1String(z.caption));
        const double factor = z.factor;
        // A factor of 0 is Full Size, which drops the zoom rather than scaling by zero.
        connect(b, &QPushButton::clicked, this,
                [this, factor] { factor > 0 ? zoom(factor) : fullSize(); });
        zoomLayout->addWidget(b);
    }

    // The white box: the picture in a scroll area, or a word of why there is none.
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("Picture1"));
    box->setAutoFillBackground(true);
    // The ground of a box the desktop's palette gives: white in a light look.
    QPalette white = box->palette();
    white.setColor(QPalette::Window, white.color(QPalette::Base));
    white.setColor(QPalette::WindowText, white.color(QPalette::Text));
    box->setPalette(white);
    auto* boxLayout = new QVBoxLayout(box);
    m_none = parts::label(box, QStringLiteral("Label4"), QStringLiteral("No Picture Selected"));
    m_missing = parts::label(box, QStringLiteral("lblMissing"), QStringLiteral("File not found"));
    // Shown by showPicture only when the chosen file does not exist; showPicture hides it again on
    // each call.
    m_missing->hide();
    auto* scroll = new QScrollArea(box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setPalette(white);
    m_picture = new QLabel(scroll);
    m_picture->setObjectName(QStringLiteral("Image1"));
    // With scaled contents, resizing m_picture to the zoom size scales the picture inside it.
    m_picture->setScaledContents(true);
    scroll->setWidget(m_picture);
    boxLayout->addWidget(m_none, 0, Qt::AlignCenter);
    boxLayout->addWidget(m_missing, 0, Qt::AlignCenter);
    boxLayout->addWidget(scroll, 1);

    // The strip of all the tournament's pictures under the one on show, with its commands.
    auto* stripPanel =
        parts::panel(this, QStringLiteral("jcPictures"), QStringLiteral("All Pictures"));
    // The strip resolves its pictures against the program folder, as showPicture does through
    // pictures::resolve.
    m_strip = new PictureStrip(services.programFolder, stripPanel);
    m_strip->setObjectName(QStringLiteral("lstPictures"));
    auto* stripCommands = new QVBoxLayout;
    const auto stripCommand = [&](const char* name, const char* caption, const char* tip,
                                  auto slot) {
        auto* b = parts::button(stripPanel, QLatin1String(name), QLatin1String(caption));
        b->setToolTip(QLatin1String(tip));
        connect(b, &QPushButton::clicked, this, slot);
        stripCommands->addWidget(b);
    };
    // Each strip command runs inside guarded, so a store error becomes a message and the window
    // stays as it was.
    stripCommand("cmdAddPictures", "&Add Pictures...", " Add pictures of this tournament ", [this] {
        guarded(*m_services.messages, this, [this] {
            addPictures(m_services.files->openFiles(this, QStringLiteral("Add Pictures"),
                                                    pictureFileFilter));
        });
    });
    stripCommand("cmdMakeFirst", "Make &First", " Make the chosen picture the tournament's own ",
                 [this] { guarded(*m_services.messages, this, [this] { makeFirst(); }); });
    stripCommand("cmdRemovePicture", "&Remove", " Take the chosen picture from the tournament ",
                 [this] { guarded(*m_services.messages, this, [this] { removeChosen(); }); });
    stripCommands->addStretch(1);
    auto* stripLayout = new QHBoxLayout(stripPanel);
    stripLayout->addWidget(m_strip, 1);
    stripLayout->addLayout(stripCommands);
    connect(m_strip, &PictureStrip::chosenChanged, this, [this] {
        guarded(*m_services.messages, this, [this] {
            // Clearing m_reported lets a failure on the newly chosen picture be reported once
            // more.
            m_reported = false;
            // When showPicture fails, m_none keeps its state; the message and the missing label
            // say what went wrong.
            if (showPicture(true))
                m_none->setVisible(chosenPicture().isEmpty());
        });
    });
    connect(m_strip, &PictureStrip::filesDropped, this, [this](const QStringList& files) {
        guarded(*m_services.messages, this, [this, &files] { addPictures(files); });
    });
    connect(m_strip, &PictureStrip::removeRequested, this,
            [this] { guarded(*m_services.messages, this, [this] { removeChosen(); }); });

    auto* left = new QVBoxLayout;
    left->addWidget(select, 1);
    left->addWidget(pathPanel);
    left->addWidget(menu);
    left->addWidget(zoomPanel);
    for (const char* words :
         {"You can also \"browse\" a folder of pictures by continously selecting different "
          "pictures.",
          "The picture that is displayed when you close this form will be saved as the "
          "default picture for the above Tournament."}) {
        auto* label = new QLabel(QLatin1String(words), this);
        label->setWordWrap(true);
        left->addWidget(label);
    }
    auto* layout = new QHBoxLayout(this);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(430);
    left->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leftBox);
    auto* right = new QVBoxLayout;
    right->addWidget(box, 1);
    right->addWidget(stripPanel);
    layout->addLayout(right, 1);
    resize(windowsize::large);
    setAcceptDrops(true); // a photo dropped on the window becomes the tournament's picture

    // Every move of the current record, and every field change, comes here; currentMoved tells the
    // two apart.
    connect(m_tournaments, &DataSource::currentChanged, this,
            [this] { guarded(*m_services.messages, this, [this] { currentMoved(); }); });
    m_binder->showCurrent();
    // Remembered so that currentMoved can tell a move to another tournament from a change to this
    // one; 0 stands for no current record.
    m_row = m_tournaments->recordset().hasCurrent() ? m_tournaments->recordset().bookmark() : 0;
    // Only the caption shows at first; no picture is read until showPicture runs, as it does when
    // the window is first activated.
    m_none->setVisible(m_path->text().isEmpty());
    guarded(*m_services.messages, this, [this] { showStrip(); });
}

// The Picture field's path, when set, leads the list, followed by the further pictures stored
// under the tournament's bookmark; the strip's index 0 is therefore always the record's own
// picture.
void PictureWindow::showStrip(int choose)
{
    const RecordSet& set = m_tournaments->recordset();
    QStringList all = set.hasCurrent()
                          ? pictures::furtherOf(m_services.logDatabase(),
                                                QStringLiteral("Tournament"), set.bookmark())
                          : QStringList();
    if (!m_path->text().isEmpty())
        all.prepend(m_path->text());
    m_strip->setPictures(all);
    // The choice is clamped to the last index: with 3 pictures, choose(5) picks 2, and with none
    // it gives -1.
    m_strip->choose(std::min<int>(choose, int(all.size()) - 1));
    // Without a current tournament the strip is empty and cannot be used.
    m_strip->setEnabled(set.hasCurrent());
}

void PictureWindow::showChosen(int index)
{
    // The binder is read again first, because showStrip takes the first picture from the path box,
    // which only then shows the new Picture field.
    m_binder->showCurrent();
    showStrip(index);
    m_reported = false;
    if (showPicture(true))
        m_none->setVisible(m_strip->pictures().isEmpty());
}

QString PictureWindow::chosenPicture() const
{
    const int chosen = m_strip->chosen();
    const QStringList& all = m_strip->pictures();
    // Index 0, no choice (-1) or an index past the end all give the path box, which is what index
    // 0 holds anyway.
    return chosen > 0 && chosen < all.size() ? all[chosen] : m_path->text();
}

void PictureWindow::storePictures(const QStringList& all)
{
    // The bookmark is taken before setField, so the further pictures are stored under the same
    // tournament the first went to.
    const qint64 row = m_tournaments->recordset().bookmark();
    // An empty list gives an empty first, which clears the Picture field; the field is only
    // written when it differs.
    const QString first = all.value(0);
    if (first != m_path->text())
        m_tournaments->setField(QStringLiteral("Picture"), first);
    // Written at once, with the further pictures, so that the two never tell different
    // stories about which picture is the first.
    if (m_tournaments->recordset().hasWriteBack())
        m_tournaments->recordset().flushWriteBack();
    pictures::setFurther(m_services.logDatabase(), QStringLiteral("Tournament"), row, all.mid(1));
}

void PictureWindow::setBusy(bool busy)
{
    // Each name found among the children is switched; a name that matches no child is passed over.
    for (const char* name :
         {"DBGrid1", "cmdSelect", "cmdAddPictures", "cmdMakeFirst", "cmdRemovePicture"})
        if (auto* w = findChild<QWidget*>(QLatin1String(name)))
            w->setEnabled(!busy);
    m_strip->setEnabled(!busy);
}

void PictureWindow::addPictures(const QStringList& files)
{
    // A second add while one is running is dropped, and so is an empty list from a cancelled
    // dialog.
    if (files.isEmpty() || m_adding)
        return;
    if (!m_tournaments->recordset().hasCurrent()) {
        m_services.messages->warn(
            this, tournamentparts::noTournamentYet(QStringLiteral("give a picture")));
        return;
    }
    // The grid waits, so that the pictures go to the tournament they were added to.
    m_adding = true;
    setBusy(true);
    // The callback runs once the files are kept, with the names they were kept as; an empty list
    // means none could be taken.
    keepPictures(this, m_services, files, [this](const QStringList& added) {
        m_adding = false;
        setBusy(false);
        if (added.isEmpty())
            return;
        // After the pictures the strip shows: a tournament without one takes the first.
        QStringList all = m_strip->pictures();
        // The first new picture's place, before it is added: with [A, B] on the strip and [B, C]
        // added, the list becomes [A, B, C] and index 2, C, is shown.
        const int chosen = int(all.size());
        for (const QString& name : added)
            if (!all.contains(name))
                all << name;
        storePictures(all);
        // Clamped when every name was already there: [A, B] with B added stays [A, B], and index 2
        // becomes 1.
        showChosen(std::min<int>(chosen, int(all.size()) - 1));
    });
}

void PictureWindow::makeFirst()
{
    const int chosen = m_strip->chosen();
    if (chosen <= 0)
        return; // the first is the first already
    QStringList all = m_strip->pictures();
    // Choosing 2 of [A, B, C] gives [C, A, B], so C becomes the Picture field and A and B the
    // further pictures.
    all.move(chosen, 0);
    storePictures(all);
    showChosen(0);
}

void PictureWindow::removeChosen()
{
    const int chosen = m_strip->chosen();
    // -1 means nothing is chosen on the strip.
    if (chosen < 0)
        return;
    if (!askRemovePicture(m_services, this, QStringLiteral("from the tournament")))
        return;
    QStringList all = m_strip->pictures();
    all.removeAt(chosen);
    storePictures(all);
    // The picture before the removed one is shown; removing index 0 of [A, B] leaves [B], B
    // becomes the Picture field and index 0 is shown.
    showChosen(std::max(0, chosen - 1));
}

QSize PictureWindow::shownSize() const
{
    return m_picture->size();
}

void PictureWindow::display(const QImage& image)
{
    // The image is kept for Full Size and Print; its path lets showPicture skip reading the same
    // file again.
    m_image = image;
    m_imagePath = image.isNull() ? QString() : chosenPicture();
    if (image.isNull()) {
        m_picture->clear();
        m_picture->resize(0, 0);
        m_picture->setToolTip(QString());
        return;
    }
    m_picture->setPixmap(QPixmap::fromImage(image));
    // The zoom size, when one is set, holds for each picture shown until Full Size clears it;
    // otherwise the picture shows at its own size.
    m_picture->resize(m_stretch.value_or(image.size()));
    m_picture->setToolTip(chosenPicture());
}

// Returns false only when a chosen path could not be read; callers then leave m_none as it is.
bool PictureWindow::showPicture(bool report)
{
    const QString path = chosenPicture();
    m_missing->hide();
    if (path.isEmpty()) {
        display({});
        showTaken({});
        return true;
    }
    // A photo on show is not read again each time the user comes back to the window.
    if (path == m_imagePath)
        return true;
    // Paths are resolved against the program folder, so a picture kept there can be stored by a
    // path relative to it.
    const QString file = pictures::resolve(m_services.programFolder, path);
    const QImage image = loadPicture(file);
    display(image);
    showTaken(image.isNull() ? QString() : file);
    if (!image.isNull())
        return true;
    // A file that exists but cannot be read shows no missing label, only the message.
    m_missing->setVisible(!QFileInfo::exists(file));
    // Once per tournament: closing the message makes the window active again, and that
    // must not bring the message back.
    if (report && !m_reported) {
        m_reported = true;
        m_services.messages->show(this, MessageService::Icon::None, selectPictureMessage);
    }
    return false;
}

void PictureWindow::currentMoved()
{
    const RecordSet& set = m_tournaments->recordset();
    const qint64 row = set.hasCurrent() ? set.bookmark() : 0;
    // Same bookmark: the record changed, not the tournament, so the strip and the picture stay as
    // they are.
    if (row == m_row)
        return; // a field of the same tournament changed: the path just chosen
    m_row = row;
    // A new tournament may report its own failure once.
    m_reported = false;
    showStrip();
    if (showPicture(true))
        m_none->setVisible(m_path->text().isEmpty());
}

void PictureWindow::selectPicture()
{
    guarded(*m_services.messages, this, [this] {
        if (!m_tournaments->recordset().hasCurrent()) {
            m_services.messages->warn(
                this, tournamentparts::noTournamentYet(QStringLiteral("give a picture")));
            return;
        }
        const QString path = m_services.files->openFile(this, QStringLiteral("Select Picture"),
                                                        pictureFileFilter, QString());
        // An empty path means the dialog was cancelled, and nothing changes.
        if (!path.isEmpty())
            takePicture(path);
    });
}

void PictureWindow::takePicture(const QString& path)
{
    if (m_adding)
        return;
    // The photo is read, kept in the program folder and checked off the window thread, as
    // Add does it; the grid waits, so that it goes to the tournament it was chosen for. The
    // record holds the copy, so that the picture stays when the original is moved or
    // deleted, and travels with the backups; a file that cannot be shown is never stored.
    m_adding = true;
    setBusy(true);
    keepPictures(
        this, m_services, {path},
        [this](const QStringList& kept) {
            m_adding = false;
            setBusy(false);
            if (kept.isEmpty())
                return;
            // Only the Picture field is set; it reaches the file when the record is written back,
            // at the latest on close.
            m_tournaments->setField(QStringLiteral("Picture"), kept.first());
            m_missing->hide();
            m_none->hide();
            showChosen(0);
        },
        selectPictureMessage);
}

void PictureWindow::showTaken(const QString& file)
{
    // A file with no time taken, or no file at all, clears the line.
    const std::optional<QDateTime> taken = file.isEmpty() ? std::nullopt : pictures::takenAt(file);
    if (!taken) {
        m_taken->clear();
        return;
    }
    QString text = QStringLiteral("Taken on %1").arg(fieldvalue::dateText(taken->date()));
    const QDate day = m_tournaments->browsedField(QStringLiteral("Date")).toDate();
    // A picture taken on another day than the Date field says so and shows that day; with no valid
    // Date the line just ends.
    if (day.isValid() && day != taken->date())
        text +=
            QStringLiteral(", not on the tournament's day (%1).").arg(fieldvalue::dateText(day));
    else
        text += QLatin1Char('.');
    m_taken->setText(text);
}

void PictureWindow::copyInAll()
{
    if (m_copying)
        return;
    // Pending edits are written first, so the copy works on the paths the file holds; if that
    // write fails, nothing is copied.
    const bool flushed = guarded(*m_services.messages, this, [this] {
        if (m_tournaments->recordset().hasWriteBack())
            m_tournaments->recordset().flushWriteBack();
    });
    if (!flushed)
        return;
    m_copying = true;
    findChild<QPushButton*>(QStringLiteral("cmdCopyIn"))->setEnabled(false);
    const QString folder = m_services.programFolder;
    const QString database = m_services.logDatabase();
    // The folder and database are copied into the task, so the work off the window thread reads
    // nothing of the window.
    runAsync(
        this, [folder, database] { return pictures::copyInAll(folder, database); },
        [this](TaskOutcome<pictures::CopyIn> outcome) {
            m_copying = false;
            findChild<QPushButton*>(QStringLiteral("cmdCopyIn"))->setEnabled(true);
            if (outcome.error) {
                m_services.messages->show(this, MessageService::Icon::Critical,
                                          outcome.error->message());
                return;
            }
            // The paths changed in the file: read again, on the same tournament.
            guarded(*m_services.messages, this, [this] {
                // The current tournament's bookmark is kept across refresh, so the user stays on
                // the same record; 0 means there was none to return to.
                const RecordSet::Bookmark row = m_tournaments->recordset().hasCurrent()
                                                    ? m_tournaments->recordset().bookmark()
                                                    : 0;
                m_tournaments->refresh();
                if (row != 0)
                    m_tournaments->setBookmark(row);
                m_binder->showCurrent();
            });
            // One copy gets the singular sentence; any other count, 0 included, gets the plural
            // one.
            QString text = outcome.value->copied == 1
                               ? QStringLiteral("1 picture was copied into the program folder.")
                               : QStringLiteral("%1 pictures were copied into the program folder.")
                                     .arg(outcome.value->copied);
            if (!outcome.value->missing.isEmpty())
                text += QStringLiteral("\nThese files are no longer there and were left as "
                                       "they are:\n") +
                        outcome.value->missing.join(QLatin1Char('\n'));
            m_services.messages->show(this, MessageService::Icon::Information, text);
        });
}

void PictureWindow::zoom(double factor)
{
    // Read from the file again rather than taken from the image on show.
    const QImage image = loadPicture(pictures::resolve(m_services.programFolder, chosenPicture()));
    if (image.isNull()) {
        display({});
        m_services.messages->show(this, MessageService::Icon::None, selectPictureMessage);
        return;
    }
    // An 800 by 600 picture at 0.25 becomes 800 × 0.25 × 1.764 ≈ 353 by 600 × 0.25 × 1.764 ≈ 265
    // pixels.
    m_stretch = (QSizeF(image.size()) * factor * himetricAsTwips).toSize();
    display(image);
}

void PictureWindow::fullSize()
{
    m_stretch.reset();
    // Shows the kept image at its own size, with no read of the file.
    display(m_image);
}

void PictureWindow::print()
{
    if (m_image.isNull()) {
        m_services.messages->show(this, MessageService::Icon::None, selectPictureMessage);
        return;
    }
    // The label's size in pixels divided by its logical dots per inch, so the print matches the
    // zoom on screen: 480 pixels at 96 dpi is 5 inches.
    const QSizeF inches(double(m_picture->width()) / m_picture->logicalDpiX(),
                        double(m_picture->height()) / m_picture->logicalDpiY());
    if (!m_services.printing->printPicture(m_image, inches))
        m_services.messages->show(this, MessageService::Icon::None,
                                  QStringLiteral("There was a problem printing to your printer."));
}

void PictureWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // While an add is running a drop is refused, as addPictures would drop it anyway.
    if (!m_adding && !droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PictureWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    guarded(*m_services.messages, this, [this, &files] { addPictures(files); });
}

bool PictureWindow::event(QEvent* event)
{
    // Each activation asks for the picture; showPicture skips the read when the same path is on
    // show and reports a failure only once per tournament.
    if (event->type() == QEvent::WindowActivate)
        guarded(*m_services.messages, this, [this] { showPicture(true); });
    return QWidget::event(event);
}

void PictureWindow::closeEvent(QCloseEvent* event)
{
    // The chosen path is written on the way out; when the file cannot take it, the window
    // stays open with the path, unless the whole program is closing.
    const bool written = guarded(*m_services.messages, this, [this] {
        if (m_tournaments->isOpen() && m_tournaments->recordset().hasWriteBack())
            m_tournaments->recordset().flushWriteBack();
    });
    // A failed write is shown by guarded; the window then stays open unless the registry is
    // closing every window.
    if (!written && !m_registry.isClosingAll()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace creel
