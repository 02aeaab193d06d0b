// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reports/ReportDocument.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <functional>

namespace creel::reports {

enum class PlotStyle { Bars, Line };

// A small chart drawn with the page's own lines, boxes and texts, so that it prints as
// sharply as the text: the values on a scale that always holds zero, as bars or a line, the
// scale's ends and zero marked by mark, and a label centred under each value. When labels
// would run into each other only every few are shown, the last always. Without values it
// says empty.
void plot(ReportPage& page, const QRectF& area, const QString& title, const QStringList& labels,
          const QList<double>& values, PlotStyle style, const std::function<QString(double)>& mark,
          const QString& empty = QStringLiteral("No tournaments."));

} // namespace creel::reports
