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

QTEST_GUILESS_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
