#pragma once

#include "platform/Services.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace creel {

// Keeps each window of the program at most once. Opening an open window brings it up
// again; an opener that a window minimizes is set back to normal when that window closes.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    explicit WindowRegistry(const Services& services, QObject* parent = nullptr);

    // Shows the window called name, made by factory the first time. A store failure while
    // it is made is shown in one message and no window opens. Returns the window or null.
    QWidget* open(const QString& name, const Factory& factory, QWidget* opener,
                  bool minimizeOpener);
    QWidget* find(const QString& name) const;
    // Closes every window the registry knows, dropping records still pending.
    void closeAll();

private:
    void restoreOpener(QWidget* opener);

    Services m_services;
    QHash<QString, QPointer<QWidget>> m_windows;
};

} // namespace creel
