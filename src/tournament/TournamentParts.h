// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/FormEditor.h"

#include <QString>

class QWidget;

namespace creel {

class DataSource;
class RecordGrid;
class SolunarPanel;
struct Services;

// What the screens that list tournaments share.
namespace tournamentparts {

// The orders the tournament screens sort by.
inline const QString byDate = QStringLiteral("Select * FROM Tournament Order By Date Desc");
inline const QString byLake = QStringLiteral("Select * FROM Tournament Order By Lake, Date");
inline const QString byTournament =
    QStringLiteral("Select * FROM Tournament Order By Tournament, Date");
// By name or lake alone, the rows of one name in stored order.
inline const QString byTournamentOnly =
    QStringLiteral("Select * FROM Tournament Order By Tournament");
inline const QString byLakeOnly = QStringLiteral("Select * FROM Tournament Order By Lake");
inline const QString byTournamentNewestFirst =
    QStringLiteral("Select * FROM Tournament Order By Tournament, Date Desc");

// The grid of tournaments: "Date", "Tournament", "Division" and "Lake" (DBGrid1).
GridSetup grid();

// What a screen says when the schedule holds no tournament yet: "There is no tournament
// to " + toDo + " yet; add it on the Tournament Schedule first."
QString noTournamentYet(const QString& toDo);

// The shorter list of the tournament's other records: "Date", "Tournament" and the lake
// under lakeCaption ("Lake" or "Lake / River") (DBGrid1); it always shows five tournaments.
GridSetup listGrid(const QString& lakeCaption);

// The three sort commands, cmdTournament (or the name given), cmdDate and cmdLake, with the
// orders of the name and the lake.
QList<SortButton> sorts(const QString& tournamentOrder, const QString& lakeOrder = byLake,
                        const QString& tournamentCommand = QStringLiteral("cmdTournament"));

// The sun and moon panel of a tournament: the solunar periods inside the fishing hours of
// each of its days at its lake, following the record shown.
SolunarPanel* solunarPanel(DataSource* source, const Services& services, bool wide,
                           QWidget* parent);

} // namespace tournamentparts
} // namespace creel
