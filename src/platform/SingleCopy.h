// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace creel {

// One running copy of the program per program folder. The first copy listens on a local
// socket in the user's private runtime folder, named after its program folder; a copy
// started later on the same folder reaches it, asks it to bring its window forward, and
// ends. Copies on other program folders do not see each other.
class SingleCopy : public QObject {
    Q_OBJECT
public:
    explicit SingleCopy(const QString& programFolder, QObject* parent = nullptr);
    ~SingleCopy() override;

    // Whether a copy already runs on this folder; it has then been asked to come forward.
    bool askRunningCopyForward();
    // Listens for later copies; bringForward runs on this thread for each of them. A copy
    // that listens already only takes the new bringForward.
    void listen(std::function<void()> bringForward);
    // The start of a copy: false when another runs on this folder (asked forward), else
    // this copy listens from now on. The check and the listening are one step under a lock
    // file, so that of two copies started at the same moment exactly one runs.
    bool claim();

    // The socket's path: the runtime folder and a name made from the program folder.
    const QString& socketPath() const { return m_path; }

private:
    QString m_path;
    QLocalServer* m_server = nullptr;
    std::function<void()> m_bringForward;
};

} // namespace creel
