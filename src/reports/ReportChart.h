#pragma once

#include "reports/ReportDocument.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <functional>

namespace creel::reports {

enum class PlotStyle { Bars, Line };

// A small chart drawn with the page's own lines, boxes and texts, so that it prints as
// sharply as the text: the values on a scale that always holds zero, as bars or a line, a
// label under each (or under every few, when there are many), the scale's ends and zero
// marked by mark. Without values it says empty.
void plot(ReportPage& page, const QRectF& area, const QString& title, const QStringList& labels,
          const QList<double>& values, PlotStyle style, const std::function<QString(double)>& mark,
          const QString& empty = QStringLiteral("No tournaments."));

} // namespace creel::reports
