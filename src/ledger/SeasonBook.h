// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ledger/SeasonLedger.h"
#include "reports/ReportDocument.h"

#include <QDate>

// The season book: the season's ledger printed tournament by tournament, its totals by
// expense kind (the lines a tax form asks for) beside its income, and a page of charts.
namespace creel::ledger {

// The layout files it fills, in the program folder.
inline const QString bookLayout = QStringLiteral("season.rpt");
inline const QString totalsLayout = QStringLiteral("seasonkinds.rpt");

// The book of one season. seasons gives the net of every season for the chart's bars. A
// layout that is missing, has a mistake or names a field the ledger does not offer throws a
// ReportError.
reports::ReportDocument seasonBook(const Ledger& ledger, const QList<SeasonNet>& seasons,
                                   const QString& layoutFolder, const QDate& printed);

} // namespace creel::ledger
