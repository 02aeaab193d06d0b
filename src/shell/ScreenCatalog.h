// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace creel {

class WindowRegistry;

// What a window sets back to normal size when it closes. Each step names a window and when
// it is restored; `otherwise` is restored when no step restored anything. Windows that no
// longer exist are passed over.
struct RestoreRule {
    enum class When { IfMinimized, Always };
    struct Step {
        QString window = {};
        When when = When::IfMinimized;
    };
    QList<Step> steps = {};
    QString otherwise = {};

    static RestoreRule none() { return {}; }
    static RestoreRule ifMinimized(const QStringList& windows);
};

// The windows of the program by name: how to make each, and what it restores when it
// closes. The executable fills it once; screens open each other by name through the
// window registry, so that no screen includes another.
class ScreenCatalog {
public:
    using Maker = std::function<QWidget*(const Services&, WindowRegistry&)>;
    struct Entry {
        Maker make;
        RestoreRule restore;
    };

    void add(const QString& window, Maker make, RestoreRule restore);
    const Entry* find(const QString& window) const;
    bool contains(const QString& window) const { return m_entries.contains(window); }
    QStringList windows() const { return m_entries.keys(); }

private:
    QHash<QString, Entry> m_entries;
};

} // namespace creel
