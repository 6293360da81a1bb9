#pragma once

// Drives a modal dialog that the code under test is about to open with exec(): once it is
// the active modal window, act runs on it. A dialog that act leaves open (a failed check
// returns early) is rejected, so the test fails instead of hanging.
#include "UrlOpener.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

template <typename Dialog> void whenModal(std::function<void(Dialog*)> act)
{
    QTimer::singleShot(0, [act] {
        QPointer<Dialog> dialog;
        const bool shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible();
        });
        if (!shown)
            return;
        // As a window manager would, so the keys go to the dialog.
        dialog->activateWindow();
        (void)QTest::qWaitFor([&] { return !dialog || dialog->isActiveWindow(); });
        act(dialog);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
}

// Records every target, without starting anything.
class RecordingOpener : public UrlOpener
{
public:
    QStringList targets;
    bool open(const QString& target) override
    {
        targets << target;
        return true;
    }
};
