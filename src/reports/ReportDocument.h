#pragma once

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPagedPaintDevice;

namespace creel::reports {

// One piece of text placed on a page, in points from the page's top left corner.
struct PlacedText {
    QRectF rect;
    QString text;
    int alignment = 0; // Qt::Alignment flags
    bool bold = false;
    int size = 9; // in points
};

struct ReportPage {
    std::vector<PlacedText> texts;
    std::vector<QLineF> rules;
};

// A report laid out on pages, ready to paint on a printer, a PDF or the preview.
struct ReportDocument {
    QString title;
    QSizeF pageSize; // in points
    bool landscape = false;
    std::vector<ReportPage> pages;

    // The page's texts line by line, top to bottom, pieces of one line joined by tabs: what
    // a reader of the page sees, for tests and for searching.
    QString pageText(int page) const;
    QString text() const;

    // Paints every page; the device's page size and orientation should be the document's.
    void paint(QPagedPaintDevice& device) const;
};

} // namespace creel::reports
