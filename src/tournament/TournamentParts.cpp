#include "tournament/TournamentParts.h"

#include "editor/RecordGrid.h"
#include "editor/ScreenParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace creel::tournamentparts {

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

QGroupBox* sortPanel(QWidget* parent, const QString& objectName, const QString& title, bool twoRows)
{
    auto* panel = parts::panel(parent, objectName, title);
    auto* layout = new QGridLayout(panel);
    layout->addWidget(parts::button(panel, QStringLiteral("cmdTournament"),
                                    QStringLiteral("Tournament"),
                                    QStringLiteral(" Sort by Tournament ")),
                      0, 0);
    layout->addWidget(parts::button(panel, QStringLiteral("cmdDate"), QStringLiteral("Date"),
                                    QStringLiteral(" Sort by Date ")),
                      0, 1);
    auto* lake = parts::button(panel, QStringLiteral("cmdLake"), QStringLiteral("Lake / River"),
                               QStringLiteral(" Sort by Lake / River "));
    if (twoRows)
        layout->addWidget(lake, 1, 0, 1, 2);
    else
        layout->addWidget(lake, 0, 2);
    return panel;
}

} // namespace creel::tournamentparts
