// The title backdrop's costs: building the title picture and the modal yard (made again at every title
// show and modal open; with the pictures cached neither loads an image), the title built and first drawn
// at k = 1, the per-frame update of either mode (it must allocate nothing), and a backdrop left hidden under
// the screen layer during a day (it must update, draw and allocate nothing); a screen opened from the title
// (the HUD's modal frame over the modal yard) built and first drawn.
//
// Before the benchmarks run, the cold build of the first title backdrop and its first drawn frame (every
// picture load included) is timed once and printed, for its share of the title's cold start.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "alloc_counter.hpp"
#include "bench_main.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/texture.hpp"
#include "scenery/title_art.hpp"
#include "ui/hud.hpp"

namespace wendleby {
namespace {

constexpr double TICK = 1.0 / 60.0;
constexpr engine::Vec2 STAGE{480, 270};

void find_assets() {
    if (const char* env = std::getenv("WENDLEBY_RESOURCES"); env && *env) return;
    char* base = SDL_GetBasePath();
    if (!base) return;
    const std::filesystem::path here(base);
    SDL_free(base);
    if (!std::filesystem::is_directory(here / "assets") &&
        std::filesystem::is_directory(here / ".." / "assets"))
        engine::set_resource_root((here / "..").lexically_normal().string());
}

long long allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

TitleArt* make_art(engine::Node* parent, bool modal, std::string_view theme = "maple_wheat") {
    auto art = std::make_unique<TitleArt>(modal ? "ModalTitleBg" : "Tumblefold背景", 24);
    art->set_modal_mode(modal);
    art->set_theme_id(theme);
    art->set_size(STAGE);
    return static_cast<TitleArt*>(parent->add_child(std::move(art)));
}

void build(benchmark::State& state, bool modal) {
    engine::SceneTree tree;
    make_art(tree.root(), modal)->queue_free();  // the pictures and bakes cached once
    tree.process_frame(0.0);
    const size_t loads = engine::texture_load_attempts();
    for (auto _ : state) {
        TitleArt* art = make_art(tree.root(), modal);
        state.PauseTiming();
        art->queue_free();
        tree.process_frame(0.0);
        state.ResumeTiming();
    }
    state.counters["image_loads"] = double(engine::texture_load_attempts() - loads);
}
void BM_BuildTitle(benchmark::State& state) {
    build(state, false);
}
void BM_BuildModalYard(benchmark::State& state) {
    build(state, true);
}
BENCHMARK(BM_BuildTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildModalYard)->Unit(benchmark::kMillisecond);

// The title built and drawn once on the software renderer at k = 1.
void BM_TitleBuiltAndFirstDrawn(benchmark::State& state) {
    engine::App app;
    if (!init_headless(app)) {
        state.SkipWithError("no software renderer");
        return;
    }
    make_art(app.tree().root(), false)->queue_free();
    app.step_frame(TICK);
    for (auto _ : state) {
        TitleArt* art = make_art(app.tree().root(), false);
        app.step_frame(TICK);
        state.PauseTiming();
        art->queue_free();
        app.tree().process_frame(0.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TitleBuiltAndFirstDrawn)->Unit(benchmark::kMillisecond);

// A screen opened from the title: the HUD's modal frame with the modal yard behind it, built and drawn once.
void BM_ModalOpenedAndFirstDrawn(benchmark::State& state) {
    engine::App app;
    if (!init_headless(app)) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto* layer = app.tree().root()->make_child<engine::CanvasLayer>("Overlay");
    auto h = std::make_unique<Hud>();
    h->instant_ui_anim = true;
    h->backdrop_factory = TitleArt::factory(24);
    Hud* hud = static_cast<Hud*>(layer->add_child(std::move(h)));
    app.step_frame(TICK);
    const engine::Rect2 bounds{{90, 40}, {300, 190}};
    hud->_modal(bounds, "设置", true, "settings");
    app.step_frame(TICK);
    for (auto _ : state) {
        state.PauseTiming();
        hud->hide_modal();
        app.tree().process_frame(0.0);
        state.ResumeTiming();
        hud->_modal(bounds, "设置", true, "settings");
        app.step_frame(TICK);
    }
}
BENCHMARK(BM_ModalOpenedAndFirstDrawn)->Unit(benchmark::kMillisecond);

// One frame's update of a shown backdrop (the tree's processing of the backdrop and its sprites).
void step(benchmark::State& state, bool modal) {
    engine::SceneTree tree;
    TitleArt* art = make_art(tree.root(), modal);
    for (int i = 0; i < 600; ++i) tree.process_frame(TICK);  // everyone under way
    const long long before = allocations();
    for (auto _ : state) tree.process_frame(TICK);
    state.counters["allocs_per_tick"] = double(allocations() - before) / double(state.iterations());
    benchmark::DoNotOptimize(art->courtyard_time);
}
void BM_StepTitle(benchmark::State& state) {
    step(state, false);
}
void BM_StepModalYard(benchmark::State& state) {
    step(state, true);
}
BENCHMARK(BM_StepTitle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepModalYard)->Unit(benchmark::kMicrosecond);

// A backdrop left under the hidden screen layer while a day runs: drawn frames at k = 1.
void BM_HiddenUnderTheDay(benchmark::State& state) {
    engine::App app;
    if (!init_headless(app)) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto* layer = app.tree().root()->make_child<engine::Control>("ScreenLayer");
    TitleArt* art = make_art(layer, true);
    for (int i = 0; i < 60; ++i) app.step_frame(TICK);
    layer->hide();
    app.step_frame(TICK);
    const double court = art->courtyard_time;
    const long long before = allocations();
    for (auto _ : state) app.step_frame(TICK);
    state.counters["allocs_per_tick"] = double(allocations() - before) / double(state.iterations());
    state.counters["updated"] = art->running || art->courtyard_time != court ? 1 : 0;
}
BENCHMARK(BM_HiddenUnderTheDay)->Unit(benchmark::kMicrosecond);

// The first title backdrop of a process: every picture loaded and baked, then its first frame drawn.
void time_cold_build() {
    engine::App app;
    if (!init_headless(app)) return;
    const auto t0 = std::chrono::steady_clock::now();
    make_art(app.tree().root(), false, "qinghe");
    app.step_frame(TICK);
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("cold title backdrop build + first frame: %.1f ms\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count());
}

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    wendleby::find_assets();
    wendleby::time_cold_build();
    return run_benchmarks(argc, argv, 5);
}
