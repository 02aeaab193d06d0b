// SPDX-License-Identifier: GPL-3.0-or-later
#include "tournament/ReportsPanel.h"

#include "widgets/ScreenParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace creel {
namespace {

// One report's row: the command's object name, its caption, the words shown beside it and the
// report layout file it previews.
struct LogReport {
    const char* command;
    const char* caption;
    const char* description;
    const char* layout;
};

// One grid row per entry, in this order; a new entry adds a row with its own command.
const LogReport logReports[] = {
    {"cmdReportpof", "Place of Finish", "View your Place of Finish in each Tournament.", "pof.rpt"},
    {"cmdReportfish", "Fish Weighed In", "Shows Total Weight and Fish Weighed in.", "fish.rpt"},
    {"cmdReportlogs", "Tournament Logs", "Complete Tournament Log Report.", "log.rpt"},
};

} // namespace

ReportsPanel::ReportsPanel(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services)
{
    setObjectName(QStringLiteral("frmReports"));
    setWindowTitle(QStringLiteral("Reports"));
    parts::closeOnEscape(this);

    auto* layout = new QVBoxLayout(this);
    auto* outer =
        parts::panel(this, QStringLiteral("jcFrames1"), QStringLiteral("Tournament Reports"));
    auto* outerLayout = new QVBoxLayout(outer);
    auto* select =
        parts::panel(outer, QStringLiteral("jcFrames2"), QStringLiteral("Select a Report"));
    auto* grid = new QGridLayout(select);
    int row = 0;
    for (const LogReport& report : logReports) {
        auto* button =
            parts::button(select, QLatin1String(report.command), QLatin1String(report.caption));
        button->setMinimumWidth(140);
        grid->addWidget(button, row, 0);
        grid->addWidget(new QLabel(QLatin1String(report.description), select), row, 1);
        // The layout name is copied into the lambda by value, so each command keeps its own file;
        // sharedFile resolves it at click time, not when the panel is built.
        const QString file = QLatin1String(report.layout);
        connect(button, &QPushButton::clicked, this, [this, file] {
            m_services.printing->previewReport(this, m_services.sharedFile(file));
        });
        ++row;
    }
    outerLayout->addWidget(select);
    layout->addWidget(outer);
    auto* close = parts::button(this, QStringLiteral("cmdClose"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Close stands alone below the panel, at the right.
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace creel
