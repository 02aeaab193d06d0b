// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ScreenCatalog.h"

namespace creel {

// Adds one IfMinimized step per name, in order, and leaves otherwise empty.
RestoreRule RestoreRule::ifMinimized(const QStringList& windows)
{
    RestoreRule rule;
    for (const QString& w : windows)
        rule.steps.append({w, When::IfMinimized});
    return rule;
}

void ScreenCatalog::add(const QString& window, Maker make, RestoreRule restore)
{
    // QHash::insert replaces an earlier entry of the same name, so the last add wins.
    m_entries.insert(window, {std::move(make), std::move(restore)});
}

const ScreenCatalog::Entry* ScreenCatalog::find(const QString& window) const
{
    const auto it = m_entries.constFind(window);
    // Returns a pointer into the hash, which a later add may invalidate.
    return it == m_entries.constEnd() ? nullptr : &*it;
}

} // namespace creel
