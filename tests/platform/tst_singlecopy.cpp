// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per program folder: a later copy brings the first one forward and ends,
// both inside one process and as two real processes of the program.
#include "CoreKit.h"
#include "platform/SingleCopy.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace creel;

class TestSingleCopy : public QObject {
    Q_OBJECT
private slots:
    void aLaterCopyAsksTheFirstForward();
    void aSecondProgramOnTheSameFolderEnds();
    void twoCopiesStartedTogetherLeaveOneRunning();

private:
    static QProcess* start(const QString& folder, QObject* parent)
    {
        auto* process = new QProcess(parent);
        process->setProgram(QStringLiteral(CREELWISE_EXE));
        process->setArguments({"--program-folder", folder});
        process->start();
        return process;
    }
};

void TestSingleCopy::aLaterCopyAsksTheFirstForward()
{
    QTemporaryDir folder, other;
    SingleCopy first(folder.path());
    QVERIFY(!first.askRunningCopyForward()); // nobody runs yet
    int forward = 0;
    first.listen([&forward] { ++forward; });
    SingleCopy later(folder.path());
    QCOMPARE(later.socketPath(), first.socketPath());
    QVERIFY(later.askRunningCopyForward());
    QTRY_COMPARE(forward, 1);
    SingleCopy elsewhere(other.path());
    QVERIFY(elsewhere.socketPath() != first.socketPath());
    QVERIFY(!elsewhere.askRunningCopyForward());
    QCOMPARE(forward, 1);
    // Claiming is asking and listening in one step.
    SingleCopy third(other.path());
    QVERIFY(third.claim());
    QVERIFY(!SingleCopy(other.path()).claim());
}

void TestSingleCopy::aSecondProgramOnTheSameFolderEnds()
{
    testkit::ProgramFolder folder;
    SingleCopy probe(folder.folder());
    QProcess* first = start(folder.folder(), this);
    QVERIFY(first->waitForStarted());
    // The first copy is up once it answers on its socket.
    QTRY_VERIFY_WITH_TIMEOUT(SingleCopy(folder.folder()).askRunningCopyForward(), 30000);

    QProcess* second = start(folder.folder(), this);
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitCode(), 0);
    const QString said = QString::fromLocal8Bit(second->readAllStandardError());
    QVERIFY2(said.contains("Creelwise is already running in the folder") &&
                 said.contains(folder.folder()),
             qPrintable(said));
    QCOMPARE(first->state(), QProcess::Running);

    // A copy on another program folder runs beside it.
    testkit::ProgramFolder otherFolder;
    QProcess* other = start(otherFolder.folder(), this);
    QTRY_VERIFY_WITH_TIMEOUT(SingleCopy(otherFolder.folder()).askRunningCopyForward(), 30000);
    QCOMPARE(other->state(), QProcess::Running);
    for (QProcess* process : {first, other}) {
        process->terminate();
        QVERIFY(process->waitForFinished(30000));
    }
}

// Started at the same moment, as a double click on the launcher does: one copy runs, the
// other says so and ends, every time.
void TestSingleCopy::twoCopiesStartedTogetherLeaveOneRunning()
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        testkit::ProgramFolder folder;
        QProcess* copies[2] = {start(folder.folder(), this), start(folder.folder(), this)};
        QTRY_VERIFY_WITH_TIMEOUT(copies[0]->state() == QProcess::NotRunning ||
                                     copies[1]->state() == QProcess::NotRunning,
                                 60000);
        QProcess* ended = copies[0]->state() == QProcess::NotRunning ? copies[0] : copies[1];
        QProcess* running = ended == copies[0] ? copies[1] : copies[0];
        QVERIFY2(QString::fromLocal8Bit(ended->readAllStandardError())
                     .contains("Creelwise is already running in the folder"),
                 qPrintable(QString("attempt %1").arg(attempt)));
        QTest::qWait(500);
        QCOMPARE(running->state(), QProcess::Running);
        QVERIFY(SingleCopy(folder.folder()).askRunningCopyForward());
        running->terminate();
        QVERIFY(running->waitForFinished(30000));
    }
}

QTEST_GUILESS_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
