#pragma once

#include <QString>
#include <stdexcept>

namespace creel {

// A record store operation that could not be carried out. The message is written for the
// user: the command that called the store shows it as it stands.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace creel
