// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/StoreError.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <type_traits>

namespace creel {

// What a task ended with: its result, or the failure it stopped on.
template <typename Result> struct TaskOutcome {
    std::optional<Result> value;
    std::optional<StoreError> error;
};

// Runs work on a thread pool (the program's own unless one is given) and hands its outcome
// to done on context's thread once it ends. No exception leaves the task: a failure becomes
// the outcome's error, so the window decides what to say. When context goes first, the
// outcome is dropped; the work itself must then own everything it touches (shared
// pointers, its own connection).
template <typename Work, typename Done>
void runAsync(QObject* context, Work work, Done done, QThreadPool* pool = nullptr)
{
    using Result = std::invoke_result_t<Work>;
    using Outcome = TaskOutcome<Result>;
    auto* watcher = new QFutureWatcher<Outcome>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->future().takeResult());
                     });
    if (!pool)
        pool = QThreadPool::globalInstance();
    watcher->setFuture(QtConcurrent::run(pool, [work = std::move(work)]() mutable {
        Outcome outcome;
        try {
            outcome.value.emplace(work());
        } catch (const StoreError& e) {
            outcome.error.emplace(e);
        } catch (const std::exception& e) {
            outcome.error.emplace(QStringLiteral("Creelwise could not finish this: %1")
                                      .arg(QString::fromLocal8Bit(e.what())));
        } catch (...) {
            // Anything else thrown would come out of the future on the window's thread,
            // inside the slot that takes the result.
            outcome.error.emplace(
                QStringLiteral("Creelwise could not finish this: an unexpected failure."));
        }
        return outcome;
    }));
}

} // namespace creel
