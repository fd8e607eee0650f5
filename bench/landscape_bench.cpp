// The landscape's costs: a theme rebuild (and that it loads no picture), the no-op refresh and the live
// step with the villager (both must allocate nothing), drawing the whole landscape on the headless software
// renderer in spring and in summer (a multiplier above 1 costs the renderer a second, additive pass), and
// a running workday frame with the real landscape under the controller.
//
// Before the benchmarks run, the landscape's cold build at start-up (ground, fence, the first "qinghe"
// build and every picture load) is timed once and printed, for its share of the title's cold start.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "alloc_counter.hpp"
#include "bench_assets.hpp"
#include "bench_main.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "engine/texture.hpp"
#include "scenery/landscape.hpp"
#include "scenery/live_scenery.hpp"
#include "scenery/road_life.hpp"
#include "workday/game.hpp"

namespace wendleby {
namespace {

constexpr double TICK = 1.0 / 60.0;

long long allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Theme changes in turn, each with a facility set: every call rebuilds.
void BM_ThemeRebuild(benchmark::State& state) {
    engine::SceneTree tree;
    auto* land = tree.root()->add_child(std::make_unique<Landscape>());
    const char* themes[] = {"qinghe", "creek_valley", "maple_wheat", "festival_manor"};
    const ManorFlags all{true, true, true, true, true, true};
    size_t i = 0;
    const size_t loads = engine::texture_load_attempts();
    for (auto _ : state) {
        land->apply_theme_and_manor(themes[i % 4], (i / 4) % 2 ? all : ManorFlags{});
        ++i;
        state.PauseTiming();
        tree.process_frame(0.0);  // the freed props go at the frame's end
        state.ResumeTiming();
    }
    state.counters["image_loads"] = double(engine::texture_load_attempts() - loads);
}
BENCHMARK(BM_ThemeRebuild)->Unit(benchmark::kMicrosecond);

// The frequent refresh that changes nothing.
void BM_NoopApply(benchmark::State& state) {
    engine::SceneTree tree;
    auto* land = tree.root()->add_child(std::make_unique<Landscape>());
    const ManorFlags flags{true, false, true, false, false, true};
    land->apply_theme_and_manor("festival_manor", flags);
    const long long before = allocations();
    for (auto _ : state) {
        const ManorFlags copy = flags;
        land->apply_theme_and_manor("festival_manor", copy);
    }
    state.counters["allocs_per_call"] = double(allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_NoopApply);

// One tick of the live scenery and the villager, in the fever half the time.
void BM_StepLive(benchmark::State& state) {
    engine::SceneTree tree;
    auto* land = tree.root()->add_child(std::make_unique<Landscape>());
    land->apply_theme_and_manor("festival_manor", ManorFlags{true, true, true, true, true, true});
    land->begin_road_day();
    for (int i = 0; i < 600; ++i) land->step_live(TICK, false);  // smoke and the villager under way
    const long long before = allocations();
    long long tick = 0;
    for (auto _ : state) land->step_live(TICK, (tick++ / 300) % 2 == 1);
    state.counters["allocs_per_tick"] = double(allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_StepLive);

// The landscape of `theme` in `season` with every facility built, through the workday camera, warmed up
// and drawn once; nullptr without a software renderer.
Landscape* stage_landscape(engine::App& app, std::string_view theme, int season) {
    if (!init_headless(app)) return nullptr;
    auto* land = app.tree().root()->add_child(std::make_unique<Landscape>());
    land->apply_theme_and_manor(theme, ManorFlags{true, true, true, true, true, true});
    land->apply_season_tint(season, true);
    land->begin_road_day();
    auto* camera = app.tree().root()->make_child<engine::Camera2D>("Camera");
    camera->set_zoom({Game::WORKDAY_VIEW_ZOOM, Game::WORKDAY_VIEW_ZOOM});
    camera->set_position(Game::WORKDAY_VIEW_CENTER);
    camera->make_current();
    for (int i = 0; i < 120; ++i) land->step_live(TICK, false);
    app.step_frame(TICK);
    return land;
}

// The whole landscape at k = 1 through the workday camera, median frame.
void draw_landscape(benchmark::State& state, int season) {
    engine::App app;
    Landscape* land = stage_landscape(app, "creek_valley", season);
    if (!land) {
        state.SkipWithError("no software renderer");
        return;
    }
    const long long before = allocations();
    for (auto _ : state) {
        land->step_live(TICK, false);
        app.step_frame(TICK);
    }
    state.counters["allocs_per_frame"] = double(allocations() - before) / double(state.iterations());
}
void BM_DrawLandscapeSpring(benchmark::State& state) {
    draw_landscape(state, 0);
}
void BM_DrawLandscapeSummer(benchmark::State& state) {
    draw_landscape(state, 1);
}
BENCHMARK(BM_DrawLandscapeSpring)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLandscapeSummer)->Unit(benchmark::kMillisecond);

// A running workday under the controller with the real landscape, drawn at k = 1.
void BM_RunningDayFrame(benchmark::State& state) {
    const std::string dir = std::filesystem::temp_directory_path().string() + "/wendleby_landscape_bench/";
    std::filesystem::create_directories(dir);
    engine::set_user_data_dir(dir);
    set_game_args({"--demo-test", "--seed=19"});
    engine::App app;
    if (!init_headless(app)) {
        state.SkipWithError("no software renderer");
        return;
    }
    app.use_manual_clock();
    Game::Options options;
    options.app = &app;
    options.services.landscape = [] { return std::make_unique<Landscape>(); };
    Game* g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    g->_command("start");
    app.step_frames(10, TICK);
    app.inject(engine::InputEvent::mouse_motion(g->_world_to_stage().xform({280, 170}), {6, 2}));
    app.step_frames(60, TICK);
    if (g->state != Game::State::DAY) {
        state.SkipWithError("the day did not start");
        return;
    }
    const long long before = allocations();
    int frames = 0;
    for (auto _ : state) {
        app.step_frame(TICK);
        ++frames;
        if (g->state != Game::State::DAY) {
            state.SkipWithError("the day ended during the run");
            break;
        }
    }
    state.counters["allocs_per_frame"] = double(allocations() - before) / double(frames ? frames : 1);
    engine::set_user_data_dir("");
}
BENCHMARK(BM_RunningDayFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same running day's draw list rendered by the engine and replayed with bare SDL calls prepared
// beforehand (textures, source and destination rectangles, colour mods, the second additive pass where a
// channel brightens): the engine's overhead over SDL itself.
struct DayStage {
    std::string dir = std::filesystem::temp_directory_path().string() + "/wendleby_landscape_bench/";
    engine::App app;
    Game* g = nullptr;
    bool ok = false;
    DayStage() {
        std::filesystem::create_directories(dir);
        engine::set_user_data_dir(dir);
        set_game_args({"--demo-test", "--seed=19"});
        if (!init_headless(app)) return;
        app.use_manual_clock();
        Game::Options options;
        options.app = &app;
        options.services.landscape = [] { return std::make_unique<Landscape>(); };
        g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        g->_command("start");
        app.step_frames(10, TICK);
        app.inject(engine::InputEvent::mouse_motion(g->_world_to_stage().xform({280, 170}), {6, 2}));
        app.step_frames(240, TICK);
        ok = g->state == Game::State::DAY;
    }
    ~DayStage() { engine::set_user_data_dir(""); }
};

void BM_DayEngineRender(benchmark::State& state) {
    DayStage stage;
    if (!stage.ok) {
        state.SkipWithError("the day did not start");
        return;
    }
    engine::Renderer& r = *stage.app.renderer();
    for (auto _ : state) {
        r.render(stage.app.tree(), 1);
        SDL_RenderFlush(stage.app.sdl_renderer());
    }
    state.counters["draw_calls"] = double(r.last_call_count());
}
BENCHMARK(BM_DayEngineRender)->Unit(benchmark::kMillisecond);

void BM_DayBareSdlReplay(benchmark::State& state) {
    DayStage stage;
    if (!stage.ok) {
        state.SkipWithError("the day did not start");
        return;
    }
    SDL_Renderer* sdl = stage.app.sdl_renderer();
    struct Op {
        SDL_Texture* tex;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color mod;
        SDL_BlendMode blend;
        int flip;
        bool geometry;
        SDL_Vertex v[4];
    };
    std::vector<Op> ops;
    auto to8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const engine::DrawItem& d : stage.app.tree().build_draw_list())
        for (const engine::DrawCommand& c : d.item->drawing().commands()) {
            if (c.kind != engine::DrawKind::TEXTURE || !c.texture) continue;
            const engine::Transform2D t = d.xform * c.xform;
            const engine::Color m = c.color * d.modulate;
            if (m.a <= 0.0f) continue;
            SDL_Texture* tex = c.texture->gpu(sdl);
            if (!tex) continue;
            Op op{};
            op.tex = tex;
            op.src = {c.src.x, c.src.y, c.src.w, c.src.h};
            op.flip = (c.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (c.flip_v ? SDL_FLIP_VERTICAL : 0);
            op.geometry = !t.axis_aligned();
            engine::Vec2 p0 = t.xform(c.rect.position), p1 = t.xform(c.rect.end());
            if (p1.x < p0.x) std::swap(p0.x, p1.x), op.flip ^= SDL_FLIP_HORIZONTAL;
            if (p1.y < p0.y) std::swap(p0.y, p1.y), op.flip ^= SDL_FLIP_VERTICAL;
            op.dst = {float(std::round(p0.x)), float(std::round(p0.y)), float(std::round(p1.x) - std::round(p0.x)),
                      float(std::round(p1.y) - std::round(p0.y))};
            if (op.geometry) {
                const float w = float(c.texture->width()), h = float(c.texture->height());
                const float u0 = c.src.x / w, v0 = c.src.y / h, u1 = (c.src.x + c.src.w) / w, v1 = (c.src.y + c.src.h) / h;
                const engine::Rect2& r = c.rect;
                const engine::Vec2 q[4] = {t.xform(r.position), t.xform({r.end().x, r.position.y}), t.xform(r.end()),
                                           t.xform({r.position.x, r.end().y})};
                const SDL_Color white{255, 255, 255, 255};
                const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                for (int i = 0; i < 4; ++i) op.v[i] = {{float(q[i].x), float(q[i].y)}, white, {uv[i][0], uv[i][1]}};
            }
            op.mod = {to8(m.r), to8(m.g), to8(m.b), to8(m.a)};
            op.blend = SDL_BLENDMODE_BLEND;
            ops.push_back(op);
            const float limit = 1.0f + 0.5f / 255.0f;
            if (m.r > limit || m.g > limit || m.b > limit) {
                op.mod = {to8(m.r - 1.0f), to8(m.g - 1.0f), to8(m.b - 1.0f), to8(m.a)};
                op.blend = SDL_BLENDMODE_ADD;
                ops.push_back(op);
            }
        }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0x20, 0x3e, 0x31, 255);
        SDL_RenderClear(sdl);
        for (const Op& op : ops) {
            SDL_SetTextureColorMod(op.tex, op.mod.r, op.mod.g, op.mod.b);
            SDL_SetTextureAlphaMod(op.tex, op.mod.a);
            SDL_SetTextureBlendMode(op.tex, op.blend);
            if (op.geometry)
                SDL_RenderGeometry(sdl, op.tex, op.v, 4, idx, 6);
            else if (op.flip)
                SDL_RenderCopyExF(sdl, op.tex, &op.src, &op.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(op.flip));
            else
                SDL_RenderCopyF(sdl, op.tex, &op.src, &op.dst);
        }
        SDL_RenderFlush(sdl);
    }
    state.counters["draw_calls"] = double(ops.size());
}
BENCHMARK(BM_DayBareSdlReplay)->Unit(benchmark::kMillisecond);

// The cold build: the first landscape of the run, picture loads included.
void time_cold_build() {
    engine::SceneTree tree;
    const size_t loads = engine::texture_load_attempts();
    const auto t0 = std::chrono::steady_clock::now();
    Landscape* land = tree.root()->add_child(std::make_unique<Landscape>());
    const auto t1 = std::chrono::steady_clock::now();
    // The ground's two pictures are composed at the first draw.
    land->ground_layer->baked_texture();
    land->details_layer->baked_texture();
    const auto t2 = std::chrono::steady_clock::now();
    std::printf("cold landscape build: %.2f ms, %zu picture loads, then %.2f ms composing the ground at the first "
                "draw (title cold start budget 300 ms)\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count(), engine::texture_load_attempts() - loads,
                std::chrono::duration<double, std::milli>(t2 - t1).count());
}

// LANDSCAPE_BENCH_PNG=dir: the first frame of every theme in every season is saved there instead of
// benchmarking (the villager's walk seeded), to compare pictures across a change of the drawing.
int save_pictures(const std::string& dir) {
    set_game_args({"--seed=19"});
    for (const char* theme : {"qinghe", "creek_valley", "maple_wheat", "festival_manor"})
        for (int season = 0; season < 4; ++season) {
            engine::App app;
            if (!stage_landscape(app, theme, season)) return 1;
            const std::string path = dir + "/" + theme + "_season" + std::to_string(season) + ".png";
            if (!app.save_stage_png(path)) return 1;
        }
    return 0;
}

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    bench_assets::find_beside_executable();
    if (const char* dir = std::getenv("LANDSCAPE_BENCH_PNG")) return wendleby::save_pictures(dir);
    wendleby::time_cold_build();
    return run_benchmarks(argc, argv, 7);
}
