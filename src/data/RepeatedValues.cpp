// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/RepeatedValues.h"

#include "data/FieldValue.h"

#include <bit>

namespace creel {

bool RepeatedValues::keeps(qsizetype held)
{
    if (held >= bound)
        m_varied = true;
    return !m_varied;
}

QString RepeatedValues::text(const QByteArray& stored)
{
    if (m_varied)
        return QString::fromUtf8(stored.constData(), stored.size());
    // Most often it is the text of the row before.
    if (stored == m_lastStored)
        return m_lastText;
    auto it = m_texts.constFind(stored);
    if (it == m_texts.constEnd()) {
        QString read = QString::fromUtf8(stored.constData(), stored.size());
        if (!keeps(held()))
            return read;
        // The key is copied: the bytes handed in belong to the statement's row.
        it = m_texts.insert(QByteArray(stored.constData(), stored.size()), read);
    }
    m_lastStored = it.key();
    m_lastText = *it;
    return m_lastText;
}

namespace {

// The shown text of a value from the table of those read before, or made and kept there.
template <class Key, class Make>
QString shared(QHash<Key, QString>& table, const Key& key, bool keep, Make&& make)
{
    if (const auto it = table.constFind(key); it != table.constEnd())
        return *it;
    QString shown = make();
    if (keep)
        table.insert(key, shown);
    return shown;
}

} // namespace

QString RepeatedValues::money(qint64 tenThousandths)
{
    const auto make = [tenThousandths] { return money::format(tenThousandths); };
    if (m_varied)
        return make();
    return shared(m_money, tenThousandths, keeps(held()), make);
}

QString RepeatedValues::amount(double amount)
{
    const auto make = [amount] { return fieldvalue::amountText(amount); };
    if (m_varied)
        return make();
    // By its bits: 0 and -0 show apart, and a value that is no number finds itself.
    return shared(m_amounts, std::bit_cast<qint64>(amount), keeps(held()), make);
}

} // namespace creel
