// A whole festival workday simulated headless: 90 s at 60 ticks per second with the field held full
// (58 animals), through the controller's tick and frame as the game runs them (no drawing).
//
// Reported per run: the wall time of the day, x_realtime (simulated seconds per wall second) and
// allocs_per_tick, the allocations of the steady state (after the first five seconds) per tick, counted by
// the global allocation functions below. BM_FestivalDay steps the app (scene tree walk included);
// BM_FestivalDayController calls the controller's tick and frame directly; BM_FestivalDayHarvest leads the
// circle onto the crowd with a harvest-heavy profile, so every beat strikes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/spawner.hpp"

namespace wendleby {
namespace {

constexpr int TICKS_PER_SECOND = 60;
constexpr double DAY_SECONDS = 90.0;

// The app, the controller and a profile with every species, the herd leaders and the festival.
struct DayRig {
    DayRig() {
        static std::string arg0 = "day_bench", demo = "--demo-test", seed = "--seed=2024";
        char* argv[] = {arg0.data(), demo.data(), seed.data()};
        engine::set_user_args(3, argv);
        // Run from the build tree: the pictures sit beside the game, one level above the benchmarks.
        if (!engine::resource_exists(SpriteArt::SHEETS[0])) {
            const std::string up = engine::resource_root() + "../";
            if (std::filesystem::is_directory(up + "assets")) engine::set_resource_root(up);
        }
        engine::AppConfig config;
        config.headless = true;
        config.ticks_per_second = TICKS_PER_SECOND;
        app.init(config);
        app.use_manual_clock();
        app.set_render_enabled(false);
        Game::Options options;
        options.app = &app;
        game = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        Progression& p = *game->profile;
        for (const char* node : {"E4", "E5", "E6", "E7", "E12", "E11", "X3"}) p.set_stat_level(node, 1);
        p.set_stat_level("E10", 3);
        p.festival = true;
    }

    // A festival day that has just started, its field filled to the cap.
    void start_day() {
        game->run_count = 1;
        game->_prepare_day();
        engine::Rng& r = game->spawn_rng;
        while (game->animals.size() < 58) {
            const engine::Vec2 at{r.randf_range(70.0, 410.0), r.randf_range(90.0, 210.0)};
            game->spawner->spawn(game->spawner->roll_species(), at, 0.0);
        }
    }

    engine::App app;
    Game* game = nullptr;
};

// One tick and one frame: through the app and its scene tree as the game runs them, or straight into the
// controller (what the workday itself costs, without the tree's walk over every node).
void step(DayRig& rig, bool through_tree) {
    if (through_tree) {
        rig.app.step_ticks(1);
        return;
    }
    const double dt = 1.0 / TICKS_PER_SECOND;
    rig.game->_tick(dt);
    rig.game->_frame(dt);
}

void run_days(benchmark::State& state, bool through_tree) {
    static DayRig rig;
    const int ticks = int(DAY_SECONDS * TICKS_PER_SECOND);
    const int warm_up = 5 * TICKS_PER_SECOND;
    long long steady_allocations = 0;
    long long steady_ticks = 0;
    size_t crowd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.start_day();
        state.ResumeTiming();
        long long before = 0;
        for (int i = 0; i < ticks && rig.game->state == Game::State::DAY; ++i) {
            if (i == warm_up) {
                state.PauseTiming();
                crowd += rig.game->animals.size();
                before = g_allocations.load();
                state.ResumeTiming();
            }
            step(rig, through_tree);
        }
        steady_allocations += g_allocations.load() - before;
        steady_ticks += ticks - warm_up;
        benchmark::DoNotOptimize(rig.game->elapsed);
    }
    state.counters["x_realtime"] =
        benchmark::Counter(DAY_SECONDS * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_tick"] =
        steady_ticks > 0 ? double(steady_allocations) / double(steady_ticks) : 0.0;
    state.counters["animals"] = state.iterations() > 0 ? double(crowd) / double(state.iterations()) : 0.0;
}

// The same festival day with a harvest-heavy profile (strong beats, executes, stalk blows, intercepts,
// formations with the swarm overflow, group rewards, the fever) and the pointer led onto an animal every
// half second, so the beats keep striking, finishing and awarding animals.
void BM_FestivalDayHarvest(benchmark::State& state) {
    static DayRig rig;
    static bool profiled = false;
    if (!profiled) {
        Progression& p = *rig.game->profile;
        for (const auto& [node, rank] : std::initializer_list<std::pair<const char*, int>>{{"N1", 6},
                                                                                           {"N4", 3},
                                                                                           {"N5", 2},
                                                                                           {"N7", 2},
                                                                                           {"K1", 2},
                                                                                           {"K2", 2},
                                                                                           {"K3", 2},
                                                                                           {"C1", 1},
                                                                                           {"C2", 1},
                                                                                           {"C3", 2},
                                                                                           {"C4", 2},
                                                                                           {"W4", 2},
                                                                                           {"W5", 2},
                                                                                           {"E8", 2},
                                                                                           {"S4", 1},
                                                                                           {"X1", 1}})
            p.set_stat_level(node, rank);
        profiled = true;
    }
    const int ticks = int(DAY_SECONDS * TICKS_PER_SECOND);
    long long beats = 0, finished = 0, steady_allocs = 0, steady_ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.start_day();
        // The gifts' field objects run all day: meteors, the honey trail, and a coin fountain every 5 s.
        GiftBoxes& gb = *rig.game->gift_boxes;
        gb._activate_buff_internal("meteor_shower", {240, 150}, false);
        gb._activate_buff_internal("honey_trail", {240, 150}, false);
        for (ActiveBuff& b : rig.game->gifts->active_buffs) b.remaining = b.duration = DAY_SECONDS + 1.0;
        state.ResumeTiming();
        for (int i = 0; i < ticks && rig.game->state == Game::State::DAY; ++i) {
            if (i % 300 == 0) gb._spawn_coin_fountain(rig.game->tool, 60.0, 1.0);
            if (i % 30 == 0 && !rig.game->animals.empty()) {
                const auto& field = rig.game->animals;
                const engine::Vec2 to = field[size_t(i / 30) % field.size()]->position();
                rig.app.inject(
                    engine::InputEvent::mouse_motion(rig.game->_world_to_stage().xform(to), {3, 3}));
            }
            const long long before = g_allocations.load();
            rig.app.step_ticks(1);
            if (i >= 5 * TICKS_PER_SECOND) {
                steady_allocs += g_allocations.load() - before;
                ++steady_ticks;
            }
        }
        beats += rig.game->pulse_count;
        finished += rig.game->completed_count;
        benchmark::DoNotOptimize(rig.game->raw_value);
    }
    state.counters["x_realtime"] =
        benchmark::Counter(DAY_SECONDS * double(state.iterations()), benchmark::Counter::kIsRate);
    const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
    state.counters["beats"] = double(beats) / n;
    state.counters["finished"] = double(finished) / n;
    state.counters["allocs_per_tick"] = steady_ticks > 0 ? double(steady_allocs) / double(steady_ticks) : 0.0;
}

void BM_FestivalDay(benchmark::State& state) {
    run_days(state, true);
}
void BM_FestivalDayController(benchmark::State& state) {
    run_days(state, false);
}
BENCHMARK(BM_FestivalDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FestivalDayController)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FestivalDayHarvest)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
