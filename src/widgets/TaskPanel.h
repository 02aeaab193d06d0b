// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tasks/AsyncTask.h"
#include "tasks/TaskProgress.h"

#include <QFrame>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace creel {

// Where a window shows the long work it has handed off its own thread: the step the work is
// on (lblTaskStep), how far it has got (prgTask) and its Cancel button (cmdCancelTask). The
// panel shows only while work runs and reads the work's progress on its own timer, so the
// window keeps painting, moving and answering throughout.
class TaskPanel : public QFrame {
    Q_OBJECT
public:
    // stepText says in words the step that the work reports and how far it has got in it.
    using StepText = std::function<QString(int step, qint64 done)>;
    TaskPanel(QWidget* parent, StepText stepText);
    // Work still running when its window goes is asked to stop: nobody waits for its outcome,
    // and the program's end need not wait for it either.
    ~TaskPanel() override;

    // Runs work(progress) off the window thread and then done(outcome) on this one. One
    // piece of work at a time: the window disables what could start another meanwhile. Work
    // that fails after Cancel was pressed ends as cancelled, whatever it tripped on.
    template <typename Work, typename Done> void run(Work work, Done done)
    {
        auto progress = std::make_shared<TaskProgress>();
        begin(progress);
        runAsync(
            this, [work = std::move(work), progress]() mutable { return work(*progress); },
            [this, progress, done = std::move(done)](auto outcome) mutable {
                end();
                if (outcome.error && progress->isCancelled())
                    outcome.error.emplace(TaskProgress::cancelledError());
                done(std::move(outcome));
            });
    }

    bool isRunning() const { return m_progress != nullptr; }
    // Asks the running work to stop; it ends with a failure of the kind Cancelled unless it
    // is past the point where it can stop.
    void cancel();

signals:
    void runningChanged(bool running);

private:
    void begin(std::shared_ptr<TaskProgress> progress);
    void end();
    void refresh();

    StepText m_stepText;
    std::shared_ptr<TaskProgress> m_progress;
    QLabel* m_step;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer* m_timer;
};

} // namespace creel
