#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QChartView;

namespace creel::chartfile {

// The charts side by side, each in an equal share of the width, as a PNG picture or a PDF
// page (by the file's ending); written whole or not at all. Each chart is drawn at the size
// it will have on the page, then given back the size the window shows. Returns the reason
// when the file was not written.
QString save(const QList<QChartView*>& views, const QString& path, const QColor& background);

} // namespace creel::chartfile
