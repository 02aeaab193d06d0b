// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/StoreError.h"
#include "platform/Services.h"

#include <QObject>
#include <exception>

namespace creel {

// No exception may cross a Qt event, paint, model or slot boundary: Qt is built to unwind
// through none of them. A slot's work runs inside guardedBy(), which hands a failure's text
// to report and says whether the work finished.
template <typename Report, typename Work> bool guardedBy(Report&& report, Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (const StoreError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QStringLiteral("Creelwise could not finish this: %1")
                   .arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        report(QStringLiteral("Creelwise could not finish this: an unexpected failure."));
    }
    return false;
}

// The same, shown in one critical message.
template <typename Work>
bool guarded(MessageService& messages, QWidget* parent, Work&& work) noexcept
{
    return guardedBy(
        [&](const QString& text) { messages.show(parent, MessageService::Icon::Critical, text); },
        std::forward<Work>(work));
}

// Reads made while Qt paints or asks a model may fail (another program holds the file).
// They show an empty value and note the failure here; the first failure since the last
// clear() is reported once, after the paint, through failed(). Reporting from inside the
// paint would open a message box in the middle of it, and one per cell.
class FailureLatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void note(const QString& message) noexcept;
    void clear() { m_noted = false; }
    bool hasNoted() const { return m_noted; }

signals:
    void failed(const QString& message);

private:
    bool m_noted = false;
};

} // namespace creel
