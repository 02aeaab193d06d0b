// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/SpotCatchesWindow.h"

#include "data/Connection.h"
#include "data/FieldValue.h"
#include "data/SettingKeys.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {

// Reads the spot's fish once, when the window is made, fills the grid a row per fish, and sums
// them up in the label above; nothing here reads them again.
SpotCatchesWindow::SpotCatchesWindow(const Services& services, const QString& lake,
                                     const QString& spot, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSpotCatches"));
    // WaypointPanel makes a new window on each request, so closing deletes it rather than hiding
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fish Caught at %1").arg(spot));
    parts::closeOnEscape(this);
    m_grid = parts::readOnlyTable(
        this, QStringLiteral("grdSpotCatches"),
        {QStringLiteral("Date"), QStringLiteral("Log"), QStringLiteral("Time"),
         QStringLiteral("Species"), QStringLiteral("Weight"), QStringLiteral("Length"),
         QStringLiteral("Lure"), QStringLiteral("Color"), QStringLiteral("Fate")},
        {90, 80, 50, 100, 90, 70, 110, 100});
    auto* summary = parts::label(this, QStringLiteral("lblSpotCatches"), QString());
    summary->setWordWrap(true);
    auto* close = parts::button(this, QStringLiteral("cmdClose"), QStringLiteral("Close"),
                                QStringLiteral(" Close "));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(820, 420);

    // One spot's fish are few: read here, through the shared connection.
    QList<catches::SpotFish> fish;
    // Messages about a failed read go to the parent; on failure fish stays empty and read is
    // false, which picks the "could not be read" summary below.
    const bool read = guarded(*services.messages, parent, [&] {
        fish = catches::fishAtSpot(*Connection::open(services.logDatabase()), lake, spot);
    });
    const catches::Units units =
        catches::unitsOf(settings::read(services.programFolder, settings::catchUnits));
    m_grid->setRowCount(int(fish.size()));
    for (int row = 0; row < fish.size(); ++row) {
        const catches::Catch& c = fish[row].fish;
        const QStringList cells = {
            fish[row].date.isValid() ? fieldvalue::dateText(fish[row].date) : QString(),
            c.owner == QStringLiteral("Practise") ? QStringLiteral("Practice")
                                                  : QStringLiteral("Tournament"),
            c.time,
            c.species,
            c.weight ? catches::weightText(*c.weight, units) : QString(),
            c.length ? catches::lengthText(*c.length, units) : QString(),
            c.lure,
            c.colour,
            catches::fateText(c.fate)};
        for (int column = 0; column < cells.size(); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // For 1 fish the text is "1 fish was caught at …", for 3 it is "3 fish were caught at …".
    if (!read)
        summary->setText(QStringLiteral("The fish of %1 could not be read.").arg(spot));
    else if (fish.isEmpty())
        summary->setText(
            QStringLiteral("No fish caught at %1 on %2 are in the catches yet.").arg(spot, lake));
    else
        summary->setText(
            QStringLiteral("%1 %2 caught at %3 on %4.")
                .arg(fish.size())
                .arg(fish.size() == 1 ? QStringLiteral("fish was") : QStringLiteral("fish were"))
                .arg(spot, lake));
}

} // namespace creel
