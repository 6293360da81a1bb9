#include "BusyWork.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace {

// How long work may run before the busy window shows; shorter work only changes the cursor.
constexpr int kShowAfterMs = 100;
constexpr int kPollMs = 50;

// Swallows the user's input to every window but the busy one, from the start of the work on,
// before the modal busy window has shown and taken over.
class InputBlocker : public QObject
{
public:
    explicit InputBlocker(const QWidget* allowed) : m_allowed(allowed)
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
            return !(widget && m_allowed &&
                     (widget == m_allowed || m_allowed->isAncestorOf(widget)));
        }
        default:
            return false;
        }
    }

private:
    const QWidget* m_allowed;
};

} // namespace

bool BusyProgress::report(int done, int total)
{
    m_done.store(done);
    m_total.store(total);
    return !cancelled();
}

bool runBusy(QWidget* owner, const QString& text, bool cancellable,
             const std::function<void(BusyProgress&)>& work)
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

    const InputBlocker blocker(&dialog);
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
    showTimer.start(kShowAfterMs);
    poll.start(kPollMs);
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
    delete worker;
    QApplication::restoreOverrideCursor();
    return !progress.cancelled();
}
