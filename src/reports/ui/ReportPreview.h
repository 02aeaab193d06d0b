// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"
#include "reports/ReportDocument.h"

#include <QDate>
#include <functional>

class QPrintPreviewDialog;
class QWidget;

namespace creel::reports {

// Opens the "Print Preview" window on a laid-out report: pages, zoom, paging, printing on
// a printer or into a PDF file. It never blocks the window that opened it.
QPrintPreviewDialog* showPreview(const ReportDocument& document, QWidget* parent);

// Fills the layout from the database off the window thread and then shows its preview. A
// report that takes longer than a moment shows a small window (frmPreparing) with the rows
// read and the pages laid out so far, and Cancel; closing it cancels too. A failure is
// handed to failed, in words for the user; a cancel is not a failure.
void prepareAndPreview(const QString& layoutFile, const QString& databasePath, const QDate& printed,
                       QWidget* parent, std::function<void(const QString& why)> failed);

// Shows the document that make lays out in the print preview of the services; a layout that
// cannot be read is named in a message, and any other failure of make (a file that cannot be
// read) is shown as every slot shows one. Throws nothing, so that a slot may call it as it is.
void previewMade(const Services& services, QWidget* parent,
                 const std::function<ReportDocument()>& make) noexcept;

} // namespace creel::reports
