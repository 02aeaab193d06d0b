// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace creel {

// A record store operation that could not be carried out. The message is written for the
// user: the command that called the store shows it as it stands. The kind is what callers
// decide on; the words are only ever shown.
class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Missing,  // the file is not there
        Locked,   // another program holds it
        ReadOnly, // it, or its folder, cannot be written
        DiskFull,
        Damaged,   // the engine cannot read it as a database
        NotOurs,   // a sound database, but not one of ours (tables or fields missing, code in it)
        Newer,     // written by a newer version of Creelwise
        Cancelled, // the user stopped the work before it changed anything
    };

    // code: the database engine's primary result code, 0 when the failure is our own; the
    // kind follows from it.
    explicit StoreError(const QString& message, int code = 0)
        : StoreError(message, kindOf(code), code)
    {
    }
    StoreError(const QString& message, Kind kind, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_kind(kind)
    {
    }
    const QString& message() const { return m_message; }
    int code() const { return m_code; }
    Kind kind() const { return m_kind; }

    // The kind an engine result code stands for.
    static Kind kindOf(int code);

private:
    QString m_message;
    int m_code = 0;
    Kind m_kind = Kind::Other;
};

// Why a file at path could not be written, as the user is told: "The disk is full." when the
// disk that holds it has no room left, else the system's words (or plain ones for the "Unknown
// error" a failed write may leave).
QString whyNotWritten(const QString& path, const QString& systemWords);

} // namespace creel
