#pragma once

#include "editor/RecordEditor.h"

#include <QString>

class QWidget;

namespace creel {

class DataSource;
class RecordGrid;

// What the screens that list tournaments share.
namespace tournamentparts {

// The orders the tournament screens sort by.
inline const QString byDate = QStringLiteral("Select * FROM Tournament Order By Date Desc");
inline const QString byLake = QStringLiteral("Select * FROM Tournament Order By Lake, Date");
inline const QString byTournament =
    QStringLiteral("Select * FROM Tournament Order By Tournament, Date");
inline const QString byTournamentNewestFirst =
    QStringLiteral("Select * FROM Tournament Order By Tournament, Date Desc");

// The grid of tournaments: "Date", "Tournament", "Division" and "Lake" (DBGrid1).
RecordGrid* grid(DataSource* source, QWidget* parent);

// The three sort commands, cmdTournament, cmdDate and cmdLake, the first with its order.
QList<SortButton> sorts(const QString& tournamentOrder);

} // namespace tournamentparts
} // namespace creel
