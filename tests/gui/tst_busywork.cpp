// The window's runner for the slow key derivation: the work runs on another thread while the
// window's thread keeps handling events, a box that cannot be closed holds off input, and
// what the work throws comes out on the caller's side.
#include "app/BusyWork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>

class TestBusyWork : public QObject
{
    Q_OBJECT
private slots:
    void runsOffTheWindowsThread();
    void boxCannotBeClosed();
    void errorsComeBackToTheCaller();
};

void TestBusyWork::runsOffTheWindowsThread()
{
    QWidget window;
    window.show();
    QThread* workThread = nullptr;
    // The work waits for a timer on the window's thread: it ends only if that thread keeps
    // handling events meanwhile (or gives up after a while, and the test fails).
    std::atomic<bool> tick{false};
    bool boxShown = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        tick = true;
        if (auto* box = qobject_cast<BusyDialog*>(QApplication::activeModalWidget()))
            boxShown = box->isVisible();
    });
    timer.start(10);
    bool sawTick = false;
    bool runningMeanwhile = false;
    BusyWork::run(&window, [&] {
        workThread = QThread::currentThread();
        runningMeanwhile = BusyWork::isRunning();
        QElapsedTimer waited;
        waited.start();
        while (!tick && waited.elapsed() < 10000)
            QThread::msleep(1);
        sawTick = tick;
    });
    QVERIFY(workThread);
    QVERIFY(workThread != QThread::currentThread());
    QVERIFY(sawTick);
    QVERIFY(runningMeanwhile);
    QVERIFY(boxShown);
    QVERIFY(!BusyWork::isRunning());
    // The box is gone once the work is done.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestBusyWork::boxCannotBeClosed()
{
    QWidget window;
    window.show();
    std::atomic<bool> tried{false};
    bool stillShown = false;
    QTimer::singleShot(20, [&] {
        auto* box = qobject_cast<BusyDialog*>(QApplication::activeModalWidget());
        if (box) {
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            stillShown = box->isVisible();
        }
        tried = true;
    });
    BusyWork::run(&window, [&] {
        QElapsedTimer waited;
        waited.start();
        while (!tried && waited.elapsed() < 10000)
            QThread::msleep(1);
    });
    QVERIFY(tried);
    QVERIFY(stillShown);
}

void TestBusyWork::errorsComeBackToTheCaller()
{
    QWidget window;
    bool caught = false;
    try {
        runSlowWork(BusyWork::runnerFor(&window), [] { throw std::bad_alloc(); });
    } catch (const std::bad_alloc&) {
        caught = true;
    }
    QVERIFY(caught);
}

QTEST_MAIN(TestBusyWork)
#include "tst_busywork.moc"
