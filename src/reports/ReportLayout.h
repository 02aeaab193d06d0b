// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace creel::reports {

enum class ColumnKind { Text, LongText, Date, Number, Money };
enum class Alignment { Left, Right, Center };

struct ReportColumn {
    QString caption;
    QString field;    // a column of the query's result
    double width = 1; // a share of the page width, against the other columns
    Alignment alignment = Alignment::Left;
    ColumnKind kind = ColumnKind::Text;
    int decimals = -1;   // a number column's fixed decimals; -1 prints each as stored
    bool summed = false; // totalled per group and for the whole report
};

// A report layout: a file of our own, one per printed list. Its format is described in
// docs/report-layouts.md; parse() says which file and line a mistake is on.
struct ReportLayout {
    enum class Style { Table, Record };

    QString file;
    QString title;
    QString query;
    bool landscape = false;
    Style style = Style::Table;
    QString groupBy; // a column of the query; empty for no groups
    std::vector<ReportColumn> columns;

    // Throws a ReportError naming the file and the line.
    static ReportLayout parse(const QString& text, const QString& fileName);
    static ReportLayout load(const QString& path);
};

} // namespace creel::reports
