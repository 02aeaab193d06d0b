// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/UtilitiesPanel.h"

#include "data/DataSource.h"
#include "shell/WindowRegistry.h"
#include "widgets/CreelPicture.h"
#include "widgets/FailureLatch.h"
#include "widgets/ScreenParts.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// One counted table: the data source's object name, the table it reads, the label showing the
// count, the label's initial text and the phrase put after the number.
struct Counter {
    const char* source;
    const char* table;
    const char* label;
    const char* initial;
    const char* phrase;
};

// In the order the counters are refreshed.
const Counter counters[] = {
    {"Data4", "Lodging", "Label7", "Reservations", "  Lodging Reservations."},
    {"Data3", "Contacts", "Label6", "Contacts", "  Contacts saved."},
    {"Data2", "Memberships", "Label5", "Memberships", "  Memberships listed."},
    {"Data1", "Reminders", "Label4", "Reminders", "  Reminders pending."},
};

// One button that opens a registered window; an empty tooltip leaves the button without one.
struct Command {
    const char* name;
    const char* caption; // shown on the button
    const char* tooltip;
    const char* window;
};

// Every planning and money screen minimizes the panel while it is open; a command whose
// window the program does not have yet waits disabled.
const Command screenCommands[] = {
    {"cmdCalendar", "Calendar", "", "frmCalendar"},
    {"cmdReminders", "Reminders", "", "frmReminders"},
    {"cmdMembership", "Memberships", "", "frmMember"},
    {"cmdContacts", "Contacts", "", "frmContacts"},
    {"cmdLodging", "Lodging", "", "frmLodging"},
    {"cmdPatterns", "Patterns", " Show Fishing Patterns Form ", "frmPatterns"},
    {"cmdWinings", "Winnings", " Show Winnings and Sponsors Form ", "frmWinnings"},
    {"cmdBest", "Best", " Show Best Tournaments Form  ", "frmBest"},
    {"cmdPoints", "Points", " Show Points and Standings Form ", "frmPoints"},
    {"cmdExpenses", "Expenses", " Show Expenses Form ", "frmExpenses"},
    {"cmdPractise", "Practice", " Show Practice and Fishing Logs ", "frmPractise"},
    {"cmdSeason", "Season", " Show the Season Ledger ", "frmSeason"},
    {"cmdStats", "What Worked", " Show what worked: statistics of the logs ", "frmStats"},
    {"cmdExchange", "Spreadsheets", " Export the records to spreadsheets, or a copy to share ",
     "frmExchange"},
};

} // namespace

// Builds the panel once: heading and picture, the command grid, one data source and label per
// counter, the Exit button and the failure latch, then fills the counts.
UtilitiesPanel::UtilitiesPanel(const Services& services, WindowRegistry& registry, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_registry(registry)
{
    setObjectName(QStringLiteral("frmUtilities"));
    setWindowTitle(QStringLiteral("Utilities"));

    auto* layout = new QVBoxLayout(this);
    auto* heading = parts::label(this, QStringLiteral("Label3"), QStringLiteral("Utilities Panel"));
    QFont big = heading->font();
    // The heading is one and a half times the panel's font size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);
    layout->addWidget(parts::label(this, QStringLiteral("Label2"), QStringLiteral("Creelwise")));
    layout->addWidget(parts::label(this, QStringLiteral("Label1"),
                                   QStringLiteral("Tools to help with Tournament Planning")));
    auto* picture = parts::label(this, QStringLiteral("Image1"), QString());
    picture->setPixmap(creelPicture().scaledToHeight(90, Qt::SmoothTransformation));
    picture->setToolTip(QStringLiteral(" Click for picture credits "));
    // Clicking the picture opens the frmCredit window.
    m_registry.openOnClick(picture, QStringLiteral("frmCredit"), this);
    layout->addWidget(picture, 0, Qt::AlignRight);

    auto* commands = new QGridLayout;
    auto* moon = parts::button(this, QStringLiteral("cmdMoon"), QStringLiteral("Lunar Calendar"));
    connect(moon, &QPushButton::clicked, this, &UtilitiesPanel::openLunarCalendar);
    commands->addWidget(moon, 0, 0);
    int index = 1;
    for (const Command& c : screenCommands) {
        auto* b = parts::button(this, QLatin1String(c.name), QLatin1String(c.caption),
                                QLatin1String(c.tooltip));
        m_registry.connectCommand(b, QLatin1String(c.window), this, true);
        // Three buttons per row, with Lunar Calendar at index 0: Calendar goes to row 0 column 1,
        // Membership to row 1 column 0, Lodging to row 1 column 2, and the fourteenth command,
        // Spreadsheets, to row 4 column 2.
        commands->addWidget(b, index / 3, index % 3);
        ++index;
    }
    layout->addLayout(commands);

    for (const Counter& c : counters) {
        // Sources are appended in array order, which keeps m_counters parallel to counters.
        auto* source = DataSource::open(this, QLatin1String(c.source), services.logDatabase(),
                                        QLatin1String(c.table), RecordSet::Kind::Table);
        m_counters.append({source, QLatin1String(c.phrase)});
    }
    // Shown top to bottom as reminders, memberships, contacts, lodging.
    for (auto it = std::rbegin(counters); it != std::rend(counters); ++it)
        layout->addWidget(parts::label(this, QLatin1String(it->label), QLatin1String(it->initial)));

    auto* exit = parts::button(this, QStringLiteral("cmdExit"), QStringLiteral("    Exit"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(exit, 0, Qt::AlignRight);
    m_refreshFailure = new FailureLatch(this);
    // The latch reports a failure as a critical message from the message service.
    connect(m_refreshFailure, &FailureLatch::failed, this, [this](const QString& why) {
        m_services.messages->show(this, MessageService::Icon::Critical, why);
    });
    // The counts are filled once here; later they follow each activation of the window.
    refreshCounters();
}

// Each source is refreshed before it is read, and its label is found by name, so the label for
// every counter must have been created in the constructor first.
void UtilitiesPanel::refreshCounters()
{
    for (size_t i = 0; i < std::size(counters); ++i) {
        DataSource* source = m_counters[int(i)].first;
        source->refresh(); // the table's current number of rows, whoever added them
        findChild<QLabel*>(QLatin1String(counters[i].label))
            ->setText(QString::number(source->recordCount()) + m_counters[int(i)].second);
    }
}

// guardedBy runs refreshCounters and passes a failure to the latch; only when the refresh went
// through is the latch cleared. Every event, activation or not, still goes on to QWidget::event.
bool UtilitiesPanel::event(QEvent* event)
{
    // Closing the message activates the panel again: a failure that lasts is reported once,
    // after this event, and again only once a refresh has gone through in between.
    if (event->type() == QEvent::WindowActivate &&
        guardedBy([this](const QString& why) { m_refreshFailure->note(why); },
                  [this] { refreshCounters(); }))
        m_refreshFailure->clear();
    return QWidget::event(event);
}

void UtilitiesPanel::openLunarCalendar()
{
    // The Lunar Calendar command opens the window registered as frmMain, beside the panel.
    m_registry.open(QStringLiteral("frmMain"), this, false);
}

} // namespace creel
