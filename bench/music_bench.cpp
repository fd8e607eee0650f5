// Time to render each built-in song from scratch (events, voices, shaker, fades, conversion).
#include <benchmark/benchmark.h>

#include <string>

#include "audio/music_synth.hpp"

namespace {

struct BenchSong {
    const char* track;
    int variant;
};

// The benchmark argument is an index into this table, so the range registered below must stay
// within its six rows: argument 3 renders "day" variant 1.
constexpr BenchSong SONGS[] = {{"menu", 0}, {"menu", 1}, {"day", 0}, {"day", 1}, {"day", 2}, {"fever", 0}};

void BM_RenderSong(benchmark::State& state) {
    const BenchSong& song = SONGS[state.range(0)];
    state.SetLabel(std::string(wendleby::_select_synth_song(song.track, song.variant).name));
    for (auto _ : state) {
        // The buffer lives for one iteration, so releasing it is timed along with the render.
        wendleby::SynthBuffer buffer = wendleby::build_cozy_synth_track(song.track, song.variant);
        // Nothing else reads the samples; this keeps the optimiser from dropping them.
        benchmark::DoNotOptimize(buffer.samples.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_RenderSong)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
