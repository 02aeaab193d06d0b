// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

#include <QAbstractListModel>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;

namespace creel {

class FailureLatch;
class RecordSet;
class WindowRegistry;

// The lines of the search list: rows of the record set, each shown as its date, four
// blanks and the tournament in parentheses. Lines are made only when the list shows them.
class TournamentLines : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TournamentLines(const RecordSet& set, QObject* parent = nullptr);

    void clear();
    void showAll();
    void show(std::vector<int> rows); // rows of the set, in the order to list them
    QString line(int index) const;
    qint64 bookmark(int index) const; // the tournament's identity in the file

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    // A line that could not be read shows empty; the first failure is reported once.
    void storeFailed(const QString& message);

private:
    const RecordSet& m_set;
    int m_date;
    int m_tournament;
    std::vector<int> m_rows;
    FailureLatch* m_readFailure;
};

// The log search (frmFind): lists the tournaments whose chosen field holds a word. It only
// reads, on a record set of its own taken when it opens. Searching never moves the log
// window; a double-click on a line is the user asking for that tournament's log.
class LogSearchWindow : public QWidget {
    Q_OBJECT
public:
    LogSearchWindow(const Services& services, WindowRegistry& registry, QWidget* parent = nullptr);
    ~LogSearchWindow() override;

    const TournamentLines& lines() const { return *m_lines; }
    // Lists the tournaments whose field, as the criterion text begins, holds the word.
    void search(const QString& criterionStart);
    // Brings up the log window on the tournament of the line, unless a log is being
    // written there.
    void openLog(int index);

private:
    void showCount(bool searched);

    Services m_services;
    WindowRegistry& m_registry;
    std::unique_ptr<RecordSet> m_set;
    TournamentLines* m_lines = nullptr;
    QLineEdit* m_word = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace creel
