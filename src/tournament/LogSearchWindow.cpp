// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/LogSearchWindow.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/FieldValue.h"
#include "data/RecordSet.h"
#include "data/StoreError.h"
#include "editor/RecordEditor.h"
#include "logbook/OpenLog.h"
#include "shell/HelpKey.h"
#include "shell/WindowRegistry.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// The ten search buttons: what each criterion starts with.
struct SearchButton {
    const char* name;
    const char* caption;
    // The start of a LIKE criterion, up to and including the opening "'*"; search appends the
    // typed word and "*'".
    const char* criterion;
    // 0 puts the button in the left column of the button grid, 1 in the right.
    int column;
};

// Buttons fill each column in the order listed, five per column, so the right column starts with
// Command4 even though it comes after Command6 here.
const SearchButton searchButtons[] = {
    {"Command1", "Lakes or Rivers", "LAKE LIKE '*", 0},
    {"Command2", "Tournament", "TOURNAMENT LIKE '*", 0},
    {"Command3", "Launch Areas", "Ramp LIKE '*", 0},
    {"Command5", "Place of Finish", "[Place of Finish] LIKE '*", 0},
    {"Command6", "Weather", "Weather LIKE '*", 0},
    {"Command4", "Structure", "Structure LIKE '*", 1},
    {"Command7", "Best Depth", "[Best Depth] LIKE '*", 1},
    {"Command9", "Best Lure", "[Best Lure] LIKE '*", 1},
    {"Command8", "Fishing Notes", "Memo LIKE '*", 1},
    {"Command10", "Notebook", "Notebook LIKE '*", 1},
};

} // namespace

// Looks up the Date and Tournament field indexes once; line() reads every row through them.
TournamentLines::TournamentLines(const RecordSet& set, QObject* parent)
    : QAbstractListModel(parent), m_set(set), m_date(set.fieldIndex(QStringLiteral("Date"))),
      m_tournament(set.fieldIndex(QStringLiteral("Tournament"))),
      m_readFailure(new FailureLatch(this))
{
    // The latch's failed signal is passed on as storeFailed, which the window turns into a
    // message.
    connect(m_readFailure, &FailureLatch::failed, this, &TournamentLines::storeFailed);
}

void TournamentLines::clear()
{
    // Each reset clears the latch along with the rows, so the latch starts empty for the new
    // contents.
    beginResetModel();
    m_readFailure->clear();
    m_rows.clear();
    endResetModel();
}

void TournamentLines::showAll()
{
    beginResetModel();
    m_readFailure->clear();
    // Row i of the list is record i of the set, in the set's own order.
    m_rows.resize(size_t(m_set.recordCount()));
    for (int row = 0; row < m_set.recordCount(); ++row)
        m_rows[size_t(row)] = row;
    endResetModel();
}

void TournamentLines::show(std::vector<int> rows)
{
    beginResetModel();
    m_readFailure->clear();
    // The positions are taken as given. Each must be a row of the set, since line() and bookmark()
    // index it without a check.
    m_rows = std::move(rows);
    endResetModel();
}

// Formats the row as the date's display text, four spaces, then the tournament in parentheses.
QString TournamentLines::line(int index) const
{
    const int row = m_rows[size_t(index)];
    return fieldvalue::displayText(m_set.valueAt(row, m_date)) + QStringLiteral("    (") +
           fieldvalue::displayText(m_set.valueAt(row, m_tournament)) + QLatin1Char(')');
}

// Gives the record's bookmark rather than its row position; that bookmark is what openLog hands to
// the log window.
qint64 TournamentLines::bookmark(int index) const
{
    return m_set.bookmarkAt(m_rows[size_t(index)]);
}

int TournamentLines::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TournamentLines::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // A StoreError while reading a row goes to the latch and the row shows empty; data() runs
    // during painting and does not show the message itself.
    try {
        return line(index.row());
    } catch (const StoreError& e) {
        m_readFailure->note(e.message());
        return {};
    }
}

LogSearchWindow::LogSearchWindow(const Services& services, WindowRegistry& registry,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Search Tournament Logs"));
    parts::closeOnEscape(this);
    resize(520, 440);

    // Every tournament that has a date, in the file's own order, held while the window is.
    m_set = std::make_unique<RecordSet>(Connection::open(services.logDatabase()),
                                        QStringLiteral("SELECT * FROM Tournament WHERE Date"),
                                        RecordSet::Kind::Query);
    // The model keeps a reference to *m_set, so the set is made first and is held by the window
    // for as long as the model uses it.
    m_lines = new TournamentLines(*m_set, this);
    connect(m_lines, &TournamentLines::storeFailed, this, [this](const QString& message) {
        m_services.messages->show(this, MessageService::Icon::Critical, message);
    });
    // The list starts with every tournament; showCount(false) below then says "listed", not
    // "matched".
    m_lines->showAll();

    auto* layout = new QGridLayout(this);
    layout->addWidget(parts::label(this, QStringLiteral("Label1"), QStringLiteral("Search for:")),
                      0, 0);
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("Text1"));
    layout->addWidget(m_word, 0, 1);
    layout->addWidget(parts::label(this, QStringLiteral("Label2"),
                                   QStringLiteral("Tournaments that contain the search word.")),
                      1, 0, 1, 2);
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("List1"));
    list->setModel(m_lines);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(list, 2, 0, 1, 2);
    // Activating a row opens that tournament in the log window.
    connect(list, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { openLog(index.row()); });
    m_count = parts::label(this, QStringLiteral("lblFound"), QString());
    layout->addWidget(m_count, 3, 0, 1, 2);
    showCount(false);

    auto* buttons = new QGridLayout;
    buttons->addWidget(parts::label(this, QStringLiteral("Label3"), QStringLiteral("Search in:")),
                       0, 0, 1, 2);
    // The next free row of each button column. Both start at 1, under the "Search in:" label in
    // row 0, so each column fills rows 1 to 5.
    int rows[2] = {1, 1};
    for (const SearchButton& b : searchButtons) {
        auto* button = parts::button(this, QLatin1String(b.name), QLatin1String(b.caption));
        buttons->addWidget(button, rows[b.column]++, b.column);
        const QString criterion = QLatin1String(b.criterion);
        // Each button's lambda keeps its own copy of its criterion start.
        connect(button, &QPushButton::clicked, this, [this, criterion] { search(criterion); });
    }
    auto* help = parts::button(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    // Row 6 is left empty and stretches, pushing Help and Exit to the bottom of the column.
    buttons->addWidget(help, 7, 0);
    buttons->addWidget(exit, 7, 1);
    buttons->setRowStretch(6, 1);
    layout->addLayout(buttons, 0, 2, 4, 1);
    connect(help, &QPushButton::clicked, this, [this] { HelpKey(m_services).openHelp(this); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here, where RecordSet is complete, so the unique_ptr member can delete it.
LogSearchWindow::~LogSearchWindow() = default;

void LogSearchWindow::search(const QString& criterionStart)
{
    m_lines->clear();
    // The word goes in as typed: the criterion parser reads it and never hands it to SQL.
    const QString criterion = criterionStart + m_word->text() + QStringLiteral("*'");
    // With the Lakes or Rivers button and the word Lake, the criterion is "LAKE LIKE '*Lake*'",
    // with * on both sides of the word. An empty word gives "LAKE LIKE '**'".
    std::vector<int> found;
    try {
        m_set->findFirst(criterion);
        // findFirst and findNext move the set's position to each match in turn, and noMatch ends
        // the loop after the last one; each position is kept for the list.
        while (!m_set->noMatch()) {
            found.push_back(m_set->position());
            m_set->findNext(criterion);
        }
        m_lines->show(std::move(found));
        showCount(true);
    } catch (const StoreError&) {
        // What was found before the failure stays listed.
        m_lines->show(std::move(found));
        showCount(true);
        m_services.messages->show(this, MessageService::Icon::Warning,
                                  QStringLiteral("Please enter letters or numbers only.\n"
                                                 "No apostrophies or punctuation marks."),
                                  QStringLiteral("Search Error"));
        m_word->setFocus();
    }
}

void LogSearchWindow::showCount(bool searched)
{
    // The count is the number of rows now listed. Before any search it counts all tournaments as
    // listed; after a search it counts the matches, with a separate text for none.
    const int n = m_lines->rowCount();
    if (!searched)
        m_count->setText(n == 1 ? QStringLiteral("1 tournament listed.")
                                : QStringLiteral("%1 tournaments listed.").arg(n));
    else if (n == 0)
        m_count->setText(QStringLiteral("No tournament matched."));
    else
        m_count->setText(n == 1 ? QStringLiteral("1 tournament matched.")
                                : QStringLiteral("%1 tournaments matched.").arg(n));
}

void LogSearchWindow::openLog(int index)
{
    // An index outside the current list is ignored.
    if (index < 0 || index >= m_lines->rowCount())
        return;
    // showLogAt gets the "frmLogs" window from the registry and the row's bookmark; the two texts
    // are what it shows in the two cases they describe.
    showLogAt(m_services, m_registry.open(QStringLiteral("frmLogs"), this, false),
              m_lines->bookmark(index),
              {QStringLiteral("The log window has a log that is not saved yet. Save or Cancel "
                              "it there first, then choose the tournament again."),
               QStringLiteral("This tournament is no longer in the logs: it was deleted after "
                              "the search window opened.")});
}

} // namespace creel
