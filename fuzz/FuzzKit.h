// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the application object and a fixed locale made once, and a
// scratch folder of its own (in memory where the system has one) for the inputs that the
// program reads as files.
namespace creel::fuzz {

// Makes the application object on the first call; every target calls it first.
void start();

QString scratchFolder();

// Writes the input as the whole file name in the scratch folder and returns its path.
QString writeInput(const QString& name, const uint8_t* data, size_t size);

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the run as a finding when a property the program relies on does not hold.
void require(bool holds, const char* what, const QString& input);

} // namespace creel::fuzz
