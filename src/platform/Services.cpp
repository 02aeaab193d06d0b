#include "platform/Services.h"

#include "data/Schema.h"

#include <QDir>

namespace creel {

QString Services::programFile(const QString& fileName) const
{
    return QDir(programFolder).filePath(fileName);
}

QString Services::logDatabase() const
{
    return programFile(schema::logFileName);
}

QString Services::vaultDatabase() const
{
    return programFile(schema::vaultFileName);
}

} // namespace creel
