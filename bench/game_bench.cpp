// The game-wide budgets, measured on the game as src/main.cpp wires it (the real interface, effects,
// landscape, transitions, sound into a null sink, partners and gift boxes), headless at k = 1 on the
// software renderer:
// - BM_GameFestivalFrame: one drawn frame of a running festival day with the field full (58 animals),
//   every partner and its echo clones hunting, the gifts' field objects running (meteors, the honey trail,
//   a coin fountain every 5 s), the run display and the scenery; reports ms per frame and allocs_per_frame.
// - BM_GameFestivalDayHarvest: the same day simulated without drawing; x_realtime and allocs_per_tick of
//   the steady state (after five seconds).
// - BM_GameScreenFirstFrame/<screen>: from the screen's command to its first drawn frame.
// Each reports peak_rss_mb, the process's peak resident memory so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "alloc_counter.hpp"
#include "audio/audio_mgr.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "scenery/landscape.hpp"
#include "scenery/transition.hpp"
#include "scenery/vfx.hpp"
#include "ui/hud.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/spawner.hpp"

namespace wendleby {
namespace {

constexpr double FRAME = 1.0 / 60.0;

double peak_rss_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// The whole game on a headless app, under the test profile (nothing read or written) with instant
// transitions, and a profile with every species, the herd leaders, the festival and strong partners.
struct GameRig {
    GameRig() {
        static std::string arg0 = "game_bench", demo = "--demo-test", seed = "--seed=2024";
        char* argv[] = {arg0.data(), demo.data(), seed.data()};
        engine::set_user_args(3, argv);
        if (!engine::resource_exists(SpriteArt::SHEETS[0])) {
            const std::string up = engine::resource_root() + "../";
            if (std::filesystem::is_directory(up + "assets")) engine::set_resource_root(up);
        }
        engine::AppConfig config;
        config.headless = true;
        config.density = 1;
        app.init(config);
        app.use_manual_clock();
        app.set_render_enabled(false);
        Game::Options options;
        options.app = &app;
        options.services.transition = [] { return std::make_unique<Transition>(); };
        options.services.hud = [] { return std::make_unique<Hud>(); };
        options.services.audio = [] { return std::make_unique<AudioMgr>(); };
        options.services.vfx = [](Game& g) { return std::make_unique<Vfx>(g); };
        options.services.landscape = [] { return std::make_unique<Landscape>(); };
        game = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        Progression& p = *game->profile;
        for (const char* node : {"E4", "E5", "E6", "E7", "E12", "E11", "X3"}) p.set_stat_level(node, 1);
        p.set_stat_level("E10", 3);
        for (const auto& [node, rank] : std::initializer_list<std::pair<const char*, int>>{{"N1", 6},
                                                                                           {"N4", 3},
                                                                                           {"N5", 2},
                                                                                           {"N7", 2},
                                                                                           {"K1", 2},
                                                                                           {"K2", 2},
                                                                                           {"C3", 2},
                                                                                           {"W4", 2},
                                                                                           {"E8", 2}})
            p.set_stat_level(node, rank);
        for (const char* node : {"S2", "S9", "S10"}) p.set_stat_level(node, 1);
        for (const char* family : {"P1", "P2", "P3"}) p.set_stat_level(family, 6);
        p.festival = true;
        app.step_frames(10, FRAME);
    }

    // A festival day just begun, its field filled to the cap, the gifts' field objects running.
    void start_day() {
        game->run_count = 1;
        game->_prepare_day();
        engine::Rng& r = game->spawn_rng;
        while (game->animals.size() < 58) {
            const engine::Vec2 at{r.randf_range(70.0, 410.0), r.randf_range(90.0, 210.0)};
            game->spawner->spawn(game->spawner->roll_species(), at, 0.0);
        }
        game->gifts->active_buffs.push_back({"partner_clones", 1e9, 1e9});
        GiftBoxes& gb = *game->gift_boxes;
        gb._activate_buff_internal("meteor_shower", {240, 150}, false);
        gb._activate_buff_internal("honey_trail", {240, 150}, false);
        for (ActiveBuff& b : game->gifts->active_buffs) b.remaining = b.duration = 1e9;
    }
    // One tick of the day with the pointer led onto an animal every half second.
    void tick(int i) {
        if (i % 300 == 0) game->gift_boxes->_spawn_coin_fountain(game->tool, 60.0, 1.0);
        if (i % 30 == 0 && !game->animals.empty()) {
            const engine::Vec2 to = game->animals[size_t(i / 30) % game->animals.size()]->position();
            app.inject(engine::InputEvent::mouse_motion(game->_world_to_stage().xform(to), {3, 3}));
        }
        app.step_ticks(1);
    }

    engine::App app;
    Game* game = nullptr;
};

GameRig& rig() {
    static GameRig r;
    return r;
}

void BM_GameFestivalFrame(benchmark::State& state) {
    GameRig& r = rig();
    r.start_day();
    for (int i = 0; i < 300; ++i) r.tick(i);  // into the steady state
    int i = 300;
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        if (r.game->state != Game::State::DAY) {
            state.PauseTiming();
            r.start_day();
            state.ResumeTiming();
        }
        r.tick(i++);
        const long long before = g_allocations.load();
        r.app.render_now();
        allocations += g_allocations.load() - before;
        ++frames;
    }
    state.counters["animals"] = double(r.game->animals.size());
    state.counters["allocs_per_frame"] = frames > 0 ? double(allocations) / double(frames) : 0.0;
    state.counters["peak_rss_mb"] = peak_rss_mb();
}

void BM_GameFestivalDayHarvest(benchmark::State& state) {
    GameRig& r = rig();
    constexpr int TICKS = 90 * 60, WARM_UP = 5 * 60;
    long long steady_allocations = 0, steady_ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.start_day();
        state.ResumeTiming();
        for (int i = 0; i < TICKS && r.game->state == Game::State::DAY; ++i) {
            const long long before = g_allocations.load();
            r.tick(i);
            if (i >= WARM_UP && r.game->state == Game::State::DAY && i % 30 != 0) {
                steady_allocations += g_allocations.load() - before;
                ++steady_ticks;
            }
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(90.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_tick"] =
        steady_ticks > 0 ? double(steady_allocations) / double(steady_ticks) : 0.0;
    state.counters["peak_rss_mb"] = peak_rss_mb();
}

// From the title, the screen's command to its first drawn frame; the title is shown again between runs.
void BM_GameScreenFirstFrame(benchmark::State& state, const char* command) {
    GameRig& r = rig();
    for (auto _ : state) {
        state.PauseTiming();
        if (r.game->state != Game::State::MENU || r.game->sub_modal != Game::SubModal::NONE) {
            r.game->state = Game::State::MENU;
            r.game->sub_modal = Game::SubModal::NONE;
        }
        r.game->_show_start();
        r.app.step_frames(2, FRAME);
        r.app.render_now();
        state.ResumeTiming();
        r.game->_command(command);
        r.app.step_frame(FRAME);
        r.app.render_now();
    }
    state.counters["peak_rss_mb"] = peak_rss_mb();
}

BENCHMARK(BM_GameFestivalFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameFestivalDayHarvest)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, shop, "shop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, settings, "settings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, guide, "guide")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, achievements, "achievements")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, saves, "saves")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, themes, "themes")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, new_game, "new_game")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameScreenFirstFrame, credits, "credits")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendleby

BENCHMARK_MAIN();
