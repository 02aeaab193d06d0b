// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ledger/SeasonLedger.h"
#include "platform/Services.h"
#include "tasks/LatestTask.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace creel {

class FailureLatch;
class SeasonCharts;

// The season ledger (frmSeason): what each tournament of a season cost and earned, the
// totals of the season and of each trail, the season's sponsors, charts of the net, the
// ledger as CSV and the printed season book.
// It reads the records again whenever the season, the trail or a switch changes and
// whenever it becomes the active window, so that what the expenses and winnings windows
// just saved is in it.
class SeasonLedgerWindow : public QWidget {
    Q_OBJECT
public:
    explicit SeasonLedgerWindow(const Services& services, QWidget* parent = nullptr);

    const ledger::Ledger& shown() const { return m_ledger; }
    // Whether a read of the season is still out; what it finds replaces what is shown
    // (exports and the book take what is shown).
    bool isReading() const { return m_reading > 0; }

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildChoices();
    QWidget* buildTotals();
    QWidget* buildSponsors();
    void refresh();
    void showReading();
    void showLines();
    void showTotals();
    void fillSponsors();
    void tick(QListWidgetItem* item);
    void exportCsv();
    void exportChart();
    void printBook();
    ledger::Season season() const;

    Services m_services;
    ledger::Ledger m_ledger;
    QSpinBox* m_year = nullptr;
    QComboBox* m_startMonth = nullptr;
    QComboBox* m_trail = nullptr;
    QCheckBox* m_prizes = nullptr;
    QTableWidget* m_lines = nullptr;
    QTabWidget* m_pages = nullptr;
    SeasonCharts* m_charts = nullptr;
    QList<ledger::SeasonNet> m_seasons;
    QListWidget* m_sponsors = nullptr;
    FailureLatch* m_failure = nullptr;
    QLabel* m_readingLabel = nullptr;
    int m_reading = 0; // reads out; only the last one started is shown
    LatestTask m_read;
};

} // namespace creel
