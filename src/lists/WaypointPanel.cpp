// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/WaypointPanel.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/StoreError.h"
#include "editor/RecordRules.h"
#include "lists/SpotCatchesWindow.h"
#include "moon/LakePositions.h"
#include "tasks/AsyncTask.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>

namespace creel {
namespace {

using catches::Waypoint;

// Shared by the import and export dialogs.
const QString gpxFilter = QStringLiteral("GPX files (*.gpx);;All files (*)");

// Line edit with an object name and a placeholder shown while it is empty.
QLineEdit* box(QWidget* parent, const QString& name, const QString& placeholder)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setPlaceholderText(placeholder);
    return line;
}

} // namespace

// Builds the spot grid, the entry boxes and the commands, wires them, and loads the spots of the
// lake current in the given data source.
WaypointPanel::WaypointPanel(const Services& services, DataSource* lakes, QWidget* parent)
    : QGroupBox(QStringLiteral("Spots on this Lake / River"), parent), m_services(services),
      m_lakes(lakes)
{
    setObjectName(QStringLiteral("jcWaypoints"));
    auto* grid = new QGridLayout(this);
    m_grid = parts::readOnlyTable(this, QStringLiteral("grdWaypoints"),
                                  {QStringLiteral("Spot"), QStringLiteral("Latitude"),
                                   QStringLiteral("Longitude"), QStringLiteral("Depth"),
                                   QStringLiteral("Fish"), QStringLiteral("Note")},
                                  {130, 85, 85, 50, 45});
    m_grid->setMinimumHeight(90);
    m_grid->setMaximumHeight(140); // the lake list above keeps the room to grow
    m_name = box(this, QStringLiteral("txtSpotName"), QStringLiteral("Spot"));
    // The placeholders show the degrees-and-minutes form parseDegrees reads; the warnings in
    // addTyped show the decimal form too.
    m_latitude = box(this, QStringLiteral("txtSpotLatitude"), QStringLiteral("34 25.2 N"));
    m_longitude = box(this, QStringLiteral("txtSpotLongitude"), QStringLiteral("86 13.8 W"));
    m_depth = box(this, QStringLiteral("txtSpotDepth"), QStringLiteral("Depth"));
    m_note = box(this, QStringLiteral("txtSpotNote"), QStringLiteral("Note"));
    auto* add = parts::button(this, QStringLiteral("cmdAddSpot"), QStringLiteral("Add Spot"),
                              QStringLiteral(" Keep the spot typed on the left "));
    auto* remove =
        parts::button(this, QStringLiteral("cmdDeleteSpot"), QStringLiteral("Delete Spot"),
                      QStringLiteral(" Delete the spot chosen in the list "));
    m_import = parts::button(this, QStringLiteral("cmdImportGpx"), QStringLiteral("Import GPX..."),
                             QStringLiteral(" Take the waypoints of a chartplotter's GPX file "));
    auto* exporter =
        parts::button(this, QStringLiteral("cmdExportGpx"), QStringLiteral("Export GPX..."),
                      QStringLiteral(" Write this lake's spots as a GPX file for the boat "));
    auto* fish = parts::button(this, QStringLiteral("cmdSpotCatches"), QStringLiteral("Fish..."),
                               QStringLiteral(" The fish caught at the spot chosen in the list "));
    // The table spans all four columns; row 1 holds name, latitude, longitude and depth, row 2 the
    // note and Add, row 3 the other four commands.
    grid->addWidget(m_grid, 0, 0, 1, 4);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(m_latitude, 1, 1);
    grid->addWidget(m_longitude, 1, 2);
    grid->addWidget(m_depth, 1, 3);
    grid->addWidget(m_note, 2, 0, 1, 3);
    grid->addWidget(add, 2, 3);
    grid->addWidget(remove, 3, 0);
    grid->addWidget(fish, 3, 1);
    grid->addWidget(m_import, 3, 2);
    grid->addWidget(exporter, 3, 3);

    connect(add, &QPushButton::clicked, this, &WaypointPanel::addTyped);
    // Enter in the note, the last box of the entry, adds the spot as the Add button does.
    connect(m_note, &QLineEdit::returnPressed, this, &WaypointPanel::addTyped);
    connect(remove, &QPushButton::clicked, this, &WaypointPanel::deleteChosen);
    connect(m_import, &QPushButton::clicked, this, &WaypointPanel::importGpx);
    connect(exporter, &QPushButton::clicked, this, &WaypointPanel::exportGpx);
    connect(fish, &QPushButton::clicked, this, &WaypointPanel::showFish);
    // Double-click first makes the cell current, so showFish finds the row through currentRow; the
    // row and column of the signal are dropped.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &WaypointPanel::showFish);
    // Each time another lake becomes current, the spots are read again.
    connect(m_lakes, &DataSource::currentChanged, this, &WaypointPanel::load);
    load();
}

void WaypointPanel::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    load();
}

QString WaypointPanel::lake() const
{
    // Reads the current record's "Lake / River" field, the same column the lake list shows.
    return m_lakes->browsedField(QStringLiteral("Lake / River")).toString();
}

// Starts from an empty list, so on a blank lake name or a failed read the grid ends empty; a blank
// name also disables the whole panel.
void WaypointPanel::load()
{
    m_waypoints.clear();
    const QString name = lake();
    setEnabled(!name.isEmpty());
    QHash<QString, int> fish;
    if (!name.isEmpty()) {
        guarded(*m_services.messages, this, [&] {
            const auto file = Connection::open(m_services.logDatabase());
            m_waypoints = catches::waypointsOf(*file, name);
            fish = catches::fishAtSpots(*file, name);
        });
    }
    m_grid->setRowCount(int(m_waypoints.size()));
    for (int row = 0; row < m_waypoints.size(); ++row) {
        const Waypoint& w = m_waypoints[row];
        // Counts are looked up by the lowercased spot name, so fishAtSpots must key them the same
        // way; a spot with no entry counts 0 and shows a blank cell.
        const int caught = fish.value(w.name.toLower());
        const QStringList cells = {w.name,
                                   solunar::degreesText(w.latitude),
                                   solunar::degreesText(w.longitude),
                                   w.depth ? QString::number(*w.depth) : QString(),
                                   caught ? QString::number(caught) : QString(),
                                   w.note};
        for (int column = 0; column < cells.size(); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void WaypointPanel::addTyped()
{
    // simplified trims and collapses inner runs of spaces, so "  Big   Rock " is stored as "Big
    // Rock".
    const QString name = m_name->text().simplified();
    // Warns and puts focus in the box at fault; it returns void, so each check ends addTyped with
    // return warn(...).
    const auto warn = [this](QLineEdit* where, const QString& text) {
        m_services.messages->warn(this, text);
        where->setFocus();
    };
    if (name.isEmpty())
        return warn(m_name, QStringLiteral("Please enter the spot's name."));
    // The second argument is true for latitude and false for longitude.
    const auto latitude = solunar::parseDegrees(m_latitude->text(), true);
    if (!latitude)
        return warn(m_latitude,
                    QStringLiteral("\"%1\" is no latitude. Type it as 34.42 or 34 25.2 N.")
                        .arg(m_latitude->text().trimmed()));
    const auto longitude = solunar::parseDegrees(m_longitude->text(), false);
    if (!longitude)
        return warn(m_longitude,
                    QStringLiteral("\"%1\" is no longitude. Type it as -86.23 or 86 13.8 W.")
                        .arg(m_longitude->text().trimmed()));
    std::optional<double> depth;
    // Depth is optional: a blank box stores no depth.
    if (const QString typed = m_depth->text().trimmed(); !typed.isEmpty()) {
        bool ok = false;
        // The locale's form is tried first, then the C form, so both "12,5" under a comma locale
        // and "12.5" are read; accepted values run from 0 to 2000 inclusive.
        depth = QLocale().toDouble(typed, &ok);
        if (!ok)
            depth = typed.toDouble(&ok);
        if (!ok || *depth < 0 || *depth > 2000)
            return warn(m_depth, QStringLiteral("\"%1\" is no depth.").arg(typed));
    }
    // Id 0 for a new spot; the lake is read now, at save time.
    Waypoint w{0, lake(), name, *latitude, *longitude, depth, m_note->text().trimmed()};
    // On a failed store the boxes keep what was typed, so it can be tried again.
    if (!guarded(*m_services.messages, this,
                 [&] { catches::store(*Connection::open(m_services.logDatabase()), w); }))
        return;
    // After a store the boxes are emptied, the grid reread and focus returned to the name for the
    // next spot.
    for (QLineEdit* line : {m_name, m_latitude, m_longitude, m_depth, m_note})
        line->clear();
    load();
    m_name->setFocus();
}

void WaypointPanel::deleteChosen()
{
    // currentRow is -1 with no row chosen; the upper check keeps a row beyond the list out.
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_waypoints.size())
        return;
    // Copied, since load below replaces m_waypoints.
    const Waypoint w = m_waypoints[row];
    if (!recordrules::confirmDelete(*m_services.messages, this,
                                    recordrules::deleteQuestion(w.name)))
        return;
    // The grid is read again whether or not the removal went through.
    guarded(*m_services.messages, this,
            [&] { catches::removeWaypoint(*Connection::open(m_services.logDatabase()), w.id); });
    load();
}

void WaypointPanel::importGpx()
{
    const QString file = m_services.files->openFile(
        this, QStringLiteral("Import Waypoints into %1").arg(lake()), gpxFilter);
    if (file.isEmpty())
        return;
    // Lake and database are taken as copies now: the worker below captures only these and the
    // path, never the panel.
    const QString into = lake();
    const QString database = m_services.logDatabase();
    // Disabled until the outcome arrives, so this panel runs one import at a time.
    m_import->setEnabled(false);
    // A chartplotter's file may be large: it is read and planned off the window thread.
    runAsync(
        this,
        [file, into, database] {
            QFile in(file);
            // The size is checked before the whole file is read by readAll.
            catches::checkGpxSize(in.size());
            if (!in.open(QIODevice::ReadOnly))
                throw StoreError(QStringLiteral("The file \"%1\" cannot be read: %2")
                                     .arg(file, in.errorString()));
            const QList<Waypoint> read = catches::readGpx(in.readAll());
            // The worker opens a read-only connection of its own rather than the shared one the
            // window thread uses.
            const auto own = Connection::openOwn(database, Connection::Mode::ReadOnly);
            return catches::planWaypoints(catches::waypointsOf(*own, into), read, into);
        },
        [this, into](TaskOutcome<catches::WaypointPlan> outcome) {
            m_import->setEnabled(true);
            if (outcome.error) {
                m_services.messages->show(this, MessageService::Icon::Critical,
                                          outcome.error->message());
                emit importEnded();
                return;
            }
            const catches::WaypointPlan& plan = *outcome.value;
            // With two new spots A and B for Lake X the question reads "Add 2 spots to Lake X?"
            // followed by "A, B" two lines lower.
            QString text =
                plan.added.isEmpty()
                    ? QStringLiteral("The file has no spot that %1 does not have.").arg(into)
                    : QStringLiteral("Add %1 spots to %2?\n\n%3")
                          .arg(plan.added.size())
                          .arg(into)
                          .arg([&plan] {
                              QStringList names;
                              for (const Waypoint& w : plan.added)
                                  names << w.name;
                              return names.join(QStringLiteral(", "));
                          }());
            // Names already on the lake are listed one per line after the question or notice.
            if (!plan.leftOut.isEmpty())
                text += QStringLiteral("\n\nLeft out, as the lake has them:\n") +
                        plan.leftOut.join(QLatin1Char('\n'));
            // With nothing to add only a notice is shown; a declined question stores nothing and
            // still ends the import.
            if (plan.added.isEmpty()) {
                m_services.messages->show(this, MessageService::Icon::Information, text);
            } else if (m_services.messages->askYesNo(this, MessageService::Icon::Question, text,
                                                     QStringLiteral("Import Waypoints"))) {
                // The plan is stored through the shared connection, then the grid is reread.
                guarded(*m_services.messages, this, [&] {
                    catches::importWaypoints(*Connection::open(m_services.logDatabase()), plan);
                });
                load();
            }
            // Emitted on every path once the outcome is in: error, nothing to add, declined or
            // stored.
            emit importEnded();
        });
}

// Opens the fish window for the current row, parented to this panel; the window deletes itself on
// close.
void WaypointPanel::showFish()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_waypoints.size())
        return;
    auto* window = new SpotCatchesWindow(m_services, lake(), m_waypoints[row].name, this);
    window->show();
}

void WaypointPanel::exportGpx()
{
    // The suggested file name is the lake's name plus ".gpx".
    const QString path =
        chooseSavePath(*m_services.files, this, QStringLiteral("Export Waypoints"), gpxFilter,
                       lake() + QStringLiteral(".gpx"), {QStringLiteral(".gpx")});
    if (path.isEmpty())
        return;
    // Writes the spots the grid lists now, as last loaded.
    guarded(*m_services.messages, this, [&] {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves an existing file as it was.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(catches::writeGpx(m_waypoints)) < 0 ||
            !out.commit())
            throw StoreError(QStringLiteral("The file \"%1\" could not be written: %2")
                                 .arg(path, out.errorString()));
    });
}

} // namespace creel
