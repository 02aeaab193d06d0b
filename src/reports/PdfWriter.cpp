// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/PdfWriter.h"

#include "reports/PdfFont.h"

#include <QIODevice>
#include <cmath>

namespace creel::reports {
namespace {

// The objects every file has, by number; the pages' objects follow them.
enum Object {
    // Each face takes five numbers, the ones writeFont fills from its first. That gives Catalog 1,
    // Pages 2, Info 3, Resources 4, the regular face 5 to 9, the bold face 10 to 14, and pages
    // from 15 on.
    Catalog = 1,
    Pages,
    Info,
    Resources,
    RegularFont,
    BoldFont = RegularFont + 5,
    First = BoldFont + 5
};

// A text string of the file's information as UTF-16 with its byte order mark.
QByteArray textString(const QString& text)
{
    QByteArray out = "<FEFF";
    // Each UTF-16 unit is written as four hex digits, so a surrogate pair is written as two units.
    for (QChar c : text)
        PdfFont::appendHex(out, c.unicode());
    return out + ">";
}

QByteArray reference(int object)
{
    return QByteArray::number(object) + " 0 R";
}

} // namespace

// Both faces are loaded at 9 points, and either load can give null.
PdfWriter::PdfWriter()
    : m_regular(PdfFont::load(reportFont(9, false))), m_bold(PdfFont::load(reportFont(9, true)))
{
}

PdfWriter::~PdfWriter() = default;

PdfFont& PdfWriter::faceOf(const PlacedText& text) const
{
    // Dereferences the face without a check; fits tests isUsable before it ever calls this.
    return text.bold ? *m_bold : *m_regular;
}

bool PdfWriter::fits(const ReportPage& page) const
{
    if (!isUsable())
        return false;
    for (const PlacedText& text : page.texts) {
        const PdfFont& font = faceOf(text);
        bool plain = true;
        // A single character that isn't plain rejects the whole page.
        PdfFont::forEachChar(text.text, [&](char32_t c) { plain = plain && font.isPlain(c); });
        if (!plain)
            return false;
    }
    return true;
}

void PdfWriter::write(const QByteArray& bytes)
{
    m_device->write(bytes);
    // The running count gives each object its byte offset for the cross-reference table.
    m_written += bytes.size();
}

int PdfWriter::newObject()
{
    // The number is the new entry's index; its offset stays 0 until the object is written.
    m_offsets.push_back(0);
    return int(m_offsets.size()) - 1;
}

void PdfWriter::writeObject(int object, const QByteArray& body)
{
    m_offsets[size_t(object)] = m_written;
    write(QByteArray::number(object) + " 0 obj\n" + body + "\nendobj\n");
}

void PdfWriter::writeStream(int object, const QByteArray& data, const QByteArray& extra)
{
    // qCompress puts the length in front of the zlib stream a PDF reads.
    const QByteArray packed = qCompress(data);
    // Drops qCompress's 4-byte length prefix, so /Length is the size of what remains.
    const QByteArrayView zlib = QByteArrayView(packed).sliced(4);
    m_offsets[size_t(object)] = m_written;
    write(QByteArray::number(object) + " 0 obj\n<< /Length " + QByteArray::number(zlib.size()) +
          " /Filter /FlateDecode" + extra + " >>\nstream\n");
    write(zlib.toByteArray());
    write("\nendstream\nendobj\n");
}

void PdfWriter::begin(QIODevice& device, const QString& title, const QSizeF& pageSize)
{
    m_device = &device;
    m_title = title;
    m_height = pageSize.height();
    m_mediaBox = "[0 0 ";
    PdfFont::appendNumber(m_mediaBox, pageSize.width());
    m_mediaBox += ' ';
    PdfFont::appendNumber(m_mediaBox, pageSize.height());
    m_mediaBox += ']';
    m_written = 0;
    // Reserves numbers 0 through First-1, so the first object newObject hands out is First.
    m_offsets.assign(First, 0);
    m_pages.clear();
    // The second line's high bytes tell a transfer program that the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

void PdfWriter::addPage(const ReportPage& page)
{
    // In the file y runs up from the page's foot; the layout's runs down from its top.
    const auto point = [this](QByteArray& out, double x, double y) {
        PdfFont::appendNumber(out, x);
        out += ' ';
        // For example, on an 842-point page, layout y 100 becomes 742.
        PdfFont::appendNumber(out, m_height - y);
        out += ' ';
    };
    QByteArray content;
    content.reserve(32768);
    if (!page.boxes.empty()) {
        content += "0.784 g\n"; // the painter's light grey, 200 of 255
        for (const QRectF& box : page.boxes) {
            // re takes the lower-left corner, which in the layout is the box's bottom: a box with
            // its top at 100, 20 high, on an 842-point page starts at y 722.
            point(content, box.left(), box.bottom());
            PdfFont::appendNumber(content, box.width());
            content += ' ';
            PdfFont::appendNumber(content, box.height());
            content += " re f\n";
        }
    }
    if (!page.rules.empty()) {
        // Black strokes half a point wide.
        content += "0 G 0.5 w\n";
        for (const QLineF& rule : page.rules) {
            point(content, rule.x1(), rule.y1());
            content += "m ";
            point(content, rule.x2(), rule.y2());
            content += "l S\n";
        }
    }
    if (!page.texts.empty()) {
        content += "0 g\nBT\n";
        const PdfFont* font = nullptr;
        int size = 0;
        QByteArray codes;
        for (const PlacedText& text : page.texts) {
            // Empty strings are skipped before the face is touched, so they add nothing to the
            // content.
            if (text.text.isEmpty())
                continue;
            PdfFont& face = faceOf(text);
            codes.clear();
            // The run is built first because its width is needed to place the text.
            const double units = face.appendRun(text.text, codes);
            // Tf is written only when the face or size differs from the previous text, since it
            // stays in force inside BT.
            if (&face != font || text.size != size) {
                content += &face == m_bold.get() ? "/F2 " : "/F1 ";
                content += QByteArray::number(text.size) + " Tf\n";
                font = &face;
                size = text.size;
            }
            // The run's width in points: 5000 thousandths at 9 points is 45.
            const QPointF at = ReportFaces::origin(text, m_faces.of(text.size, text.bold).metrics,
                                                   units * text.size / 1000.0);
            // Tm sets the whole text matrix, so each text is placed absolutely rather than
            // relative to the last one.
            content += "1 0 0 1 ";
            point(content, at.x(), at.y());
            content += "Tm " + codes + " TJ\n";
        }
        content += "ET\n";
    }
    // The page refers to Pages and Resources by their fixed numbers, though finish writes those
    // objects only later.
    const int contents = newObject();
    writeStream(contents, content);
    const int pageObject = newObject();
    writeObject(pageObject, "<< /Type /Page /Parent " + reference(Pages) + " /MediaBox " +
                                m_mediaBox + " /Resources " + reference(Resources) + " /Contents " +
                                reference(contents) + " >>");
    m_pages.push_back(pageObject);
}

void PdfWriter::writeFont(int first, PdfFont& font, const QByteArray& tag)
{
    // A six-letter tag and a plus before the name mark the face as a subset; after load's
    // filtering the name is ASCII.
    const QByteArray name = "/" + tag + "+" + font.postScriptName().toLatin1();
    writeObject(first, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                           " /Encoding /Identity-H /DescendantFonts [" + reference(first + 1) +
                           "] /ToUnicode " + reference(first + 4) + " >>");
    // Identity-H with an Identity CIDToGIDMap makes each two-byte code a glyph number, which is
    // why fontFile keeps every glyph's number.
    writeObject(first + 1, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                               "/Supplement 0 >> /FontDescriptor " +
                               reference(first + 2) + " /CIDToGIDMap /Identity /W " +
                               font.widths() + " >>");
    writeObject(first + 2, "<< /Type /FontDescriptor /FontName " + name + " /Flags 32 /FontBBox " +
                               font.boundingBox() + " /ItalicAngle 0 /Ascent " +
                               QByteArray::number(font.ascent()) + " /Descent " +
                               QByteArray::number(font.descent()) + " /CapHeight " +
                               QByteArray::number(font.ascent()) + " /StemV 80 /FontFile2 " +
                               reference(first + 3) + " >>");
    const QByteArray file = font.fontFile();
    // Length1 gives the font file's size before compression.
    writeStream(first + 3, file, " /Length1 " + QByteArray::number(file.size()));
    writeStream(first + 4, font.toUnicode());
}

void PdfWriter::finish()
{
    // Fonts are written after every page because widths, the font file and ToUnicode hold only the
    // glyphs appendRun has used by this point.
    writeFont(RegularFont, *m_regular, "CRLWSA");
    writeFont(BoldFont, *m_bold, "CRLWSB");
    writeObject(Resources, "<< /Font << /F1 " + reference(RegularFont) + " /F2 " +
                               reference(BoldFont) + " >> /ProcSet [/PDF /Text] >>");
    QByteArray kids;
    for (int page : m_pages)
        kids += reference(page) + ' ';
    writeObject(Pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                           QByteArray::number(qulonglong(m_pages.size())) + " >>");
    writeObject(Catalog, "<< /Type /Catalog /Pages " + reference(Pages) + " >>");
    writeObject(Info, "<< /Title " + textString(m_title) +
                          " /Creator (Creelwise) /Producer (Creelwise) >>");
    const qint64 xref = m_written;
    QByteArray table =
        "xref\n0 " + QByteArray::number(qulonglong(m_offsets.size())) + "\n0000000000 65535 f \n";
    for (size_t object = 1; object < m_offsets.size(); ++object)
        table += QByteArray::number(m_offsets[object]).rightJustified(10, '0') + " 00000 n \n";
    write(table);
    // startxref gives the byte offset at which the xref keyword starts.
    write("trailer\n<< /Size " + QByteArray::number(qulonglong(m_offsets.size())) + " /Root " +
          reference(Catalog) + " /Info " + reference(Info) + " >>\nstartxref\n" +
          QByteArray::number(xref) + "\n%%EOF\n");
}

} // namespace creel::reports
