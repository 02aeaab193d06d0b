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
    return qreal(amount) / qreal(money::scale);
}

QChartView* chartView(QWidget* parent, const QString& name, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 220);
    return view;
}

// A value axis that always shows zero, so that a loss reads as one.
QValueAxis* moneyAxis(qreal low, qreal high)
{
    auto* axis = new QValueAxis;
    low = std::min<qreal>(low, 0);
    high = std::max<qreal>(high, 0);
    if (high == low)
        high = low + 1;
    axis->setRange(low, high);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->applyNiceNumbers();
    return axis;
}

void clear(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

} // namespace

SeasonCharts::SeasonCharts(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("jcCharts"));
    m_running = chartView(this, QStringLiteral("chtRunning"),
                          QStringLiteral("Running net, tournament by tournament"));
    m_seasons =
        chartView(this, QStringLiteral("chtSeasons"), QStringLiteral("Net of every season"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_running);
    row->addWidget(m_seasons);
    applyLook();
}

void SeasonCharts::applyLook()
{
    const QChart::ChartTheme theme =
        look::isDark(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    for (QChartView* view : {m_running, m_seasons})
        if (view->chart()->theme() != theme)
            view->chart()->setTheme(theme);
}

void SeasonCharts::show(const ledger::Ledger& ledger, const QList<ledger::SeasonNet>& seasons)
{
    applyLook();
    QChart* running = m_running->chart();
    clear(running);
    auto* line = new QLineSeries;
    line->setPointsVisible(true);
    const QList<qint64> nets = ledger::runningNet(ledger);
    qreal low = 0;
    qreal high = 0;
    for (int i = 0; i < nets.size(); ++i) {
        line->append(i + 1, shown(nets[i]));
        low = std::min(low, shown(nets[i]));
        high = std::max(high, shown(nets[i]));
    }
    running->addSeries(line);
    auto* tournaments = new QValueAxis;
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
    clear(bySeason);
    auto* set = new QBarSet(QStringLiteral("Net"));
    QStringList years;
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

QList<QPointF> SeasonCharts::runningPoints() const
{
    const auto series = m_running->chart()->series();
    if (series.isEmpty())
        return {};
    const auto* line = qobject_cast<QLineSeries*>(series.first());
    return line ? line->points() : QList<QPointF>();
}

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
    return chartfile::save({m_running, m_seasons}, path, palette().color(QPalette::Window));
}

} // namespace creel
