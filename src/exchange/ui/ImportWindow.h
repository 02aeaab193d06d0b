// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/CsvImport.h"
#include "platform/Services.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace creel {

class TaskPanel;

// Import (frmImport): a CSV file into one of the tables the user keeps by hand. The user
// picks the table and the file, matches the file's columns to the fields (remembered by
// header for next time), and sees before anything is written what the first rows become
// and every row that would be refused, with its reason. Import stores the accepted rows in
// one transaction. The file is read and checked off the window thread.
class ImportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImportWindow(const Services& services, QWidget* parent = nullptr);

    void chooseFile();
    // Reads the file (again) and checks every row against the mapping shown.
    void check();
    void import();
    bool isWorking() const;
    // Opens a file without the dialog (tests, and files dropped on the window).
    Q_INVOKABLE void openFile(const QString& path);

private:
    const exchange::ImportTarget& target() const;
    void showMapping(const exchange::Mapping& mapping);
    exchange::Mapping chosenMapping() const;
    exchange::ReadingRules chosenRules() const;
    void showPlan();
    void showChoice(QComboBox* box, int value);

    Services m_services;
    QComboBox* m_table;
    QLineEdit* m_path;
    QComboBox* m_encoding;
    QComboBox* m_dateOrder;
    QComboBox* m_numbers;
    QTableWidget* m_mapping;
    QObject* m_wheelGuard; // on every match box: see WheelOnlyWhenFocused
    QTableWidget* m_preview;
    QLabel* m_summary;
    QListWidget* m_refused;
    QPushButton* m_import;
    QLabel* m_checking;
    TaskPanel* m_task;

    std::shared_ptr<const exchange::CsvFile> m_file;
    std::shared_ptr<const exchange::ImportPlan> m_plan;
    int m_checks = 0; // the check whose outcome is shown: only the last one started
    bool m_checkRunning = false;
    bool m_showingMapping = false;
};

} // namespace creel
