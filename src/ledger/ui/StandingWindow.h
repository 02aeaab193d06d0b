// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ledger/Standing.h"
#include "platform/Services.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace creel {

class FailureLatch;

// A trail's standing computed from the logs (frmStanding): the trail's points rule, which
// can start from one of the rules offered and is kept per trail; each logged tournament of
// the season with its place, points and whether they count; the total beside the points
// typed in the points window; the printed standing.
class StandingWindow : public QWidget {
    Q_OBJECT
public:
    explicit StandingWindow(const Services& services, QWidget* parent = nullptr);

    const ledger::Standing& shown() const { return m_standing; }
    // The rule as the boxes give it.
    ledger::PointsRule rule() const;

public slots:
    // Shows the trail (the points window opens the standing of the trail it shows).
    void showTrail(const QString& trail);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildChoices();
    QWidget* buildRule();
    QWidget* buildTotals();
    void fillTrails();
    void loadRule();
    void setRule(const ledger::PointsRule& rule);
    void ruleChanged();
    void saveRule();
    void refresh();
    void showEvents();
    void markBigFish(int row, bool had);
    void print();

    Services m_services;
    ledger::Standing m_standing;
    QComboBox* m_trail = nullptr;
    QSpinBox* m_year = nullptr;
    QComboBox* m_starter = nullptr;
    QComboBox* m_byPlace = nullptr;
    QLineEdit* m_table = nullptr;
    QSpinBox* m_start = nullptr;
    QSpinBox* m_step = nullptr;
    QSpinBox* m_floor = nullptr;
    QSpinBox* m_entering = nullptr;
    QSpinBox* m_bigFish = nullptr;
    QSpinBox* m_bestOf = nullptr;
    QSpinBox* m_dropWorst = nullptr;
    QLabel* m_ruleState = nullptr;
    QTableWidget* m_events = nullptr;
    FailureLatch* m_failure = nullptr;
    bool m_filling = false;
};

} // namespace creel
