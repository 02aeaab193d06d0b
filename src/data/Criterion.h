// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace creel {

// A find criterion of the form  FIELD LIKE 'pattern'  (the field may be in brackets).
// '*' in the pattern matches any run of characters; every other character, '?' and '#'
// included, stands for itself. Letter case is ignored and an empty field never matches.
// The criterion is evaluated here, against values the store read: none of its text ever
// becomes part of an SQL statement.
class Criterion {
public:
    // Throws a StoreError when the text is not of that form (a stray apostrophe in the
    // word, a missing LIKE, text after the closing apostrophe).
    static Criterion parse(const QString& text);

    const QString& field() const { return m_field; }
    const QString& pattern() const { return m_pattern; }
    bool matches(const QString& value) const;

private:
    QString m_field;
    QString m_pattern;
    QStringList m_pieces; // the runs between the stars
    bool m_anchoredStart = true;
    bool m_anchoredEnd = true;
};

} // namespace creel
