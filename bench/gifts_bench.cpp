// The gift boxes' per-tick step and their top layer's drawing with every list at its bound: 62 coins, 16
// honey patches, 2 coin-rain pictures, 2 boxes, meteors and waves, on a field of 58 animals, with the
// mirror ring, the honey trail and the meteor shower running.
//
// Reported: the time of one `GiftBoxes::step` (BM_GiftStep) and of one recording of `draw_on` (BM_GiftDraw),
// and allocs_per_op, the allocations of one operation, counted by the global allocation functions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.hpp"
#include "bench_assets.hpp"
#include "bench_main.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/spawner.hpp"

namespace wendleby {
namespace {

struct GiftRig {
    GiftRig() {
        set_game_args({"--demo-test", "--seed=27"});
        bench_assets::use_built_assets(SpriteArt::SHEETS[0]);
        engine::AppConfig config;
        config.headless = true;
        app.init(config);
        app.use_manual_clock();
        app.set_render_enabled(false);
        Game::Options options;
        options.app = &app;
        game = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        Progression& p = *game->profile;
        for (const char* node : {"E4", "E5", "E6", "E7", "E12", "E11"}) p.set_stat_level(node, 1);
        p.set_stat_level("L1", 5);
        game->run_count = 1;
        game->_prepare_day();
        game->state = Game::State::DAY;
        engine::Rng& r = game->spawn_rng;
        while (game->animals.size() < 58) {
            const engine::Vec2 at{r.randf_range(70.0, 410.0), r.randf_range(90.0, 210.0)};
            if (!game->spawner->spawn(game->spawner->roll_species(), at, 0.0)) break;
        }
        refill();
    }

    // Every list back at its bound; the step then keeps them there for a while.
    void refill() {
        GiftBoxes& gb = *game->gift_boxes;
        Gifts& gifts = *game->gifts;
        gifts.active_buffs = {
            {"mirror_ring", 1e9, 1e9}, {"honey_trail", 1e9, 1e9}, {"meteor_shower", 1e9, 1e9}};
        gb.dropped_coins.clear();
        for (int i = 0; i < 62; ++i)
            gb.dropped_coins.push_back(
                {{70.0 + 5.0 * i, 90.0 + (i % 7) * 17.0}, {20.0, 10.0}, 0.1, 5, false});
        gb.honey_patches.clear();
        for (int i = 0; i < 16; ++i) gb.honey_patches.push_back({{100.0 + 12.0 * i, 160.0}, 0.1});
        gb.coin_rain = {{{200, 120}, 0.2}, {{300, 120}, 0.4}};
        gb.active_boxes = {{{110, 120}, 1.0, 2, 2, 0.5, 1, false}, {{380, 200}, 9.5, 1, 1, 0.0, 2, false}};
        gb.meteors = {{{200, 150}, 0.0, 1e9}, {{260, 170}, 0.1, 1e9}};
        gb.wave_effects.clear();
        for (int i = 0; i < 3; ++i)
            gb.wave_effects.push_back(
                {{150.0 + 60 * i, 150}, 0.0, 1e9, 60.0, engine::Color::white(), Fx::SOUND_WAVE});
        gb.roll_state = GiftBoxes::Roll{{300, 150}, 0.0, "power_surge", 0, false};
        gb.lure_point = {200, 150};
        gb.lure_timer = 1e9;
        gb.next_spawn_in = 1e9;
        gb._meteor_cd = 1e9;
        game->tool = {30, 30};  // off the coins, so none is collected
    }

    engine::App app;
    Game* game = nullptr;
};

GiftRig& rig() {
    static GiftRig r;
    return r;
}

void BM_GiftStep(benchmark::State& state) {
    GiftRig& r = rig();
    GiftBoxes& gb = *r.game->gift_boxes;
    long long allocs = 0, ops = 0;
    int since = 0;
    for (auto _ : state) {
        if (++since == 16) {  // the coins' magnet would gather them: put everything back in place
            state.PauseTiming();
            r.refill();
            since = 0;
            state.ResumeTiming();
        }
        const long long before = g_allocations.load();
        gb.step(1.0 / 60.0);
        allocs += g_allocations.load() - before;
        ++ops;
    }
    state.counters["allocs_per_op"] = double(allocs) / double(ops);
    state.counters["coins"] = double(gb.dropped_coins.size());
}
BENCHMARK(BM_GiftStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GiftDraw(benchmark::State& state) {
    GiftRig& r = rig();
    r.refill();
    GiftBoxes& gb = *r.game->gift_boxes;
    engine::Canvas canvas;
    long long allocs = 0, ops = 0;
    for (auto _ : state) {
        canvas.clear();
        const long long before = g_allocations.load();
        gb.draw_on(canvas);
        allocs += g_allocations.load() - before;
        ++ops;
        benchmark::DoNotOptimize(canvas.commands().data());
    }
    state.counters["allocs_per_op"] = double(allocs) / double(ops);
    state.counters["commands"] = double(canvas.commands().size());
}
BENCHMARK(BM_GiftDraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wendleby

BENCHMARK_MAIN();
