#pragma once

#include "commands/LockCommands.h"

#include <QObject>
#include <QPointer>

class CTrovixView;
class IdleWatch;
class LockedView;
class QMainWindow;
class QStackedWidget;

// The window's side of the lock: the central area becomes a stack of the vault's page (tree,
// find bar and whatever bars sit with them) and the locked page; locking turns to the locked
// page and hides every other window, unlocking brings all back. It also starts the lock after
// the idle time the options ask for.
class LockScreen : public QObject, public LockScreenPort
{
    Q_OBJECT
public:
    // content becomes the window's first page; lock is the controller it serves.
    LockScreen(QMainWindow& window, QWidget* content, CTrovixView& view, LockCommands& lock);

    LockedView* lockedView() const { return m_lockedView; }
    QStackedWidget* pages() const { return m_pages; }
    IdleWatch& idleWatch() const { return *m_idle; }

    void finishEditing() override;
    void showLocked(const QString& fileName) override;
    void showUnlockFailed(const QString& message) override;
    void showUnlocked() override;

private:
    QMainWindow& m_window;
    QWidget* m_content;
    CTrovixView& m_view;
    QStackedWidget* m_pages;
    LockedView* m_lockedView;
    IdleWatch* m_idle;
    QPointer<QWidget> m_focusBefore;
};
