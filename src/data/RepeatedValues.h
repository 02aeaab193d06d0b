// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace creel {

// The texts one column of a record set repeats, each read into one shared string: a lake,
// a lure or a division comes back in row after row, and thousands of copies of it would
// each cost an allocation to make and another to free. A column with more distinct values
// than the bound stops keeping them, since its values hardly repeat.
class RepeatedValues {
public:
    // The text of the stored bytes (UTF-8), shared with every earlier row that held them.
    QString text(const QByteArray& stored);
    // Money in ten-thousandths, and an amount kept as a plain number, as a screen shows
    // them, shared the same way.
    QString money(qint64 tenThousandths);
    QString amount(double amount);

private:
    static constexpr qsizetype bound = 512;
    bool keeps(qsizetype held);
    qsizetype held() const { return m_texts.size() + m_money.size() + m_amounts.size(); }

    QHash<QByteArray, QString> m_texts;
    QByteArray m_lastStored; // the text handed out last, shared with the table above
    QString m_lastText;
    QHash<qint64, QString> m_money;
    QHash<qint64, QString> m_amounts; // by the bits of the double
    bool m_varied = false;
};

} // namespace creel
