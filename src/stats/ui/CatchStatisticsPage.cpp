// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ui/CatchStatisticsPage.h"

#include "catches/Measures.h"
#include "data/SettingKeys.h"
#include "widgets/ScreenParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace creel {
namespace {

// Makes one table cell; a number is right-aligned so the digits of a column line up, and the table
// takes the item over once setItem is given it.
QTableWidgetItem* item(const QString& text, bool number = false)
{
    auto* cell = new QTableWidgetItem(text);
    if (number)
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

} // namespace

// Builds the controls only: the figures are first worked out by showEvent, since a page is not
// shown when it is made.
CatchStatisticsPage::CatchStatisticsPage(const Services& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("pgCatches"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Fish by:"), this);
    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(QStringLiteral("cboCatchGroup"));
    // Each entry carries two values: the grouping under Qt::UserRole, where addItem puts it, and
    // the condition under Qt::UserRole + 1 on the item just added; refresh reads both back.
    for (const stats::CatchGroupingInfo& g : stats::catchGroupings()) {
        m_grouping->addItem(g.name, int(g.grouping));
        m_grouping->setItemData(m_grouping->count() - 1, int(g.condition), Qt::UserRole + 1);
    }
    caption->setBuddy(m_grouping);
    row->addWidget(caption);
    row->addWidget(m_grouping);
    m_summary = parts::label(this, QStringLiteral("lblCatchSummary"), QString());
    // The stretch of 1 gives the summary the row's spare width.
    row->addWidget(m_summary, 1);
    layout->addLayout(row);
    // The headers are in the order showFigures fills columns 0 to 6.
    m_groups = parts::readOnlyTable(this, QStringLiteral("grdCatchGroups"),
                                    {QStringLiteral("Group"), QStringLiteral("Fish"),
                                     QStringLiteral("Weighed"), QStringLiteral("Total weight"),
                                     QStringLiteral("Mean weight"), QStringLiteral("Mean length"),
                                     QStringLiteral("Let go")},
                                    {180, 60, 70, 110, 100, 100});
    layout->addWidget(m_groups, 1);
    // A new grouping works the figures out again at once; the days stay as setDays left them.
    connect(m_grouping, &QComboBox::currentIndexChanged, this, &CatchStatisticsPage::refresh);
}

// Each show works the figures out afresh, which covers days that setDays took while the page was
// hidden.
void CatchStatisticsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void CatchStatisticsPage::setDays(stats::Source source, const stats::Filter& filter)
{
    // Only a change of source or filter counts, and setDays is called on every refresh of the
    // window, so without this check each of those would start the same read again.
    if (source == m_query.source && filter == m_query.filter)
        return; // a new measure or grouping of the logs leaves the fish as they are
    m_query.source = source;
    m_query.filter = filter;
    // A hidden page is worked out when it comes to show.
    if (isVisible())
        refresh();
}

// The query is the stored days plus what is read now: the grouping and condition of the chosen
// entry and both minute settings, read afresh on every refresh so a changed setting counts at the
// next one. The worker gets the database and a copy of the query, nothing of the page.
void CatchStatisticsPage::refresh()
{
    stats::CatchQuery query = m_query;
    query.grouping = stats::CatchGrouping(m_grouping->currentData().toInt());
    query.condition = stats::Condition(m_grouping->currentData(Qt::UserRole + 1).toInt());
    query.majorMinutes = settings::read(m_services.programFolder, settings::majorMinutes);
    query.minorMinutes = settings::read(m_services.programFolder, settings::minorMinutes);
    // The summary says the figures are being worked out until the outcome replaces it.
    m_summary->setText(QStringLiteral("Working out the figures..."));
    m_task.run(
        this,
        [database = m_services.logDatabase(), query](const TaskProgress& progress) {
            return stats::catchFigures(database, query, &progress);
        },
        [this](TaskOutcome<stats::CatchFigures> outcome) {
            // On a failure the summary shows the message, and the table and figures() keep those
            // of the last good refresh.
            if (outcome.error) {
                m_summary->setText(outcome.error->message());
                return;
            }
            m_figures = std::move(*outcome.value);
            showFigures();
            // Sent only after showFigures, so a receiver finds figures() and the table alike.
            emit shown();
        });
}

void CatchStatisticsPage::showFigures()
{
    // The units are read at each showing, so weights and lengths follow the setting as it is now.
    const catches::Units units =
        catches::unitsOf(settings::read(m_services.programFolder, settings::catchUnits));
    const stats::Filter& filter = m_query.filter;
    // Any narrowing of the days (one kind of log, a season above 0, a lake or a trail) picks the
    // message of an empty result among chosen days over that of no catches at all.
    const bool chosen = m_query.source != stats::Source::Both || filter.season > 0 ||
                        !filter.lake.isEmpty() || !filter.trail.isEmpty();
    // For example 12 fish in one group read "12 fish in 1 group.".
    if (m_figures.fish > 0)
        m_summary->setText(QStringLiteral("%1 fish in %2 %3.")
                               .arg(m_figures.fish)
                               .arg(m_figures.groups.size())
                               .arg(m_figures.groups.size() == 1 ? QStringLiteral("group")
                                                                 : QStringLiteral("groups")));
    else if (chosen)
        m_summary->setText(QStringLiteral("No fish of the days chosen are in the catches."));
    else
        m_summary->setText(QStringLiteral("No fish are in the catches yet: enter them from "
                                          "a tournament or practice log's Catches."));
    // Rows beyond the new count go and missing ones are added; each row's cells are then set anew.
    m_groups->setRowCount(int(m_figures.groups.size()));
    for (int r = 0; r < m_figures.groups.size(); ++r) {
        const stats::CatchGroup& g = m_figures.groups[r];
        const bool metric = units == catches::Units::Metric;
        // Metric keeps the mean grams, rounded; otherwise the grams are divided by 28.349523125
        // and multiplied by 100 before rounding, so 283.5 becomes 1000. The second field is the
        // metric flag.
        const catches::Amount mean{
            qint64(std::llround(metric ? g.meanGrams : g.meanGrams / 28.349523125 * 100)), metric};
        // The mean length is rounded to a whole number and always carries false as its flag.
        const catches::Amount length{qint64(std::llround(g.meanLength)), false};
        m_groups->setItem(r, 0, item(g.label));
        m_groups->setItem(r, 1, item(QString::number(g.fish), true));
        m_groups->setItem(r, 2, item(QString::number(g.weighed), true));
        // A group with no total leaves the cell empty.
        m_groups->setItem(r, 3,
                          item(g.total ? catches::weightText(*g.total, units) : QString(), true));
        // The mean weight shows only when at least one fish of the group was weighed, as the mean
        // length below shows only when one was measured.
        m_groups->setItem(r, 4,
                          item(g.weighed ? catches::weightText(mean, units) : QString(), true));
        m_groups->setItem(r, 5,
                          item(g.measured ? catches::lengthText(length, units) : QString(), true));
        // The share let go is rounded to a whole percent: 3 of 8 fish is 37.5, shown as "38%".
        m_groups->setItem(
            r, 6, item(QStringLiteral("%1%").arg(qRound(100.0 * g.released / g.fish)), true));
    }
}

} // namespace creel
