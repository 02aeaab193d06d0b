// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/PicturePanel.h"

#include "data/DataSource.h"
#include "pictures/PictureStore.h"
#include "pictures/RecordPictures.h"
#include "tasks/AsyncTask.h"
#include "widgets/FailureLatch.h"
#include "widgets/PictureStrip.h"
#include "widgets/ScreenParts.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
const QString pictureFileFilter =
    QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.webp);;All Files (*)");

// The folder and the message service are copied out before runAsync, so the work lambda holds no
// Services, and keepAll runs off the window thread.
void keepPictures(QWidget* window, const Services& services, const QStringList& files,
                  std::function<void(const QStringList& stored)> done,
                  const QString& refusedWords)
{
    const QString folder = services.programFolder;
    MessageService* messages = services.messages;
    runAsync(
        window, [folder, files] { return pictures::keepAll(folder, files); },
        [window, messages, done = std::move(done),
         refusedWords](TaskOutcome<pictures::Kept> outcome) {
            // On failure done still gets an empty list, so the caller can end its busy state, and
            // then the message is shown.
            if (outcome.error) {
                done({});
                messages->show(window, MessageService::Icon::Critical, outcome.error->message());
                return;
            }
            // done runs through guarded with the message service, before either list of skipped
            // files is shown.
            guarded(*messages, window, [&] { done(outcome.value->stored); });
            if (!outcome.value->tooLarge.isEmpty())
                messages->show(window, MessageService::Icon::None,
                               QStringLiteral("These pictures are too large to be shown (more "
                                              "than %1 million pixels) and were not added:\n")
                                       .arg(qint64(QImageReader::allocationLimit()) / 4) +
                                   outcome.value->tooLarge.join(QLatin1Char('\n')));
            if (!outcome.value->refused.isEmpty())
                messages->show(
                    window, MessageService::Icon::None,
                    !refusedWords.isEmpty()
                        ? refusedWords
                        : QStringLiteral("These files are no pictures and were not added:\n") +
                              outcome.value->refused.join(QLatin1Char('\n')));
        });
}

// setBusy later finds the two buttons by their object names, so those names must stay as set here.
PicturePanel::PicturePanel(const Services& services, DataSource* source, const QString& table,
                           QWidget* parent)
    : QGroupBox(QStringLiteral("Pictures"), parent), m_services(services), m_source(source),
      m_table(table)
{
    setObjectName(QStringLiteral("jcPictures"));
    m_strip = new PictureStrip(services.programFolder, this);
    m_strip->setObjectName(QStringLiteral("lstPictures"));
    auto* add = parts::button(this, QStringLiteral("cmdAddPictures"), QStringLiteral("Add..."));
    add->setToolTip(QStringLiteral(" Add pictures of this day "));
    auto* remove =
        parts::button(this, QStringLiteral("cmdRemovePicture"), QStringLiteral("Remove"));
    remove->setToolTip(QStringLiteral(" Take the chosen picture from this day "));
    auto* commands = new QHBoxLayout;
    commands->addWidget(add);
    commands->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_strip);
    layout->addLayout(commands);

    // Each handler runs through guarded, so a failure in it is shown to the user; openChosen is
    // left out, as it reports its own failure.
    const auto guard = [this](auto work) { guarded(*m_services.messages, this, work); };
    connect(add, &QPushButton::clicked, this, [this, guard] {
        guard([this] {
            addPictures(m_services.files->openFiles(this, QStringLiteral("Add Pictures"),
                                                    pictureFileFilter));
        });
    });
    connect(remove, &QPushButton::clicked, this,
            [this, guard] { guard([this] { removeChosen(); }); });
    connect(m_strip, &PictureStrip::filesDropped, this, [this, guard](const QStringList& files) {
        // files may be captured by reference because guard runs the work before the slot returns.
        guard([this, &files] { addPictures(files); });
    });
    connect(m_strip, &PictureStrip::removeRequested, this,
            [this, guard] { guard([this] { removeChosen(); }); });
    connect(m_strip, &PictureStrip::openRequested, this, [this] { openChosen(); });
    connect(m_source, &DataSource::currentChanged, this,
            [this, guard] { guard([this] { reload(); }); });
    guard([this] { reload(); });
}

void PicturePanel::reload()
{
    const RecordSet& set = m_source->recordset();
    // A record still being added has no stored bookmark, so it shows no pictures.
    const bool stored = set.hasCurrent() && set.editMode() != RecordSet::EditMode::Adding;
    m_strip->setPictures(
        stored ? pictures::furtherOf(m_services.logDatabase(), m_table, set.bookmark())
               : QStringList());
    // Passing m_adding keeps the buttons and drops off while an add is still running, even after
    // the user moves to another record.
    setBusy(m_adding);
}

void PicturePanel::setBusy(bool busy)
{
    const RecordSet& set = m_source->recordset();
    // Add and drops need a current record and no add running; Remove also needs a picture in the
    // strip.
    const bool here = set.hasCurrent() && !busy;
    findChild<QPushButton*>(QStringLiteral("cmdAddPictures"))->setEnabled(here);
    findChild<QPushButton*>(QStringLiteral("cmdRemovePicture"))
        ->setEnabled(here && !m_strip->pictures().isEmpty());
    m_strip->takeDrops(here);
}

void PicturePanel::addPictures(const QStringList& files)
{
    const RecordSet& set = m_source->recordset();
    // A second add while one is running is ignored, as is an empty list.
    if (files.isEmpty() || m_adding || !set.hasCurrent())
        return;
    // The bookmark is taken now, because the callback may run after the user has moved on.
    const qint64 record = set.bookmark();
    m_adding = true;
    setBusy(true);
    keepPictures(this, m_services, files, [this, record](const QStringList& stored) {
        m_adding = false;
        setBusy(false);
        if (stored.isEmpty())
            return;
        // The pictures go to the record they were added to, wherever the user is now.
        QStringList all = pictures::furtherOf(m_services.logDatabase(), m_table, record);
        // first is the index of the first new picture: with 3 stored and 2 new, it is 3. If every
        // new name was already there, all keeps 3 entries and min(3, 2) chooses the last.
        const int first = int(all.size());
        for (const QString& name : stored)
            if (!all.contains(name))
                all << name;
        pictures::setFurther(m_services.logDatabase(), m_table, record, all);
        reload();
        // The new picture is chosen only if the user is still on the record it was added to.
        if (m_source->recordset().hasCurrent() && m_source->recordset().bookmark() == record)
            m_strip->choose(std::min<int>(first, int(all.size()) - 1));
    });
}

// from is added after a space; an empty from leaves "remove this picture ?".
bool askRemovePicture(const Services& services, QWidget* window, const QString& from)
{
    return services.messages->askYesNo(
        window, MessageService::Icon::Question,
        QStringLiteral("Are you sure you want to remove this picture%1 ?\n"
                       "The picture file itself is not deleted.")
            .arg(from.isEmpty() ? QString() : QLatin1Char(' ') + from),
        QStringLiteral("Delete Information"));
}

void PicturePanel::removeChosen()
{
    const int chosen = m_strip->chosen();
    const RecordSet& set = m_source->recordset();
    if (chosen < 0 || !set.hasCurrent() || m_adding)
        return;
    if (!askRemovePicture(m_services, this, QString()))
        return;
    // The strip holds the current record's list, so the chosen index is removed from it and the
    // rest is written back to that record.
    QStringList all = m_strip->pictures();
    all.removeAt(chosen);
    pictures::setFurther(m_services.logDatabase(), m_table, set.bookmark(), all);
    reload();
    // The picture that now holds the same place is chosen, or the last one; removing the only
    // picture chooses -1.
    m_strip->choose(std::min<int>(chosen, int(all.size()) - 1));
}

void PicturePanel::openChosen()
{
    const int chosen = m_strip->chosen();
    if (chosen < 0)
        return;
    // The stored name is resolved against the program folder; if the viewer cannot be opened, the
    // message is shown.
    if (!m_services.shell->openPicture(
            pictures::resolve(m_services.programFolder, m_strip->pictures()[chosen])))
        m_services.messages->show(this, MessageService::Icon::None,
                                  QStringLiteral("Please select a Picture"));
}

} // namespace creel
