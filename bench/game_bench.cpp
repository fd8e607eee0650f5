// The game-wide budgets, measured on the game as src/main.cpp wires it (the real interface, effects,
// landscape, transitions, sound into a null sink, partners and gift boxes), headless at k = 1 on the
// software renderer:
// - BM_GameFestivalFrame: one drawn frame of a running festival day with the field full (58 animals),
//   every partner and its echo clones hunting, the gifts' field objects running (meteors, the honey trail,
//   a coin fountain every 5 s), the run display and the scenery; reports ms per frame and allocs_per_frame.
// - BM_GameFestivalDayHarvest: the same day simulated without drawing; x_realtime and allocs_per_tick of
//   the steady state (after five seconds).
// - BM_GameScreenFirstFrame/<screen>: from the screen's command to its first drawn frame.
// - BM_GameFestivalFrameVsBare: that festival frame drawn by the engine against a bare SDL loop replaying
//   the same SDL calls (recorded once, checked to draw the same pixels); frame_ms, bare_ms and their ratio
//   are medians over alternating single draws.
// - BM_GameColdStart/headless and /windowed: the real game binary started as a player starts it (a fresh
//   data directory, "--headless" for the first), from the spawn to its first drawn frame, which the title
//   is: the preloaded first_frame_probe ends the process there. The windowed row needs a display (run the
//   benchmark under xvfb-run); the boot splash covers that first title frame on a real display.
// Each reports peak_rss_mb, the process's peak resident memory so far.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "alloc_counter.hpp"
#include "sdl_replay.hpp"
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
        fill_field();
        game->gifts->active_buffs.push_back({"partner_clones", 1e9, 1e9});
        GiftBoxes& gb = *game->gift_boxes;
        gb._activate_buff_internal("meteor_shower", {240, 150}, false);
        gb._activate_buff_internal("honey_trail", {240, 150}, false);
        for (ActiveBuff& b : game->gifts->active_buffs) b.remaining = b.duration = 1e9;
    }
    // Animals spawned at random spots until the field holds its cap of 58 (or the spawner takes no more:
    // departing animals count towards the cap).
    void fill_field() {
        engine::Rng& r = game->spawn_rng;
        for (int tries = 0; game->animals.size() < 58 && tries < 200; ++tries) {
            const engine::Vec2 at{r.randf_range(70.0, 410.0), r.randf_range(90.0, 210.0)};
            game->spawner->spawn(game->spawner->roll_species(), at, 0.0);
        }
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
    size_t fewest_animals = SIZE_MAX, fewest_crowd = SIZE_MAX;
    for (auto _ : state) {
        if (r.game->state != Game::State::DAY) {
            state.PauseTiming();
            r.start_day();
            state.ResumeTiming();
        }
        r.tick(i++);
        // The field kept full for the draw: what the tick harvested is replaced outside the timed part.
        if (r.game->animals.size() + r.game->departing.size() < 58) {
            state.PauseTiming();
            r.fill_field();
            state.ResumeTiming();
        }
        const long long before = g_allocations.load();
        r.app.render_now();
        allocations += g_allocations.load() - before;
        ++frames;
        fewest_animals = std::min(fewest_animals, r.game->animals.size());
        fewest_crowd = std::min(fewest_crowd, r.game->animals.size() + r.game->departing.size());
    }
    // The fewest any frame drew: animals on the field, and those with the departing ones (the cap's count).
    state.counters["animals"] = frames > 0 ? double(fewest_animals) : 0.0;
    state.counters["crowd"] = frames > 0 ? double(fewest_crowd) : 0.0;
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

double median_of(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The festival frame of BM_GameFestivalFrame, the engine's draw against the bare replay of its SDL calls,
// alternating on one steady state.
void BM_GameFestivalFrameVsBare(benchmark::State& state) {
    GameRig& r = rig();
    r.start_day();
    for (int i = 0; i < 300; ++i) r.tick(i);
    r.fill_field();  // the steady state's field full again, as the row's goal asks
    r.tick(300);
    if (!record_frame(r.app)) {
        state.SkipWithError("the replay does not match the engine's frame");
        return;
    }
    const engine::Color clear = r.app.renderer()->clear_color;
    SDL_Renderer* sdl = r.app.sdl_renderer();
    std::vector<double> frame, bare;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        r.app.render_now();
        auto t1 = std::chrono::steady_clock::now();
        frame.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        t0 = std::chrono::steady_clock::now();
        replay(sdl, g_log, clear);
        t1 = std::chrono::steady_clock::now();
        bare.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const double f = median_of(frame), b = median_of(bare);
    state.counters["frame_ms"] = f;
    state.counters["bare_ms"] = b;
    state.counters["ratio"] = b > 0.0 ? f / b : 0.0;
    state.counters["draw_calls"] = double(g_log.calls.size());
    state.counters["animals"] = double(r.game->animals.size());
    state.counters["peak_rss_mb"] = peak_rss_mb();
}

int64_t monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// One start of the game binary with the probe preloaded on a fresh data directory: milliseconds from the
// spawn to the first drawn frame, or a negative value when it did not report one.
double cold_start_once(bool headless) {
    char dir_template[] = "/tmp/wendleby_cold_XXXXXX";
    const char* dir = mkdtemp(dir_template);
    if (!dir) return -1.0;
    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env_text = {std::string("LD_PRELOAD=") + WENDLEBY_FIRST_FRAME_PROBE,
                                         std::string("XDG_DATA_HOME=") + dir, std::string("HOME=") + dir,
                                         "SDL_AUDIODRIVER=dummy"};
    if (!headless) {
        for (const char* name : {"DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR"})
            if (const char* value = std::getenv(name)) env_text.push_back(std::string(name) + "=" + value);
    }
    if (headless) env_text.push_back("SDL_VIDEODRIVER=dummy");
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::string binary = WENDLEBY_GAME_BINARY, flag = "--headless";
    std::vector<char*> argv = {binary.data()};
    if (headless) argv.push_back(flag.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int64_t t0 = monotonic_ns();
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double ms = -1.0;
    if (spawned == 0) {
        if (FILE* f = fdopen(out[0], "r")) {
            char line[256];
            long long at = 0;
            while (std::fgets(line, sizeof line, f))
                if (std::sscanf(line, "first_frame_ns %lld", &at) == 1) ms = double(at - t0) / 1e6;
            std::fclose(f);
        }
        int status = 0;
        waitpid(pid, &status, 0);
    } else {
        close(out[0]);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ms;
}

void BM_GameColdStart(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    std::vector<double> starts;
    for (auto _ : state) {
        const double ms = cold_start_once(headless);
        if (ms < 0.0) {
            state.SkipWithError("the game did not report a first frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        starts.push_back(ms);
    }
    state.counters["median_ms"] = median_of(starts);
    state.counters["of_budget"] = median_of(starts) / 300.0;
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
BENCHMARK(BM_GameFestivalFrameVsBare)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_GameColdStart, headless, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_CAPTURE(BM_GameColdStart, windowed, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
}  // namespace wendleby

BENCHMARK_MAIN();
