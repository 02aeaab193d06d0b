// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ReportChart.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace creel::reports {

// Adds the chart's title, rules, boxes and texts to page and paints nothing, so the chart comes
// out through whatever later paints or writes the page. The caller's area is split into a 16-point
// title band and the plot below it.
void plot(ReportPage& page, const QRectF& area, const QString& title, const QStringList& labels,
          const QList<double>& values, PlotStyle style, const std::function<QString(double)>& mark,
          const QString& empty)
{
    constexpr int size = 8;
    page.texts.push_back({QRectF(area.left(), area.top(), area.width(), 16), title,
                          Qt::AlignLeft | Qt::AlignVCenter, true, 10});
    // 64 points on the left hold the scale's marks, which are 60 wide and right-aligned; 24 at the
    // top clear the 16-point title; 28 at the bottom hold the labels.
    const QRectF plotArea = area.adjusted(64, 24, -8, -28);
    if (values.isEmpty()) {
        page.texts.push_back({plotArea, empty, Qt::AlignHCenter | Qt::AlignVCenter, false, size});
        return;
    }
    // Zero is always in range. Values 3 and 7 give a scale of 0 to 7, and values -2 and 5 give -2
    // to 5.
    const double low = std::min(0.0, *std::min_element(values.begin(), values.end()));
    double high = std::max(0.0, *std::max_element(values.begin(), values.end()));
    // low equals high only when every value is zero; high then becomes 1, so y never divides by
    // zero.
    if (high == low)
        high = low + 1;
    const auto y = [&](double value) {
        return plotArea.bottom() - (value - low) / (high - low) * plotArea.height();
    };
    page.rules.emplace_back(plotArea.left(), plotArea.top(), plotArea.left(), plotArea.bottom());
    page.rules.emplace_back(plotArea.left(), y(0), plotArea.right(), y(0));
    // The ends of the scale, and zero where it stands clear of them.
    QList<double> marked;
    // A mark less than 12 points from one already placed is skipped. With low at 0, the zero mark
    // falls on low's and is written once.
    for (const double value : {low, high, 0.0}) {
        const double at = y(value);
        if (std::any_of(marked.begin(), marked.end(),
                        [at](double other) { return std::abs(other - at) < 12; }))
            continue;
        marked << at;
        page.texts.push_back({QRectF(area.left(), at - 6, 60, 12), mark(value),
                              Qt::AlignRight | Qt::AlignVCenter, false, size});
    }
    const int count = int(values.size());
    // count is at least 1 here, since an empty list returned above.
    const double step = plotArea.width() / count;
    // Every few labels when there are many or they are wide, so that none runs into the
    // next; counted back from the last, which is always shown.
    const QFontMetricsF metrics(reportFont(size, false));
    double widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // Example: 40 values over 400 points give a step of 10. ceil(40/8) is 5, and a widest label of
    // 34 gives ceil(40/10), which is 4. So every 5th label is shown, counted back from the last:
    // indices 39, 34, … 4.
    const int labelEvery =
        std::max({1, int(std::ceil(count / 8.0)), int(std::ceil((widest + 6) / step))});
    QPointF previous;
    for (int i = 0; i < count; ++i) {
        const double x = plotArea.left() + step * (i + 0.5);
        if (style == PlotStyle::Bars) {
            const double top = y(std::max(values[i], 0.0));
            const double bottom = y(std::min(values[i], 0.0));
            // A bar runs from its value to zero and is 60% of its slot wide. A zero value still
            // gets a 0.5-point sliver, so it shows.
            page.boxes.emplace_back(x - step * 0.3, top, step * 0.6, std::max(bottom - top, 0.5));
        } else {
            const QPointF point(x, y(values[i]));
            if (i > 0)
                page.rules.emplace_back(previous, point);
            // Each point is marked by a small cross of two diagonals, each 4 points across.
            page.rules.emplace_back(point.x() - 2, point.y() - 2, point.x() + 2, point.y() + 2);
            page.rules.emplace_back(point.x() - 2, point.y() + 2, point.x() + 2, point.y() - 2);
            previous = point;
        }
        // A shown label's rectangle spans labelEvery slots centred on its value, so it may use the
        // room of the hidden labels beside it. labels.value(i) gives an empty string when there
        // are fewer labels than values.
        if ((count - 1 - i) % labelEvery == 0)
            page.texts.push_back(
                {QRectF(x - step * labelEvery / 2.0, plotArea.bottom() + 4, step * labelEvery, 12),
                 labels.value(i), Qt::AlignHCenter | Qt::AlignVCenter, false, size});
    }
}

} // namespace creel::reports
