#include "reports/ReportDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <memory>

namespace creel::reports {

QString ReportDocument::pageText(int page) const
{
    std::vector<const PlacedText*> order;
    for (const PlacedText& t : pages[size_t(page)].texts)
        order.push_back(&t);
    std::stable_sort(order.begin(), order.end(), [](const PlacedText* a, const PlacedText* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QString text;
    double lineTop = -1;
    for (const PlacedText* t : order) {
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
    return all.join(QLatin1Char('\f'));
}

void ReportDocument::paint(QPagedPaintDevice& device) const
{
    QPainter painter(&device);
    // Laid out in points; the device may have any resolution.
    const double scale = device.logicalDpiX() / 72.0;
    // Fonts and their metrics made once: thousands of pieces of text share a handful.
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    QHash<int, Face*> faces;
    std::vector<std::unique_ptr<Face>> owned;
    const auto faceOf = [&](int size, bool bold) {
        const int key = size * 2 + (bold ? 1 : 0);
        if (Face* f = faces.value(key))
            return f;
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(size);
        font.setBold(bold);
        owned.push_back(std::make_unique<Face>(Face{font, QFontMetricsF(font)}));
        faces.insert(key, owned.back().get());
        return owned.back().get();
    };

    const auto margins = device.pageLayout().marginsPoints();
    const Face* current = nullptr;
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        painter.resetTransform();
        painter.scale(scale, scale);
        // The page's own rectangle starts at the paper's corner; the device's starts at its
        // margins, which the layout already left.
        painter.translate(-margins.left(), -margins.top());
        painter.setPen(QPen(Qt::black, 0.5));
        for (const QLineF& rule : pages[p].rules)
            painter.drawLine(rule);
        for (const PlacedText& t : pages[p].texts) {
            const Face* face = faceOf(t.size, t.bold);
            if (face != current) {
                painter.setFont(face->font);
                current = face;
            }
            // Placed by hand on its baseline: the layout already fitted every piece.
            double x = t.rect.left();
            if (t.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                const double width = face->metrics.horizontalAdvance(t.text);
                x = (t.alignment & Qt::AlignRight) ? t.rect.right() - width
                                                   : t.rect.center().x() - width / 2;
            }
            double top = t.rect.top();
            if (t.alignment & Qt::AlignVCenter)
                top += (t.rect.height() - face->metrics.height()) / 2;
            painter.drawText(QPointF(x, top + face->metrics.ascent()), t.text);
        }
    }
}

} // namespace creel::reports
