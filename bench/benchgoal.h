// How every benchmark reports: the median of repeated timings, and one line per goal it checks,
//   GOAL <name>: <value> <unit> (goal <= <limit>) met|missed
// where value and limit are numbers in the same unit (ms, s, MiB, or x for a ratio).
#pragma once
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The median of the values (the mean of the middle two for an even count); 0 for none.
inline double BenchMedian(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Milliseconds of one run of `f`.
inline double BenchMs(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The median in milliseconds of `runs` runs of `f`, each preceded by `before` (not timed).
inline double BenchMedianMs(int runs, const std::function<void()>& f, const std::function<void()>& before = {}) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        ms.push_back(BenchMs(f));
    }
    return BenchMedian(ms);
}

// Prints the goal line and returns whether the goal was met.
inline bool BenchGoal(const char* name, double value, const char* unit, double limit) {
    const bool met = value <= limit;
    std::printf("GOAL %s: %.2f %s (goal <= %g) %s\n", name, value, unit, limit, met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}
