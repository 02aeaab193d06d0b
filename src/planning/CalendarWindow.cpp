// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/CalendarWindow.h"

#include "data/Connection.h"
#include "editor/StartsNewOnDay.h"
#include "shell/WindowRegistry.h"
#include "widgets/FailureLatch.h"
#include "widgets/Look.h"
#include "widgets/ScreenParts.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace creel {

// The month starts on today's date from the services' clock, and its busy days are marked at once
// and again on every page change.
CalendarWindow::CalendarWindow(const Services& services, WindowRegistry& registry, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral(" Calendar"));

    m_month = new QCalendarWidget(this);
    m_month->setObjectName(QStringLiteral("MonthView1"));
    m_month->setSelectedDate(services.clock->today());
    m_month->setGridVisible(true);
    look::setReadableHighlight(m_month);
    // Paging to another month fires currentPageChanged; the marking runs through guarded with the
    // message service, so a failing read is handled there instead of leaving the slot.
    connect(m_month, &QCalendarWidget::currentPageChanged, this,
            [this] { guarded(*m_services.messages, this, [this] { markBusyDays(); }); });

    auto* tournament =
        parts::button(this, QStringLiteral("cmdLog"), QStringLiteral("Schedule a new Tournament"));
    connect(tournament, &QPushButton::clicked, this, [this] {
        startNew(QStringLiteral("frmAddtourn"), QStringLiteral("Tournament Schedule"));
    });
    auto* reminder =
        parts::button(this, QStringLiteral("cmdReminder"), QStringLiteral("Add a new Reminder"));
    connect(reminder, &QPushButton::clicked, this,
            [this] { startNew(QStringLiteral("frmReminders"), QStringLiteral("Reminders")); });
    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_month, 1);
    layout->addWidget(tournament);
    layout->addWidget(reminder);
    layout->addWidget(exit, 0, Qt::AlignRight);
    // The first month is marked here because currentPageChanged is not emitted for the page the
    // widget starts on.
    guarded(*m_services.messages, this, [this] { markBusyDays(); });
}

// Marks one shown month at a time: for February 2024 the range is 2024-02-01 to 2024-02-29, the
// last day found by going one month on from the 1st and one day back. Dates are compared as ISO
// text, which sorts in date order, and UNION drops a day that holds both a tournament and a
// reminder.
void CalendarWindow::markBusyDays()
{
    const QDate first(m_month->yearShown(), m_month->monthShown(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // A null date clears every date format in QCalendarWidget, so days made bold for an earlier
    // month do not stay bold.
    m_month->setDateTextFormat(QDate(), QTextCharFormat()); // the month shown before
    Statement days(Connection::open(m_services.logDatabase(), Connection::Mode::ReadOnly),
                   QStringLiteral("SELECT Date FROM Tournament WHERE Date BETWEEN ?1 AND ?2 "
                                  "UNION SELECT Date FROM Reminders WHERE Date BETWEEN ?1 AND ?2"));
    days.bind(1, first.toString(Qt::ISODate));
    days.bind(2, last.toString(Qt::ISODate));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    while (days.step()) {
        // A stored Date that does not parse as an ISO date is skipped rather than marked.
        const QDate day = QDate::fromString(days.value(0).toString(), Qt::ISODate);
        if (day.isValid())
            m_month->setDateTextFormat(day, bold);
    }
}

// The result of the target's startNewOnDay decides what happens here: on Started the calendar
// closes without restoring, on RecordPending the user is warned and the calendar stays open, and
// on Failed nothing more is shown.
void CalendarWindow::startNew(const QString& window, const QString& what)
{
    const QDate day = m_month->selectedDate();
    // dynamic_cast of a null pointer is null, so a window that could not be opened and one that
    // cannot start a record on a day both end here quietly.
    auto* target = dynamic_cast<StartsNewOnDay*>(m_registry.open(window, this, false));
    if (!target)
        return;
    switch (target->startNewOnDay(day)) {
    case StartsNewOnDay::Outcome::Started:
        m_registry.closeWithoutRestoring(this);
        break;
    case StartsNewOnDay::Outcome::RecordPending:
        // The "what" argument names the target window in the warning, e.g. "The Reminders has a
        // record that is not saved yet."
        m_services.messages->warn(
            this, QStringLiteral("The %1 has a record that is not saved yet. Save or Cancel it "
                                 "there first, then choose the day again.")
                      .arg(what));
        break;
    case StartsNewOnDay::Outcome::Failed:
        break; // New said why
    }
}

} // namespace creel
