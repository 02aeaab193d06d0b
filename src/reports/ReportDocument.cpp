// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ReportDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <memory>

namespace creel::reports {

QString ReportPage::text() const
{
    std::vector<const PlacedText*> order;
    for (const PlacedText& t : texts)
        order.push_back(&t);
    // Pieces whose tops differ by no more than half a point count as one line and are ordered left
    // to right. The stable sort keeps pieces at the same spot in the order they were added.
    std::stable_sort(order.begin(), order.end(), [](const PlacedText* a, const PlacedText* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QString text;
    double lineTop = -1;
    for (const PlacedText* t : order) {
        // A newline separates pieces whose tops differ by more than half a point, and a tab
        // separates pieces on one line. lineTop starts at -1, so nothing goes before the first
        // piece.
        if (lineTop >= 0)
            text += qAbs(t->rect.top() - lineTop) > 0.5 ? QLatin1Char('\n') : QLatin1Char('\t');
        text += t->text;
        lineTop = t->rect.top();
    }
    return text;
}

QString ReportDocument::text() const
{
    QStringList all;
    for (int p = 0; p < int(pages.size()); ++p)
        all << pageText(p);
    // Pages are joined by form feeds, so the text of page p is the p-th part between them.
    return all.join(QLatin1Char('\f'));
}

void ReportDocument::paint(QPagedPaintDevice& device) const
{
    PagePainter painter(device);
    for (const ReportPage& page : pages)
        painter.paint(page);
}

// m_scale converts points to device units: at 300 dpi it is 300/72, about 4.17.
PagePainter::PagePainter(QPagedPaintDevice& device)
    : m_device(device), m_painter(&device),
      // Laid out in points; the device may have any resolution.
      m_scale(device.logicalDpiX() / 72.0), m_margins(device.pageLayout().marginsPoints())
{
}

PagePainter::~PagePainter() = default;

QFont reportFont(int size, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

const ReportFaces::Face& ReportFaces::of(int size, bool bold)
{
    // Size and weight are packed into one key: size 9 regular is 18, and size 9 bold is 19.
    const int key = size * 2 + (bold ? 1 : 0);
    auto& face = m_faces[key];
    if (!face) {
        const QFont font = reportFont(size, bold);
        // Each Face lives on the heap behind a shared pointer, so its address stays the same when
        // the hash grows. PagePainter keeps that address in m_current.
        face = std::make_shared<const Face>(Face{font, QFontMetricsF(font)});
    }
    return *face;
}

QPointF ReportFaces::origin(const PlacedText& text, const QFontMetricsF& metrics, double width)
{
    double x = text.rect.left();
    // Only right and centre alignment use width; any other piece starts at the rectangle's left
    // edge.
    if (text.alignment & Qt::AlignRight)
        x = text.rect.right() - width;
    else if (text.alignment & Qt::AlignHCenter)
        x = text.rect.center().x() - width / 2;
    double top = text.rect.top();
    // With vertical centring, the font's height sits in the middle of the rectangle; otherwise the
    // text hangs from the rectangle's top. In both cases the baseline is one ascent below that
    // top.
    if (text.alignment & Qt::AlignVCenter)
        top += (text.rect.height() - metrics.height()) / 2;
    return {x, top + metrics.ascent()};
}

void PagePainter::paint(const ReportPage& page)
{
    // The device already holds an open first page, so a new page is started only before the second
    // and later ones.
    if (!m_first)
        m_device.newPage();
    m_first = false;
    // The transform is reset for every page, so scale and translation do not pile up from page to
    // page.
    m_painter.resetTransform();
    m_painter.scale(m_scale, m_scale);
    // The page's own rectangle starts at the paper's corner; the device's starts at its
    // margins, which the layout already left.
    m_painter.translate(-m_margins.left(), -m_margins.top());
    // Boxes are drawn first, so rules and texts lie on top of them.
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor(200, 200, 200));
    for (const QRectF& box : page.boxes)
        m_painter.drawRect(box);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(Qt::black, 0.5));
    for (const QLineF& rule : page.rules)
        m_painter.drawLine(rule);
    for (const PlacedText& t : page.texts) {
        const ReportFaces::Face* face = &m_faces.of(t.size, t.bold);
        // The font is set only when the face changes. Faces compare by address, which works
        // because ReportFaces hands out the same Face for the same size and weight.
        if (face != m_current) {
            m_painter.setFont(face->font);
            m_current = face;
        }
        // Placed by hand on its baseline; only an aligned piece needs its width.
        const bool aligned = t.alignment & (Qt::AlignRight | Qt::AlignHCenter);
        const double width = aligned ? face->metrics.horizontalAdvance(t.text) : 0;
        m_painter.drawText(ReportFaces::origin(t, face->metrics, width), t.text);
    }
}

} // namespace creel::reports
