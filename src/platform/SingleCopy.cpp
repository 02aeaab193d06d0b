// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SingleCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QLocalSocket>
#include <QStandardPaths>

namespace creel {
namespace {

const QByteArray forward = QByteArrayLiteral("forward\n");

QString socketPathFor(const QString& programFolder)
{
    const QFileInfo folder(programFolder);
    const QString canonical =
        folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath() : folder.canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return QDir(runtime).filePath(QStringLiteral("creelwise-") + QString::fromLatin1(hash));
}

} // namespace

SingleCopy::SingleCopy(const QString& programFolder, QObject* parent)
    : QObject(parent), m_path(socketPathFor(programFolder))
{
}

SingleCopy::~SingleCopy() = default;

bool SingleCopy::askRunningCopyForward()
{
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(forward);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleCopy::claim()
{
    // Without the lock both copies would find nobody, and the second, failing to listen,
    // would take the first one's socket for a crashed copy's. A lock left by a killed copy
    // is stale and taken over; where no lock can be made, the copy goes on as before.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    lock.tryLock(10000);
    if (askRunningCopyForward())
        return false;
    listen(nullptr);
    return true;
}

void SingleCopy::listen(std::function<void()> bringForward)
{
    m_bringForward = std::move(bringForward);
    if (m_server)
        return;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that crashed answers nobody: it is taken over.
    if (!m_server->listen(m_path)) {
        QLocalServer::removeServer(m_path);
        m_server->listen(m_path);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Only the one request is understood; anything else is dropped unread.
                if (socket->canReadLine() && socket->readLine() == forward && m_bringForward)
                    m_bringForward();
                socket->disconnectFromServer();
            });
        }
    });
}

} // namespace creel
