// The channel build's costs between days. Under the play-eligibility gate `_prepare_day` also keeps a
// snapshot of the profile (a day-ending verdict puts it back instead of reading the slot): the snapshot of a
// rich profile alone, the preparation without the gate and with it. Each TapTap screen, built whole with the
// real interface and drawn once (headless, k = 1), must open within one frame (16.7 ms); so must the
// preparation with its snapshot. Nothing of the gate runs per tick (bench/day_bench.cpp).
//
// Without arguments each benchmark repeats and reports the aggregates (mean, median, deviation); the
// summary at the end prints the medians and the snapshot's share of the gated preparation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../tests/data/testing_profiles.hpp"
#include "bench_assets.hpp"
#include "bench_main.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "engine/scene_tree.hpp"
#include "hud_rig.hpp"
#include "ui/hud.hpp"
#include "workday/game.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const Progression& rich() {
    static const Progression p = testing_profiles::rich();
    return p;
}

std::map<std::string, std::vector<double>>& samples() {
    static std::map<std::string, std::vector<double>> s;
    return s;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) * 0.5;
}

// Times each call by hand (milliseconds) and keeps the samples for the summary.
template <typename Fn>
void timed(benchmark::State& state, const char* key, Fn&& fn) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        fn();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.SetIterationTime(ms / 1000.0);
        samples()[key].push_back(ms);
    }
}

// The controller in the test profile (nothing is written) holding the rich profile, the gate on or off.
struct DayRig {
    engine::SceneTree tree;
    Game* game = nullptr;
    explicit DayRig(bool gate) {
        set_game_args({"--demo-test", "--seed=5"});
        bench_assets::use_built_assets(SpriteArt::SHEETS[0]);
        Game::Options options;
        options.platform.channel_build = gate;
        options.platform.channel_plugin = [](std::string_view) { return nullptr; };
        game = tree.root()->add_child(std::make_unique<Game>(std::move(options)));
        if (!game->profile->restore(rich().snapshot())) std::abort();
    }
    void prepare() {
        game->run_count = 0;  // armed: the preparation without the activation
        game->_prepare_day();
        if (game->state != Game::State::ARMED) std::abort();
    }
};

void BM_DaySnapshot(benchmark::State& state) {
    DayRig rig(true);
    timed(state, "snapshot", [&] {
        ProfileDocument d = rig.game->profile->snapshot();
        benchmark::DoNotOptimize(d);
    });
}

void BM_PrepareDay(benchmark::State& state) {
    DayRig rig(false);
    timed(state, "prepare", [&] { rig.prepare(); });
}

void BM_PrepareDayGated(benchmark::State& state) {
    DayRig rig(true);
    timed(state, "prepare_gated", [&] { rig.prepare(); });
    if (!rig.game->taptap_day_snapshot) std::abort();
}

// The real interface in a headless app at k = 1.
struct ScreenRig {
    engine::App app;
    Hud* hud = nullptr;
    ScreenRig() {
        bench_assets::use_built_assets(SpriteArt::SHEETS[0]);
        hud = bench_hud::start(app);
        if (!hud) std::abort();
        app.step_frames(2, 1.0 / 60.0);
    }
    // Built whole (the screen closed first, so never a refresh), laid out and drawn once.
    template <typename Show>
    void open(Show&& show) {
        hud->hide_modal();
        show();
        app.step_frames(1, 1.0 / 60.0);
        app.render_now();
    }
};

void BM_OpenTapTapConsent(benchmark::State& state) {
    ScreenRig rig;
    timed(state, "consent", [&] { rig.open([&] { rig.hud->show_taptap_confirmation(true); }); });
}

void BM_OpenTapTapPlay(benchmark::State& state) {
    ScreenRig rig;
    timed(state, "play", [&] {
        rig.open([&] { rig.hud->show_taptap_play("进入牧场前需要完成 TapTap 登录和实名认证。", "同意并继续", true); });
    });
}

BENCHMARK(BM_DaySnapshot)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepareDay)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepareDayGated)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenTapTapConsent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_OpenTapTapPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    using namespace wendleby;
    run_benchmarks(argc, argv, 5);
    const double snap = median(samples()["snapshot"]), prep = median(samples()["prepare"]),
                 gated = median(samples()["prepare_gated"]);
    std::printf("\nchannel_bench summary (medians of single calls over all repetitions)\n");
    std::printf("  snapshot of the rich profile:        %8.4f ms\n", snap);
    std::printf("  _prepare_day without the gate:       %8.4f ms\n", prep);
    std::printf("  _prepare_day with the gate:          %8.4f ms  (frame: 16.7 ms)\n", gated);
    if (prep > 0) std::printf("  snapshot / ungated preparation:      %8.3f\n", snap / prep);
    if (prep > 0) std::printf("  gated / ungated preparation:         %8.3f\n", gated / prep);
    std::printf("  TapTap consent screen opened:        %8.4f ms\n", median(samples()["consent"]));
    std::printf("  TapTap play screen opened:           %8.4f ms\n", median(samples()["play"]));
    return 0;
}
