#pragma once

#include <QString>
#include <stdexcept>

namespace creel {

// A record store operation that could not be carried out. The message is written for the
// user: the command that called the store shows it as it stands.
class StoreError : public std::runtime_error {
public:
    // code: the database engine's primary result code, 0 when the failure is our own.
    explicit StoreError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code)
    {
    }
    const QString& message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code = 0;
};

} // namespace creel
