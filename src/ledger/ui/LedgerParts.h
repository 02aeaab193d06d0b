// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "reports/ReportDocument.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QWidget;

// What the ledger's windows share: their trail lists.
namespace creel::ledgerparts {

// Fills the box with the trails the logs name, after the first items given; the trail chosen
// stays chosen when it is still there. A failure to read throws a StoreError.
void fillTrails(QComboBox* box, const QString& logDatabase, const QStringList& first = {});

} // namespace creel::ledgerparts
