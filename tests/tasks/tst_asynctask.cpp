// Work off the window thread: its result or its failure comes back on the window's thread,
// whatever the work throws, and nothing is handed to a window that has gone.
#include "CoreKit.h"
#include "tasks/AsyncTask.h"

#include <QtTest>
#include <stdexcept>

using namespace creel;

class TestAsyncTask : public QObject {
    Q_OBJECT
private slots:
    void everyEndComesBackAsAnOutcome_data();
    void everyEndComesBackAsAnOutcome();
    void aContextThatWentTakesNothing();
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

void TestAsyncTask::everyEndComesBackAsAnOutcome()
{
    QFETCH(int, ending);
    QFETCH(QString, said);
    QObject window;
    std::optional<TaskOutcome<int>> received;
    QThread* doneOn = nullptr;
    runAsync(
        &window,
        [ending]() -> int {
            switch (ending) {
            case 1:
                throw StoreError(QStringLiteral("The file is locked."));
            case 2:
                throw std::invalid_argument("bad input");
            case 3:
                throw 42;
            default:
                return 7;
            }
        },
        [&](TaskOutcome<int> outcome) {
            doneOn = QThread::currentThread();
            received = std::move(outcome);
        });
    QTRY_VERIFY(received.has_value());
    QCOMPARE(doneOn, QThread::currentThread());
    if (said.isEmpty()) {
        QCOMPARE(received->value.value_or(0), 7);
        QVERIFY(!received->error);
    } else {
        QVERIFY(!received->value);
        QVERIFY(received->error);
        QCOMPARE(received->error->message(), said);
    }
}

void TestAsyncTask::aContextThatWentTakesNothing()
{
    bool called = false;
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
        started.acquire();
    }
    release.release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!called);
}

QTEST_GUILESS_MAIN(TestAsyncTask)
#include "tst_asynctask.moc"
