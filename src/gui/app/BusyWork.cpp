#include "BusyWork.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace {

// How long work may run before the busy window shows; shorter work only changes the cursor.
constexpr int kPollMs = 50;

int g_running = 0;

// Swallows the user's input to every window but the busy one, from the start of the work on,
// before the modal busy window has shown and taken over.
class InputBlocker : public QObject
{
public:
    // closable: whether the allowed window may be closed (by Escape or the window manager).
    InputBlocker(const QWidget* allowed, bool closable) : m_allowed(allowed), m_closable(closable)
    {
        qApp->installEventFilter(this);
    }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close: {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            const bool inAllowed =
                widget && m_allowed && (widget == m_allowed || m_allowed->isAncestorOf(widget));
            if (inAllowed && !m_closable && closes(event))
                return true;
            return !inAllowed;
        }
        default:
            return false;
        }
    }

private:
    static bool closes(const QEvent* event)
    {
        if (event->type() == QEvent::Close)
            return true;
        const bool key =
            event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        return key && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }

    const QWidget* m_allowed;
    bool m_closable;
};

} // namespace

bool BusyProgress::report(int done, int total)
{
    m_done.store(done);
    m_total.store(total);
    return !cancelled();
}

bool runBusy(QWidget* owner, const QString& text, bool cancellable,
             const std::function<void(BusyProgress&)>& work, int showAfterMs)
{
    BusyProgress progress;
    QProgressDialog dialog(
        text, cancellable ? QCoreApplication::translate("BusyWork", "Cancel") : QString(), 0, 0,
        owner);
    dialog.setObjectName(QStringLiteral("busyDialog"));
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(24 * 3600 * 1000); // shown by the timer below, not by itself
    if (!cancellable)
        dialog.setCancelButton(nullptr);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog,
                     [&progress] { progress.cancel(); });
    dialog.hide();

    const InputBlocker blocker(&dialog, cancellable);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    QThread* worker = QThread::create([&work, &progress] { work(progress); });
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer showTimer;
    showTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, &dialog, &QWidget::show);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&dialog, &progress] {
        const int total = progress.total();
        if (total > 0 && dialog.maximum() != total)
            dialog.setMaximum(total);
        if (total > 0)
            dialog.setValue(qMin(progress.done(), total));
    });
    worker->start();
    if (showAfterMs <= 0)
        dialog.show();
    else
        showTimer.start(showAfterMs);
    poll.start(kPollMs);
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
    delete worker;
    QApplication::restoreOverrideCursor();
    return !progress.cancelled();
}

namespace BusyWork {

void run(QWidget* window, const SlowWork& work)
{
    ++g_running;
    runBusy(
        window, QCoreApplication::translate("BusyDialog", "Deriving key…"), false,
        [&work](BusyProgress&) { work(); }, 0);
    --g_running;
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
