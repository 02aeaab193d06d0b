// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tasks/AsyncTask.h"
#include "tasks/TaskProgress.h"

#include <functional>
#include <memory>

namespace creel {

// Work of which only the latest run counts, as a window's figures after each change of
// choice: starting a run tells the one before it to stop (its progress is cancelled, for work
// that looks), and a run that ends after a later one began, or after drop(), hands nothing
// back. A window keeps one per kind of work, as a member; its runs end on the window's thread.
class LatestTask {
public:
    // work(const TaskProgress&) runs off the window thread; done(TaskOutcome) is called on
    // context's thread for the latest run only; ended(), when given, for every run as it ends,
    // superseded or not (for a count of work under way).
    template <typename Work, typename Done>
    void run(QObject* context, Work work, Done done, std::function<void()> ended = {},
             QThreadPool* pool = nullptr)
    {
        if (m_progress)
            m_progress->cancel();
        auto progress = std::make_shared<TaskProgress>();
        m_progress = progress;
        const quint64 run = ++m_run;
        runAsync(
            context, [work = std::move(work), progress]() mutable { return work(*progress); },
            [this, run, done = std::move(done), ended = std::move(ended)](auto outcome) mutable {
                if (ended)
                    ended();
                if (run != m_run)
                    return; // a later run is on its way, or the window dropped this one
                m_progress.reset();
                done(std::move(outcome));
            },
            pool);
    }

    // The run under way, or the last one started: a window that waits on after done (a timer)
    // checks that it is still the latest.
    quint64 current() const { return m_run; }
    // Whatever run is under way is told to stop and its result will be dropped.
    void drop()
    {
        if (m_progress)
            m_progress->cancel();
        m_progress.reset();
        ++m_run;
    }

private:
    quint64 m_run = 0;
    std::shared_ptr<TaskProgress> m_progress;
};

} // namespace creel
