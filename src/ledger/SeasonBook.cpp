#include "ledger/SeasonBook.h"

#include "data/FieldValue.h"
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace creel::ledger {
namespace {

using reports::PlacedText;
using reports::ReportData;
using reports::ReportLayout;
using reports::ReportPage;

QVariant filled(bool isFilled, qint64 amount)
{
    return isFilled ? QVariant(amount) : QVariant();
}

QString seasonName(const Ledger& ledger)
{
    const Season& season = ledger.season;
    QString name = season.startMonth == 1
                       ? QString::number(season.year)
                       : QStringLiteral("%1-%2").arg(season.year).arg(season.year + 1);
    if (!ledger.options.trail.isEmpty())
        name += QStringLiteral(", ") + ledger.options.trail;
    return name;
}

QList<reports::ReportEngine::Line> ledgerLines(const Ledger& ledger)
{
    QList<reports::ReportEngine::Line> lines;
    for (const TournamentLine& line : ledger.lines) {
        const std::optional<qint64> fee = line.entryFee();
        lines.append(
            {{QStringLiteral("Date"), line.date.toString(Qt::ISODate)},
             {QStringLiteral("Tournament"), line.tournament},
             {QStringLiteral("Lake"), line.lake},
             {QStringLiteral("Entry Fee"), fee ? QVariant(*fee) : QVariant()},
             {QStringLiteral("Total Expenses"), filled(line.expensesFilled, line.totalExpenses)},
             {QStringLiteral("Money Won"), filled(line.winningsFilled, line.moneyWon)},
             {QStringLiteral("Prize Value"), filled(line.winningsFilled, line.prizeValue)},
             {QStringLiteral("Net"), QVariant(line.net)},
             {QStringLiteral("Missing"),
              line.missing(QStringLiteral("no ")).join(QStringLiteral(", "))}});
    }
    return lines;
}

QList<reports::ReportEngine::Line> totalLines(const Ledger& ledger)
{
    const Totals& t = ledger.total;
    QList<reports::ReportEngine::Line> lines;
    const auto line = [&lines](const QString& what, const QVariant& amount,
                               const QString& note = QString()) {
        lines.append({{QStringLiteral("Line"), what},
                      {QStringLiteral("Amount"), amount},
                      {QStringLiteral("Tournaments"), note}});
    };
    const auto without = [](int count, const char* what) {
        return count > 0 ? QStringLiteral("%1 tournament(s) without %2")
                               .arg(count)
                               .arg(QLatin1String(what))
                         : QString();
    };
    for (int kind = 0; kind < expenseFields().size(); ++kind)
        line(expenseFields()[kind], t.byKind.value(kind));
    line(QStringLiteral("Total expenses"), t.expenses, without(t.withoutExpenses, "expenses"));
    line(QString(), QVariant());
    line(QStringLiteral("Money won"), t.moneyWon, without(t.withoutWinnings, "winnings"));
    line(ledger.options.prizesInNet ? QStringLiteral("Prize value")
                                    : QStringLiteral("Prize value (not in the net)"),
         t.prizeValue);
    line(QStringLiteral("Sponsors"), ledger.sponsors,
         ledger.sponsorsNoted.isEmpty()
             ? QString()
             : QStringLiteral("no value: ") + ledger.sponsorsNoted.join(QStringLiteral(", ")));
    line(QString(), QVariant());
    line(QStringLiteral("Net of the season"), ledger.seasonNet(),
         QStringLiteral("%1 tournament(s), %2 day(s)").arg(t.tournaments).arg(t.days));
    return lines;
}

// A small chart drawn with the page's own lines, boxes and texts, so that it prints as
// sharply as the text: values on a scale that always holds zero, bars or a line.
void plot(ReportPage& page, const QRectF& area, const QString& title, const QStringList& labels,
          const QList<qint64>& values, bool bars)
{
    constexpr int size = 8;
    page.texts.push_back({QRectF(area.left(), area.top(), area.width(), 16), title,
                          Qt::AlignLeft | Qt::AlignVCenter, true, 10});
    const QRectF plotArea = area.adjusted(64, 24, -8, -28);
    if (values.isEmpty()) {
        page.texts.push_back({plotArea, QStringLiteral("No tournaments."),
                              Qt::AlignHCenter | Qt::AlignVCenter, false, size});
        return;
    }
    const qint64 low = std::min<qint64>(0, *std::min_element(values.begin(), values.end()));
    qint64 high = std::max<qint64>(0, *std::max_element(values.begin(), values.end()));
    if (high == low)
        high = low + money::scale;
    const auto y = [&](qint64 value) {
        return plotArea.bottom() - double(value - low) / double(high - low) * plotArea.height();
    };
    page.rules.emplace_back(plotArea.left(), plotArea.top(), plotArea.left(), plotArea.bottom());
    page.rules.emplace_back(plotArea.left(), y(0), plotArea.right(), y(0));
    // The ends of the scale, and zero where it stands clear of them.
    QList<double> marked;
    for (const qint64 mark : {low, high, qint64(0)}) {
        const double at = y(mark);
        if (std::any_of(marked.begin(), marked.end(),
                        [at](double other) { return std::abs(other - at) < 12; }))
            continue;
        marked << at;
        page.texts.push_back({QRectF(area.left(), at - 6, 60, 12), money::formatCents(mark),
                              Qt::AlignRight | Qt::AlignVCenter, false, size});
    }
    const int count = int(values.size());
    const double step = plotArea.width() / count;
    const int labelEvery = std::max(1, int(std::ceil(count / 8.0)));
    QPointF previous;
    for (int i = 0; i < count; ++i) {
        const double x = plotArea.left() + step * (i + 0.5);
        if (bars) {
            const double top = y(std::max<qint64>(values[i], 0));
            const double bottom = y(std::min<qint64>(values[i], 0));
            page.boxes.emplace_back(x - step * 0.3, top, step * 0.6, std::max(bottom - top, 0.5));
        } else {
            const QPointF point(x, y(values[i]));
            if (i > 0)
                page.rules.emplace_back(previous, point);
            page.rules.emplace_back(point.x() - 2, point.y() - 2, point.x() + 2, point.y() + 2);
            page.rules.emplace_back(point.x() - 2, point.y() + 2, point.x() + 2, point.y() - 2);
            previous = point;
        }
        if (i % labelEvery == 0 || i == count - 1)
            page.texts.push_back(
                {QRectF(x - step * labelEvery / 2.0, plotArea.bottom() + 4, step * labelEvery, 12),
                 labels.value(i), Qt::AlignHCenter | Qt::AlignVCenter, false, size});
    }
}

ReportPage& chartPage(reports::ReportDocument& document)
{
    return document.pages.front();
}

} // namespace

reports::ReportDocument seasonBook(const Ledger& ledger, const QList<SeasonNet>& seasons,
                                   const QString& layoutFolder, const QDate& printed)
{
    const QDir folder(layoutFolder);
    const QString name = seasonName(ledger);

    ReportLayout book = ReportLayout::load(folder.filePath(bookLayout));
    book.title += QLatin1Char(' ') + name;
    ReportLayout totals = ReportLayout::load(folder.filePath(totalsLayout));
    totals.title += QLatin1Char(' ') + name;
    totals.landscape = book.landscape; // one page size through the book

    // The chart page: a title and a foot from the engine, the charts drawn between.
    ReportLayout charts;
    charts.title = QStringLiteral("Net of the Season ") + name;
    charts.landscape = book.landscape;
    reports::ReportDocument chartDocument =
        reports::ReportEngine::layOut(charts, ReportData(), printed);
    {
        const QSizeF page = chartDocument.pageSize;
        const double top = 80;
        const double bottom = page.height() - 70;
        const double half = (page.width() - 72) / 2;
        QStringList dates;
        for (const TournamentLine& line : ledger.lines)
            dates << fieldvalue::dateText(line.date);
        plot(chartPage(chartDocument), QRectF(36, top, half - 12, bottom - top),
             QStringLiteral("Running net, tournament by tournament"), dates, runningNet(ledger),
             false);
        QStringList years;
        QList<qint64> nets;
        for (const SeasonNet& season : seasons) {
            years << QString::number(season.year);
            nets << season.net;
        }
        plot(chartPage(chartDocument), QRectF(36 + half + 12, top, half - 12, bottom - top),
             QStringLiteral("Net of every season"), years, nets, true);
    }

    std::vector<reports::ReportDocument> parts;
    parts.push_back(reports::ReportEngine::layOut(
        book, reports::ReportEngine::rowsByField(book, ledgerLines(ledger)), printed));
    parts.push_back(reports::ReportEngine::layOut(
        totals, reports::ReportEngine::rowsByField(totals, totalLines(ledger)), printed));
    parts.push_back(std::move(chartDocument));
    return reports::ReportEngine::join(std::move(parts));
}

} // namespace creel::ledger
