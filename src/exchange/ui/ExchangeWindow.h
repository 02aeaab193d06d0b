// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace creel {

class TaskPanel;
class TaskProgress;
class WindowRegistry;

// Spreadsheets (frmExchange): the whole log book leaves as one workbook or a folder of CSV
// files, or as a copy to share without the private records; records come in from a CSV
// file through the import window. Each runs off the window thread; the window says where
// the files went.
class ExchangeWindow : public QWidget {
    Q_OBJECT
public:
    ExchangeWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);

    void exportWorkbook();
    void exportCsvFolder();
    void writeSharedCopy();
    bool isBusy() const;

private:
    // Runs work off the window thread; says done, or the failure, when it ends.
    void run(std::function<void(TaskProgress&)> work, const QString& done);

    Services m_services;
    TaskPanel* m_task;
    QLabel* m_result;
};

} // namespace creel
