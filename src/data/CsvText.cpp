// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CsvText.h"

namespace creel::csv {

// Any of these first characters marks a text as a formula; the apostrophe added below also forces
// quotes, so =1+2 is written as "'=1+2".
QString text(const QString& text)
{
    static const QString risky = QStringLiteral("=+-@\t\r");
    const bool formula = !text.isEmpty() && risky.contains(text.front());
    const QString shown = formula ? QLatin1Char('\'') + text : text;
    if (!formula && !shown.contains(QLatin1Char(',')) && !shown.contains(QLatin1Char('"')) &&
        !shown.contains(QLatin1Char('\n')) && !shown.contains(QLatin1Char('\r')))
        return shown;
    return QLatin1Char('"') + QString(shown).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString line(const QStringList& fields)
{
    // Fields are joined as given, so each text field must already have been quoted by text().
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

} // namespace creel::csv
