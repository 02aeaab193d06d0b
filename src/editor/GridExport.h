// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/TableExport.h"
#include "platform/Services.h"

class QWidget;

namespace creel {

class RecordGrid;

// A grid's rows as a spreadsheet: what the grid shows, in its order, under its captions,
// as CSV or as a workbook. The rows are written off the window thread through a connection
// of their own, in a small window (frmExporting) that shows how far the export has got and
// can cancel it.
namespace gridexport {

// Gives every record grid of window the commands "Export to CSV..." and "Export to Excel
// Workbook..." in its context menu (the menu key opens it too).
void offer(QWidget* window, const Services& services);

// Asks where to write the grid's rows and writes them there.
void exportGrid(RecordGrid* grid, const Services& services, exchange::Format format);

} // namespace gridexport
} // namespace creel
