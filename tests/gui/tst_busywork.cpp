// Long work away from the window's thread: the window keeps painting, shows that it is busy,
// takes no input meanwhile, and Cancel stops work that can stop. The strong format's key
// derivation runs the same way behind a box that cannot be closed, and what the work throws
// comes out on the caller's side.
#include "app/BusyWork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>

class TestBusyWork : public QObject
{
    Q_OBJECT
private slots:
    void workRunsAwayFromTheWindow();
    void longWorkShowsProgressAndCancels();
    void noInputReachesTheWindowMeanwhile();
    void runsOffTheWindowsThread();
    void boxCannotBeClosed();
    void errorsComeBackToTheCaller();
};

void TestBusyWork::workRunsAwayFromTheWindow()
{
    QThread* ranOn = nullptr;
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(10);
    const bool done = runBusy(nullptr, QStringLiteral("Working"), false, [&](BusyProgress&) {
        ranOn = QThread::currentThread();
        QThread::msleep(200);
    });
    QVERIFY(done);
    QVERIFY(ranOn && ranOn != QThread::currentThread());
    // The window's own events went on while the work ran.
    QVERIFY2(ticks >= 2, qPrintable(QString::number(ticks)));
    QVERIFY(!QApplication::overrideCursor());
}

void TestBusyWork::longWorkShowsProgressAndCancels()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool sawDialog = false;
    QTimer::singleShot(400, this, [&sawDialog] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        sawDialog = dialog && dialog->isVisible() && dialog->maximum() == 1000;
        if (auto* cancel = dialog ? dialog->findChild<QPushButton*>() : nullptr)
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    std::atomic<int> steps{0};
    const bool done = runBusy(&window, QStringLiteral("Checking"), true, [&](BusyProgress& p) {
        for (int i = 0; i < 1000 && p.report(i, 1000); ++i) {
            QThread::msleep(5);
            ++steps;
        }
    });
    QVERIFY(sawDialog);
    QVERIFY(!done);
    QVERIFY(steps < 1000);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestBusyWork::noInputReachesTheWindowMeanwhile()
{
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    QTimer::singleShot(20, &edit, [&edit] { QTest::keyClicks(&edit, QStringLiteral("abc")); });
    runBusy(&edit, QStringLiteral("Working"), false, [](BusyProgress&) { QThread::msleep(100); });
    QCOMPARE(edit.text(), QString());
    // Afterwards the window takes keys again.
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QCOMPARE(edit.text(), QStringLiteral("abc"));
}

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
        if (auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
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
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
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
