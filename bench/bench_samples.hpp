// Timing helpers of the benchmarks that report medians of single manual times: the milliseconds since a
// point, a named store of samples kept for the summary printed after the run, and their median.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace bench_samples {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline std::map<std::string, std::vector<double>>& samples() {
    static std::map<std::string, std::vector<double>> s;
    return s;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) * 0.5;
}

// Times `step` once per benchmark iteration (after `prepare`, untimed) as the iteration's manual time,
// each in milliseconds appended to `out`.
template <class State, class Prepare, class Step>
void time_each(State& state, std::vector<double>& out, Prepare prepare, Step step) {
    for (auto _ : state) {
        prepare();
        const auto t0 = Clock::now();
        step();
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
}

}  // namespace bench_samples
