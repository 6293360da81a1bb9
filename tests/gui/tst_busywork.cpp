// Long work away from the window's thread: the window keeps painting, shows that it is busy,
// takes no input meanwhile, and Cancel stops work that can stop.
#include "app/BusyWork.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

class TestBusyWork : public QObject
{
    Q_OBJECT
private slots:
    void workRunsAwayFromTheWindow();
    void longWorkShowsProgressAndCancels();
    void noInputReachesTheWindowMeanwhile();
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

QTEST_MAIN(TestBusyWork)
#include "tst_busywork.moc"
