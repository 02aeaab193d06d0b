// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Criterion.h"

#include "data/StoreError.h"

namespace creel {
namespace {

[[noreturn]] void unreadable(const QString& text)
{
    throw StoreError(QStringLiteral("The search criterion %1 cannot be read.").arg(text));
}

void skipBlanks(const QString& text, int& i)
{
    while (i < text.size() && text[i].isSpace())
        ++i;
}

} // namespace

Criterion Criterion::parse(const QString& text)
{
    // Reads "field LIKE 'pattern'": "[Lake Name] LIKE '*bass*'" gives field "Lake Name" and
    // pattern "*bass*". Anything but blanks after the closing apostrophe is refused.
    Criterion c;
    int i = 0;
    skipBlanks(text, i);

    // The field name: [any text but a bracket] or a run of letters, digits and '_'.
    if (i < text.size() && text[i] == QLatin1Char('[')) {
        const int close = text.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0)
            unreadable(text);
        c.m_field = text.mid(i + 1, close - i - 1);
        i = close + 1;
    } else {
        const int start = i;
        while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == QLatin1Char('_')))
            ++i;
        c.m_field = text.mid(start, i - start);
    }
    // A bracketed name of blanks, such as "[ ]", or no name at all is refused.
    if (c.m_field.trimmed().isEmpty())
        unreadable(text);

    skipBlanks(text, i);
    if (text.mid(i, 4).compare(QLatin1String("LIKE"), Qt::CaseInsensitive) != 0)
        unreadable(text);
    i += 4;
    skipBlanks(text, i);

    // The pattern in apostrophes; two apostrophes stand for one.
    if (i >= text.size() || text[i] != QLatin1Char('\''))
        unreadable(text);
    ++i;
    bool closed = false;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('\'')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\'')) {
                // Doubled apostrophes: 'O''Neil' reads as O'Neil.
                c.m_pattern += QLatin1Char('\'');
                i += 2;
                continue;
            }
            closed = true;
            ++i;
            break;
        }
        c.m_pattern += text[i++];
    }
    skipBlanks(text, i);
    if (!closed || i != text.size())
        unreadable(text);

    // Only '*' is a wildcard; every other character, '%' and '?' included, matches itself.
    // "*bass*" splits into "", "bass", "" with neither end anchored.
    c.m_anchoredStart = !c.m_pattern.startsWith(QLatin1Char('*'));
    c.m_anchoredEnd = !c.m_pattern.endsWith(QLatin1Char('*'));
    c.m_pieces = c.m_pattern.split(QLatin1Char('*'));
    return c;
}

bool Criterion::matches(const QString& value) const
{
    // An empty value never matches, not even the pattern '*'.
    if (value.isEmpty())
        return false;
    // Compared without folding copies of the value: every row of a table may pass here.
    const QStringView text(value);
    const int n = int(m_pieces.size());
    // One piece means no '*': the whole value must equal the pattern, letter case aside.
    if (n == 1)
        return text.compare(m_pieces[0], Qt::CaseInsensitive) == 0;

    qsizetype from = 0;
    for (int p = 0; p < n; ++p) {
        const QString& piece = m_pieces[p];
        if (p == 0 && m_anchoredStart) {
            if (!text.startsWith(piece, Qt::CaseInsensitive))
                return false;
            from = piece.size();
        } else if (p == n - 1 && m_anchoredEnd) {
            // The end piece must not overlap what earlier pieces used: "A*A" against "A" sets from
            // to 1 at the start, and 1 - 1 = 0 is less than 1, so no match.
            return text.size() - piece.size() >= from && text.endsWith(piece, Qt::CaseInsensitive);
        } else if (!piece.isEmpty()) {
            // Middle pieces are found left to right, each after the one before; empty ones, from
            // "**" or an unanchored end, are skipped.
            const qsizetype at = text.indexOf(piece, from, Qt::CaseInsensitive);
            if (at < 0)
                return false;
            from = at + piece.size();
        }
    }
    return true;
}

} // namespace creel
