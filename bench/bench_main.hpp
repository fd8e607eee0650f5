// The shared entry of the benchmarks that report medians: without arguments they run `repetitions`
// times and print only the aggregates; any argument leaves Google Benchmark's own defaults. Also the
// program arguments a benchmark runs the game's controller with.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app.hpp"
#include "engine/platform.hpp"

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

// Sets the arguments the game sees (those after the program's name), e.g. {"--demo-test", "--seed=7"}.
inline void set_game_args(std::vector<std::string> args) {
    args.insert(args.begin(), "bench");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    wendleby::engine::set_user_args(int(argv.size()), argv.data());
}

// Starts `app` headless at density 1 on the software renderer; false when it cannot start.
inline bool init_headless(wendleby::engine::App& app) {
    wendleby::engine::AppConfig config;
    config.headless = true;
    config.density = 1;
    return app.init(config);
}
