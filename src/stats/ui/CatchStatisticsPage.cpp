// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ui/CatchStatisticsPage.h"

#include "catches/Measures.h"
#include "data/Connection.h"
#include "data/FieldValue.h"
#include "data/SettingKeys.h"
#include "widgets/ScreenParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {
namespace {

QTableWidgetItem* item(const QString& text, bool number = false)
{
    auto* cell = new QTableWidgetItem(text);
    if (number)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

} // namespace

CatchStatisticsPage::CatchStatisticsPage(const Services& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("pgCatches"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Fish by:"), this);
    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(QStringLiteral("cboCatchGroup"));
    for (const stats::CatchGroupingInfo& g : stats::catchGroupings())
        m_grouping->addItem(g.name, int(g.grouping));
    caption->setBuddy(m_grouping);
    row->addWidget(caption);
    row->addWidget(m_grouping);
    m_summary = parts::label(this, QStringLiteral("lblCatchSummary"), QString());
    row->addWidget(m_summary, 1);
    layout->addLayout(row);
    m_groups = parts::readOnlyTable(this, QStringLiteral("grdCatchGroups"),
                                    {QStringLiteral("Group"), QStringLiteral("Fish"),
                                     QStringLiteral("Weighed"), QStringLiteral("Total weight"),
                                     QStringLiteral("Mean weight"), QStringLiteral("Mean length"),
                                     QStringLiteral("Let go")},
                                    {180, 60, 70, 110, 100, 100});
    layout->addWidget(m_groups, 2);
    layout->addWidget(new QLabel(QStringLiteral("Biggest fish:"), this));
    m_biggest = parts::readOnlyTable(this, QStringLiteral("grdBiggestFish"),
                                     {QStringLiteral("Of"), QStringLiteral("Name"),
                                      QStringLiteral("Weight"), QStringLiteral("Date"),
                                      QStringLiteral("Time"), QStringLiteral("Lure")},
                                     {70, 220, 100, 100, 60});
    layout->addWidget(m_biggest, 1);
    connect(m_grouping, &QComboBox::currentIndexChanged, this, &CatchStatisticsPage::refresh);
}

void CatchStatisticsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_biggestDue = true;
    refresh();
}

void CatchStatisticsPage::refresh()
{
    const auto grouping = stats::CatchGrouping(m_grouping->currentData().toInt());
    const QString database = m_services.logDatabase();
    const int major = settings::read(m_services.programFolder, settings::majorMinutes);
    const int minor = settings::read(m_services.programFolder, settings::minorMinutes);
    m_summary->setText(QStringLiteral("Working out the figures..."));
    // The biggest fish change with the catches only: read when the page comes to show.
    const bool withBiggest = m_biggestDue;
    m_biggestDue = false;
    struct Read {
        stats::CatchFigures figures;
        std::optional<QList<stats::BiggestFish>> biggest;
    };
    m_task.run(
        this,
        [database, grouping, major, minor, withBiggest](const TaskProgress& progress) {
            const auto own = Connection::openOwn(database, Connection::Mode::ReadOnly);
            Read read{stats::catchFigures(own, grouping, major, minor, &progress), {}};
            if (withBiggest)
                read.biggest = stats::biggestFish(own, &progress);
            return read;
        },
        [this](TaskOutcome<Read> outcome) {
            if (outcome.error) {
                m_summary->setText(outcome.error->message());
                m_biggestDue = true;
                return;
            }
            m_figures = std::move(outcome.value->figures);
            if (outcome.value->biggest)
                m_biggestList = std::move(*outcome.value->biggest);
            showFigures();
            emit shown();
        });
}

void CatchStatisticsPage::showFigures()
{
    const catches::Units units =
        catches::unitsOf(settings::read(m_services.programFolder, settings::catchUnits));
    m_summary->setText(m_figures.fish == 0
                           ? QStringLiteral("No fish are in the catches yet: enter them from "
                                            "a tournament or practice log's Catches.")
                           : QStringLiteral("%1 fish in %2 groups.")
                                 .arg(m_figures.fish)
                                 .arg(m_figures.groups.size()));
    m_groups->setRowCount(int(m_figures.groups.size()));
    for (int r = 0; r < m_figures.groups.size(); ++r) {
        const stats::CatchGroup& g = m_figures.groups[r];
        const bool metric = units == catches::Units::Metric;
        const catches::Amount mean{
            qint64(std::llround(metric ? g.meanGrams : g.meanGrams / 28.349523125 * 100)), metric};
        const catches::Amount length{qint64(std::llround(g.meanLength)), false};
        m_groups->setItem(r, 0, item(g.label));
        m_groups->setItem(r, 1, item(QString::number(g.fish), true));
        m_groups->setItem(r, 2, item(QString::number(g.weighed), true));
        m_groups->setItem(r, 3,
                          item(g.total ? catches::weightText(*g.total, units) : QString(), true));
        m_groups->setItem(r, 4,
                          item(g.weighed ? catches::weightText(mean, units) : QString(), true));
        m_groups->setItem(r, 5,
                          item(g.measured ? catches::lengthText(length, units) : QString(), true));
        m_groups->setItem(
            r, 6, item(QStringLiteral("%1%").arg(qRound(100.0 * g.released / g.fish)), true));
    }
    m_biggest->setRowCount(int(m_biggestList.size()));
    for (int r = 0; r < m_biggestList.size(); ++r) {
        const stats::BiggestFish& b = m_biggestList[r];
        m_biggest->setItem(r, 0, item(b.scope));
        m_biggest->setItem(r, 1, item(b.name));
        m_biggest->setItem(r, 2, item(catches::weightText(*b.fish.weight, units), true));
        m_biggest->setItem(r, 3, item(b.date.isValid() ? fieldvalue::dateText(b.date) : QString()));
        m_biggest->setItem(r, 4, item(b.fish.time));
        m_biggest->setItem(r, 5, item(b.fish.lure));
    }
}

} // namespace creel
