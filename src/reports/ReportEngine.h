// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportLayout.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace creel {
class TaskProgress;
}

namespace creel::reports {

// The rows a layout's query gives, as stored.
struct ReportData {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
};

// Fills report layouts from the log database and lays them out on pages.
//
// Every step may run off the window thread. Given a progress, it reports the rows read
// (Reading) and the pages begun (LayingOut; in an export, twice: once to count them, once to
// write them), and stops with a StoreError of the kind Cancelled when the progress is
// cancelled.
class ReportEngine {
public:
    enum class Step { Reading = 1, LayingOut };

    // Runs the layout's query on a read-only connection. Refuses anything but one SELECT;
    // an unknown table or field, or an unreadable file, throws a ReportError.
    static ReportData query(const ReportLayout& layout, const QString& databasePath,
                            TaskProgress* progress = nullptr);

    // Lays the rows out on pages of the given size in points (US Letter unless told), with
    // the print date in every footer.
    static ReportDocument layOut(const ReportLayout& layout, const ReportData& data,
                                 const QDate& printed, QSizeF pageSize = QSizeF(),
                                 TaskProgress* progress = nullptr);

    // Layout file, database and date to document, in one step.
    static ReportDocument make(const QString& layoutPath, const QString& databasePath,
                               const QDate& printed, TaskProgress* progress = nullptr);

    // Writes the document as a PDF file, whole or not at all.
    static void writePdf(const ReportDocument& document, const QString& pdfPath);

    // Layout file and database to pages handed to sink one at a time, in order, each with
    // its foot; beforeFirst sees the (empty) document's title and page size first. Rows are
    // read and pages made one at a time: once to count them, when counted sees each (with
    // its foot still to be numbered), and once for the sink. Returns the number of pages.
    using PageSink = std::function<void(const ReportPage&)>;
    static int streamPages(const QString& layoutPath, const QString& databasePath,
                           const QDate& printed, const PageSink& sink,
                           const std::function<void(const ReportDocument&)>& beforeFirst = {},
                           TaskProgress* progress = nullptr, const PageSink& counted = {});

    // Layout file and database straight into a PDF file, whole or not at all, without
    // holding the report: rows are read and pages painted one at a time, so the memory
    // it takes does not grow with the rows. Returns the number of pages.
    static int exportPdf(const QString& layoutPath, const QString& databasePath,
                         const QDate& printed, const QString& pdfPath,
                         TaskProgress* progress = nullptr);

    // A layout's rows from values by field, for reports the program fills itself: the user
    // may reorder or leave out the layout's columns, but a field that no line offers is a
    // mistake in the layout and throws a ReportError naming it.
    using Line = QHash<QString, QVariant>;
    static ReportData rowsByField(const ReportLayout& layout, const QList<Line>& lines);

    // Documents of the same page size as one, their pages numbered again from the first
    // ("Page X of Y" counts every page of every part).
    static ReportDocument join(std::vector<ReportDocument> parts);

    // The foot's page number.
    static QString pageNumber(int number, int total);

    // A value as the report shows it in the column.
    static QString format(const QVariant& value, const ReportColumn& column);
};

} // namespace creel::reports
