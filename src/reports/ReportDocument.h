// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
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
    std::vector<QRectF> boxes; // filled in light grey under the rules and texts: a chart's bars

    // The page's texts line by line, top to bottom, pieces of one line joined by tabs: what
    // a reader of the page sees, for tests and for searching.
    QString text() const;
};

// A report laid out on pages, ready to paint on a printer, a PDF or the preview.
struct ReportDocument {
    QString title;
    QSizeF pageSize; // in points
    bool landscape = false;
    std::vector<ReportPage> pages;

    QString pageText(int page) const { return pages[size_t(page)].text(); }
    QString text() const;

    // Paints every page; the device's page size and orientation should be the document's.
    void paint(QPagedPaintDevice& device) const;
};

// The report's font at a size in points, bold or not: laid out in points, one pixel of the
// font is one point.
QFont reportFont(int size, bool bold);

// The report's fonts and their metrics by size and weight, each made once, since thousands
// of pieces of text share a handful.
class ReportFaces {
public:
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    const Face& of(int size, bool bold);

    // Where a piece of text of the given width starts on its baseline: the layout already
    // fitted every piece, so it is only aligned in its rectangle.
    static QPointF origin(const PlacedText& text, const QFontMetricsF& metrics, double width);

private:
    QHash<int, std::shared_ptr<const Face>> m_faces;
};

// Paints pages one after the other on a device whose page size and orientation are the
// report's.
class PagePainter {
public:
    explicit PagePainter(QPagedPaintDevice& device);
    ~PagePainter();
    void paint(const ReportPage& page);

private:
    QPagedPaintDevice& m_device;
    QPainter m_painter;
    double m_scale;
    QMarginsF m_margins;
    ReportFaces m_faces;
    const ReportFaces::Face* m_current = nullptr;
    bool m_first = true;
};

} // namespace creel::reports
