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
//
// The run display: BM_UpdateRun times one `update_run` with eight slots, three chips and a running fever
// whose numbers (clock, counts, coins, fever seconds, the chips' fractions within their whole second)
// change on every call, and counts its allocations once warm. BM_RunFrame_k1 is a workday frame with the
// whole run display (eight slots, chips, meter, banner, guide toast, medal toast, the barrage held at 1 s),
// its feed changing every frame; BM_RunFrameCalm_k1 the same without the barrage; BM_RunBare_k1 replays
// the barrage frame's SDL calls; BM_RunSteady_k1 counts the allocations of a frame without the barrage
// whose texts did not change.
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
#include "bench_samples.hpp"
#include "engine/app.hpp"
#include "engine/controls.hpp"
#include "hud_rig.hpp"
#include "render_counters.hpp"
#include "sdl_replay.hpp"
#include "ui/hud.hpp"
#include "workday/sprite_art.hpp"

using namespace wendleby;
using engine::Vec2;

namespace {

using bench_samples::Clock;
using bench_samples::median;
using bench_samples::ms_since;
using bench_samples::samples;
using bench_samples::time_each;
constexpr double kFrame = 1.0 / 60.0;

struct Rig {
    engine::App app;
    Hud* hud = nullptr;
    bool ok = false;
    Rig() {
        hud = bench_hud::start(app);
        if (!hud) return;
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
    time_each(
        state, out, [] {},
        [&] {
            build_screen(*rig.hud);
            rig.app.step_frame(kFrame);
        });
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
    time_each(
        state, out, [] {}, [&] { rig.app.step_frame(kFrame); });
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
    time_bare_replay(state, rig.app, samples()["bare"]);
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

// --- the run display ---

GiftHudEntry chip(const char* id, const char* label, double remaining, const char* color, bool double_edge) {
    GiftHudEntry e;
    e.id = id;
    e.name = id;
    e.short_label = label;
    e.double_edge = double_edge;
    e.color = engine::Color::hex(color);
    e.remaining = remaining;
    e.duration = 10;
    return e;
}

// A day in full swing: eight species, three buffs, a running fever.
RunFeed busy_feed() {
    RunFeed f;
    f.time_left = 61.5;
    f.stock = {132, 48, 9, 17, 6, 21, 54, 31};
    f.coins = 123456;
    f.wave_text = "全员到齐";
    f.detail = "丰收狂热 · 4 秒 · 0.48 秒/拍 · 估价 9420 金";
    f.beat = 3;
    f.unlocked_kinds = {0, 7, 5, 1, 4, 3, 2, 6};
    f.active_kinds = f.unlocked_kinds;
    f.fever.unlocked = true;
    f.fever.active = true;
    f.fever.left = 4.0;
    f.fever.max_left = 4.5;
    f.fever.gifts = {chip("power_surge", "掌力+", 9.5, "#ffba5c", false),
                     chip("giant_ring", "扩圈+", 6.5, "#83e0a8", false),
                     chip("cursed_berserk", "赌约!", 4.5, "#ff6b7a", true)};
    return f;
}

// Moves the feed on by one tick: every number shown changes, no chip's whole second does.
void advance(RunFeed& f, long long n) {
    f.time_left = 61.5 - double(n % 3000) / 60.0;
    f.stock[size_t(n % 8)] += 1;
    f.coins += 13;
    f.beat = int(n % 4) + 1;
    f.fever.left = 4.4 - double(n % 200) * 0.02;
    for (GiftHudEntry& g : f.fever.gifts) g.remaining = std::floor(g.remaining) + 0.05 + 0.9 * double(n % 60) / 60.0;
}

struct RunRig : Rig {
    RunFeed feed = busy_feed();
    explicit RunRig(bool barrage) : Rig() {
        if (!ok) return;
        hud->update_run(feed);
        hud->show_species_banner(SpriteArt::RABBIT, "兔子群进场！");
        hud->show_guide_toast("✨ 每第 4 拍触发暖金重拍！伤害更高、击退更强", 4.2);
        hud->enqueue_achievement_toast(3, "初次丰收", "单日收获超过 1000 金币");
        if (barrage) hud->trigger_fever_barrage(5);
        hold();
        app.step_frames(4, kFrame);
    }
    // Keeps every notice where it is at 1 s, so each frame draws the same scene.
    void hold() {
        hud->species_banner_age = 1.0;
        hud->guide_toast_age = 1.0;
        hud->ach_toast_age = 1.0;
        for (Hud::BarrageLine& l : hud->barrage_items) l.age = 1.0;
    }
};

void BM_UpdateRun(benchmark::State& state) {
    RunRig rig(false);
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    long long n = 0;
    for (int i = 0; i < 200; ++i) {
        advance(rig.feed, ++n);
        rig.hud->update_run(rig.feed);
    }
    auto& out = samples()["update_run"];
    out.reserve(out.size() + size_t(state.max_iterations));  // the samples' own growth is not counted
    const long long before = g_allocations.load();
    long long calls = 0;
    for (auto _ : state) {
        advance(rig.feed, ++n);
        const auto t0 = Clock::now();
        rig.hud->update_run(rig.feed);
        const double us = ms_since(t0) * 1000.0;
        state.SetIterationTime(us / 1e6);
        out.push_back(us);
        ++calls;
    }
    state.counters["allocations_per_call"] = double(g_allocations.load() - before) / double(calls ? calls : 1);
}

void run_frames(benchmark::State& state, bool barrage, const char* key) {
    RunRig rig(barrage);
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    long long n = 0;
    auto one = [&] {
        advance(rig.feed, ++n);
        rig.hold();
        rig.hud->update_run(rig.feed);
        rig.app.step_frame(kFrame);
    };
    for (int i = 0; i < 60; ++i) one();
    auto& out = samples()[key];
    out.reserve(out.size() + size_t(state.max_iterations));
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        one();
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
        ++frames;
    }
    const double allocs = double(g_allocations.load() - before) / double(frames ? frames : 1);
    state.counters["allocations_per_frame"] = allocs;
    samples()[std::string(key) + "_allocs"].push_back(allocs);
    state.counters["draw_calls"] = double(rig.app.renderer()->last_call_count());
}

void BM_RunFrame_k1(benchmark::State& state) { run_frames(state, true, "run_frame"); }
void BM_RunFrameCalm_k1(benchmark::State& state) { run_frames(state, false, "run_calm"); }

void BM_RunBare_k1(benchmark::State& state) {
    RunRig rig(true);
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    rig.hold();
    rig.app.step_frame(kFrame);
    time_bare_replay(state, rig.app, samples()["run_bare"]);
}

// A frame without the barrage whose feed did not change: nothing is drawn anew, nothing allocated.
void BM_RunSteady_k1(benchmark::State& state) {
    RunRig rig(false);
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    auto one = [&] {
        rig.hold();
        rig.hud->update_run(rig.feed);
        rig.app.step_frame(kFrame);
    };
    for (int i = 0; i < 30; ++i) one();
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        one();
        ++frames;
    }
    const double allocs = double(g_allocations.load() - before) / double(frames ? frames : 1);
    state.counters["allocations_per_frame"] = allocs;
    samples()["run_steady_allocs"].push_back(allocs);
}

BENCHMARK(BM_ModalOpen_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(5);
BENCHMARK(BM_ModalFrame_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);
BENCHMARK(BM_ModalBare_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);
BENCHMARK(BM_HudIdle)->Iterations(10000);
BENCHMARK(BM_UpdateRun)->UseManualTime()->Iterations(20000)->Repetitions(3);
BENCHMARK(BM_RunFrame_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);
BENCHMARK(BM_RunFrameCalm_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);
BENCHMARK(BM_RunBare_k1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);
BENCHMARK(BM_RunSteady_k1)->Iterations(2000);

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
    const double upd = median(samples()["update_run"]), run = median(samples()["run_frame"]),
                 calm = median(samples()["run_calm"]), run_bare = median(samples()["run_bare"]);
    std::printf("  update_run, 8 slots, 3 chips, fever:      %7.3f us  (goal < 20 us)\n", upd);
    std::printf("  run display frame with the barrage k=1:   %7.3f ms  (goal < 8.3 ms)\n", run);
    std::printf("  bare SDL replay of that frame:            %7.3f ms\n", run_bare);
    std::printf("  run frame / bare:                         %7.3f    (goal <= 1.20)\n", run / run_bare);
    std::printf("  run frame without the barrage:            %7.3f ms\n", calm);
    std::printf("  with / without the barrage:               %7.3f\n", run / calm);
    std::printf("  allocations per barrage frame:            %7.1f\n", median(samples()["run_frame_allocs"]));
    std::printf("  allocations per steady calm frame:        %7.1f    (goal 0)\n",
                median(samples()["run_steady_allocs"]));
    return 0;
}
