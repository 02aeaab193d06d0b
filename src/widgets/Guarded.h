#pragma once

#include "data/StoreError.h"
#include "platform/Services.h"

#include <QObject>
#include <exception>

namespace creel {

// No exception may cross a Qt event, paint, model or slot boundary: Qt is built to unwind
// through none of them. A slot's work runs inside guarded(), which shows a failure in one
// message and reports whether the work finished.
template <typename Work>
bool guarded(MessageService& messages, QWidget* parent, Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (const StoreError& e) {
        messages.show(parent, MessageService::Icon::Critical, e.message());
    } catch (const std::exception& e) {
        messages.show(parent, MessageService::Icon::Critical,
                      QStringLiteral("Creelwise could not finish this: %1")
                          .arg(QString::fromLocal8Bit(e.what())));
    }
    return false;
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
