#include "tournament/TournamentParts.h"

#include "editor/RecordGrid.h"

#include <QHeaderView>
namespace creel::tournamentparts {

QString noTournamentYet(const QString& toDo)
{
    return QStringLiteral("There is no tournament to %1 yet; add it on the Tournament Schedule "
                          "first.")
        .arg(toDo);
}

RecordGrid* grid(DataSource* source, QWidget* parent)
{
    auto* grid = new RecordGrid(source,
                                {{QStringLiteral("Date"), QStringLiteral("Date")},
                                 {QStringLiteral("Tournament"), QStringLiteral("Tournament")},
                                 {QStringLiteral("Division"), QStringLiteral("Division")},
                                 {QStringLiteral("Lake"), QStringLiteral("Lake")}},
                                parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setColumnWidth(0, 105);
    grid->setColumnWidth(1, 220);
    grid->setColumnWidth(2, 140);
    return grid;
}

RecordGrid* listGrid(DataSource* source, QWidget* parent, const QString& lakeCaption)
{
    auto* grid = new RecordGrid(source,
                                {{QStringLiteral("Date"), QStringLiteral("Date")},
                                 {QStringLiteral("Tournament"), QStringLiteral("Tournament")},
                                 {lakeCaption, QStringLiteral("Lake")}},
                                parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setColumnWidth(0, 105);
    grid->setColumnWidth(1, 220);
    // The list always shows five tournaments, however many fields stand above it.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           5 * grid->verticalHeader()->defaultSectionSize() +
                           2 * grid->frameWidth());
    return grid;
}

QList<SortButton> sorts(const QString& tournamentOrder, const QString& lakeOrder,
                        const QString& tournamentCommand)
{
    return {
        {{tournamentCommand, QStringLiteral("Tournament"), QStringLiteral(" Sort by Tournament ")},
         tournamentOrder},
        {{QStringLiteral("cmdDate"), QStringLiteral("Date"), QStringLiteral(" Sort by Date ")},
         byDate},
        {{QStringLiteral("cmdLake"), QStringLiteral("Lake / River"),
          QStringLiteral(" Sort by Lake / River ")},
         lakeOrder}};
}

} // namespace creel::tournamentparts
