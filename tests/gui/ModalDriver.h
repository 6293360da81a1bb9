#pragma once

// Drives a modal dialog that the code under test is about to open with exec(): once it is
// the active modal window, act runs on it. A dialog that act leaves open (a failed check
// returns early) is rejected, so the test fails instead of hanging. Also types into a
// dialog's fields as the user would.
#include <QApplication>
#include <QPointer>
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

// Types `text` over whatever the field holds, as a user would: select all, delete, type.
inline void retype(QWidget* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
