// The transition layer's cost: one iris frame (the mask refilled for a new radius and the whole stage
// drawn) at render densities 1 and 4 on the software renderer, the same frame with the radius unchanged
// (nothing refilled), the refill alone, and a splash frame against an empty frame. The first splash frame
// after the call is timed once, cold, before the benchmarks run (pictures and glyphs not yet loaded).
//
// At 480 × 270 every mask cell is a whole stage pixel, so the mask is drawn as opaque rectangles (the
// stretched picture is the path for other root sizes).
//
// Each benchmark reports allocs_per_frame; the iris frames must stay at 0. The pictures are read from
// $WENDLEBY_RESOURCES, the executable's folder or its parent (build/<preset>/assets).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "bench_assets.hpp"
#include "bench_main.hpp"
#include "bench_samples.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "scenery/transition.hpp"

namespace wendleby {
namespace {

using bench_samples::Clock;
using bench_samples::median;
using bench_samples::ms_since;
using bench_samples::samples;
constexpr double FRAME = 1.0 / 60.0;

double g_first_splash_ms = NAN;

// A headless app at density k with a flat field under the transition layer.
struct Stage {
    engine::App app;
    Transition* layer = nullptr;
    bool ok = false;
    double setup_ms = NAN;

    explicit Stage(int density, bool field = true) {
        engine::AppConfig cfg;
        cfg.headless = true;
        cfg.density = density;
        if (!app.init(cfg)) return;
        app.use_manual_clock();
        if (field) {
            auto* node = app.tree().root()->make_child<engine::Node2D>("Field");
            node->set_draw_callback(
                [](engine::Canvas& c) { c.draw_rect({0, 0, 480, 270}, engine::Color::hex("6fae5a")); });
        }
        layer = app.tree().root()->make_child<Transition>();
        const auto t0 = Clock::now();
        layer->setup(false);
        setup_ms = ms_since(t0);
        ok = true;
    }
};

// One iris frame: a new radius (so the mask is refilled) and the stage drawn.
// With `show` off, the same stage with the layer idle: what a frame costs without the mask.
void iris_frame(benchmark::State& state, int density, bool change_radius, const char* name, bool show = true) {
    Stage s(density, false);
    if (!s.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    if (show) s.layer->play_iris_transition({});
    IrisMask& mask = *s.layer->iris();
    for (int i = 0; i < 5; ++i) {
        mask.set_radius(0.3 + 0.01 * i);
        s.app.render_now();
    }
    auto& out = samples()[name];
    const uint64_t refills_before = mask.refill_count();
    const long long allocs_before = g_allocations.load();
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (change_radius) mask.set_radius(i++ % 2 ? 0.5 : 0.52);
        s.app.render_now();
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = double(g_allocations.load() - allocs_before) / frames;
    state.counters["refills_per_frame"] = double(mask.refill_count() - refills_before) / frames;
}

void BM_IrisFrame_k1(benchmark::State& state) { iris_frame(state, 1, true, "BM_IrisFrame_k1"); }
void BM_IrisFrame_k4(benchmark::State& state) { iris_frame(state, 4, true, "BM_IrisFrame_k4"); }
void BM_IrisFrameUnchanged_k1(benchmark::State& state) {
    iris_frame(state, 1, false, "BM_IrisFrameUnchanged_k1");
}
void BM_NoIrisFrame_k1(benchmark::State& state) { iris_frame(state, 1, true, "BM_NoIrisFrame_k1", false); }
void BM_NoIrisFrame_k4(benchmark::State& state) { iris_frame(state, 4, true, "BM_NoIrisFrame_k4", false); }

// The refill alone: 480 × 270 cells.
void BM_IrisRefill(benchmark::State& state) {
    IrisMask mask;
    mask.set_size({480, 270});
    mask.set_aspect(480.0 / 270.0);
    mask.refresh();
    auto& out = samples()["BM_IrisRefill"];
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        mask.set_radius(i++ % 2 ? 0.5 : 0.52);
        mask.refresh();
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
}

// Whole frames (updates and drawing, k = 1) with the splash running, and with the layer idle.
void splash_frames(benchmark::State& state, bool splash, const char* name) {
    Stage s(1);
    if (!s.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    if (splash) s.layer->play_boot_splash({});
    s.app.step_frames(10, FRAME);
    auto& out = samples()[name];
    const long long allocs_before = g_allocations.load();
    for (auto _ : state) {
        // The splash lasts 1.85 s: start it again (untimed) when it has finished.
        if (splash && !s.layer->boot_active()) {
            state.PauseTiming();
            s.layer->play_boot_splash({});
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        s.app.step_frame(FRAME);
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
    state.counters["allocs_per_frame"] = double(g_allocations.load() - allocs_before) / double(state.iterations());
}

void BM_SplashFrame_k1(benchmark::State& state) { splash_frames(state, true, "BM_SplashFrame_k1"); }
void BM_EmptyFrame_k1(benchmark::State& state) { splash_frames(state, false, "BM_EmptyFrame_k1"); }

#define WENDLEBY_FRAME_BENCH(fn, iters) \
    BENCHMARK(fn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iters)->Repetitions(5)

WENDLEBY_FRAME_BENCH(BM_IrisFrame_k1, 300);
WENDLEBY_FRAME_BENCH(BM_IrisFrameUnchanged_k1, 300);
WENDLEBY_FRAME_BENCH(BM_IrisFrame_k4, 100);
WENDLEBY_FRAME_BENCH(BM_NoIrisFrame_k1, 300);
WENDLEBY_FRAME_BENCH(BM_NoIrisFrame_k4, 100);
WENDLEBY_FRAME_BENCH(BM_IrisRefill, 300);
WENDLEBY_FRAME_BENCH(BM_SplashFrame_k1, 300);
WENDLEBY_FRAME_BENCH(BM_EmptyFrame_k1, 300);

double g_first_setup_ms = NAN;

// From the call to the first drawn splash frame, the first time in the process (the layer's setup, which
// reads the splash's pictures and fonts, timed apart).
double time_first_splash() {
    Stage s(1);
    if (!s.ok) return NAN;
    g_first_setup_ms = s.setup_ms;
    s.app.step_frames(3, FRAME);
    const auto t0 = Clock::now();
    s.layer->play_boot_splash({});
    s.app.step_frame(FRAME);
    return ms_since(t0);
}

void print_summary() {
    auto med = [](const char* name) {
        auto it = samples().find(name);
        return it == samples().end() ? NAN : median(it->second);
    };
    const double k1 = med("BM_IrisFrame_k1"), k4 = med("BM_IrisFrame_k4");
    const double same = med("BM_IrisFrameUnchanged_k1"), refill = med("BM_IrisRefill");
    const double splash = med("BM_SplashFrame_k1"), empty = med("BM_EmptyFrame_k1");
    const double none1 = med("BM_NoIrisFrame_k1"), none4 = med("BM_NoIrisFrame_k4");
    std::printf("\ntransition_bench summary (medians of single frame times over all repetitions)\n");
    std::printf("  iris frame k=1 (refill + draw):   %8.3f ms  (goal < 1 ms; %.2f x the stage without it)\n", k1,
                k1 / none1);
    std::printf("  iris frame k=1, radius unchanged: %8.3f ms\n", same);
    std::printf("  stage without the iris, k=1:      %8.3f ms\n", none1);
    std::printf("  iris frame k=4 (refill + draw):   %8.3f ms  (software renderer; %.2f x the stage without it)\n",
                k4, k4 / none4);
    std::printf("  stage without the iris, k=4:      %8.3f ms\n", none4);
    std::printf("  mask refill alone (480 x 270):    %8.3f ms\n", refill);
    std::printf("  splash frame / empty frame, k=1:  %8.3f   (%.3f ms / %.3f ms)\n", splash / empty, splash, empty);
    std::printf("  first splash frame after the call: %7.3f ms  (first in the process; goal within 16.7 ms)\n",
                g_first_splash_ms);
    std::printf("  the layer's first setup:          %7.3f ms  (reads the clips, the splash's pictures and fonts)\n",
                g_first_setup_ms);
}

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    bench_assets::find_beside_executable();
    wendleby::g_first_splash_ms = wendleby::time_first_splash();
    const int rc = run_benchmarks(argc, argv, 5);
    wendleby::print_summary();
    return rc;
}
