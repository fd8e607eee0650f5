// The shared entry of the benchmarks that report medians: without arguments they run `repetitions`
// times and print only the aggregates; any argument leaves Google Benchmark's own defaults.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

inline int run_benchmarks(int argc, char** argv, int repetitions) {
    std::vector<char*> args(argv, argv + argc);
    char reps[48];
    std::snprintf(reps, sizeof reps, "--benchmark_repetitions=%d", repetitions);
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    if (argc == 1) {
        args.push_back(reps);
        args.push_back(aggregates);
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
