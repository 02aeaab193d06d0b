#include "reports/ReportDocument.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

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
    QFont font(QStringLiteral("Sans Serif"));
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        // The page's own rectangle starts at the paper's corner; the device's starts at its
        // margins, which the layout already left.
        const auto margins = device.pageLayout().marginsPoints();
        painter.translate(-margins.left(), -margins.top());
        painter.setPen(QPen(Qt::black, 0.5));
        for (const QLineF& rule : pages[p].rules)
            painter.drawLine(rule);
        for (const PlacedText& t : pages[p].texts) {
            font.setPixelSize(t.size);
            font.setBold(t.bold);
            painter.setFont(font);
            painter.drawText(t.rect, t.alignment, t.text);
        }
        painter.restore();
    }
}

} // namespace creel::reports
