// Saving and loading a rich profile: the document alone (snapshot, text, parse, restore) and the whole
// slot protocol on disk (temporary file with fsync, backup copy, renames).
//
// Each benchmark also reports allocs_per_call, counted by the global allocation functions below. Without
// arguments the run repeats each benchmark and reports the aggregates (mean, median, deviation); any
// argument replaces those defaults.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "../tests/data/testing_profiles.hpp"
#include "data/progression.hpp"
#include "engine/files.hpp"
#include "engine/json_io.hpp"

#include "alloc_counter.hpp"
#include "bench_main.hpp"

namespace wendleby {
namespace {

namespace fs = std::filesystem;

const Progression& rich() {
    static const Progression p = testing_profiles::rich();
    return p;
}

// A data directory of its own for the file benchmarks, removed at exit.
struct BenchDir {
    fs::path path = fs::temp_directory_path() / ("wendleby_save_bench_" + std::to_string(::getpid()));
    BenchDir() {
        fs::remove_all(path);
        fs::create_directories(path);
        engine::set_user_data_dir(path.string());
    }
    ~BenchDir() {
        engine::set_user_data_dir("");
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void BM_Snapshot(benchmark::State& state) {
    count_allocs_per_call(state, [] { benchmark::DoNotOptimize(rich().snapshot()); });
}

void BM_SnapshotToText(benchmark::State& state) {
    count_allocs_per_call(state, [] { benchmark::DoNotOptimize(engine::dump_json(rich().snapshot())); });
    state.counters["bytes"] = double(engine::dump_json(rich().snapshot()).size());
}

void BM_Restore(benchmark::State& state) {
    const ProfileDocument doc = rich().snapshot();
    Progression p;
    count_allocs_per_call(state, [&] { benchmark::DoNotOptimize(p.restore(doc)); });
}

void BM_ParseAndRestore(benchmark::State& state) {
    const std::string text = engine::dump_json(rich().snapshot());
    Progression p;
    count_allocs_per_call(state, [&] {
        const std::optional<nlohmann::ordered_json> doc = engine::parse_json(text);
        benchmark::DoNotOptimize(doc && p.restore(*doc));
    });
}

void BM_SaveProfile(benchmark::State& state) {
    BenchDir dir;
    (void)rich().save_profile();  // so every timed save also makes the backup
    count_allocs_per_call(state, [] {
        if (!rich().save_profile()) std::abort();
    });
}

void BM_LoadProfile(benchmark::State& state) {
    BenchDir dir;
    if (!rich().save_profile()) std::abort();
    count_allocs_per_call(state, [] {
        Progression p;
        if (p.load_profile() != ProfileSource::SLOT_FILE) std::abort();
        benchmark::DoNotOptimize(p.coins);
    });
}

BENCHMARK(BM_Snapshot);
BENCHMARK(BM_SnapshotToText);
BENCHMARK(BM_Restore);
BENCHMARK(BM_ParseAndRestore);
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, 5);
}
