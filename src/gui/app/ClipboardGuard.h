#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class Clipboard;
class Clock;

// Takes back what the program copied once it has been on the clipboard for the time the user
// chose, but only while the clipboard still holds it: whatever the user copied afterwards, here
// or in another program, stays. Meanwhile it tells the window what was copied and how long it
// has left. The time is read from a Clock and checked at each tick, so tests move a clock of
// their own and call tick() instead of waiting.
class ClipboardGuard : public QObject
{
    Q_OBJECT
public:
    explicit ClipboardGuard(QObject* parent = nullptr);

    void setClock(Clock* clock);
    // Seconds a copy stays; 0 = until the program ends (or the window locks).
    void setTimeoutSource(std::function<int()> seconds) { m_timeout = std::move(seconds); }
    // The clipboard the copies go to; the countdown follows its content.
    void watch(Clipboard* clipboard);

    // The program placed text on the clipboard; what names it for the user ("Password").
    void startCountdown(const QString& what);
    // Checks the time; the timer calls it every second while a countdown runs.
    void tick();
    // Empties the clipboard now when it holds what the program copied (the window locks).
    void clearNow();

    bool counting() const { return m_deadline >= 0; }
    // Whole seconds left, rounded up; 0 when no countdown runs.
    int secondsLeft() const;

signals:
    // What was copied and the seconds left; secondsLeft 0 when the copy stays until exit.
    void countdownChanged(const QString& what, int secondsLeft);
    // The copy left the clipboard, or something else took its place.
    void countdownEnded();

private:
    void stop();
    void clipboardChanged();

    Clipboard* m_clipboard = nullptr;
    Clock* m_clock;
    std::function<int()> m_timeout;
    QTimer m_timer;
    QString m_what;
    qint64 m_deadline = -1; // ms on m_clock; -1: no countdown
    int m_shown = -1;       // seconds last announced
};
