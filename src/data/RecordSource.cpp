// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RecordSource.h"

#include "data/StoreError.h"

#include <QRegularExpression>

namespace creel {

RecordSource RecordSource::parse(const QString& text)
{
    static const QRegularExpression select(
        QStringLiteral(
            R"(^\s*select\s+\*\s+from\s+(\[[^\]]+\]|\w+)((?:\s+(?:where|order\s+by)\b.*)?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bareName(QStringLiteral(R"(^\s*(\[[^\]]+\]|[\w /]+?)\s*$)"));

    const auto strip = [](QString name) {
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        return name;
    };
    // Any semicolon, even one inside a quoted value, refuses the text, so no second statement can
    // follow the clauses that run as they stand.
    if (text.contains(QLatin1Char(';')))
        throw StoreError(QStringLiteral("The record source \"%1\" cannot be read.").arg(text));
    // "Select * FROM [Best Tournament] Order By Date" gives the table Best Tournament and the
    // clauses " Order By Date", leading space kept.
    if (auto m = select.match(text); m.hasMatch())
        return {strip(m.captured(1)), m.captured(2)};
    // The select check stops text like "Select Lake" from passing as a table name.
    if (auto m = bareName.match(text);
        m.hasMatch() && !text.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
        return {strip(m.captured(1)), QString()};
    throw StoreError(QStringLiteral("The record source \"%1\" cannot be read.").arg(text));
}

} // namespace creel
