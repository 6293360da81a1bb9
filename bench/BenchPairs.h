#pragma once

// What the benchmarks share: the wall clock around one stretch of work, the median, and the
// pairs of a reference run (the floor, or the core doing its part alone) with the timed run
// just after it. The ratios are taken pair by pair, as the machine's load swings between runs.
#include <chrono>
#include <string>
#include <vector>

// Wall-clock milliseconds that `work` takes.
template <typename F> double millisecondsOf(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The median of `v`; -1 when it is empty.
double median(std::vector<double> v);

// Every pair of one benchmark, in milliseconds: the reference run, the timed run after it and
// the timed run's ratio to it.
struct Pairs
{
    std::vector<double> refs, ops, ratios;

    void add(double ref, double op)
    {
        refs.push_back(ref);
        ops.push_back(op);
        ratios.push_back(op / ref);
    }
    double medianRef() const { return median(refs); }
    double medianOp() const { return median(ops); }
    double medianRatio() const { return median(ratios); }
};

// Keeps one pair, and gives the benchmark the timed run's wall-clock time as its own.
template <typename State> void keepPair(State& state, Pairs& pairs, double ref, double op)
{
    state.SetIterationTime(op / 1000);
    pairs.add(ref, op);
}

// Sets the benchmark's counters "<ref>_ms" and "x_<ref>": the medians of the reference runs
// and of the ratios.
template <typename State>
void setPairCounters(State& state, const Pairs& pairs, const std::string& ref)
{
    state.counters[ref + "_ms"] = pairs.medianRef();
    state.counters["x_" + ref] = pairs.medianRatio();
}

// Prints "   target <= N ms: met" (or MISSED) after a summary row, without ending the line;
// true when `ms` is within the target.
bool printTargetMs(double ms, double targetMs);
