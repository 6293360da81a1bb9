#pragma once

// A clock for tests: stands still until the test moves it.
#include "app/Clock.h"

class FakeClock : public Clock
{
public:
    qint64 now = 1000;
    qint64 nowMs() const override { return now; }
    void advanceSeconds(double seconds) { now += qint64(seconds * 1000); }
};
