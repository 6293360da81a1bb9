#include "BusyWork.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace {

int g_running = 0;

} // namespace

BusyDialog::BusyDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("busyDialog"));
    setWindowTitle(tr("Trovix"));
    // No close button: the box goes away by itself when the work is done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Deriving key…"), this);
    label->setObjectName(QStringLiteral("busyLabel"));
    layout->addWidget(label);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("busyBar"));
    bar->setRange(0, 0); // moving, without a figure: the derivation tells no progress
    bar->setTextVisible(false);
    layout->addWidget(bar);
}

void BusyDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

namespace BusyWork {

void run(QWidget* window, const SlowWork& work)
{
    std::unique_ptr<QThread> thread(QThread::create([&work] { work(); }));
    thread->setObjectName(QStringLiteral("slowWork"));
    BusyDialog box(window);
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    ++g_running;
    thread->start();
    box.show();
    // Input to every window is blocked by the modal box; paint and timer events still come.
    if (!thread->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    --g_running;
    box.hide();
}

SlowWorkRunner runnerFor(QWidget* window)
{
    return [window](const SlowWork& work) { run(window, work); };
}

bool isRunning()
{
    return g_running > 0;
}

} // namespace BusyWork
