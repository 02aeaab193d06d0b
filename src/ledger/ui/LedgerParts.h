#pragma once

#include "platform/Services.h"
#include "reports/ReportDocument.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QTableWidget;
class QWidget;

// What the ledger's windows share: their read-only tables, their trail lists and their
// printing.
namespace creel::ledgerparts {

// A table of lines to read, not to type in: whole rows selected, the last column stretched.
QTableWidget* readOnlyTable(QWidget* parent, const QString& objectName, const QStringList& headers,
                            const QList<int>& widths);

// Fills the box with the trails the logs name, after the first items given; the trail chosen
// stays chosen when it is still there. A failure to read throws a StoreError.
void fillTrails(QComboBox* box, const QString& logDatabase, const QStringList& first = {});

} // namespace creel::ledgerparts
