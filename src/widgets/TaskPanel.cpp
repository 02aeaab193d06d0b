// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TaskPanel.h"

#include "widgets/ScreenParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace creel {

TaskPanel::TaskPanel(QWidget* parent, StepText stepText)
    : QFrame(parent), m_stepText(std::move(stepText))
{
    setObjectName(QStringLiteral("jcTask"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_step = parts::label(this, QStringLiteral("lblTaskStep"), QString());
    layout->addWidget(m_step);
    auto* row = new QHBoxLayout;
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("prgTask"));
    row->addWidget(m_bar, 1);
    m_cancel = parts::button(this, QStringLiteral("cmdCancelTask"), QStringLiteral("Cancel"),
                             QStringLiteral(" Stop the work; nothing is changed "));
    connect(m_cancel, &QPushButton::clicked, this, &TaskPanel::cancel);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    m_timer = new QTimer(this);
    // Every 100 ms the timer calls refresh, which reads the shared progress; the timer runs only
    // between begin and end.
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &TaskPanel::refresh);
    hide();
}

TaskPanel::~TaskPanel()
{
    // Asks the work to stop without waiting; the work's own lambda in run holds its own share of
    // the progress.
    if (m_progress)
        m_progress->cancel();
}

void TaskPanel::cancel()
{
    if (!m_progress)
        return;
    m_progress->cancel();
    // Disabling the button stops a second press. The Cancelling text stays, because refresh
    // returns early once the progress is cancelled.
    m_cancel->setEnabled(false);
    m_step->setText(QStringLiteral("Cancelling…"));
}

void TaskPanel::begin(std::shared_ptr<TaskProgress> progress)
{
    m_progress = std::move(progress);
    m_cancel->setEnabled(true);
    // A range of 0 to 0 keeps the bar busy until refresh learns a total.
    m_bar->setRange(0, 0);
    m_step->setText(m_stepText(0, 0));
    show();
    m_timer->start();
    emit runningChanged(true);
}

void TaskPanel::end()
{
    m_timer->stop();
    // Dropping the progress makes isRunning false before run calls done.
    m_progress.reset();
    hide();
    emit runningChanged(false);
}

void TaskPanel::refresh()
{
    if (!m_progress || m_progress->isCancelled())
        return;
    m_step->setText(m_stepText(m_progress->step(), m_progress->done()));
    const qint64 total = m_progress->total();
    if (total <= 0) {
        m_bar->setRange(0, 0); // how long is not known: the bar moves to say work goes on
        return;
    }
    m_bar->setRange(0, 1000);
    // The bar counts in thousandths: 1000 done of 4000 gives 250. The product is taken in qint64
    // and capped at 1000, so work done past the total just fills the bar.
    m_bar->setValue(int(std::min<qint64>(1000, m_progress->done() * 1000 / total)));
}

} // namespace creel
