// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RunningCopies.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace creel {

RunningCopies::RunningCopies(const QString& programFolder)
{
    const QByteArray path = QFile::encodeName(QDir(programFolder).filePath("creelwise.lock"));
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_SH);
}

RunningCopies::~RunningCopies()
{
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with the descriptor
}

bool RunningCopies::othersRunning()
{
    if (m_fd < 0)
        return false;
    // Alone, the shared lock can be made exclusive; then it is made shared again.
    const bool alone = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    ::flock(m_fd, LOCK_SH);
    return !alone;
}

} // namespace creel
