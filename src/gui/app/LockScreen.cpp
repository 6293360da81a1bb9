/*
 * Builds the window's two-page stack and carries out the lock controller's screen requests on it.
 * The constructor moves the given content into a stacked widget beside the locked page, registers
 * itself with the controller, and routes the typed password and the idle signal to the controller.
 * showLocked remembers which widget inside the content had focus and turns to the locked page;
 * showUnlocked turns back and gives that focus back.
 */
#include "LockScreen.h"

#include "IdleWatch.h"
#include "LockedView.h"
#include "WindowCurtain.h"
#include "tree/CTrovixView.h"

#include <QApplication>
#include <QMainWindow>
#include <QStackedWidget>
#include <QThread>

LockScreen::LockScreen(QMainWindow& window, QWidget* content, CTrovixView& view, LockCommands& lock)
    : QObject(&window), m_window(window), m_content(content), m_view(view),
      m_pages(new QStackedWidget(&window)), m_lockedView(new LockedView(m_pages)),
      m_idle(new IdleWatch(this))
{
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addWidget(content);
    m_pages->addWidget(m_lockedView);
    m_pages->setCurrentWidget(content);
    window.setCentralWidget(m_pages);
    lock.setScreen(this);
    connect(m_lockedView, &LockedView::unlockRequested, &lock,
            [&lock](const QString& password) { lock.unlock(password); });
    connect(m_idle, &IdleWatch::idle, &lock, &LockCommands::OnLock);
    // The first queued call runs where the window will wait for commands: in the program's
    // main loop, or wherever a test lets events through.
    QMetaObject::invokeMethod(
        this, [&lock] { lock.setBaseLoopLevel(QThread::currentThread()->loopLevel()); },
        Qt::QueuedConnection);
}

void LockScreen::finishEditing()
{
    m_view.finishLabelEdit();
}

void LockScreen::showLocked(const QString& fileName)
{
    QWidget* focus = QApplication::focusWidget();
    // Only a focus inside the content is kept; a focus in another window, or none, leaves nothing
    // to restore.
    m_focusBefore = focus && m_content->isAncestorOf(focus) ? focus : nullptr;
    WindowCurtain::instance().close(&m_window);
    m_lockedView->reset(fileName);
    m_pages->setCurrentWidget(m_lockedView);
    m_lockedView->focusPassword();
}

void LockScreen::showUnlockFailed(const QString& message)
{
    m_lockedView->showMessage(message);
}

void LockScreen::showUnlocked()
{
    m_lockedView->reset(QString());
    m_pages->setCurrentWidget(m_content);
    // The QPointer is null if the widget was deleted while locked, and the ancestor check drops
    // one that left the content; either way focus goes to the tree.
    if (m_focusBefore && m_content->isAncestorOf(m_focusBefore))
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    else
        m_view.setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
    WindowCurtain::instance().open();
}
