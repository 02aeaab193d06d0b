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

    const QString folded = c.m_pattern.toCaseFolded();
    c.m_anchoredStart = !folded.startsWith(QLatin1Char('*'));
    c.m_anchoredEnd = !folded.endsWith(QLatin1Char('*'));
    c.m_pieces = folded.split(QLatin1Char('*'));
    return c;
}

bool Criterion::matches(const QString& value) const
{
    if (value.isEmpty())
        return false;
    const QString folded = value.toCaseFolded();
    const int n = int(m_pieces.size());
    if (n == 1)
        return folded == m_pieces[0];

    int from = 0;
    for (int p = 0; p < n; ++p) {
        const QString& piece = m_pieces[p];
        if (p == 0 && m_anchoredStart) {
            if (!folded.startsWith(piece))
                return false;
            from = int(piece.size());
        } else if (p == n - 1 && m_anchoredEnd) {
            return folded.size() - piece.size() >= from && folded.endsWith(piece);
        } else if (!piece.isEmpty()) {
            const int at = int(folded.indexOf(piece, from));
            if (at < 0)
                return false;
            from = at + int(piece.size());
        }
    }
    return true;
}

} // namespace creel
