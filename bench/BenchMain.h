#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// The end of every benchmark program: run what was registered, then print the summary.
// `prepare` runs once the options are read and before any clock starts; `teardown` right
// after the runs. Exit status: 0 all targets met, 1 a target missed, 2 unknown options.
inline int runBenchmarks(int& argc, char** argv, const std::function<bool()>& summary,
                         const std::function<void()>& prepare = {},
                         const std::function<void()>& teardown = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (prepare)
        prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (teardown)
        teardown();
    return summary() ? 0 : 1;
}
