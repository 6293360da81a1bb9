#pragma once

#include "vault/SlowWork.h"

#include <QDialog>

class QWidget;

// The window's way to run the strong format's slow key derivation: on a thread of its own,
// while a small modal "Deriving key…" box holds off every input to the window (so nothing can
// change the tree being read or written) and the event loop keeps running, so the window
// repaints and stays responsive to the desktop. The box cannot be closed until the work ends.
class BusyDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BusyDialog(QWidget* parent = nullptr);
    // Closing while the work runs is refused: Escape and the window manager's close do nothing.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
};

namespace BusyWork {

// Runs work on another thread and returns when it is done; meanwhile the box shows over
// window (or the application's active window when null).
void run(QWidget* window, const SlowWork& work);

// A runner for the open and save options that shows the box over window.
SlowWorkRunner runnerFor(QWidget* window);

// True while work runs: timers and other event-driven code must leave the vault alone then.
bool isRunning();

} // namespace BusyWork
