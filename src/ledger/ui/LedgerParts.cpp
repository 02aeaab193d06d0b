// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/ui/LedgerParts.h"

#include "data/Connection.h"
#include "reports/ReportError.h"

#include <QComboBox>
#include <QTableWidget>

namespace creel::ledgerparts {

// Runs the query to the end before touching the box, so a read failure leaves the list as it was.
// A choice that is no longer listed gives findText -1, which max turns into the first item.
void fillTrails(QComboBox* box, const QString& logDatabase, const QStringList& first)
{
    const QString chosen = box->currentText();
    QStringList trails = first;
    Statement names(Connection::open(logDatabase, Connection::Mode::ReadOnly),
                    QStringLiteral("SELECT DISTINCT Tournament FROM Tournament WHERE "
                                   "Tournament IS NOT NULL AND Tournament <> '' "
                                   "ORDER BY Tournament"));
    while (names.step())
        trails << names.value(0).toString();
    const QSignalBlocker quiet(box); // the list changes, not the user's choice
    box->clear();
    box->addItems(trails);
    box->setCurrentIndex(std::max(0, box->findText(chosen)));
}

} // namespace creel::ledgerparts
