// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/SeasonBook.h"

#include "data/FieldValue.h"
#include "reports/ReportChart.h"
#include "reports/ReportEngine.h"
#include "reports/ReportError.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace creel::ledger {
namespace {

using reports::PlacedText;
using reports::plot;
using reports::ReportData;
using reports::ReportLayout;
using reports::ReportPage;

// Gives the amount only when the user filled the figure, so an unfilled figure prints blank
// instead of 0.
QVariant filled(bool isFilled, qint64 amount)
{
    return isFilled ? QVariant(amount) : QVariant();
}

// Names the season after its year when it starts in January, otherwise after both years it spans,
// as in "Y-(Y+1)". A chosen trail is appended so every title says which trail the book covers.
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

// One row per tournament, keyed by the field names the book layout refers to, which rowsByField
// matches. Unfilled figures are empty QVariants rather than 0, the prize type is blanked along
// with the winnings, and Missing reads like "no expenses, no winnings".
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
             {QStringLiteral("Type"), line.winningsFilled ? line.prizeType : QString()},
             {QStringLiteral("Money Won"), filled(line.winningsFilled, line.moneyWon)},
             {QStringLiteral("Prize Value"), filled(line.winningsFilled, line.prizeValue)},
             {QStringLiteral("Net"), QVariant(line.net)},
             {QStringLiteral("Missing"),
              line.missing(QStringLiteral("no ")).join(QStringLiteral(", "))}});
    }
    return lines;
}

// Builds the totals page as Line/Amount/Tournaments rows. It gives one row per expense kind in
// expenseFields() order, then the season sums with notes on the tournaments lacking figures. Last
// comes the season net with sponsors counted.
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
    // A note appears only when some tournaments lack the figure: a count of 2 with "winnings"
    // reads "2 tournament(s) without winnings", and a count of 0 gives an empty text.
    const auto without = [](int count, const char* what) {
        return count > 0 ? QStringLiteral("%1 tournament(s) without %2")
                               .arg(count)
                               .arg(QLatin1String(what))
                         : QString();
    };
    // After read(), byKind has one slot per expense field even for a season without tournaments;
    // value() would give 0 for any slot it lacked.
    for (int kind = 0; kind < expenseFields().size(); ++kind)
        line(expenseFields()[kind], t.byKind.value(kind));
    line(QStringLiteral("Total expenses"), t.expenses, without(t.withoutExpenses, "expenses"));
    // An empty row that spaces the expenses from the income.
    line(QString(), QVariant());
    line(QStringLiteral("Money won"), t.moneyWon, without(t.withoutWinnings, "winnings"));
    // The label changes when prizes are left out of the net, since the amount is listed either
    // way.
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

// The charts plot money as a number of whole units and mark their scale in cents.
QList<double> amounts(const QList<qint64>& values)
{
    QList<double> shown;
    for (const qint64 value : values)
        shown << double(value) / double(money::scale);
    return shown;
}

// Turns an axis value back into minor units, rounded to the nearest, for formatCents; the inverse
// of amounts().
QString moneyMark(double value)
{
    return money::formatCents(std::llround(value * double(money::scale)));
}

// The charts go on the first page that the engine laid out for the data-less chart layout, so that
// page must exist.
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

    // Both layouts are loaded from the given folder before any page is built, so a missing or
    // faulty one throws ReportError early.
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
        // Positions are in page units: a margin of 36 on each side, two charts of equal width with
        // a gap of 24, and bands above 80 and in the last 70 for the title and foot. For a page
        // width of 612, half is 270, so the left chart spans 36 to 294 and the right one 318 to
        // 576.
        const QSizeF page = chartDocument.pageSize;
        const double top = 80;
        const double bottom = page.height() - 70;
        const double half = (page.width() - 72) / 2;
        QStringList dates;
        // One label per tournament, in the same order as the values from runningNet(), so each
        // point lines up with its date.
        for (const TournamentLine& line : ledger.lines)
            dates << fieldvalue::dateText(line.date);
        plot(chartPage(chartDocument), QRectF(36, top, half - 12, bottom - top),
             QStringLiteral("Running net, tournament by tournament"), dates,
             amounts(runningNet(ledger)), reports::PlotStyle::Line, moneyMark);
        QStringList years;
        QList<qint64> nets;
        // One bar per season from netBySeason, including years without tournaments at a net of 0.
        for (const SeasonNet& season : seasons) {
            years << QString::number(season.year);
            nets << season.net;
        }
        plot(chartPage(chartDocument), QRectF(36 + half + 12, top, half - 12, bottom - top),
             QStringLiteral("Net of every season"), years, amounts(nets), reports::PlotStyle::Bars,
             moneyMark);
    }

    // The parts are joined in this order: the tournament pages, the totals pages, then the chart
    // page.
    std::vector<reports::ReportDocument> parts;
    parts.push_back(reports::ReportEngine::layOut(
        book, reports::ReportEngine::rowsByField(book, ledgerLines(ledger)), printed));
    parts.push_back(reports::ReportEngine::layOut(
        totals, reports::ReportEngine::rowsByField(totals, totalLines(ledger)), printed));
    parts.push_back(std::move(chartDocument));
    return reports::ReportEngine::join(std::move(parts));
}

} // namespace creel::ledger
