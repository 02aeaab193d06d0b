#include "data/RepeatedValues.h"

#include "data/FieldValue.h"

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
        if (!keeps(m_texts.size() + m_amounts.size()))
            return read;
        // The key is copied: the bytes handed in belong to the statement's row.
        it = m_texts.insert(QByteArray(stored.constData(), stored.size()), read);
    }
    m_lastStored = it.key();
    m_lastText = *it;
    return m_lastText;
}

QString RepeatedValues::amount(qint64 tenThousandths)
{
    if (m_varied)
        return money::format(tenThousandths);
    if (const auto it = m_amounts.constFind(tenThousandths); it != m_amounts.constEnd())
        return *it;
    QString shown = money::format(tenThousandths);
    if (keeps(m_texts.size() + m_amounts.size()))
        m_amounts.insert(tenThousandths, shown);
    return shown;
}

} // namespace creel
