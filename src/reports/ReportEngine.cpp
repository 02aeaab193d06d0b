// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ReportEngine.h"

#include "data/Connection.h"
#include "data/FieldValue.h"
#include "data/Schema.h"
#include "data/StoreError.h"
#include "reports/PdfWriter.h"
#include "reports/ReportError.h"
#include "tasks/TaskProgress.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <sqlite3.h>

namespace creel::reports {
namespace {

constexpr double margin = 36; // half an inch all round
constexpr int bodySize = 9;   // points
constexpr int titleSize = 14;
// Space on each side of a cell's text, inside its column's width.
constexpr double cellPadding = 3;

// Measures and breaks text; the widths of words are kept, since the same words come back
// on every record.
class Measure {
public:
    // One set of metrics for the regular body font and one for the bold body font, both at the
    // body size.
    Measure() : m_body(reportFont(bodySize, false)), m_bold(reportFont(bodySize, true)) {}

    double lineHeight() const { return m_body.lineSpacing(); }
    double width(const QString& text, bool bold = false) const
    {
        return (bold ? m_bold : m_body).horizontalAdvance(text);
    }
    // The text in lines that fit the width: whole words to a line where they fit, a word
    // longer than a line broken between its letters. Nothing is ever cut off.
    QStringList wrap(const QString& text, double width, bool bold = false)
    {
        const QFontMetricsF& metrics = bold ? m_bold : m_body;
        // Most values are short: when even the widest letters would fit, one line it is.
        if (text.size() * metrics.maxWidth() <= width && !text.contains(QLatin1Char('\n')))
            return {text};
        // Each paragraph is filled word by word. Example: width 100, the line holds 60 points, a
        // space is 5 and the next word is 40. Since 60+5+40 is more than 100, the line is closed
        // and the word starts the next one.
        QStringList lines;
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            QString line;
            double used = 0;
            const double space = wordWidth(QStringLiteral(" "), bold);
            for (const QString& word : paragraph.split(QLatin1Char(' '))) {
                const double w = wordWidth(word, bold);
                if (!line.isEmpty() && used + space + w > width) {
                    lines << line;
                    line.clear();
                    used = 0;
                }
                // Only a word that would start a line gets broken. Every piece but the last
                // becomes a whole line. The last stays open, so the words after it may join it.
                if (line.isEmpty() && w > width) {
                    QStringList pieces = breakWord(word, width, metrics);
                    line = pieces.takeLast();
                    used = metrics.horizontalAdvance(line);
                    lines << pieces;
                    continue;
                }
                if (!line.isEmpty()) {
                    line += QLatin1Char(' ');
                    used += space;
                }
                line += word;
                used += w;
            }
            // Each paragraph closes its line even when that line is empty, so a blank line between
            // paragraphs is kept as an empty entry.
            lines << line;
        }
        // Trailing empty lines are dropped, but one line is always kept. An empty text therefore
        // gives one empty line, and a row is at least one line tall.
        while (lines.size() > 1 && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private:
    // Only regular widths are cached; bold text is measured every time.
    double wordWidth(const QString& word, bool bold)
    {
        if (bold)
            return m_bold.horizontalAdvance(word);
        auto it = m_words.constFind(word);
        if (it == m_words.constEnd())
            it = m_words.insert(word, m_body.horizontalAdvance(word));
        return *it;
    }
    // As many letters to a line as fit, at least one.
    static QStringList breakWord(const QString& word, double width, const QFontMetricsF& metrics)
    {
        QStringList pieces;
        QString piece;
        for (const QChar c : word) {
            // The first letter of a piece always goes in, even when it alone is wider than the
            // line, so the loop moves on.
            if (!piece.isEmpty() && metrics.horizontalAdvance(piece + c) > width) {
                pieces << piece;
                piece.clear();
            }
            piece += c;
        }
        pieces << piece;
        return pieces;
    }

    QFontMetricsF m_body;
    QFontMetricsF m_bold;
    QHash<QString, double> m_words;
};

// Places bands of text down the pages, with the title and column captions on top of each
// page and the print date and page number at the foot. Pages stay in the document, or, when
// the number of pages is known beforehand, each goes to a sink as soon as it is full and
// only the page being filled is kept: an export of any length then takes the memory of one
// page.
class PageWriter {
public:
    using Sink = std::function<void(const ReportPage&)>;

    PageWriter(ReportDocument& document, const ReportLayout& layout, Measure& measure,
               QString printed, Sink sink = {}, int knownTotal = 0)
        : m_document(document), m_layout(layout), m_measure(measure), m_printed(std::move(printed)),
          m_sink(std::move(sink)), m_knownTotal(knownTotal)
    {
        m_left = margin;
        m_right = document.pageSize.width() - margin;
        // The bottom of the text area keeps two lines above the bottom margin for the foot. On
        // Letter paper, 612 by 792 points, the right edge is at 576.
        m_bottom = document.pageSize.height() - margin - 2 * measure.lineHeight();
    }

    double left() const { return m_left; }
    double width() const { return m_right - m_left; }
    // There is no room before the first page exists, so the first reserve always starts a page.
    double room() const { return m_pages == 0 ? 0 : m_bottom - m_y; }
    double pageRoom() const { return m_bottom - m_top; }

    // The column captions, placed from 0 down, and the height of their band.
    void setCaptions(std::vector<PlacedText> captions, double height)
    {
        m_captions = std::move(captions);
        m_captionHeight = height;
    }

    // Makes sure that height fits on the page, starting a new one when it does not.
    void reserve(double height)
    {
        // A new page starts when none exists yet, or when height would run past the bottom and the
        // page already holds something below its head. A band taller than an empty page is placed
        // there and runs past the bottom, rather than starting page after page.
        if (m_pages == 0 || (m_y + height > m_bottom && m_y > m_top))
            newPage();
    }
    double y() const { return m_y; }
    void advance(double height) { m_y += height; }
    // A piece of text on the current line, or dy below it.
    void text(double x, double w, double height, const QString& text, int alignment,
              bool bold = false, int size = bodySize, double dy = 0)
    {
        page().texts.push_back({QRectF(x, m_y + dy, w, height), text, alignment, bold, size});
    }
    void rule(double y) { page().rules.emplace_back(m_left, y, m_right, y); }

    // Each new page is counted there, and a cancel there stops the work.
    void setProgress(TaskProgress* progress) { m_progress = progress; }

    // Returns the number of pages.
    int finish()
    {
        // An empty report still gets one page, with its title, captions and foot.
        if (m_pages == 0)
            newPage();
        // When streaming, the page still being filled is handed over here. m_pages counts every
        // page, including those already handed over, while the document holds only the current
        // one.
        if (m_sink) {
            handOver();
            return m_pages;
        }
        // Without a sink, every page is still in the document. The total is known only now, so the
        // feet are added at the end.
        const int total = int(m_document.pages.size());
        for (int p = 0; p < total; ++p)
            addFoot(m_document.pages[size_t(p)], p + 1, total);
        return total;
    }

private:
    ReportPage& page() { return m_document.pages.back(); }

    void addFoot(ReportPage& page, int number, int total) const
    {
        // The foot sits one line above the bottom margin, in the two lines that m_bottom keeps
        // free.
        const double footY = m_document.pageSize.height() - margin - m_measure.lineHeight();
        page.rules.emplace_back(m_left, footY - 2, m_right, footY - 2);
        const QRectF foot(m_left, footY, width(), m_measure.lineHeight());
        page.texts.push_back({foot, QStringLiteral("Printed ") + m_printed,
                              Qt::AlignLeft | Qt::AlignVCenter, false, bodySize});
        page.texts.push_back({foot, ReportEngine::pageNumber(number, total),
                              Qt::AlignRight | Qt::AlignVCenter, false, bodySize});
    }

    // The page being filled is full: it gets its foot and goes to the sink.
    void handOver()
    {
        ReportPage& full = page();
        // In the counting pass of streamPages, m_knownTotal is 0, so those feet read "of 0"; that
        // pass only counts pages.
        addFoot(full, m_pages, m_knownTotal);
        m_sink(full);
        // The page is removed right after the sink returns, so a sink must copy what it needs and
        // not keep a reference.
        m_document.pages.pop_back();
    }

    void newPage()
    {
        // A cancel is checked once per page, and the report gives the number of pages finished so
        // far.
        if (m_progress) {
            m_progress->throwIfCancelled();
            m_progress->report(int(ReportEngine::Step::LayingOut), m_pages);
        }
        // The full page leaves before the new one is added, because page() is always the
        // document's last page.
        if (m_sink && m_pages > 0)
            handOver();
        m_document.pages.emplace_back();
        ++m_pages;
        m_y = margin;
        // The title band is 1.6 times the title size: 22.4 points at size 14.
        const double titleHeight = titleSize * 1.6;
        text(m_left, width(), titleHeight, m_layout.title, Qt::AlignLeft | Qt::AlignVCenter, true,
             titleSize);
        m_y += titleHeight;
        if (!m_captions.empty()) {
            for (PlacedText caption : m_captions) {
                // Captions are placed from 0, so they are shifted down to the current y on each
                // page.
                caption.rect.moveTop(m_y + caption.rect.top());
                page().texts.push_back(caption);
            }
            // After the captions come a 2-point gap, the rule, and 3 more points before the first
            // row.
            m_y += m_captionHeight + 2;
            rule(m_y);
            m_y += 3;
        }
        // m_top marks where a page's content begins. reserve compares y with it to tell whether
        // the page is still empty.
        m_top = m_y;
    }

    ReportDocument& m_document;
    const ReportLayout& m_layout;
    Measure& m_measure;
    QString m_printed;
    Sink m_sink;
    int m_knownTotal = 0;
    std::vector<PlacedText> m_captions;
    double m_captionHeight = 0;
    double m_left = 0, m_right = 0, m_bottom = 0, m_top = 0, m_y = 0;
    int m_pages = 0;
    TaskProgress* m_progress = nullptr;
};

// Every cell hangs from the top of its rectangle; only the horizontal alignment changes.
int alignmentFlags(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Sums kept exactly: money as ten-thousandths, numbers as doubles.
struct Sums {
    std::vector<qint64> money;
    std::vector<double> numbers;
    int records = 0;

    // There is one slot per column. Columns that are not summed stay at zero.
    explicit Sums(size_t columns) : money(columns, 0), numbers(columns, 0) {}
    void add(const std::vector<ReportColumn>& columns, const std::vector<QVariant>& values)
    {
        ++records;
        for (size_t c = 0; c < columns.size(); ++c) {
            // A NULL value adds nothing to its column, but the record is still counted.
            if (!columns[c].summed || !values[c].isValid())
                continue;
            // Money already stored as an integer is added as it is. A double is multiplied by
            // money::scale and rounded, so the sum stays an exact integer.
            if (columns[c].kind == ColumnKind::Money)
                money[c] += values[c].typeId() == QMetaType::Double
                                ? std::llround(values[c].toDouble() * creel::money::scale)
                                : values[c].toLongLong();
            else
                numbers[c] += values[c].toDouble();
        }
    }
    QVariant value(const ReportColumn& column, size_t c) const
    {
        return column.kind == ColumnKind::Money ? QVariant(money[c]) : QVariant(numbers[c]);
    }
};

class TableWriter {
public:
    TableWriter(const ReportLayout& layout, PageWriter& pages, Measure& measure)
        : m_layout(layout), m_pages(pages), m_measure(measure)
    {
        // Column widths are shares of the table's width: shares 2, 1 and 1 over 540 points give
        // 270, 135 and 135.
        double shares = 0;
        for (const ReportColumn& c : layout.columns)
            shares += c.width;
        double x = pages.left();
        std::vector<PlacedText> captions;
        int lines = 1;
        for (const ReportColumn& c : layout.columns) {
            const double w = pages.width() * c.width / shares;
            m_x.push_back(x);
            m_w.push_back(w);
            // Captions are wrapped in bold, and the caption band is as tall as the tallest
            // caption.
            const QStringList wrapped = measure.wrap(c.caption, w - 2 * cellPadding, true);
            for (int l = 0; l < wrapped.size(); ++l)
                captions.push_back({QRectF(x + cellPadding, l * measure.lineHeight(),
                                           w - 2 * cellPadding, measure.lineHeight()),
                                    wrapped[l], alignmentFlags(c.alignment), true, bodySize});
            lines = std::max(lines, int(wrapped.size()));
            x += w;
        }
        pages.setCaptions(std::move(captions), lines * measure.lineHeight());
    }

    void row(const std::vector<QVariant>& values)
    {
        std::vector<QStringList> cells;
        int lines = 1;
        for (size_t c = 0; c < m_layout.columns.size(); ++c) {
            const ReportColumn& column = m_layout.columns[c];
            const QString text = ReportEngine::format(values[c], column);
            cells.push_back(m_measure.wrap(text, m_w[c] - 2 * cellPadding));
            lines = std::max(lines, int(cells.back().size()));
        }
        // The row is as tall as its tallest cell. It is reserved as a whole, so a row is not split
        // across pages.
        const double height = lines * m_measure.lineHeight();
        m_pages.reserve(height);
        // Each column's lines are placed by moving y down line by line and then back up, so the
        // columns of one row start from the row's top.
        for (size_t c = 0; c < cells.size(); ++c) {
            for (int l = 0; l < cells[c].size(); ++l) {
                if (cells[c][l].isEmpty())
                    continue;
                m_pages.text(m_x[c] + cellPadding, m_w[c] - 2 * cellPadding, m_measure.lineHeight(),
                             cells[c][l], alignmentFlags(m_layout.columns[c].alignment));
                if (l + 1 < cells[c].size())
                    m_pages.advance(m_measure.lineHeight());
            }
            for (int l = 0; l + 1 < cells[c].size(); ++l)
                m_pages.advance(-m_measure.lineHeight());
        }
        // There is a 1-point gap between rows.
        m_pages.advance(height + 1);
    }

    void heading(const QString& text)
    {
        const double height = m_measure.lineHeight() + 4;
        m_pages.reserve(height + 2 * m_measure.lineHeight()); // never alone at a page's foot
        // The 4-point gap is taken after the reserve, so it may be the first thing on a new page.
        m_pages.advance(4);
        m_pages.text(m_x[0] + cellPadding, m_pages.width(), m_measure.lineHeight(), text,
                     Qt::AlignLeft | Qt::AlignTop, true);
        m_pages.advance(m_measure.lineHeight());
    }

    void totals(const QString& label, const Sums& sums)
    {
        const QString records = sums.records == 1 ? QStringLiteral("1 record")
                                                  : QStringLiteral("%1 records").arg(sums.records);
        const QString text = label + QStringLiteral(" (") + records + QLatin1Char(')');
        // The label runs across the columns before the first sum; when they are too narrow,
        // it takes a line of its own above the sums.
        double labelWidth = 0;
        // The label may use the columns before the first summed one. For example, two unsummed
        // columns of 120 and 200 give 320 points, less twice the padding. With no summed column at
        // all, it is the whole width.
        for (size_t c = 0; c < m_layout.columns.size() && !m_layout.columns[c].summed; ++c)
            labelWidth += m_w[c];
        const bool ownLine = m_measure.width(text, true) > labelWidth - 2 * cellPadding;
        const double line = m_measure.lineHeight();
        std::vector<QStringList> sumLines(m_layout.columns.size());
        int lines = 1;
        for (size_t c = 0; c < m_layout.columns.size(); ++c) {
            const ReportColumn& column = m_layout.columns[c];
            if (!column.summed)
                continue;
            sumLines[c] = m_measure.wrap(ReportEngine::format(sums.value(column, c), column),
                                         m_w[c] - 2 * cellPadding, true);
            lines = std::max(lines, int(sumLines[c].size()));
        }
        // The reserve covers the sum lines, the label's own line when it needs one, and 4 points
        // for the rule and gap.
        m_pages.reserve(line * (lines + (ownLine ? 1 : 0)) + 4);
        m_pages.rule(m_pages.y() + 1);
        m_pages.advance(3);
        if (ownLine) {
            for (const QString& piece :
                 m_measure.wrap(text, m_pages.width() - 2 * cellPadding, true)) {
                m_pages.text(m_x[0] + cellPadding, m_pages.width() - 2 * cellPadding, line, piece,
                             Qt::AlignLeft | Qt::AlignTop, true);
                m_pages.advance(line);
            }
        } else {
            m_pages.text(m_x[0] + cellPadding, labelWidth - 2 * cellPadding, line, text,
                         Qt::AlignLeft | Qt::AlignTop, true);
        }
        // Sum lines are placed with an offset of l lines below y, so y is moved only once, below.
        for (size_t c = 0; c < m_layout.columns.size(); ++c) {
            for (int l = 0; l < sumLines[c].size(); ++l)
                m_pages.text(m_x[c] + cellPadding, m_w[c] - 2 * cellPadding, line, sumLines[c][l],
                             alignmentFlags(m_layout.columns[c].alignment), true, bodySize,
                             l * line);
        }
        m_pages.advance(lines * line + 1);
    }

private:
    const ReportLayout& m_layout;
    PageWriter& m_pages;
    Measure& m_measure;
    std::vector<double> m_x, m_w;
};

// Each record as a block: caption and value pairs in two columns, long texts across the
// whole width below them.
class RecordWriter {
public:
    RecordWriter(const ReportLayout& layout, PageWriter& pages, Measure& measure)
        : m_layout(layout), m_pages(pages), m_measure(measure)
    {
        for (const ReportColumn& c : layout.columns)
            m_captionWidth =
                std::max(m_captionWidth, measure.width(c.caption + QLatin1Char(':'), true));
        // Every caption and its colon fit the widest bold caption, plus a 6-point gap before the
        // value.
        m_captionWidth += 6;
    }

    void record(const std::vector<QVariant>& values)
    {
        // Every piece of text sits on a line of the block; a long text takes many lines.
        struct Piece {
            int line;
            double x, w;
            QString text;
            bool bold;
        };
        std::vector<Piece> pieces;
        // Caption and value pairs fill two halves of the width. A value gets its half less the
        // caption width and another 6-point gap.
        const double half = m_pages.width() / 2;
        const double valueWidth = half - m_captionWidth - 6;
        int lines = 0;    // lines used so far
        int column = 0;   // of the caption and value pairs
        int rowStart = 0; // the line of the pair row being filled
        for (size_t c = 0; c < m_layout.columns.size(); ++c) {
            const ReportColumn& col = m_layout.columns[c];
            const QString text = ReportEngine::format(values[c], col);
            const QString caption = col.caption + QLatin1Char(':');
            // A long text spans the full width beside its caption, below whatever came before it.
            // It restarts the pairs on the left, and an empty long text is left out entirely,
            // caption too.
            if (col.kind == ColumnKind::LongText) {
                if (text.isEmpty())
                    continue;
                const QStringList wrapped = m_measure.wrap(text, m_pages.width() - m_captionWidth);
                pieces.push_back({lines, 0, m_captionWidth, caption, true});
                for (int l = 0; l < wrapped.size(); ++l)
                    pieces.push_back({lines + l, m_captionWidth, m_pages.width() - m_captionWidth,
                                      wrapped[l], false});
                lines += int(wrapped.size());
                column = 0;
                continue;
            }
            // The left pair of a row sets the row's starting line; the right pair shares it.
            if (column == 0)
                rowStart = lines;
            const double x = column * half;
            const QStringList wrapped = m_measure.wrap(text, valueWidth);
            pieces.push_back({rowStart, x, m_captionWidth, caption, true});
            for (int l = 0; l < wrapped.size(); ++l)
                pieces.push_back({rowStart + l, x + m_captionWidth, valueWidth, wrapped[l], false});
            // A pair row is as tall as its taller value.
            lines = std::max(lines, rowStart + int(wrapped.size()));
            column = (column + 1) % 2;
        }
        // Pieces go on the page line by line.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Piece& a, const Piece& b) { return a.line < b.line; });

        const double height = m_measure.lineHeight();
        // A record stays on one page when a page can hold it.
        m_pages.reserve(std::min(lines * height + 6, m_pages.pageRoom()));
        m_pages.advance(2);
        size_t next = 0;
        for (int l = 0; l < lines; ++l) {
            m_pages.reserve(height);
            // Pieces are sorted by line, so next walks through them once and takes those on line
            // l.
            for (; next < pieces.size() && pieces[next].line == l; ++next) {
                const Piece& p = pieces[next];
                if (!p.text.isEmpty())
                    m_pages.text(m_pages.left() + p.x, p.w, height, p.text,
                                 Qt::AlignLeft | Qt::AlignTop, p.bold);
            }
            m_pages.advance(height);
        }
        // The 3-point gap comes first, then the rule 1 point above the new y, closing off the
        // record.
        m_pages.advance(3);
        m_pages.rule(m_pages.y() - 1);
    }

private:
    const ReportLayout& m_layout;
    PageWriter& m_pages;
    Measure& m_measure;
    double m_captionWidth = 0;
};

} // namespace

QString ReportEngine::format(const QVariant& value, const ReportColumn& column)
{
    // NULL, or no value at all, prints as nothing in every kind of column.
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.kind) {
    case ColumnKind::Date: {
        // A date is read as ISO text. Text that does not parse as a date is shown as it is.
        const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
        return date.isValid() ? fieldvalue::dateText(date) : value.toString();
    }
    case ColumnKind::Money:
        // Integers are money in stored units, passed to formatCents as they are. A double is a
        // plain amount, multiplied by money::scale and rounded first.
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return money::formatCents(value.toLongLong());
        if (value.typeId() == QMetaType::Double) // a money amount kept as a plain number
            return money::formatCents(std::llround(value.toDouble() * money::scale));
        return value.toString();
    case ColumnKind::Number:
        // With no decimals set (below zero), up to 15 significant digits are shown, so 0.1+0.2
        // prints 0.3. Otherwise the number is fixed to that many decimals.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
            return column.decimals < 0 ? QString::number(value.toDouble(), 'g', 15)
                                       : QString::number(value.toDouble(), 'f', column.decimals);
        return value.toString();
    default:
        return value.toString();
    }
}

namespace {

// Reports may be made off the window thread: they read through a connection of their own.
std::shared_ptr<Connection> openReadOnly(const QString& databasePath)
{
    try {
        // A store failure reaches the caller as a ReportError with the same message.
        return Connection::openOwn(databasePath, Connection::Mode::ReadOnly);
    } catch (const StoreError& e) {
        throw ReportError(e.message());
    }
}

// The rows of a layout's query one at a time, each with the layout's columns in order and,
// when the layout groups, the group's text last.
class RowReader {
public:
    static int authorize(void* vaultRead, int action, const char* table, const char*, const char*,
                         const char*)
    {
        // Reading any column of a vault table sets the flag and is denied. The denial makes the
        // prepare fail, which is why the flag is checked before rc in the constructor, so the more
        // specific message wins.
        if (action == SQLITE_READ && table && schema::isVaultTable(QString::fromUtf8(table))) {
            *static_cast<bool*>(vaultRead) = true;
            return SQLITE_DENY;
        }
        return SQLITE_OK;
    }

    RowReader(const ReportLayout& layout, std::shared_ptr<Connection> connection)
        : m_layout(layout), m_connection(std::move(connection))
    {
        const QString sql = layout.query.trimmed();
        // A quick check on the text. sqlite3_stmt_readonly and the tail check below decide for
        // certain.
        if (!sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            refuse(QStringLiteral("its query must be one SELECT."));
        // Prepared by hand, to see what follows the first statement and whether it only
        // reads.
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        // The vault's tables hold sealed values: their reports are filled by the open vault,
        // never read from the file.
        bool vaultRead = false;
        sqlite3_set_authorizer(m_connection->handle(), &RowReader::authorize, &vaultRead);
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v2(m_connection->handle(), text.constData(),
                                          int(text.size()), &prepared, &tail);
        m_stmt.reset(prepared); // owned before anything below can refuse
        // The authorizer is removed right after preparing, so later statements on this connection
        // run without it.
        sqlite3_set_authorizer(m_connection->handle(), nullptr, nullptr);
        if (vaultRead)
            refuse(QStringLiteral("it reads the vault's records, which print only from the open "
                                  "vault window."));
        if (rc != SQLITE_OK)
            refuse(m_connection->lastError() + QLatin1Char('.'));
        // tail points just past the first statement. Only whitespace or a single semicolon may
        // follow, so "select 1; delete …" is refused.
        const QString rest = QString::fromUtf8(tail).trimmed();
        if (!m_stmt || !sqlite3_stmt_readonly(m_stmt.get()) ||
            !(rest.isEmpty() || rest == QLatin1String(";")))
            refuse(QStringLiteral("its query must be one SELECT."));

        const int count = sqlite3_column_count(m_stmt.get());
        for (int c = 0; c < count; ++c)
            m_columns << QString::fromUtf8(sqlite3_column_name(m_stmt.get(), c));
        for (const ReportColumn& column : layout.columns) {
            // Columns are matched by exact result name. If two results share a name, the first is
            // used.
            const int at = int(m_columns.indexOf(column.field));
            if (at < 0)
                refuse(QStringLiteral("its query gives no field \"%1\".").arg(column.field));
            m_index.push_back(at);
        }
        if (!layout.groupBy.isEmpty()) {
            m_groupIndex = int(m_columns.indexOf(layout.groupBy));
            if (m_groupIndex < 0)
                refuse(QStringLiteral("its query gives no field \"%1\" to group by.")
                           .arg(layout.groupBy));
        }
    }
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    const QStringList& columns() const { return m_columns; }

    // The next row into row; false after the last.
    bool next(std::vector<QVariant>& row)
    {
        const int rc = sqlite3_step(m_stmt.get());
        if (rc == SQLITE_DONE)
            return false;
        // A failing step becomes a ReportError with the connection's last error.
        if (rc != SQLITE_ROW)
            refuse(m_connection->lastError() + QLatin1Char('.'));
        row.clear();
        row.reserve(m_index.size() + 1);
        for (int at : m_index)
            row.push_back(value(at));
        if (m_groupIndex >= 0)
            row.emplace_back(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(m_stmt.get(), m_groupIndex))));
        return true;
    }

    // Calls each(row) for every row.
    template <typename Each> void forEach(Each&& each)
    {
        std::vector<QVariant> row;
        while (next(row))
            each(row);
    }

private:
    QVariant value(int at) const
    {
        // INTEGER becomes qint64 and FLOAT becomes double. NULL becomes an invalid QVariant, which
        // prints as empty. Text and blobs are read as UTF-8, using their byte length.
        switch (sqlite3_column_type(m_stmt.get(), at)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(m_stmt.get(), at));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt.get(), at);
        case SQLITE_NULL:
            return {};
        default:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(m_stmt.get(), at)),
                sqlite3_column_bytes(m_stmt.get(), at));
        }
    }

    [[noreturn]] void refuse(const QString& why) const
    {
        // Every refusal names the layout's file and the reason after a colon.
        throw ReportError(
            QStringLiteral("The report layout \"%1\" cannot be run: %2").arg(m_layout.file, why));
    }

    const ReportLayout& m_layout;
    std::shared_ptr<Connection> m_connection;
    StatementHandle m_stmt;
    QStringList m_columns;
    std::vector<int> m_index;
    int m_groupIndex = -1;
};

ReportDocument emptyDocument(const ReportLayout& layout, QSizeF pageSize)
{
    ReportDocument document;
    document.title = layout.title;
    document.landscape = layout.landscape;
    // An empty size means Letter in points. Landscape swaps width and height: 612 by 792 becomes
    // 792 by 612.
    if (pageSize.isEmpty())
        pageSize = QPageSize(QPageSize::Letter).size(QPageSize::Point);
    document.pageSize = layout.landscape ? pageSize.transposed() : pageSize;
    return document;
}

// Lays the rows that forEachRow gives out on the pages; returns the number of pages.
template <typename ForEachRow>
int layRows(const ReportLayout& layout, PageWriter& pages, Measure& measure,
            ForEachRow&& forEachRow)
{
    const size_t columns = layout.columns.size();
    Sums total(columns);
    // The record style ignores grouping and sums; it only lays out each record.
    if (layout.style == ReportLayout::Style::Record) {
        RecordWriter writer(layout, pages, measure);
        forEachRow([&](const std::vector<QVariant>& row) { writer.record(row); });
        return pages.finish();
    }

    TableWriter writer(layout, pages, measure);
    const bool grouped = !layout.groupBy.isEmpty();
    const bool anySum = std::any_of(layout.columns.begin(), layout.columns.end(),
                                    [](const ReportColumn& c) { return c.summed; });
    Sums group(columns);
    QString current;
    bool first = true;
    // The group's value is the row's last entry. A change of value closes the previous group's
    // totals and starts a new heading. Groups are runs of equal values, so rows must come sorted
    // by that field, or a group is split.
    forEachRow([&](const std::vector<QVariant>& row) {
        if (grouped) {
            const QString key = row.back().toString();
            if (first || key != current) {
                if (!first)
                    writer.totals(QStringLiteral("Total ") + current, group);
                // Each group's sums start again from zero.
                group = Sums(columns);
                current = key;
                writer.heading(key.isEmpty() ? QStringLiteral("(none)") : key);
            }
            group.add(layout.columns, row);
        }
        first = false;
        writer.row(row);
        total.add(layout.columns, row);
    });
    // The last group is closed only if there were any rows; its totals never came from a change of
    // value.
    if (grouped && !first)
        writer.totals(QStringLiteral("Total ") + current, group);
    // The grand total appears whenever there are sums or groups. An empty grouped report still
    // shows it, with 0 records.
    if (anySum || grouped)
        writer.totals(QStringLiteral("Grand Total"), total);
    return pages.finish();
}

} // namespace

ReportData ReportEngine::query(const ReportLayout& layout, const QString& databasePath,
                               TaskProgress* progress)
{
    // Every row is kept in memory. Every 500 rows the task checks for a cancel and reports the
    // count.
    RowReader reader(layout, openReadOnly(databasePath));
    ReportData data;
    data.columns = reader.columns();
    reader.forEach([&data, progress](const std::vector<QVariant>& row) {
        data.rows.push_back(row);
        if (progress && data.rows.size() % 500 == 0) {
            progress->throwIfCancelled();
            progress->report(int(Step::Reading), qint64(data.rows.size()));
        }
    });
    return data;
}

ReportDocument ReportEngine::layOut(const ReportLayout& layout, const ReportData& data,
                                    const QDate& printed, QSizeF pageSize, TaskProgress* progress)
{
    ReportDocument document = emptyDocument(layout, pageSize);
    Measure measure;
    // There is no sink, so every page stays in the returned document, and feet are added once the
    // total is known.
    PageWriter pages(document, layout, measure, fieldvalue::dateText(printed));
    pages.setProgress(progress);
    layRows(layout, pages, measure, [&data](auto&& each) {
        for (const auto& row : data.rows)
            each(row);
    });
    return document;
}

namespace {

void preparePdf(QPdfWriter& writer, const ReportDocument& document)
{
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Creelwise"));
    // The document's size is already turned for landscape. QPageSize takes the upright size and
    // the orientation turns it again. Zero margins keep the device's page equal to the paper, so
    // the layout's points land where they were placed.
    const QSizeF portrait = document.landscape ? document.pageSize.transposed() : document.pageSize;
    writer.setPageLayout(QPageLayout(
        QPageSize(portrait, QPageSize::Point),
        document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

} // namespace

ReportDocument ReportEngine::make(const QString& layoutPath, const QString& databasePath,
                                  const QDate& printed, TaskProgress* progress)
{
    const ReportLayout layout = ReportLayout::load(layoutPath);
    // An empty page size makes emptyDocument fall back to Letter.
    return layOut(layout, query(layout, databasePath, progress), printed, QSizeF(), progress);
}

ReportData ReportEngine::rowsByField(const ReportLayout& layout, const QList<Line>& lines)
{
    ReportData data;
    for (const ReportColumn& column : layout.columns) {
        data.columns << column.field;
        // Fields are checked only against the first line. No lines means no check, and the result
        // has the layout's columns and no rows.
        if (!lines.isEmpty() && !lines.first().contains(column.field))
            throw ReportError(QStringLiteral("The report layout \"%1\" names the field \"%2\", "
                                             "which this report does not offer.")
                                  .arg(QDir::toNativeSeparators(layout.file), column.field));
    }
    data.rows.reserve(size_t(lines.size()));
    for (const Line& line : lines) {
        std::vector<QVariant> row;
        row.reserve(layout.columns.size());
        for (const ReportColumn& column : layout.columns)
            row.push_back(line.value(column.field));
        data.rows.push_back(std::move(row));
    }
    return data;
}

QString ReportEngine::pageNumber(int number, int total)
{
    return QStringLiteral("Page %1 of %2").arg(number).arg(total);
}

// Pages are moved out of the parts, which the function takes by value. Each foot is renumbered
// across the whole. Example: parts of 2 and 3 pages; the second part's "Page 1 of 3" becomes "Page
// 3 of 5".
ReportDocument ReportEngine::join(std::vector<ReportDocument> parts)
{
    ReportDocument whole;
    if (parts.empty())
        return whole;
    whole.title = parts.front().title;
    whole.pageSize = parts.front().pageSize;
    whole.landscape = parts.front().landscape;
    size_t total = 0;
    for (const ReportDocument& part : parts)
        total += part.pages.size();
    whole.pages.reserve(total);
    for (ReportDocument& part : parts) {
        const int partTotal = int(part.pages.size());
        for (int p = 0; p < partTotal; ++p) {
            ReportPage& page = part.pages[size_t(p)];
            const QString before = pageNumber(p + 1, partTotal);
            const QString after = pageNumber(int(whole.pages.size()) + 1, int(total));
            // The foot is the page's last text: a value that reads the same stays.
            const auto foot =
                std::find_if(page.texts.rbegin(), page.texts.rend(),
                             [&before](const PlacedText& text) { return text.text == before; });
            // A page whose foot text is not found keeps its texts as they are.
            if (foot != page.texts.rend())
                foot->text = after;
            whole.pages.push_back(std::move(page));
        }
    }
    return whole;
}

void ReportEngine::writePdf(const ReportDocument& document, const QString& pdfPath)
{
    QSaveFile file(pdfPath);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written: %2")
                              .arg(pdfPath, file.errorString()));
    PdfWriter own;
    // The own writer is used only when there is at least one page and every page fits; otherwise
    // the general engine paints the whole document.
    if (!document.pages.empty() &&
        std::all_of(document.pages.begin(), document.pages.end(),
                    [&own](const ReportPage& page) { return own.fits(page); })) {
        own.begin(file, document.title, document.pageSize);
        for (const ReportPage& page : document.pages)
            own.addPage(page);
        own.finish();
    } else {
        QBuffer buffer; // built in memory, written in one piece
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            preparePdf(writer, document);
            document.paint(writer);
        }
        file.write(buffer.data());
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written: %2")
                              .arg(pdfPath, file.errorString()));
}

int ReportEngine::streamPages(const QString& layoutPath, const QString& databasePath,
                              const QDate& printed, const PageSink& sink,
                              const std::function<void(const ReportDocument&)>& beforeFirst,
                              TaskProgress* progress, const PageSink& counted)
{
    // The query is run twice, and each pass rebuilds its own Measure, PageWriter and RowReader.
    // Pages are never collected: only the one being filled is kept.
    const ReportLayout layout = ReportLayout::load(layoutPath);
    const QString date = fieldvalue::dateText(printed);
    auto connection = openReadOnly(databasePath);
    // Both passes read the same rows: one read transaction holds the file still.
    try {
        connection->execute(QStringLiteral("BEGIN"));
    } catch (const StoreError& e) {
        throw ReportError(e.message());
    }
    struct EndRead {
        Connection& connection;
        // The read transaction ends on every way out, exceptions included. A failing COMMIT is not
        // reported.
        ~EndRead() { sqlite3_exec(connection.handle(), "COMMIT", nullptr, nullptr, nullptr); }
    } endRead{*connection};

    // The first pass only counts the pages, for "Page X of Y"; the second hands each page
    // over as soon as it is full.
    ReportDocument scratch = emptyDocument(layout, QSizeF());
    const auto pass = [&](const PageSink& each, int total) {
        Measure measure;
        PageWriter pages(scratch, layout, measure, date, each, total);
        pages.setProgress(progress);
        RowReader rows(layout, connection);
        return layRows(layout, pages, measure, [&rows](auto&& row) { rows.forEach(row); });
    };
    // The counting pass runs with a total of 0 and goes to counted, or to a sink that does
    // nothing. Its pages are only looked at, not kept.
    const int total = pass(
        counted ? counted : [](const ReportPage&) {}, 0);
    // scratch has its title and page size but no pages by now, since the finish of each pass hands
    // over the last page.
    if (beforeFirst)
        beforeFirst(scratch);
    // The second pass knows the total, so every foot reads "Page X of Y" correctly.
    pass(sink, total);
    return total;
}

int ReportEngine::exportPdf(const QString& layoutPath, const QString& databasePath,
                            const QDate& printed, const QString& pdfPath, TaskProgress* progress)
{
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written: %2")
                              .arg(pdfPath, file.errorString()));
    // The count of pages also tells whether every page is one the own writer draws as the
    // text engine would; if one is not, the general engine paints them all.
    PdfWriter own;
    // fits starts from whether the font can be embedded at all. The counting pass then clears it
    // if any page does not fit.
    bool fits = own.isUsable();
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<PagePainter> painter;
    const int total = streamPages(
        layoutPath, databasePath, printed,
        [&](const ReportPage& page) {
            // The second pass sends pages to whichever writer beforeFirst set up. The file is
            // written as the pages come, without a buffer.
            if (painter)
                painter->paint(page);
            else
                own.addPage(page);
        },
        [&](const ReportDocument& document) {
            // beforeFirst runs between the passes, so the choice here is based on every page.
            if (fits) {
                own.begin(file, document.title, document.pageSize);
                return;
            }
            writer = std::make_unique<QPdfWriter>(&file);
            preparePdf(*writer, document);
            painter = std::make_unique<PagePainter>(*writer);
        },
        progress, [&](const ReportPage& page) { fits = fits && own.fits(page); });
    if (painter) {
        // The painter goes first: its end of painting on the writer has to happen while the writer
        // still exists.
        painter.reset(); // ends the painting, which writes the file's end
        writer.reset();
    } else {
        own.finish();
    }
    // Errors the device met while being written show here, and the target file is replaced only if
    // the commit succeeds.
    if (!file.commit())
        throw ReportError(QStringLiteral("The file \"%1\" cannot be written: %2")
                              .arg(pdfPath, file.errorString()));
    return total;
}

} // namespace creel::reports
