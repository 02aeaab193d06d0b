// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catches/CatchLog.h"
#include "platform/Services.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStringListModel;
class QTableWidget;

namespace creel {

class DataSource;

// The fish of the log day on show in a tournament or practice log window (frmCatches):
// entered one after the other as they are weighed, keyboard first (Enter stores the fish and
// makes ready for the next), with the live limit for a tournament day (the heaviest fish of
// the trail's limit, their weight, the fish to cull) and one command that fills the log's
// own figures from them. It follows the log window's current record, and rests while the
// log itself is being written.
class CatchesWindow : public QWidget {
    Q_OBJECT
public:
    // owner: the log's table, "Tournament" or "Practise".
    CatchesWindow(const Services& services, DataSource* logs, const QString& owner,
                  QWidget* parent = nullptr);

    // The fish of the day on show, as read last.
    const QList<catches::Catch>& day() const { return m_day; }

    // Stores what the entry line holds: the fish chosen by Edit, or a new one. Returns false
    // (the user was told what is wrong) when a value is none.
    bool saveEntry();
    void editChosen();
    void cancelEntry();
    void deleteChosen();
    // Writes Fish Caught, Fish Weighed, Total Pounds and Big Fish of the log from its fish,
    // after showing the figures and any value typed in the log that they replace.
    void fillLog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followLog();
    void reload();
    void showDay();
    void showLimit();
    void clearEntry(bool keepHabits);
    catches::Units units() const;
    bool isTournament() const;

    Services m_services;
    DataSource* m_logs;
    QString m_owner;
    qint64 m_record = 0;
    QString m_trail;
    QList<catches::Catch> m_day;
    qint64 m_editing = 0; // the fish Edit put in the entry line; 0: a new one

    QLabel* m_heading = nullptr;
    QSpinBox* m_dayNumber = nullptr;
    QComboBox* m_units = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_time = nullptr;
    QComboBox* m_species = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_lure = nullptr;
    QLineEdit* m_colour = nullptr;
    QLineEdit* m_depth = nullptr;
    QLineEdit* m_structure = nullptr;
    QLineEdit* m_spot = nullptr;
    QStringListModel* m_spots = nullptr; // the day's lake's spots, offered as one is typed
    QComboBox* m_fate = nullptr;
    QLineEdit* m_notes = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QLabel* m_limit = nullptr;
    QLabel* m_cull = nullptr;
    QSpinBox* m_limitSize = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QPushButton* m_fill = nullptr;
};

// The log window's "Catches" command: opens (or brings up) the window of the catches of its
// current record, made on first use.
QPushButton* catchesCommand(QWidget* parent, const Services& services, DataSource* logs,
                            const QString& owner, QWidget* window);

} // namespace creel
