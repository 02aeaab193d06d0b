// SPDX-License-Identifier: GPL-3.0-or-later
// Work off the window thread: its result or its failure comes back on the window's thread,
// whatever the work throws, and nothing is handed to a window that has gone.
#include "CoreKit.h"
#include "data/Connection.h"
#include "data/StoreError.h"
#include "tasks/AsyncTask.h"
#include "tasks/LatestTask.h"

#include <QtTest>
#include <stdexcept>

using namespace creel;

class TestAsyncTask : public QObject {
    Q_OBJECT
private slots:
    void everyEndComesBackAsAnOutcome_data();
    void everyEndComesBackAsAnOutcome();
    void aContextThatWentTakesNothing();
    void aSharedConnectionOffTheWindowThreadStops();
    void onlyTheLatestRunCounts();
};

void TestAsyncTask::everyEndComesBackAsAnOutcome_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("said"); // empty: the value came back
    QTest::newRow("a value") << 0 << "";
    QTest::newRow("a store error") << 1 << "The file is locked.";
    QTest::newRow("a standard exception") << 2 << "Creelwise could not finish this: bad input";
    QTest::newRow("anything else thrown")
        << 3 << "Creelwise could not finish this: an unexpected failure.";
}

// Runs each row's work with a plain QObject as the context. It records the outcome and the thread
// that delivered it. The work and the completion run on different threads, so the check on the
// thread proves the result was sent back to the test's thread.
void TestAsyncTask::everyEndComesBackAsAnOutcome()
{
    QFETCH(int, ending);
    QFETCH(QString, said);
    // The outcome is sent to this object, so it must stay alive until QTRY_VERIFY below has seen
    // the result.
    QObject window;
    // Stays empty until the completion runs, which tells "not called yet" apart from a delivered
    // outcome of any kind.
    std::optional<TaskOutcome<int>> received;
    QThread* doneOn = nullptr;
    runAsync(
        &window,
        [ending]() -> int {
            // The row's ending code picks the path: 0 returns 7, 1 throws the store's own error
            // type, 2 throws a standard exception and 3 throws an int.
            switch (ending) {
            case 1:
                throw StoreError(QStringLiteral("The file is locked."));
            case 2:
                throw std::invalid_argument("bad input");
            case 3:
                // An int is not an exception class and carries no message, so only the general
                // sentence from the table can come back.
                throw 42;
            default:
                return 7;
            }
        },
        [&](TaskOutcome<int> outcome) {
            doneOn = QThread::currentThread();
            received = std::move(outcome);
        });
    // QTRY_VERIFY processes events while it polls, which lets the queued completion run on this
    // thread before its timeout ends.
    QTRY_VERIFY(received.has_value());
    QCOMPARE(doneOn, QThread::currentThread());
    if (said.isEmpty()) {
        // value_or(0) turns a missing value into 0, so the comparison fails instead of reading an
        // empty optional.
        QCOMPARE(received->value.value_or(0), 7);
        QVERIFY(!received->error);
    } else {
        // On failure the outcome holds an error and no value. The error's message must match the
        // row's text exactly, prefix included.
        QVERIFY(!received->value);
        QVERIFY(received->error);
        QCOMPARE(received->error->message(), said);
    }
}

// The context is destroyed while the work is still blocked inside its run. When the work later
// returns, its completion must not be called.
void TestAsyncTask::aContextThatWentTakesNothing()
{
    bool called = false;
    // started proves that the work is running before the window goes. release keeps it running
    // until after the window has gone.
    QSemaphore started, release;
    {
        QObject window;
        runAsync(
            &window,
            [&] {
                started.release();
                release.acquire();
                return 1;
            },
            [&](TaskOutcome<int>) { called = true; });
        // Blocks until the worker is inside its body, so the window is destroyed during the run
        // and not before the run starts.
        started.acquire();
    }
    // The window has gone by now. Unblocking the work lets it return and send its outcome toward
    // the destroyed context.
    release.release();
    // Waiting for the global pool and then processing events delivers any queued call, so a
    // completion sent to the dead context would set called here.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!called);
}

// A second run tells the first to stop and drops what it brings; a dropped run brings nothing.
void TestAsyncTask::onlyTheLatestRunCounts()
{
    QObject window;
    // Runs are started through this object. The test expects a new run to cancel the running one
    // and to drop its result.
    LatestTask task;
    QSemaphore firstStarted;
    // Atomic because the worker thread writes it and the test thread reads it.
    std::atomic<bool> firstToldToStop{false};
    QStringList done;
    // Counts calls to the fourth callback. The test expects one call per run, whether the run's
    // value was kept or dropped.
    int ended = 0;
    task.run(
        &window,
        [&](const TaskProgress& progress) {
            firstStarted.release();
            // The 10-second deadline ends the loop if cancellation never arrives, so the test
            // cannot hang. firstToldToStop then stays false and the check fails.
            QDeadlineTimer patience(10000);
            while (!progress.isCancelled() && !patience.hasExpired())
                QThread::msleep(1);
            firstToldToStop = progress.isCancelled();
            return QStringLiteral("first");
        },
        [&](const TaskOutcome<QString>& outcome) { done << *outcome.value; }, [&] { ++ended; });
    // The second run starts only after the first is inside its loop, so the cancellation reaches
    // work that is already running.
    QVERIFY(firstStarted.tryAcquire(1, 10000));
    task.run(
        &window, [](const TaskProgress&) { return QStringLiteral("second"); },
        [&](const TaskOutcome<QString>& outcome) { done << *outcome.value; }, [&] { ++ended; });
    QTRY_COMPARE(ended, 2);
    QVERIFY(firstToldToStop);
    // The first run still returned "first", but only the second run's value reached the
    // completion.
    QCOMPARE(done, QStringList{"second"});

    task.run(
        &window, [](const TaskProgress&) { return QStringLiteral("third"); },
        [&](const TaskOutcome<QString>& outcome) { done << *outcome.value; }, [&] { ++ended; });
    task.drop(); // the window closed, or the choice went
    // The dropped third run still raises ended to 3, yet done is unchanged.
    QTRY_COMPARE(ended, 3);
    QCOMPARE(done, QStringList{"second"});
}

// Run in a child copy of this test: a task asks for the shared connection, as a core function
// moved into a task without its connection would.
constexpr char offThreadVariable[] = "CREELWISE_OPEN_SHARED_OFF_THREAD";

// Runs only in the child process. A task calls Connection::open instead of openOwn off the window
// thread. exit(0) in the completion ends the event loop, so a zero exit code means the call
// returned normally.
int openSharedOffThread(const QString& path)
{
    QObject window;
    runAsync(
        &window, [path] { return Connection::open(path, Connection::Mode::ReadOnly) != nullptr; },
        [](const TaskOutcome<bool>&) { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}

void TestAsyncTask::aSharedConnectionOffTheWindowThreadStops()
{
    // Gives the test a program folder whose log database the task and the child process open.
    testkit::ProgramFolder folder;
    // A task's own connection is what work off the thread reads through.
    QObject window;
    std::optional<TaskOutcome<bool>> own;
    const QString log = folder.logDatabase();
    runAsync(
        &window,
        [log] { return Connection::openOwn(log, Connection::Mode::ReadOnly)->hasTable("Lakes"); },
        [&own](const TaskOutcome<bool>& outcome) { own = outcome; });
    QTRY_VERIFY(own.has_value());
    // hasTable("Lakes") must have returned true. An error or a missing value fails through
    // value_or(false).
    QVERIFY(own->value.value_or(false));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable carries the database path to the child. main sees the variable and takes the
    // child path instead of running the tests.
    environment.insert(offThreadVariable, log);
    child.setProcessEnvironment(environment);
    // Starts this same executable again, with no arguments.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    // Either kind of abnormal end is accepted: a crash or a nonzero exit code.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QString said = QString::fromLocal8Bit(child.readAllStandardError());
    // Standard error must name the thread rule and the database file, which shows the stop came
    // from the shared connection being opened off the window thread.
    QVERIFY2(said.contains("off the window thread") && said.contains("creeldb3.mdb"),
             qPrintable(said));
}

// The QCoreApplication is created by hand so that the child mode can be chosen before any test
// runs.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(offThreadVariable))
        return openSharedOffThread(qEnvironmentVariable(offThreadVariable));
    TestAsyncTask test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_asynctask.moc"
