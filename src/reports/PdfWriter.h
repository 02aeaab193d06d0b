// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reports/ReportDocument.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace creel::reports {

class PdfFont;

// Writes report pages as a PDF of their own: each text as one run of the report font's
// glyphs, the font embedded with only the glyphs used, rules and boxes as paths. The
// general PDF engine shapes every piece of text anew and writes each glyph apart, which a
// report of thousands of pages feels; pages are only texts, rules and boxes, and most
// texts are letters set side by side.
//
// It takes only pages it draws as the text engine would (fits); a page with a script that
// is shaped, a combining mark or a character the font lacks goes to the general engine.
// Pages are written as they come, so the memory it takes does not grow with them.
class PdfWriter {
public:
    PdfWriter();
    ~PdfWriter();

    // False when the report font is not one it can embed, whatever the page.
    bool isUsable() const { return m_regular && m_bold; }
    bool fits(const ReportPage& page) const;

    // The file's head; the pages follow one at a time, and finish writes what refers to
    // them. What the device refuses shows when it is closed or committed.
    void begin(QIODevice& device, const QString& title, const QSizeF& pageSize);
    void addPage(const ReportPage& page);
    void finish();

private:
    PdfFont& faceOf(const PlacedText& text) const;
    int newObject();
    void write(const QByteArray& bytes);
    void writeObject(int object, const QByteArray& body);
    void writeStream(int object, const QByteArray& data, const QByteArray& extra = {});
    void writeFont(int first, PdfFont& font, const QByteArray& tag);

    std::unique_ptr<PdfFont> m_regular, m_bold;
    ReportFaces m_faces;
    QIODevice* m_device = nullptr;
    QByteArray m_mediaBox;
    double m_height = 0;
    QString m_title;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // by object number; the first is unused
    std::vector<int> m_pages;
};

} // namespace creel::reports
