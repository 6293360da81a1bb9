#include "BenchPairs.h"

#include <algorithm>
#include <cstdio>

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool printTargetMs(double ms, double targetMs)
{
    const bool met = ms <= targetMs;
    std::printf("   target <= %.0f ms: %s", targetMs, met ? "met" : "MISSED");
    return met;
}
