#pragma once

// Runs a piece of work as if the device filled up part-way through writing: the kernel
// refuses writes past the file-size limit, even to the superuser.
#include <csignal>
#include <sys/resource.h>

#include <utility>

// Runs `work` with the process's file-size limit at `bytes` and SIGXFSZ ignored, so a write
// past it fails instead of ending the process; both are restored after. Returns what `work`
// returns.
template <typename Work> auto withFileSizeLimit(rlim_t bytes, Work&& work)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    auto result = std::forward<Work>(work)();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}
