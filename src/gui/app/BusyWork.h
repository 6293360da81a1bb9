#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

// What long work tells the window, and what it hears back: how far it got, and whether the
// user asked it to stop. Safe to use from the worker thread.
class BusyProgress
{
public:
    // done of total steps; false once the user has asked to stop.
    bool report(int done, int total);
    bool cancelled() const { return m_cancelled.load(); }
    void cancel() { m_cancelled.store(true); }
    int done() const { return m_done.load(); }
    int total() const { return m_total.load(); }

private:
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    std::atomic<bool> m_cancelled{false};
};

// Runs work on a worker thread and waits for it without freezing the window: a wait cursor at
// once, and when the work lasts beyond a moment a small modal window with the text, a
// progress bar and, when cancellable, a Cancel button. The window takes no input meanwhile,
// so no command runs while the work does. The work must not touch widgets or the tree the
// window shows. False when the user cancelled.
bool runBusy(QWidget* owner, const QString& text, bool cancellable,
             const std::function<void(BusyProgress&)>& work);
