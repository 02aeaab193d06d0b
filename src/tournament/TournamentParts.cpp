// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/TournamentParts.h"

#include "data/DataSource.h"
#include "widgets/SolunarPanel.h"

namespace creel::tournamentparts {

QString noTournamentYet(const QString& toDo)
{
    return QStringLiteral("There is no tournament to %1 yet; add it on the Tournament Schedule "
                          "first.")
        .arg(toDo);
}

GridSetup grid()
{
    GridSetup setup;
    setup.columns = {{QStringLiteral("Date"), QStringLiteral("Date")},
                     {QStringLiteral("Tournament"), QStringLiteral("Tournament")},
                     {QStringLiteral("Division"), QStringLiteral("Division")},
                     {QStringLiteral("Lake"), QStringLiteral("Lake")}};
    // Three widths are given for four columns, so Lake gets no width here.
    setup.widths = {105, 220, 140};
    setup.editable = false;
    return setup;
}

GridSetup listGrid(const QString& lakeCaption)
{
    GridSetup setup;
    setup.columns = {{QStringLiteral("Date"), QStringLiteral("Date")},
                     {QStringLiteral("Tournament"), QStringLiteral("Tournament")},
                     {lakeCaption, QStringLiteral("Lake")}};
    setup.widths = {105, 220};
    setup.editable = false;
    setup.leastRows = 5;
    return setup;
}

QList<SortButton> sorts(const QString& tournamentOrder, const QString& lakeOrder,
                        const QString& tournamentCommand)
{
    // The buttons come in the order name, date, lake. Only the name button's object name can
    // change, and the date button always sorts newest first by byDate.
    return {
        {{tournamentCommand, QStringLiteral("Tournament"), QStringLiteral(" Sort by Tournament ")},
         tournamentOrder},
        {{QStringLiteral("cmdDate"), QStringLiteral("Date"), QStringLiteral(" Sort by Date ")},
         byDate},
        {{QStringLiteral("cmdLake"), QStringLiteral("Lake / River"),
          QStringLiteral(" Sort by Lake / River ")},
         lakeOrder}};
}

SolunarPanel* solunarPanel(DataSource* source, const Services& services, bool wide, QWidget* parent)
{
    auto* panel = new SolunarPanel(services, wide, parent);
    // Reads the record shown from the source on each call, so the panel follows every
    // currentChanged and also starts right from the call below.
    const auto update = [panel, source] {
        // "2 Days": the number leads; an empty field is one day. No day while a record is
        // edited: the panel clears.
        const int days =
            source->browsedField(QStringLiteral("Days")).toString().section(' ', 0, 0).toInt();
        // Example: "3 Days" gives 3. An empty or unreadable field gives 0, which the clamp raises
        // to 1, and anything past 5 is cut to 5, the longest choice on the schedule.
        panel->showFishingDays(source->browsedField(QStringLiteral("Lake")).toString(),
                               source->browsedField(QStringLiteral("Date")).toDate(),
                               std::clamp(days, 1, 5));
    };
    QObject::connect(source, &DataSource::currentChanged, panel, update);
    // Runs once now so the panel shows the current record before any change is signalled.
    update();
    return panel;
}

} // namespace creel::tournamentparts
