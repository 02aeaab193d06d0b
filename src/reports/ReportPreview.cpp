/*
 * Opens a print preview for a finished report document in a dialog that is not modal and deletes
 * itself on close, so the returned pointer must not be used after the user closes it. The dialog's
 * printer is set to the document's own size and orientation with no margins, and every paint
 * request paints the document onto that printer.
 */
#include "reports/ReportPreview.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace creel::reports {

QPrintPreviewDialog* showPreview(const ReportDocument& document, QWidget* parent)
{
    auto* preview = new QPrintPreviewDialog(parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral("Print Preview"));
    preview->setWindowModality(Qt::NonModal);
    QPrinter* printer = preview->printer();
    printer->setDocName(document.title);
    // QPageSize is given the upright size and the orientation is given apart, so a landscape size
    // is transposed first: 792 by 612 points becomes 612 by 792, which Landscape turns back.
    const QSizeF portrait = document.landscape ? document.pageSize.transposed() : document.pageSize;
    printer->setFullPage(true); // the layout keeps its own margins
    printer->setPageLayout(QPageLayout(
        QPageSize(portrait, QPageSize::Point),
        document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [document](QPrinter* target) { document.paint(*target); });
    preview->resize(900, 700);
    preview->show();
    return preview;
}

} // namespace creel::reports
