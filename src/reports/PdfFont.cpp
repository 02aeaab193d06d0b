// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PdfFont.h"

#include <QFont>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <utility>

namespace creel::reports {
namespace {

// TrueType tables are big-endian throughout.
int u16(const QByteArray& table, qsizetype at)
{
    // Reads past either end give 0, so a table the face lacks reads as all zeros: an empty OS/2
    // reads 0 at 4, below 600, and an empty kern table gives no subtables.
    if (at < 0 || at + 2 > table.size())
        return 0;
    return (uchar(table[at]) << 8) | uchar(table[at + 1]);
}

int i16(const QByteArray& table, qsizetype at)
{
    // Reinterprets the 16 bits as two's complement, so 0xFFFE reads as -2.
    return qint16(quint16(u16(table, at)));
}

quint32 u32(const QByteArray& table, qsizetype at)
{
    // The two halves are bounds-checked separately, so a word cut off by the table's end keeps its
    // readable high half and reads 0 for the rest.
    return (quint32(u16(table, at)) << 16) | quint32(u16(table, at + 2));
}

void putU16(QByteArray& out, int value)
{
    out.append(char((value >> 8) & 0xff));
    out.append(char(value & 0xff));
}

void putU32(QByteArray& out, quint32 value)
{
    putU16(out, int(value >> 16));
    putU16(out, int(value & 0xffff));
}

void setU16(QByteArray& table, qsizetype at, int value)
{
    table[at] = char((value >> 8) & 0xff);
    table[at + 1] = char(value & 0xff);
}

quint32 checksum(const QByteArray& table)
{
    quint32 sum = 0;
    // Sums the table as big-endian 32-bit words, padding the last one with zeros; the sum wraps
    // modulo 2^32, as unsigned arithmetic does.
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | (at + i < table.size() ? uchar(table[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// A font file of the given tables, which must come sorted by tag.
QByteArray sfnt(const std::vector<std::pair<const char*, QByteArray>>& tables)
{
    const int count = int(tables.size());
    int power = 1, log = 0;
    // power ends as the largest power of two not above count, and log as its exponent: for 6
    // tables, power is 4 and log is 2, so the header carries 64, 2 and 32.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    putU32(out, 0x00010000);
    putU16(out, count);
    putU16(out, power * 16);
    putU16(out, log);
    putU16(out, count * 16 - power * 16);
    // Data begins after the 12-byte header and one 16-byte directory entry per table, at 108 for 6
    // tables; each table's start is rounded up to 4 bytes, matching the padding appended below.
    quint32 offset = quint32(12 + 16 * count);
    for (const auto& [tag, data] : tables) {
        out.append(tag, 4);
        putU32(out, checksum(data));
        putU32(out, offset);
        putU32(out, quint32(data.size()));
        offset += quint32((data.size() + 3) & ~qsizetype(3));
    }
    for (const auto& table : tables) {
        out += table.second;
        // Pads to a multiple of 4: a 13-byte table gets 3 zero bytes, and a 12-byte one gets none.
        out.append((4 - table.second.size() % 4) % 4, '\0');
    }
    return out;
}

// A character as UTF-16, in hex, as a CMap writes it.
void appendUtf16(QByteArray& out, char32_t c)
{
    // A character beyond the 16-bit range becomes a surrogate pair, written as eight hex digits.
    if (QChar::requiresSurrogates(c)) {
        PdfFont::appendHex(out, QChar::highSurrogate(c));
        PdfFont::appendHex(out, QChar::lowSurrogate(c));
    } else {
        PdfFont::appendHex(out, quint16(c));
    }
}

// Characters below this are looked up once; the rest each time they come.
constexpr char32_t seenBound = 0x3000;

} // namespace

PdfFont::~PdfFont() = default;

std::unique_ptr<PdfFont> PdfFont::load(const QFont& font)
{
    // The QRawFont is kept for the PdfFont's whole life, because glyphOf asks it for glyphs after
    // load returns.
    auto raw = std::make_unique<QRawFont>(QRawFont::fromFont(font));
    if (!raw->isValid())
        return nullptr;
    std::unique_ptr<PdfFont> face(new PdfFont);
    face->m_head = raw->fontTable("head");
    face->m_hhea = raw->fontTable("hhea");
    face->m_maxp = raw->fontTable("maxp");
    face->m_hmtx = raw->fontTable("hmtx");
    face->m_loca = raw->fontTable("loca");
    face->m_glyf = raw->fontTable("glyf");
    // These minimum sizes cover the furthest offset read from each of these tables, here and in
    // boundingBox.
    if (face->m_head.size() < 54 || face->m_hhea.size() < 36 || face->m_maxp.size() < 6 ||
        face->m_glyf.isEmpty())
        return nullptr;
    // A bold the text engine makes by thickening the regular face is no bold file; drawing
    // its regular glyphs would lose the bold.
    const QByteArray os2 = raw->fontTable("OS/2");
    if (font.bold() && u16(os2, 4) < 600)
        return nullptr;

    face->m_unitsPerEm = u16(face->m_head, 18);
    // A 1 selects 32-bit loca entries; any other value selects 16-bit ones, which fontFile
    // doubles.
    face->m_longOffsets = i16(face->m_head, 50) == 1;
    face->m_glyphs = u16(face->m_maxp, 4);
    const int metrics = u16(face->m_hhea, 34);
    // loca needs one entry past the last glyph, because fontFile reads the next entry to find
    // where an outline ends; 100 glyphs with short offsets need 202 bytes.
    if (face->m_unitsPerEm < 16 || face->m_glyphs < 1 || metrics < 1 ||
        face->m_hmtx.size() < metrics * 4 ||
        face->m_loca.size() < (face->m_glyphs + 1) * (face->m_longOffsets ? 4 : 2))
        return nullptr;
    // For example, 1638 units at 2048 per em scale to 800 thousandths.
    const auto scaled = [&](int units) {
        return int(std::lround(units * 1000.0 / face->m_unitsPerEm));
    };
    face->m_ascent = scaled(i16(face->m_hhea, 4));
    face->m_descent = scaled(i16(face->m_hhea, 6));
    face->m_advances.resize(size_t(face->m_glyphs));
    // Glyphs past the metrics count all share the last listed advance.
    for (int g = 0; g < face->m_glyphs; ++g)
        face->m_advances[size_t(g)] =
            u16(face->m_hmtx, std::min(g, metrics - 1) * 4) * 1000.0 / face->m_unitsPerEm;
    face->m_usedFor.assign(size_t(face->m_glyphs), 0);
    // Every character below the bound starts unknown; glyphOf fills in each entry as it meets the
    // character.
    face->m_seen.assign(seenBound, -1);

    QString name = raw->familyName() + QLatin1Char('-') + raw->styleName();
    // Keeps only ASCII letters, digits and hyphens, so family "My Face" with style "Bold" becomes
    // "MyFace-Bold", a name that survives toLatin1 in writeFont.
    name.removeIf([](QChar c) { return !(c.isLetterOrNumber() && c.unicode() < 128) && c != '-'; });
    face->m_name = name;
    // Runs after m_unitsPerEm is set, because it scales the pair values by it.
    face->loadKerning(raw->fontTable("kern"));
    face->m_raw = std::move(raw);
    return face;
}

quint16 PdfFont::glyphOf(char32_t c) const
{
    // A cached 0 counts as known too, so the face is asked about a missing character only once.
    if (c < seenBound && m_seen[c] >= 0)
        return quint16(m_seen[c]);
    QChar chars[2];
    int length = 1;
    if (QChar::requiresSurrogates(c)) {
        chars[0] = QChar(QChar::highSurrogate(c));
        chars[1] = QChar(QChar::lowSurrogate(c));
        length = 2;
    } else {
        chars[0] = QChar(char16_t(c));
    }
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    if (!m_raw->glyphIndexesForChars(chars, length, glyphs, &count) || count < 1)
        glyphs[0] = 0;
    // A glyph number outside the face's count falls back to 0, so it can never index past
    // m_advances or m_usedFor.
    const quint16 glyph = glyphs[0] < quint32(m_glyphs) ? quint16(glyphs[0]) : 0;
    if (c < seenBound)
        m_seen[c] = glyph;
    return glyph;
}

bool PdfFont::isPlain(char32_t c) const
{
    // C0 controls, DEL and the C1 controls are never plain.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    // Characters of any other script are refused even when the face has a glyph for them.
    switch (QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        break;
    default:
        return false;
    }
    return glyphOf(c) != 0;
}

quint16 PdfFont::use(char32_t c)
{
    const quint16 glyph = glyphOf(c);
    // Only the first character seen for a glyph is recorded, so when two characters share a glyph,
    // the text copies back as the first one; glyph 0 is never recorded.
    if (glyph != 0 && m_usedFor[glyph] == 0)
        m_usedFor[glyph] = c;
    return glyph;
}

// The pairs of the face's kerning table, as the text engine reads them: horizontal
// subtables of the plain format, in thousandths of the em.
void PdfFont::loadKerning(const QByteArray& kern)
{
    // The walk starts after the table's version and count; a missing table reads a count of 0 and
    // loads nothing.
    const int tables = u16(kern, 2);
    qsizetype at = 4;
    for (int t = 0; t < tables && at + 6 <= kern.size(); ++t) {
        const int length = u16(kern, at + 2);
        const int coverage = u16(kern, at + 4);
        // Only subtables with exactly this coverage are read; every other subtable is stepped over
        // by its length.
        const bool plain = (coverage >> 8) == 0 && (coverage & 0x0007) == 0x0001;
        if (plain) {
            const int pairs = u16(kern, at + 6);
            // Pair records start 14 bytes into the subtable and take 6 bytes each: the left and
            // right glyphs, read together as one key matching kerning's left<<16|right, then the
            // signed value. A value of -50 at 2048 units per em becomes about -24.41.
            for (int p = 0; p < pairs && at + 14 + p * 6 + 6 <= kern.size(); ++p) {
                const qsizetype pair = at + 14 + p * 6;
                m_kerning.emplace_back(u32(kern, pair),
                                       i16(kern, pair + 4) * 1000.0 / m_unitsPerEm);
            }
        }
        // A length under 6 would not move past this subtable's header, so the walk stops rather
        // than reread it.
        if (length < 6)
            break;
        at += length;
    }
    // The sort is stable, so duplicate pairs keep their table order and kerning's lower_bound
    // finds the earliest one.
    std::stable_sort(m_kerning.begin(), m_kerning.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

double PdfFont::kerning(quint16 left, quint16 right) const
{
    // For example, glyphs 36 and 68 give the key 0x00240044.
    const quint32 key = (quint32(left) << 16) | right;
    const auto it = std::lower_bound(m_kerning.begin(), m_kerning.end(), key,
                                     [](const auto& pair, quint32 k) { return pair.first < k; });
    return it != m_kerning.end() && it->first == key ? it->second : 0.0;
}

double PdfFont::appendRun(const QString& text, QByteArray& out)
{
    // Each character goes through use, so the run's glyphs are also marked for embedding, widths
    // and ToUnicode.
    m_run.clear();
    forEachChar(text, [this](char32_t c) { m_run.push_back(use(c)); });
    const size_t count = m_run.size();
    double width = 0;
    // Empty text writes [<>] and returns 0.
    out += "[<";
    for (size_t i = 0; i < count; ++i) {
        appendHex(out, m_run[i]);
        width += m_advances[m_run[i]];
        if (i + 1 == count)
            break;
        // A TJ's number moves the next glyph back by that many thousandths of the em.
        if (const double kern = kerning(m_run[i], m_run[i + 1]); kern != 0) {
            // The width takes the kerning as it is, so -24.41 narrows the run; the TJ number is
            // its negation, 24.41, because TJ subtracts it.
            width += kern;
            out += "> ";
            appendNumber(out, -kern);
            out += " <";
        }
    }
    out += ">]";
    return width;
}

void PdfFont::appendNumber(QByteArray& out, double value)
{
    // For example, 12.5 gives 1250 hundredths and writes 12.5, -1.05 writes -1.05, and -0.004
    // rounds to 0 and writes 0 with no sign.
    long long hundredths = std::llround(value * 100);
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    out += QByteArray::number(hundredths / 100);
    // A fraction of 50 writes .5, one of 5 writes .05, and a zero fraction writes no point.
    if (const int fraction = int(hundredths % 100)) {
        out += '.';
        out += char('0' + fraction / 10);
        if (fraction % 10)
            out += char('0' + fraction % 10);
    }
}

void PdfFont::appendHex(QByteArray& out, quint16 code)
{
    static const char digits[] = "0123456789ABCDEF";
    // The most significant digit comes first: 0x1F writes 001F.
    const char hex[4] = {digits[code >> 12], digits[(code >> 8) & 15], digits[(code >> 4) & 15],
                         digits[code & 15]};
    out.append(hex, 4);
}

QByteArray PdfFont::boundingBox() const
{
    const auto scaled = [this](int at) {
        return QByteArray::number(std::lround(i16(m_head, at) * 1000.0 / m_unitsPerEm));
    };
    // The four signed values from head at 36, 38, 40 and 42, in that order, scaled to thousandths
    // of the em.
    return "[" + scaled(36) + " " + scaled(38) + " " + scaled(40) + " " + scaled(42) + "]";
}

QByteArray PdfFont::fontFile() const
{
    const auto outline = [this](int glyph) {
        // Short offsets are stored halved, which is why they are doubled here.
        qsizetype from = m_longOffsets ? qsizetype(u32(m_loca, glyph * 4))
                                       : qsizetype(u16(m_loca, glyph * 2)) * 2;
        qsizetype to = m_longOffsets ? qsizetype(u32(m_loca, glyph * 4 + 4))
                                     : qsizetype(u16(m_loca, glyph * 2 + 2)) * 2;
        // Clamping keeps a bad loca entry from reading past the glyph data or giving a negative
        // length; such a glyph comes out empty.
        to = std::min(to, m_glyf.size());
        from = std::min(from, to);
        return std::pair{from, to};
    };
    // The used glyphs, the one for a missing character, and every glyph a used one is
    // built from: an accented letter is often a letter and an accent placed together.
    std::vector<char> keep(size_t(m_glyphs), 0);
    // Glyph 0 starts in the list, so it is always kept.
    std::vector<int> pending{0};
    for (int g = 1; g < m_glyphs; ++g) {
        if (m_usedFor[size_t(g)] != 0)
            pending.push_back(g);
    }
    while (!pending.empty()) {
        const int glyph = pending.back();
        pending.pop_back();
        // Skipping glyphs already kept stops a part that names one of its own ancestors from
        // looping forever.
        if (keep[size_t(glyph)])
            continue;
        keep[size_t(glyph)] = 1;
        const auto [from, to] = outline(glyph);
        // Only glyphs with the 10-byte header and a negative first field are searched for parts;
        // every other outline ends here.
        if (to - from < 10 || i16(m_glyf, from) >= 0)
            continue;
        // Each part is 4 bytes of flags and glyph number, then 2 or 4 bytes of arguments chosen by
        // bit 0x0001, then 0, 2, 4 or 8 bytes chosen by the bits tested below; the walk ends when
        // 0x0020 is clear. Flags 0x0021 move 8 bytes and go on.
        for (qsizetype at = from + 10; at + 4 <= to;) {
            const int flags = u16(m_glyf, at);
            const int part = u16(m_glyf, at + 2);
            if (part < m_glyphs)
                pending.push_back(part);
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020))
                break;
        }
    }
    // Every glyph keeps its number, so the text's codes stay the face's own; an unused one
    // is left empty.
    QByteArray glyf, loca;
    for (int g = 0; g < m_glyphs; ++g) {
        // Every entry is written as a 32-bit offset, whatever the face used, which is why head is
        // marked long below.
        putU32(loca, quint32(glyf.size()));
        if (keep[size_t(g)]) {
            const auto [from, to] = outline(g);
            glyf += m_glyf.mid(from, to - from);
            // Each kept outline is padded to 4 bytes, so every offset stays aligned.
            glyf.append((4 - glyf.size() % 4) % 4, '\0');
        }
    }
    // The extra entry marks where the last glyph ends.
    putU32(loca, quint32(glyf.size()));
    QByteArray head = m_head;
    setU16(head, 8, 0); // the whole file's checksum no longer holds
    setU16(head, 10, 0);
    setU16(head, 50, 1); // offsets are long now

    std::vector<std::pair<const char*, QByteArray>> tables;
    const auto add = [&tables](const char* tag, const QByteArray& data) {
        if (!data.isEmpty())
            tables.emplace_back(tag, data);
    };
    // Tables are added in tag order, as sfnt needs; a table that came back empty is left out.
    add("glyf", glyf);
    add("head", head);
    add("hhea", m_hhea);
    add("hmtx", m_hmtx);
    add("loca", loca);
    add("maxp", m_maxp);
    return sfnt(tables);
}

QByteArray PdfFont::widths() const
{
    QByteArray out = "[";
    // Starts at 1 because glyph 0 is never marked used, so it is left out of the array.
    for (int g = 1; g < m_glyphs; ++g) {
        if (m_usedFor[size_t(g)] != 0) {
            out += QByteArray::number(g) + " [";
            appendNumber(out, m_advances[size_t(g)]);
            out += "] ";
        }
    }
    return out + "]";
}

QByteArray PdfFont::toUnicode() const
{
    std::vector<QByteArray> pairs;
    for (int g = 1; g < m_glyphs; ++g) {
        if (m_usedFor[size_t(g)] != 0) {
            QByteArray pair = "<";
            appendHex(pair, quint16(g));
            pair += "> <";
            // The first character the glyph was used for is what copying the text gives back.
            appendUtf16(pair, m_usedFor[size_t(g)]);
            pairs.push_back(pair + ">\n");
        }
    }
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A block holds a hundred pairs at most.
    for (size_t first = 0; first < pairs.size(); first += 100) {
        // For example, 250 pairs make blocks of 100, 100 and 50.
        const size_t last = std::min(pairs.size(), first + 100);
        out += QByteArray::number(qulonglong(last - first)) + " beginbfchar\n";
        for (size_t i = first; i < last; ++i)
            out += pairs[i];
        out += "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

} // namespace creel::reports
