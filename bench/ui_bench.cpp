// The interface's costs: opening a modal screen, a frame with it open against a bare SDL replay of the
// same draw list, and the HUD's own per-frame work with nothing open.
//
// Build and run (the software renderer needs no display):
//   cmake --preset bench && cmake --build --preset bench -j3
//   ./build/bench/bench/ui_bench
//
// The screen: `_modal` with the ribbon "游戏已暂停", 40 labels (sizes 10 and 12, Chinese and digits) and
// 20 buttons in every skin variation, over an empty run display, at k = 1 on the software renderer.
// BM_ModalOpen_k1 times one whole opening: the build, the layout and the drawn frame that shows it. Its
// counters tell how many glyphs were rasterised and textures created by a build identical to one before
// (both should be 0: the glyph atlas and the picture cache already hold everything).
// BM_ModalFrame_k1 and BM_ModalBare_k1 compare a frame with that screen open to replaying its SDL calls.
// BM_HudIdle counts the heap allocations of the HUD's per-frame update and input hook once warm.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "engine/app.hpp"
#include "engine/controls.hpp"
#include "render_counters.hpp"
#include "sdl_replay.hpp"
#include "ui/hud.hpp"

using namespace wendleby;
using engine::Vec2;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

std::map<std::string, std::vector<double>>& samples() {
    static std::map<std::string, std::vector<double>> s;
    return s;
}

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) * 0.5;
}

struct Rig {
    engine::App app;
    Hud* hud = nullptr;
    bool ok = false;
    Rig() {
        engine::AppConfig c;
        c.headless = true;
        c.density = 1;
        if (!app.init(c)) return;
        app.use_manual_clock();
        auto* layer = app.tree().root()->make_child<engine::CanvasLayer>("Overlay");
        auto h = std::make_unique<Hud>();
        h->instant_ui_anim = true;
        hud = layer->add_child(std::move(h));
        app.step_frames(2, kFrame);
        ok = true;
    }
};

constexpr const char* VARIATIONS[] = {"",           "PrimaryButton", "SecondaryButton",   "GhostButton",
                                      "LightGhostButton", "DangerButton", "DangerGhostButton", "ToolSlotButton"};

// The screen, built whole (an empty key: never a refresh).
void build_screen(Hud& hud) {
    engine::Control* p = hud._modal({{20, 16}, {440, 240}}, "游戏已暂停", false, "");
    for (int i = 0; i < 40; ++i) {
        const int col = i % 4, row = i / 4;
        const std::string text = (i % 2 ? "金币 " : "第几天 ") + std::to_string(100 + i * 37);
        hud._label(p, text, {{10.0 + col * 105, 14.0 + row * 14}, {100, 14}}, i % 3 ? 10 : 12,
                   i % 2 ? Hud::INK : Hud::MUTED);
    }
    for (int i = 0; i < 20; ++i) {
        const int col = i % 5, row = i / 5;
        hud._button(p, i % 2 ? "确定" : "返回标题", {{10.0 + col * 84, 158.0 + row * 19}, {80, 18}}, nullptr,
                    VARIATIONS[i % 8]);
    }
}

void BM_ModalOpen_k1(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    // Warm: the glyphs and pictures of the screen are made by the first build (counted, to show that
    // the stand-ins see them).
    const long long glyphs0 = g_glyphs_rendered, textures0 = g_textures_created;
    build_screen(*rig.hud);
    rig.app.step_frame(kFrame);
    state.counters["glyphs_rastered_first"] = double(g_glyphs_rendered - glyphs0);
    state.counters["textures_created_first"] = double(g_textures_created - textures0);
    for (int i = 0; i < 2; ++i) {
        build_screen(*rig.hud);
        rig.app.step_frame(kFrame);
    }
    const long long glyphs = g_glyphs_rendered, textures = g_textures_created;
    build_screen(*rig.hud);
    rig.app.step_frame(kFrame);
    state.counters["glyphs_rastered_on_rebuild"] = double(g_glyphs_rendered - glyphs);
    state.counters["textures_created_on_rebuild"] = double(g_textures_created - textures);
    auto& out = samples()["open"];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        build_screen(*rig.hud);
        rig.app.step_frame(kFrame);
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
}

void BM_ModalFrame_k1(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    build_screen(*rig.hud);
    rig.app.step_frames(30, kFrame);
    auto& out = samples()["frame"];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.app.step_frame(kFrame);
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
    state.counters["draw_calls"] = double(rig.app.renderer()->last_call_count());
}

void BM_ModalBare_k1(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    build_screen(*rig.hud);
    rig.app.step_frames(30, kFrame);
    if (!record_frame(rig.app)) {
        state.SkipWithError("the replay does not match the engine's frame");
        return;
    }
    const engine::Color clear = rig.app.renderer()->clear_color;
    SDL_Renderer* sdl = rig.app.sdl_renderer();
    auto& out = samples()["bare"];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        replay(sdl, g_log, clear);
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
    state.counters["draw_calls"] = double(g_log.calls.size());
}

// The HUD's own update and input hook, with no screen and no scroller: a pointer moving over the field,
// a finger down, dragged and lifted.
void BM_HudIdle(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    engine::InputEvent events[] = {
        engine::InputEvent::mouse_motion({200, 120}, {2, 1}),
        engine::InputEvent::touch({220, 140}, 0, true),
        engine::InputEvent::drag({230, 150}, {10, 10}, 0),
        engine::InputEvent::touch({230, 150}, 0, false),
    };
    auto one = [&] {
        rig.hud->_process(kFrame);
        for (engine::InputEvent& e : events) rig.hud->_input(e);
    };
    for (int i = 0; i < 10; ++i) one();
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        one();
        ++frames;
    }
    state.counters["allocations_per_frame"] = double(g_allocations.load() - before) / double(frames ? frames : 1);
}

BENCHMARK(BM_ModalOpen_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(5);
BENCHMARK(BM_ModalFrame_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);
BENCHMARK(BM_ModalBare_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);
BENCHMARK(BM_HudIdle)->Iterations(10000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double open = median(samples()["open"]), frame = median(samples()["frame"]),
                 bare = median(samples()["bare"]);
    std::printf("\nui_bench summary (medians of single times over all repetitions)\n");
    std::printf("  modal opened (build, layout, drawn) k=1: %7.3f ms  (goal < 2 ms)\n", open);
    std::printf("  frame with the modal open k=1:           %7.3f ms\n", frame);
    std::printf("  bare SDL replay of that frame:            %7.3f ms\n", bare);
    std::printf("  frame / bare:                             %7.3f    (goal <= 1.20)\n", frame / bare);
    return 0;
}
