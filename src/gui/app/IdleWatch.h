#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class Clock;

// Watches the whole application's input (keys, mouse, wheel, touch) and says when none came
// for the chosen number of minutes. The time is read from a Clock at each tick, so tests move
// a clock of their own and call tick().
class IdleWatch : public QObject
{
    Q_OBJECT
public:
    explicit IdleWatch(QObject* parent = nullptr);
    ~IdleWatch() override;

    void setClock(Clock* clock);
    // Minutes without input; 0 = never idle.
    void setMinutesSource(std::function<int()> minutes) { m_minutes = std::move(minutes); }

    // Input came now: the idle time starts again.
    void restart();
    // Checks the time; the timer calls it every few seconds.
    void tick();
    // Milliseconds since the last input.
    qint64 idleMs() const;

signals:
    // No input for the chosen time; said once until input comes again.
    void idle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Clock* m_clock;
    std::function<int()> m_minutes;
    QTimer m_timer;
    qint64 m_lastInput = 0;
    bool m_reported = false;
};
