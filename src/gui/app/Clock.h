#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// Time as the clipboard countdown and the idle lock measure it: milliseconds on a clock that
// only goes forward. Tests put a clock of their own in its place and move it by hand, so
// nothing waits for real time to pass.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
};

// The machine's monotonic clock, counted from when this object was made.
class SteadyClock : public Clock
{
public:
    SteadyClock() { m_start.start(); }
    qint64 nowMs() const override { return m_start.elapsed(); }

    // The one the program uses where no test gave another.
    static Clock& instance()
    {
        static SteadyClock clock;
        return clock;
    }

private:
    QElapsedTimer m_start;
};
