// The star chart's costs on a rich profile with every ring visible: `setup` (it runs inside a press),
// `show_astrolabe` from no chart to the first drawn frame, a full chart frame at zoom 0.9 with a purchase
// burst in flight against a bare SDL replay of the same draw list, and the heap allocations of the
// per-frame profile queries (requirement, cost, affordability, seal state) of every visible node and seal.
//
// Build and run (the software renderer needs no display):
//   cmake --preset bench && cmake --build --preset bench -j3
//   ./build/bench/bench/astrolabe_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "bench_samples.hpp"
#include "data/progression.hpp"
#include "engine/app.hpp"
#include "hud_rig.hpp"
#include "sdl_replay.hpp"
#include "ui/astrolabe.hpp"
#include "ui/hud.hpp"

using namespace wendleby;
using engine::Vec2;

namespace {

using bench_samples::Clock;
using bench_samples::median;
using bench_samples::ms_since;
using bench_samples::samples;
using bench_samples::time_each;
constexpr double kFrame = 1.0 / 60.0;

// Ring 7 open, about half of every ring's nodes ranked, a full wallet.
Progression rich_profile() {
    Progression p;
    p.unlocked_ring = 7;
    p.coins = 50'000'000;
    p.stars = 5'000;
    p.plumes = 500;
    int i = 0;
    for (const CatalogNode& n : p.definitions)
        if (i++ % 2 == 0) p.levels.set(n.id, std::max(1, n.rank_count() / 2));
    return p;
}

struct Rig {
    engine::App app;
    Hud* hud = nullptr;
    Progression profile = rich_profile();
    Plan plan;
    bool ok = false;
    Rig() {
        hud = bench_hud::start(app);
        if (!hud) return;
        app.step_frames(2, kFrame);
        ok = true;
    }
    Astrolabe* open() {
        hud->show_astrolabe(profile, plan, "");
        app.step_frames(2, kFrame);
        return dynamic_cast<Astrolabe*>(hud->astrolabe.get());
    }
};

void BM_Setup(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    Astrolabe* c = rig.open();
    // Each setup's old controls are freed by the frame before the next one, outside the timing.
    time_each(state, samples()["setup"], [&] { rig.app.step_frame(kFrame); },
              [&] { c->setup(rig.profile, rig.plan, "", "N1_2", false, c->cam_offset, 0.9); });
}

void BM_ShowToFirstFrame_k1(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    rig.open();
    time_each(
        state, samples()["show"],
        [&] {
            rig.hud->_open_overlay();  // no chart
            rig.app.step_frame(kFrame);
        },
        [&] {
            rig.hud->show_astrolabe(rig.profile, rig.plan, "");
            rig.app.step_frame(kFrame);
        });
}

// The chart at zoom 0.9 centred on the hub with a purchase burst kept in flight.
Astrolabe* frame_setup(Rig& rig) {
    Astrolabe* c = rig.open();
    c->setup(rig.profile, rig.plan, "", "N1_2", false, Vec2{0, 0}, 0.9, 0, {}, "N1_2", false);
    rig.app.step_frames(6, kFrame);
    return c;
}

void BM_ChartFrame_k1(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    Astrolabe* c = frame_setup(rig);
    time_each(
        state, samples()["frame"], [&] { if (c->upgrade_fx.empty()) c->_spawn_upgrade_fx("N1_2", false); },
        [&] { rig.app.step_frame(kFrame); });
    state.counters["draw_calls"] = double(rig.app.renderer()->last_call_count());
}

void BM_ChartBare_k1(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    frame_setup(rig);
    time_bare_replay(state, rig.app, samples()["bare"]);
}

// What the drawing asks of the profile each frame, for every visible node, link and seal.
void BM_ProfileQueries(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    Astrolabe* c = frame_setup(rig);
    const Progression& p = rig.profile;
    long long sink = 0;
    auto one = [&] {
        for (const Astrolabe::Placed& placed : c->layout) {
            const CatalogNode& n = *placed.node;
            if (!c->_is_node_visible(n)) continue;
            const CurrencyAmounts cost = p.cost(n.id);
            sink += p.level(n.id) + (p.requirement_met(n.id) ? 1 : 0) + (p.can_afford(cost) ? 1 : 0);
            for (const NodeRequirement& r : n.parents) sink += p.level(r.id) + (c->_is_node_visible(r.id) ? 1 : 0);
        }
        for (int r = 2; r <= Progression::MAX_RING; ++r) sink += p.gate_ready(r) ? 1 : 0;
        sink += p.can_unseal_next_ring() ? 1 : 0;
    };
    one();
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        one();
        ++frames;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["allocations_per_frame"] = double(g_allocations.load() - before) / double(frames ? frames : 1);
    samples()["query_allocs"].push_back(double(g_allocations.load() - before) / double(frames ? frames : 1));
}

BENCHMARK(BM_Setup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);
BENCHMARK(BM_ShowToFirstFrame_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);
BENCHMARK(BM_ChartFrame_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
BENCHMARK(BM_ChartBare_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
BENCHMARK(BM_ProfileQueries)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double setup = median(samples()["setup"]), show = median(samples()["show"]),
                 frame = median(samples()["frame"]), bare = median(samples()["bare"]);
    std::printf("\nastrolabe_bench summary (medians of single times over all repetitions)\n");
    std::printf("  setup (rich profile, all rings):          %7.3f ms  (goal <= 3 ms)\n", setup);
    std::printf("  show_astrolabe to first drawn frame k=1:  %7.3f ms  (goal <= 16.7 ms)\n", show);
    std::printf("  chart frame at zoom 0.9 with a burst k=1: %7.3f ms  (goal <= 16.7 ms)\n", frame);
    std::printf("  bare SDL replay of that frame:            %7.3f ms\n", bare);
    std::printf("  frame / bare:                             %7.3f    (goal <= 1.20)\n", frame / bare);
    std::printf("  profile query allocations per frame:      %7.1f    (goal 0)\n", median(samples()["query_allocs"]));
    return 0;
}
