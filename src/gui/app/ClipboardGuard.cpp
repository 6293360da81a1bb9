#include "ClipboardGuard.h"

#include "Clipboard.h"
#include "Clock.h"

ClipboardGuard::ClipboardGuard(QObject* parent)
    : QObject(parent), m_clock(&SteadyClock::instance()), m_timeout([] { return 0; })
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ClipboardGuard::tick);
}

void ClipboardGuard::setClock(Clock* clock)
{
    m_clock = clock ? clock : &SteadyClock::instance();
}

void ClipboardGuard::watch(Clipboard* clipboard)
{
    if (m_clipboard == clipboard)
        return;
    if (m_clipboard)
        disconnect(m_clipboard, nullptr, this, nullptr);
    stop();
    m_clipboard = clipboard;
    if (!m_clipboard)
        return;
    connect(m_clipboard, &Clipboard::ownTextPlaced, this, &ClipboardGuard::startCountdown);
    connect(m_clipboard, &Clipboard::changed, this, &ClipboardGuard::clipboardChanged);
    connect(m_clipboard, &QObject::destroyed, this, [this] {
        m_clipboard = nullptr;
        stop();
    });
}

void ClipboardGuard::startCountdown(const QString& what)
{
    m_what = what;
    const int seconds = m_timeout();
    if (seconds <= 0) {
        // Kept until the program ends: say what was copied, once.
        m_deadline = -1;
        m_timer.stop();
        emit countdownChanged(m_what, 0);
        return;
    }
    m_deadline = m_clock->nowMs() + qint64(seconds) * 1000;
    m_shown = -1;
    m_timer.start();
    tick();
}

int ClipboardGuard::secondsLeft() const
{
    if (m_deadline < 0)
        return 0;
    const qint64 left = m_deadline - m_clock->nowMs();
    return left <= 0 ? 0 : int((left + 999) / 1000);
}

void ClipboardGuard::tick()
{
    if (m_deadline < 0)
        return;
    const int left = secondsLeft();
    if (left == 0) {
        if (m_clipboard)
            m_clipboard->clearOwnText();
        stop();
        return;
    }
    if (left != m_shown) {
        m_shown = left;
        emit countdownChanged(m_what, left);
    }
}

void ClipboardGuard::clearNow()
{
    if (m_clipboard)
        m_clipboard->clearOwnText();
    stop();
}

void ClipboardGuard::stop()
{
    m_timer.stop();
    const bool wasShown = m_deadline >= 0 || !m_what.isEmpty();
    m_deadline = -1;
    m_shown = -1;
    m_what.clear();
    if (wasShown)
        emit countdownEnded();
}

void ClipboardGuard::clipboardChanged()
{
    // Our own copy changes the clipboard too; only a content that is no longer ours ends the
    // countdown. Nothing to ask the clipboard while none runs.
    if (m_what.isEmpty() || !m_clipboard)
        return;
    if (!m_clipboard->holdsOwnText())
        stop();
}
