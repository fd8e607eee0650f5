// The title and its small screens on the software renderer at density 1: the title with every row built
// alone and built, laid out and drawn; each modal screen of the title built alone and opened and drawn
// (from the title, so each is a full build with its backdrop); a settings refresh through the real
// controller (`setting_changed` → the controller's change → `show_settings`). Budgets: builds 2 ms, a
// drawn frame 16.7 ms, the refresh 2 ms.
//
// `--cold-start` runs one fresh start instead: App, controller and HUD under the test profile, headless,
// to the first drawn title frame; it prints "cold_start_ms <t>" (from the process's own start) and exits.
// Each benchmark runs a fixed number of iterations (their set-up between timed parts is untimed and
// costly). The normal run starts itself that way five times first and reports the median wall time from the
// spawn to that line (the budget is 300 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_assets.hpp"
#include "bench_main.hpp"
#include "bench_samples.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "engine/scene_tree.hpp"
#include "hud_rig.hpp"
#include "scenery/transition.hpp"
#include "ui/hud.hpp"
#include "workday/game.hpp"

namespace wendleby {
namespace {

using bench_samples::Clock;
using bench_samples::ms_since;
constexpr double FRAME = 1.0 / 60.0;

void set_args() {
    set_game_args({"--demo-test", "--seed=7"});
}

Plan every_row_plan() {
    Plan p;
    p.active_slot = 1;
    p.has_save = true;
    p.days = 42;
    p.season_count = 1;
    p.season_short = "夏";
    p.pilgrimage_unlocked = true;
    p.can_pilgrimage = true;
    p.season_seals = 3;
    p.seal.ready = true;
    p.taptap_social = true;
    p.notice = "已载入存档 2";
    p.species_count = 5;
    return p;
}

// A headless app with the HUD on its layer, drawing into memory.
struct HudStage {
    engine::App app;
    Hud* hud = nullptr;
    bool ok = false;
    HudStage() {
        bench_assets::use_built_assets(Hud::PIXEL_FONT);
        hud = bench_hud::start(app);
        if (!hud) return;
        app.set_render_enabled(false);
        app.step_frames(1, FRAME);
        ok = true;
    }
    // Lays out, frees what the last build let go and draws one frame.
    void drawn_frame() {
        app.step_frames(1, FRAME);
        app.render_now();
    }
};

HudStage& stage() {
    static HudStage s;
    return s;
}

void BM_TitleBuild(benchmark::State& state) {
    HudStage& s = stage();
    if (!s.ok) return state.SkipWithError("no app");
    const Plan plan = every_row_plan();
    for (auto _ : state) {
        s.hud->show_start(plan, true);
        state.PauseTiming();
        s.drawn_frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TitleBuild)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_TitleBuildAndFirstFrame(benchmark::State& state) {
    HudStage& s = stage();
    if (!s.ok) return state.SkipWithError("no app");
    const Plan plan = every_row_plan();
    for (auto _ : state) {
        s.hud->show_start(plan, true);
        s.drawn_frame();
    }
}
BENCHMARK(BM_TitleBuildAndFirstFrame)->Iterations(100)->Unit(benchmark::kMillisecond);

struct Screen {
    const char* name;
    std::function<void(Hud&)> show;
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = [] {
        std::array<SlotInfo, 3> slots{};
        for (int i = 0; i < 3; ++i) {
            slots[size_t(i)].slot = i;
            slots[size_t(i)].exists = i < 2;
            slots[size_t(i)].days = 30 + i;
            slots[size_t(i)].coins = 123456;
            slots[size_t(i)].ring_name = "Ⅱ·惊兔原野";
        }
        Settings direct = default_settings();
        direct.touch_mode = 1;
        return std::vector<Screen>{
            {"pause", [](Hud& h) { h.show_pause(); }},
            {"exit", [](Hud& h) { h.show_exit_confirmation(); }},
            {"reset", [](Hud& h) { h.show_reset_confirmation(true); }},
            {"new_game_free", [](Hud& h) { h.show_new_game(2, 0); }},
            {"new_game_full", [](Hud& h) { h.show_new_game(-1, 1); }},
            {"saves", [slots](Hud& h) { h.show_saves(slots, 0); }},
            {"delete_slot", [](Hud& h) { h.show_delete_slot_confirmation(1); }},
            {"settings", [](Hud& h) { h.show_settings(default_settings(), true); }},
            {"settings_direct", [direct](Hud& h) { h.show_settings(direct, false); }},
        };
    }();
    return list;
}

// From the title each time, so every open is a full build with its backdrop and dimmer; `drawn` times
// the frame that shows it too.
void open_modal(benchmark::State& state, bool drawn) {
    HudStage& s = stage();
    if (!s.ok) return state.SkipWithError("no app");
    const Screen& screen = screens()[size_t(state.range(0))];
    state.SetLabel(screen.name);
    const Plan plan = every_row_plan();
    for (auto _ : state) {
        state.PauseTiming();
        s.hud->show_start(plan, false);
        s.drawn_frame();
        state.ResumeTiming();
        screen.show(*s.hud);
        if (drawn) s.drawn_frame();
    }
}

void BM_ModalBuild(benchmark::State& state) {
    open_modal(state, false);
}
BENCHMARK(BM_ModalBuild)->DenseRange(0, 8)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_ModalOpenAndDrawn(benchmark::State& state) {
    open_modal(state, true);
}
BENCHMARK(BM_ModalOpenAndDrawn)->DenseRange(0, 8)->Iterations(60)->Unit(benchmark::kMillisecond);

// The real controller and HUD under the test profile, with the settings open from the title.
struct GameStage {
    engine::App app;
    Game* game = nullptr;
    bool ok = false;
    GameStage() {
        bench_assets::use_built_assets(Hud::PIXEL_FONT);
        set_args();
        engine::AppConfig cfg;
        cfg.headless = true;
        cfg.density = 1;
        if (!app.init(cfg)) return;
        app.use_manual_clock();
        app.set_render_enabled(false);
        Game::Options options;
        options.app = &app;
        options.services.transition = [] { return std::make_unique<Transition>(); };
        options.services.hud = [] { return std::make_unique<Hud>(); };
        game = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        app.step_frames(1, FRAME);
        ok = true;
    }
};

void BM_SettingsRefreshThroughTheController(benchmark::State& state) {
    static GameStage g;
    if (!g.ok) return state.SkipWithError("no app");
    g.game->_command("settings");
    g.app.step_frames(1, FRAME);
    int i = 0;
    for (auto _ : state) {
        const double v = (i++ % 2) ? 0.8 : 0.7;
        g.game->hud->setting_changed.emit("music_vol", nlohmann::ordered_json(v));
        state.PauseTiming();
        g.app.step_frames(1, FRAME);
        state.ResumeTiming();
    }
    g.game->_command("close_submodal");
}
BENCHMARK(BM_SettingsRefreshThroughTheController)->Iterations(200)->Unit(benchmark::kMillisecond);

// --- the cold start ---

int cold_start(Clock::time_point t0) {
    bench_assets::use_built_assets(Hud::PIXEL_FONT);
    set_args();
    engine::AppConfig cfg;
    cfg.headless = true;
    cfg.density = 1;
    engine::App app;
    if (!app.init(cfg)) return 1;
    app.use_manual_clock();
    app.set_render_enabled(false);
    Game::Options options;
    options.app = &app;
    options.services.transition = [] { return std::make_unique<Transition>(); };
    options.services.hud = [] { return std::make_unique<Hud>(); };
    app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    app.step_frames(1, FRAME);
    app.render_now();
    std::printf("cold_start_ms %.3f\n", ms_since(t0));
    std::fflush(stdout);
    return 0;
}

void report_cold_starts(const char* self) {
    std::vector<double> wall, inside;
    for (int i = 0; i < 5; ++i) {
        const std::string cmd = std::string("'") + self + "' --cold-start";
        const auto t0 = Clock::now();
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return;
        char line[128] = {};
        double own = NAN;
        while (std::fgets(line, sizeof line, p)) {
            if (std::sscanf(line, "cold_start_ms %lf", &own) == 1) {
                wall.push_back(ms_since(t0));
                inside.push_back(own);
                break;
            }
        }
        pclose(p);
    }
    if (wall.empty()) return;
    std::sort(wall.begin(), wall.end());
    std::sort(inside.begin(), inside.end());
    std::printf(
        "cold start to the first drawn title: median %.1f ms from the spawn (%.1f ms inside the process), "
        "%.3f of the 300 ms budget\n",
        wall[wall.size() / 2], inside[inside.size() / 2], wall[wall.size() / 2] / 300.0);
}

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    const auto t0 = std::chrono::steady_clock::now();
    if (argc > 1 && std::strcmp(argv[1], "--cold-start") == 0) return wendleby::cold_start(t0);
    if (argc == 1) {
        char self[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0) wendleby::report_cold_starts(self);
    }
    return run_benchmarks(argc, argv, 5);
}
