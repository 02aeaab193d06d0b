// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ledger/Standing.h"
#include "reports/ReportDocument.h"

#include <QDate>

namespace creel::ledger {

// The layout file the printed standing fills, in the program folder.
inline const QString standingLayout = QStringLiteral("standings.rpt");

// A trail's standing printed: the rule in the title, one line per tournament with its
// points and whether they count, then the computed total, the typed points and the
// difference. A layout that is missing, has a mistake or names a field the standing does not
// offer throws a ReportError.
reports::ReportDocument standingReport(const Standing& standing, const QString& layoutFolder,
                                       const QDate& printed);

} // namespace creel::ledger
