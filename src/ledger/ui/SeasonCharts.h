// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ledger/SeasonLedger.h"

#include <QWidget>

class QChart;
class QChartView;

namespace creel {

// The season's two charts side by side: the running net tournament by tournament (a line)
// and the net of every season (bars). They follow the palette, light or dark.
class SeasonCharts : public QWidget {
    Q_OBJECT
public:
    explicit SeasonCharts(QWidget* parent = nullptr);

    void show(const ledger::Ledger& ledger, const QList<ledger::SeasonNet>& seasons);

    // Both charts as a PNG picture or a PDF page, by the file's ending; written whole or not at
    // all. Returns the reason when the file was not written.
    QString save(const QString& path);

    // The running net chart's points and the seasons' bars, as shown.
    QList<QPointF> runningPoints() const;
    QList<qreal> seasonBars() const;

private:
    void applyLook();

    QChartView* m_running = nullptr;
    QChartView* m_seasons = nullptr;
};

} // namespace creel
