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
    // An amount in ten-thousandths as a screen shows it, shared the same way.
    QString amount(qint64 tenThousandths);

private:
    static constexpr qsizetype bound = 512;
    bool keeps(qsizetype held);

    QHash<QByteArray, QString> m_texts;
    QByteArray m_lastStored; // the text handed out last, shared with the table above
    QString m_lastText;
    QHash<qint64, QString> m_amounts;
    bool m_varied = false;
};

} // namespace creel
