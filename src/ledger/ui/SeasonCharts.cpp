// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/ui/SeasonCharts.h"

#include "data/FieldValue.h"
#include "widgets/ChartFile.h"
#include "widgets/Look.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QValueAxis>

namespace creel {
namespace {

// Charts show money as plain numbers; the ledger keeps it exact.
qreal shown(qint64 amount)
{
    // Divides the stored amount by money::scale to get the plain number the axes show.
    return qreal(amount) / qreal(money::scale);
}

// A value axis that always shows zero, so that a loss reads as one.
QValueAxis* moneyAxis(qreal low, qreal high)
{
    auto* axis = new QValueAxis;
    // Widens the range to take in zero: amounts from 30 to 120 give an axis from 0 to 120, and
    // amounts from -40 to -10 give one from -40 to 0.
    low = std::min<qreal>(low, 0);
    high = std::max<qreal>(high, 0);
    // When every amount is zero, or there are none, the range would be empty, so 0 to 1 is used
    // instead.
    if (high == low)
        high = low + 1;
    axis->setRange(low, high);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->applyNiceNumbers();
    return axis;
}

} // namespace

SeasonCharts::SeasonCharts(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("jcCharts"));
    m_running = chartfile::chartView(this, QStringLiteral("chtRunning"),
                                     QStringLiteral("Running net, tournament by tournament"));
    m_seasons = chartfile::chartView(this, QStringLiteral("chtSeasons"),
                                     QStringLiteral("Net of every season"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_running);
    row->addWidget(m_seasons);
    applyLook();
}

void SeasonCharts::applyLook()
{
    chartfile::followPalette({m_running, m_seasons}, palette());
}

void SeasonCharts::show(const ledger::Ledger& ledger, const QList<ledger::SeasonNet>& seasons)
{
    // Called again here so that a palette change since the last show reaches both charts.
    applyLook();
    QChart* running = m_running->chart();
    chartfile::clear(running);
    auto* line = new QLineSeries;
    line->setPointsVisible(true);
    const QList<qint64> nets = ledger::runningNet(ledger);
    qreal low = 0;
    qreal high = 0;
    // Tournaments are numbered from 1 along the x axis. low and high start at 0, so the money
    // range always holds zero as well.
    for (int i = 0; i < nets.size(); ++i) {
        line->append(i + 1, shown(nets[i]));
        low = std::min(low, shown(nets[i]));
        high = std::max(high, shown(nets[i]));
    }
    running->addSeries(line);
    auto* tournaments = new QValueAxis;
    // With no tournaments the axis runs from 0 to 1; otherwise it runs from 1 to the count. There
    // is one tick per tournament, kept between 2 and 10: one tournament gets 2 ticks, five get 5
    // and fourteen get 10.
    tournaments->setRange(nets.isEmpty() ? 0 : 1, std::max<qreal>(1, nets.size()));
    tournaments->setTickCount(std::clamp(int(nets.size()), 2, 10));
    tournaments->setLabelFormat(QStringLiteral("%d"));
    tournaments->setTitleText(QStringLiteral("Tournament of the season"));
    running->addAxis(tournaments, Qt::AlignBottom);
    line->attachAxis(tournaments);
    QValueAxis* runningMoney = moneyAxis(low, high);
    running->addAxis(runningMoney, Qt::AlignLeft);
    line->attachAxis(runningMoney);

    QChart* bySeason = m_seasons->chart();
    chartfile::clear(bySeason);
    auto* set = new QBarSet(QStringLiteral("Net"));
    QStringList years;
    // Reset so that the bar chart's axis depends only on the season nets.
    low = high = 0;
    for (const ledger::SeasonNet& season : seasons) {
        *set << shown(season.net);
        years << QString::number(season.year);
        low = std::min(low, shown(season.net));
        high = std::max(high, shown(season.net));
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    bySeason->addSeries(bars);
    auto* yearAxis = new QBarCategoryAxis;
    yearAxis->append(years);
    bySeason->addAxis(yearAxis, Qt::AlignBottom);
    bars->attachAxis(yearAxis);
    QValueAxis* seasonMoney = moneyAxis(low, high);
    bySeason->addAxis(seasonMoney, Qt::AlignLeft);
    bars->attachAxis(seasonMoney);
}

// Reads back the first series of the running chart. Returns empty when there is no series or the
// first one is not a line.
QList<QPointF> SeasonCharts::runningPoints() const
{
    const auto series = m_running->chart()->series();
    if (series.isEmpty())
        return {};
    const auto* line = qobject_cast<QLineSeries*>(series.first());
    return line ? line->points() : QList<QPointF>();
}

// Returns the values of the first bar set of the first series, or empty when either is missing.
QList<qreal> SeasonCharts::seasonBars() const
{
    QList<qreal> values;
    const auto series = m_seasons->chart()->series();
    if (series.isEmpty())
        return values;
    const auto* bars = qobject_cast<QBarSeries*>(series.first());
    const QBarSet* set = bars ? bars->barSets().value(0) : nullptr;
    for (int i = 0; set && i < set->count(); ++i)
        values << set->at(i);
    return values;
}

QString SeasonCharts::save(const QString& path)
{
    // The window colour is passed as the background of the saved file.
    return chartfile::save({m_running, m_seasons}, path, palette().color(QPalette::Window));
}

} // namespace creel
