// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/ReportLayout.h"

#include "reports/ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace creel::reports {
namespace {

// Every layout mistake comes here, so each message names the file and a one-based line number;
// being noreturn lets alignmentOf end on this call without a return.
[[noreturn]] void mistake(const QString& file, int line, const QString& what)
{
    throw ReportError(QStringLiteral("The report layout \"%1\" has a mistake on line %2: %3")
                          .arg(file)
                          .arg(line)
                          .arg(what));
}

ColumnKind kindOf(const QString& word, const QString& file, int line)
{
    // Built once, on the first call; the word is lower-cased before lookup, so "Money" and "MONEY"
    // both give Money.
    static const QHash<QString, ColumnKind> kinds = {{"text", ColumnKind::Text},
                                                     {"longtext", ColumnKind::LongText},
                                                     {"date", ColumnKind::Date},
                                                     {"number", ColumnKind::Number},
                                                     {"money", ColumnKind::Money}};
    const auto it = kinds.constFind(word.toLower());
    if (it == kinds.constEnd())
        mistake(file, line, QStringLiteral("\"%1\" is not a kind of column").arg(word));
    return *it;
}

Alignment alignmentOf(const QString& word, const QString& file, int line)
{
    // Case is ignored here too; any other word throws instead of falling back to Left.
    const QString w = word.toLower();
    if (w == QLatin1String("left"))
        return Alignment::Left;
    if (w == QLatin1String("right"))
        return Alignment::Right;
    if (w == QLatin1String("center"))
        return Alignment::Center;
    mistake(file, line, QStringLiteral("\"%1\" is not an alignment").arg(word));
}

ReportColumn columnOf(const QString& value, const QString& file, int line)
{
    // caption | field | width | alignment | kind [| sum]
    const QStringList parts = value.split(QLatin1Char('|'));
    // Every '|' starts a new part, so a caption that holds a '|' shifts the later parts and
    // usually ends in a mistake.
    if (parts.size() < 5 || parts.size() > 6)
        mistake(file, line,
                QStringLiteral("a column needs caption | field | width | alignment | kind"));
    ReportColumn column;
    column.caption = parts[0].trimmed();
    column.field = parts[1].trimmed();
    bool ok = false;
    column.width = parts[2].trimmed().toDouble(&ok);
    // A width that does not parse or is zero or less is refused, e.g. "0", "-2" or "wide".
    if (!ok || column.width <= 0)
        mistake(
            file, line,
            QStringLiteral("the width \"%1\" is not a positive number").arg(parts[2].trimmed()));
    column.alignment = alignmentOf(parts[3].trimmed(), file, line);
    // "number 2": a number column printed with two decimals on every row and total.
    const QStringList kind = parts[4].simplified().split(QLatin1Char(' '));
    column.kind = kindOf(kind[0], file, line);
    if (kind.size() > 1) {
        bool digits = false;
        column.decimals = kind[1].toInt(&digits);
        // Decimals are kept only for a number column: "number 2" gives two decimals, while "money
        // 2", "number 7", "number two" and "number 2 3" all throw.
        if (kind.size() > 2 || column.kind != ColumnKind::Number || !digits ||
            column.decimals < 0 || column.decimals > 6)
            mistake(file, line, QStringLiteral("only a number column takes decimals, from 0 to 6"));
    }
    if (parts.size() == 6) {
        // The sixth part must be "sum", in any case, and only number and money columns accept it.
        if (parts[5].trimmed().toLower() != QLatin1String("sum"))
            mistake(file, line, QStringLiteral("only \"sum\" may follow the kind"));
        if (column.kind != ColumnKind::Money && column.kind != ColumnKind::Number)
            mistake(file, line, QStringLiteral("only number and money columns can be summed"));
        column.summed = true;
    }
    // The field is checked last, so a column with another mistake reports that one first.
    if (column.field.isEmpty())
        mistake(file, line, QStringLiteral("a column needs a field"));
    return column;
}

} // namespace

ReportLayout ReportLayout::parse(const QString& text, const QString& fileName)
{
    ReportLayout layout;
    layout.file = fileName;
    // A trailing '\r' left by a CRLF file is removed by trimmed() below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool inQuery = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString raw = lines[i];
        const QString line = raw.trimmed();
        // A blank or '#' line ends a query, so an indented line after it is read as a key of its
        // own.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            inQuery = false;
            continue;
        }
        // An indented line goes on with the query above it.
        if (inQuery && raw.front().isSpace()) {
            layout.query += QLatin1Char(' ') + line;
            continue;
        }
        inQuery = false;
        // Only the first colon splits, so a value may hold more colons; 0 means an empty key and
        // -1 no colon.
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            mistake(fileName, number, QStringLiteral("expected \"key: value\""));
        const QString key = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1).trimmed();
        // Keys ignore case, but the values of orientation and style must be lower-case; a repeated
        // key replaces the earlier value, while each column line appends in file order.
        if (key == QLatin1String("title")) {
            layout.title = value;
        } else if (key == QLatin1String("query")) {
            layout.query = value;
            inQuery = true;
        } else if (key == QLatin1String("orientation")) {
            if (value != QLatin1String("portrait") && value != QLatin1String("landscape"))
                mistake(fileName, number, QStringLiteral("orientation is portrait or landscape"));
            layout.landscape = value == QLatin1String("landscape");
        } else if (key == QLatin1String("style")) {
            if (value != QLatin1String("table") && value != QLatin1String("record"))
                mistake(fileName, number, QStringLiteral("style is table or record"));
            layout.style = value == QLatin1String("record") ? Style::Record : Style::Table;
        } else if (key == QLatin1String("group")) {
            layout.groupBy = value;
        } else if (key == QLatin1String("column")) {
            layout.columns.push_back(columnOf(value, fileName, number));
        } else {
            mistake(fileName, number, QStringLiteral("\"%1\" is not a key of a layout").arg(key));
        }
    }
    if (layout.title.isEmpty())
        mistake(fileName, int(lines.size()), QStringLiteral("the layout has no title"));
    if (layout.query.isEmpty())
        mistake(fileName, int(lines.size()), QStringLiteral("the layout has no query"));
    if (layout.columns.empty())
        mistake(fileName, int(lines.size()), QStringLiteral("the layout has no column"));
    return layout;
}

ReportLayout ReportLayout::load(const QString& path)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    // Checked before opening so that a missing file names its folder; a file that exists but
    // cannot be opened gives Qt's reason instead.
    if (!file.exists())
        throw ReportError(
            QStringLiteral("The report layout \"%1\" was not found in the folder \"%2\".")
                .arg(name, QFileInfo(path).absolutePath()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ReportError(QStringLiteral("The report layout \"%1\" cannot be read: %2")
                              .arg(name, file.errorString()));
    // Text mode turns CRLF into '\n' and the bytes are read as UTF-8; parse mistakes name only the
    // file name, not the folder.
    return parse(QString::fromUtf8(file.readAll()), name);
}

} // namespace creel::reports
