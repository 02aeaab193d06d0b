// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class QChart;
class QChartView;
class QPalette;
class QWidget;

namespace creel {
struct Services;
}

// What the program's charts share: their views, their look, and their files.
namespace creel::chartfile {

// A view of an empty chart without a legend or animation, antialiased, at least 300 by 220.
QChartView* chartView(QWidget* parent, const QString& name, const QString& title = QString());
// Takes the chart's series and axes away before it is drawn anew.
void clear(QChart* chart);
// Gives the charts the light or the dark theme, as the palette is.
void followPalette(const QList<QChartView*>& views, const QPalette& palette);

// The charts side by side, each in an equal share of the width, as a PNG picture or a PDF
// page (by the file's ending); written whole or not at all. Each chart is drawn at the size
// it will have on the page, then given back the size the window shows. Returns the reason
// when the file was not written.
QString save(const QList<QChartView*>& views, const QString& path, const QColor& background);

// Asks where the charts go (a PNG picture or a PDF file, suggested name first), has save
// write them there, and says so when it could not.
void exportCharts(const Services& services, QWidget* parent, const QString& suggested,
                  const std::function<QString(const QString& path)>& save);

} // namespace creel::chartfile
