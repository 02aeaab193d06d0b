#pragma once

#include "reports/ReportDocument.h"

class QPrintPreviewDialog;
class QWidget;

namespace creel::reports {

// Opens the "Print Preview" window on a laid-out report: pages, zoom, paging, printing on
// a printer or into a PDF file. It never blocks the window that opened it.
QPrintPreviewDialog* showPreview(const ReportDocument& document, QWidget* parent);

} // namespace creel::reports
