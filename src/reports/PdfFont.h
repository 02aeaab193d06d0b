// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QFont;
class QRawFont;

namespace creel::reports {

// A TrueType face as a PDF embeds it: the glyph of each character from the face's own
// character map, widths in thousandths of the em from its metrics table, and a copy of
// the file that keeps only the glyphs a document used, so that a report of a few words
// does not carry the whole face.
//
// Characters are drawn one glyph each, side by side: there is no shaping. isPlain says
// which characters that draws as the full text engine would.
class PdfFont {
public:
    // Null when the face behind the font is not a TrueType file that can be read.
    static std::unique_ptr<PdfFont> load(const QFont& font);
    ~PdfFont();

    // True when the character is drawn alone, as one glyph of this face, and looks so: a
    // printable character of a script written letter by letter, that is no combining mark,
    // and that the face has.
    bool isPlain(char32_t c) const;

    // The glyph of a character, 0 when the face has none; a glyph asked for is embedded and
    // read back as that character when the PDF's text is copied.
    quint16 use(char32_t c);

    // Appends the text as the operand of a TJ: its glyphs' codes, pairs set closer or apart
    // by the face's kerning as the text engine sets them, so that the text takes the width
    // the layout measured for it, to a fraction of a point. Returns that width in
    // thousandths of the em.
    double appendRun(const QString& text, QByteArray& out);

    // A number to a hundredth, without the zeros a fixed format writes; a code as four hex
    // digits.
    static void appendNumber(QByteArray& out, double value);
    static void appendHex(QByteArray& out, quint16 code);

    QString postScriptName() const { return m_name; }
    int ascent() const { return m_ascent; } // thousandths of the em, like the rest
    int descent() const { return m_descent; }
    QByteArray boundingBox() const; // "[x0 y0 x1 y1]"

    QByteArray fontFile() const; // the face with only the used glyphs' outlines
    QByteArray widths() const;   // the used glyphs' widths as a CID font's W array
    QByteArray toUnicode() const;

    // Calls each with every character of the text, a pair of surrogates as one.
    template <class Each> static void forEachChar(const QString& text, Each&& each)
    {
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            char32_t c = text[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            each(c);
        }
    }

private:
    PdfFont() = default;
    quint16 glyphOf(char32_t c) const;
    double kerning(quint16 left, quint16 right) const;
    void loadKerning(const QByteArray& kern);

    QString m_name;
    QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf;
    int m_unitsPerEm = 1000;
    int m_ascent = 0, m_descent = 0;
    bool m_longOffsets = false;
    int m_glyphs = 0;
    std::vector<double> m_advances;                    // thousandths of the em, by glyph
    std::vector<quint16> m_run;                        // the glyphs of the text appendRun works on
    std::vector<std::pair<quint32, double>> m_kerning; // by pair of glyphs, sorted
    std::vector<char32_t> m_usedFor;    // by glyph: the character it was used for, 0 if not
    mutable std::vector<qint32> m_seen; // by character below a bound: its glyph, -1 unknown
    std::unique_ptr<QRawFont> m_raw;
};

} // namespace creel::reports
