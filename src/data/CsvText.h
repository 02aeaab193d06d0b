// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// How every CSV file of the program is written: RFC 4180 fields, lines ended by CRLF, and
// texts that a spreadsheet would run as a formula put after an apostrophe.
namespace creel::csv {

// A text as a field: quoted when it holds a comma, a quote or a line break, or when it
// starts with =, +, -, @, a tab or a carriage return; such a start is put after an
// apostrophe, so that a spreadsheet opening the file shows the text and runs nothing.
QString text(const QString& text);

// Fields already written (texts through text(); dates, numbers and amounts as they are, so
// that a negative amount stays a number) joined into one line with its CRLF.
QString line(const QStringList& fields);

} // namespace creel::csv
