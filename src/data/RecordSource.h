// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace creel {

// A record source as the screens write it: a bare table name ("Tournament",
// "Best Tournament") or "Select * FROM <table> [WHERE ...] [Order By ...]". The store
// needs the table to write changes back; the rest of the text runs as it stands.
struct RecordSource {
    QString table;
    QString clauses; // " WHERE Date", " Order By Lake, Date" or empty

    // Throws a StoreError for any other form (another column list, a join, a second
    // statement).
    static RecordSource parse(const QString& text);
    bool isTable() const { return clauses.isEmpty(); }
};

} // namespace creel
