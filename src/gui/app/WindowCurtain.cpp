#include "WindowCurtain.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>

WindowCurtain& WindowCurtain::instance()
{
    static WindowCurtain curtain;
    return curtain;
}

void WindowCurtain::close(const QWidget* keep)
{
    // Open menus and pop-ups first: they are closed, as they hold nothing typed.
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close())
            break;
    m_closed = true;
    // Children before their parents do not matter: a hidden parent takes its child dialogs
    // off the screen, but each is remembered so each comes back.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == keep || !window->isVisible() || window->isHidden())
            continue;
        // Tool tips and menus hold nothing typed: they go and are not brought back.
        if (qobject_cast<QMenu*>(window) || window->windowType() == Qt::ToolTip ||
            window->windowType() == Qt::Popup) {
            window->hide();
            continue;
        }
        m_hidden.append(window);
    }
    for (const QPointer<QWidget>& window : std::as_const(m_hidden))
        if (window)
            window->hide();
}

void WindowCurtain::open()
{
    if (!m_closed)
        return;
    m_closed = false;
    // Modal runs show their dialog again themselves; the others are shown here, in the order
    // they were hidden.
    QList<QPointer<QWidget>> still;
    for (const QPointer<QWidget>& window : std::as_const(m_hidden)) {
        if (!window)
            continue;
        if (m_modalRuns.contains(window))
            still.append(window);
        else
            window->show();
    }
    m_hidden = still;
    emit opened();
}

bool WindowCurtain::isHidden(const QWidget* window) const
{
    for (const QPointer<QWidget>& hidden : m_hidden)
        if (hidden == window)
            return true;
    return false;
}

QList<QWidget*> WindowCurtain::hiddenWindows() const
{
    QList<QWidget*> out;
    for (const QPointer<QWidget>& window : m_hidden)
        if (window)
            out.append(window);
    return out;
}

void WindowCurtain::beginModalRun(QWidget* window)
{
    m_modalRuns.append(window);
}

void WindowCurtain::endModalRun(QWidget* window)
{
    m_modalRuns.removeAll(window);
    m_modalRuns.removeAll(nullptr);
}

bool WindowCurtain::claim(QWidget* window)
{
    return m_hidden.removeAll(window) > 0;
}

bool WindowCurtain::waitUntilOpen()
{
    if (!m_closed)
        return true;
    QEventLoop loop;
    connect(this, &WindowCurtain::opened, &loop, &QEventLoop::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
    return !m_closed;
}

int runModal(QDialog& dialog)
{
    WindowCurtain& curtain = WindowCurtain::instance();
    for (;;) {
        curtain.beginModalRun(&dialog);
        const int result = dialog.exec();
        curtain.endModalRun(&dialog);
        // Hidden by a lock, not answered: the dialog comes back, as it was, after the unlock.
        if (!curtain.claim(&dialog) || !curtain.waitUntilOpen())
            return result;
    }
}
