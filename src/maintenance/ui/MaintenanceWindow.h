// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QWidget>

class QLabel;

namespace creel {

class TaskPanel;

// The database utility (frmDbutility): backup, restore and repair of the log database,
// with every other window of the program closed. Closing it ends the program.
class MaintenanceWindow : public QWidget {
    Q_OBJECT
public:
    explicit MaintenanceWindow(const Services& services, QWidget* parent = nullptr);

    void showTask(const QString& panel);
    void backup();
    void restore();
    void repair();

    // Whether a task runs; it runs off the window thread and the window stays live.
    bool isBusy() const;

    // 976.5625 KB: the size in KB with up to 15 significant digits, no trailing zeros.
    static QString sizeText(qint64 bytes);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the file is free for a task; says why not when it is not.
    bool fileIsFree();
    void showLastBackup();

    Services m_services;
    QLabel* m_lastBackup = nullptr;
    TaskPanel* m_task = nullptr;
    bool m_closeWhenDone = false;
};

} // namespace creel
