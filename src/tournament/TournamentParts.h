#pragma once

#include <QString>

class QGroupBox;
class QWidget;

namespace creel {

class DataSource;
class RecordGrid;

// What the screens that list tournaments share.
namespace tournamentparts {

// The grid of tournaments: "Date", "Tournament", "Division" and "Lake" (DBGrid1).
RecordGrid* grid(DataSource* source, QWidget* parent);

// The three sort commands, cmdTournament, cmdDate and cmdLake, in a panel; in two rows
// where the panel is narrow.
QGroupBox* sortPanel(QWidget* parent, const QString& objectName, const QString& title,
                     bool twoRows);

} // namespace tournamentparts
} // namespace creel
