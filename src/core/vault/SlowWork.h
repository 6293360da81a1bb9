#pragma once

#include <exception>
#include <functional>

// The slow part of an open or a save in the strong format: the key derivation and the reading
// or writing that follows it. A window hands in a runner that does the work on another thread
// while its own event loop keeps going (and its input is held off); without one the work runs
// on the caller's thread. The work reports through its captures only: no messages or prompts
// come from inside it.
using SlowWork = std::function<void()>;
using SlowWorkRunner = std::function<void(const SlowWork& work)>;

// Runs work through runner (or right here without one) and returns when it is done. An
// exception the work throws comes out here, on the caller's thread, whichever thread ran it.
inline void runSlowWork(const SlowWorkRunner& runner, const SlowWork& work)
{
    if (!runner) {
        work();
        return;
    }
    std::exception_ptr error;
    runner([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    });
    if (error)
        std::rethrow_exception(error);
}
