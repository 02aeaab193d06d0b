// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <atomic>

namespace creel {

class StoreError;

// What a task running off the window thread tells its window (the step it is on and how far
// it has got), and the window's one request to it: stop. Both sides only touch atomics, so
// neither ever waits for the other; the window reads them on its own timer.
class TaskProgress {
public:
    void report(int step, qint64 done = 0, qint64 total = 0) noexcept
    {
        m_done.store(done);
        m_total.store(total);
        m_step.store(step);
    }
    int step() const noexcept { return m_step.load(); }
    qint64 done() const noexcept { return m_done.load(); }
    qint64 total() const noexcept { return m_total.load(); }

    void cancel() noexcept { m_cancelled.store(true); }
    bool isCancelled() const noexcept { return m_cancelled.load(); }
    // Throws cancelledError() once cancel() has been called.
    void throwIfCancelled() const;
    // The failure of the kind Cancelled that a stopped task ends with.
    static StoreError cancelledError();

private:
    std::atomic<int> m_step{0};
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancelled{false};
};

} // namespace creel
