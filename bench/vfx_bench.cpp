// The workday effects' share of a frame: a running festival day with the field full (58 animals) and every
// effect list at its cap (the trails at their life bound), through the real controller and `Vfx`.
//
//   BM_VfxStep         the effects' step (one tick)
//   BM_VfxDraw         the drawing pass onto the recording canvas
//   BM_VfxReplay       the recorded pass replayed at k = 1 on the software renderer
//   BM_WorkdayFrame    a whole tick and frame of the day through the app, drawn at k = 1
//   BM_BareReplay      the same frame's SDL calls issued straight to SDL (the floor the frame is held to)
//
// Each reports allocs_per_iteration, counted by bench/alloc_counter.hpp. The lists are put back to their
// full state before every iteration (outside the timing), so each one measures the same steady state.
// The SDL calls of the frame are captured by wrapping the renderer's SDL entry points at link time
// (bench/CMakeLists.txt); outside a capture the wrappers only pass the call on.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "alloc_counter.hpp"
#include "bench_main.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "engine/renderer.hpp"
#include "scenery/vfx.hpp"
#include "workday/game.hpp"
#include "workday/spawner.hpp"

// ---- the SDL calls of one frame, captured and replayed ----

namespace {

enum class Op { CLEAR, CLIP, GEOMETRY, COPY, COPY_EX, DRAW_COLOR, DRAW_BLEND, TEX_COLOR, TEX_ALPHA, TEX_BLEND };

struct SdlCall {
    Op op;
    SDL_Texture* texture = nullptr;
    bool has_rect = false;
    SDL_Rect rect{};
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0.0;
    SDL_FPoint center{};
    bool has_center = false;
    int flip = 0;
    Uint8 c[4] = {};
    int blend = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

bool g_capturing = false;
std::vector<SdlCall> g_calls;

SdlCall& record(Op op) {
    g_calls.emplace_back();
    g_calls.back().op = op;
    return g_calls.back();
}

}  // namespace

extern "C" {
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);

int __wrap_SDL_RenderClear(SDL_Renderer* r) {
    if (g_capturing) record(Op::CLEAR);
    return __real_SDL_RenderClear(r);
}
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (g_capturing) {
        SdlCall& c = record(Op::CLIP);
        c.has_rect = rect != nullptr;
        if (rect) c.rect = *rect;
    }
    return __real_SDL_RenderSetClipRect(r, rect);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx,
                              int ni) {
    if (g_capturing) {
        SdlCall& c = record(Op::GEOMETRY);
        c.texture = t;
        c.vertices.assign(v, v + nv);
        if (idx) c.indices.assign(idx, idx + ni);
    }
    return __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}
int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    if (g_capturing) {
        SdlCall& c = record(Op::COPY);
        c.texture = t;
        c.has_rect = src != nullptr;
        if (src) c.src = *src;
        if (dst) c.dst = *dst;
    }
    return __real_SDL_RenderCopyF(r, t, src, dst);
}
int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                             double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
    if (g_capturing) {
        SdlCall& c = record(Op::COPY_EX);
        c.texture = t;
        c.has_rect = src != nullptr;
        if (src) c.src = *src;
        if (dst) c.dst = *dst;
        c.angle = angle;
        c.has_center = center != nullptr;
        if (center) c.center = *center;
        c.flip = flip;
    }
    return __real_SDL_RenderCopyExF(r, t, src, dst, angle, center, flip);
}
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    if (g_capturing) {
        SdlCall& c = record(Op::DRAW_COLOR);
        c.c[0] = cr, c.c[1] = cg, c.c[2] = cb, c.c[3] = ca;
    }
    return __real_SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}
int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode b) {
    if (g_capturing) record(Op::DRAW_BLEND).blend = b;
    return __real_SDL_SetRenderDrawBlendMode(r, b);
}
int __wrap_SDL_SetTextureColorMod(SDL_Texture* t, Uint8 cr, Uint8 cg, Uint8 cb) {
    if (g_capturing) {
        SdlCall& c = record(Op::TEX_COLOR);
        c.texture = t;
        c.c[0] = cr, c.c[1] = cg, c.c[2] = cb;
    }
    return __real_SDL_SetTextureColorMod(t, cr, cg, cb);
}
int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    if (g_capturing) {
        SdlCall& c = record(Op::TEX_ALPHA);
        c.texture = t;
        c.c[3] = a;
    }
    return __real_SDL_SetTextureAlphaMod(t, a);
}
int __wrap_SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode b) {
    if (g_capturing) {
        SdlCall& c = record(Op::TEX_BLEND);
        c.texture = t;
        c.blend = b;
    }
    return __real_SDL_SetTextureBlendMode(t, b);
}
}  // extern "C"

namespace {

void replay(SDL_Renderer* r, const std::vector<SdlCall>& calls) {
    for (const SdlCall& c : calls) {
        switch (c.op) {
            case Op::CLEAR: __real_SDL_RenderClear(r); break;
            case Op::CLIP: __real_SDL_RenderSetClipRect(r, c.has_rect ? &c.rect : nullptr); break;
            case Op::GEOMETRY:
                __real_SDL_RenderGeometry(r, c.texture, c.vertices.data(), int(c.vertices.size()),
                                          c.indices.empty() ? nullptr : c.indices.data(), int(c.indices.size()));
                break;
            case Op::COPY: __real_SDL_RenderCopyF(r, c.texture, c.has_rect ? &c.src : nullptr, &c.dst); break;
            case Op::COPY_EX:
                __real_SDL_RenderCopyExF(r, c.texture, c.has_rect ? &c.src : nullptr, &c.dst, c.angle,
                                         c.has_center ? &c.center : nullptr, SDL_RendererFlip(c.flip));
                break;
            case Op::DRAW_COLOR: __real_SDL_SetRenderDrawColor(r, c.c[0], c.c[1], c.c[2], c.c[3]); break;
            case Op::DRAW_BLEND: __real_SDL_SetRenderDrawBlendMode(r, SDL_BlendMode(c.blend)); break;
            case Op::TEX_COLOR: __real_SDL_SetTextureColorMod(c.texture, c.c[0], c.c[1], c.c[2]); break;
            case Op::TEX_ALPHA: __real_SDL_SetTextureAlphaMod(c.texture, c.c[3]); break;
            case Op::TEX_BLEND: __real_SDL_SetTextureBlendMode(c.texture, SDL_BlendMode(c.blend)); break;
        }
    }
}

}  // namespace

namespace wendleby {
namespace {

constexpr double TICK = 1.0 / 60.0;
constexpr size_t FIELD_CAP = 58;

// What a full day's effects hold, kept to be put back before each iteration.
struct Lists {
    std::vector<HitEffect> hits;
    RecordRing<Vfx::Callout> callouts;
    RecordRing<Vfx::FloatNumber> numbers;
    RecordRing<Vfx::Trail> trails;
    RecordRing<Vfx::Confetti> confetti;
    RecordRing<Vfx::PartnerStrike> strikes;
    RecordRing<Vfx::TimeOrb> orbs;
    RecordRing<Vfx::SeasonParticle> seasons;
};

// The app, the controller with the real effects on a running festival day, the field full.
struct Rig {
    Rig() {
        set_game_args({"--demo-test", "--seed=2026"});
        char tmpl[] = "/tmp/wendleby_vfx_bench_XXXXXX";
        if (const char* made = mkdtemp(tmpl)) engine::set_user_data_dir(std::string(made) + "/");
        // Run from the build tree: the pictures sit beside the game, one level above the benchmarks.
        if (!engine::resource_exists(Fx::SHEET)) {
            if (char* base = SDL_GetBasePath()) {
                const std::filesystem::path up = std::filesystem::path(base) / "..";
                SDL_free(base);
                if (std::filesystem::is_directory(up / "assets"))
                    engine::set_resource_root(up.lexically_normal().string());
            }
        }
        engine::AppConfig config;
        config.headless = true;
        config.density = 1;
        ok = app.init(config);
        app.use_manual_clock();
        Game::Options options;
        options.app = &app;
        options.services.vfx = [this](Game& g) {
            auto v = std::make_unique<Vfx>(g);
            vfx = v.get();
            return v;
        };
        game = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        Progression& p = *game->profile;
        for (const char* node : {"E4", "E5", "E6", "E7", "E12", "E11", "X3", "C1", "C3"}) p.set_stat_level(node, 1);
        p.festival = true;
        game->run_count = 1;
        game->_prepare_day();
        game->festival_day = true;
        engine::Rng& r = game->spawn_rng;
        while (game->animals.size() < FIELD_CAP) {
            const engine::Vec2 at{r.randf_range(70.0, 410.0), r.randf_range(90.0, 210.0)};
            if (!game->spawner->spawn(game->spawner->roll_species(), at, 0.0)) break;
        }
        app.inject(engine::InputEvent::mouse_motion(game->_world_to_stage().xform({240, 150}), {4, 2}));
        for (int i = 0; i < 30; ++i) app.step_ticks(1);
        fill();
        save();
    }

    // Every list to its cap: hits, callouts, numbers of every style, confetti, strikes, orbs and season
    // particles at their caps, two trail marks per animal every 0.09 s over the longest life.
    void fill() {
        Vfx& v = *vfx;
        const auto& field = game->animals;
        const char* styles[] = {"normal", "partner", "heavy", "crit", "exec", "gold"};
        for (size_t i = 0; i < Vfx::HIT_CAP; ++i) {
            const Animal& a = *field[i % field.size()];
            v.add_hit_effect(a, engine::Vec2::from_angle(0.7 * double(i)), i % 2 == 0, i % 9 == 0,
                             i % 5 == 0 ? Fx::CRIT : Fx::HIT);
        }
        for (size_t i = 0; i < Vfx::CALLOUT_CAP; ++i)
            v.add_callout({80.0 + 16.0 * double(i), 100.0 + 5.0 * double(i % 4)}, i % 2 ? "暴击" : "处决",
                          color_rgb(0xffd166));
        for (size_t i = 0; i < size_t(Vfx::NUMBER_MAX); ++i)
            v.add_number({70.0 + 10.0 * double(i), 120.0 + 3.0 * double(i % 7)},
                         i % 6 == 5 ? "+12金" : std::to_string(17 * (i + 3)), color_rgb(0xffe280), styles[i % 6]);
        v.burst_confetti({240, 140}, int(Vfx::CONFETTI_CAP));
        for (size_t i = 0; i < Vfx::STRIKE_CAP; ++i)
            v.add_partner_strike({60.0 + 15.0 * double(i), 230}, field[i % field.size()]->position(), int(i % 3),
                                 color_rgb(0xfff1b8), i % 2 ? field[(i + 1) % field.size()]->position()
                                                            : engine::Vec2::inf());
        for (size_t i = 0; i < Vfx::ORB_CAP; ++i) v.add_time_orb({100.0 + 15.0 * double(i), 200});
        while (v.trails.size() + 2 <= Vfx::TRAIL_RESERVE)
            for (const Animal* a : field) {
                if (v.trails.size() + 2 > Vfx::TRAIL_RESERVE) break;
                v.emit_animal_trail(*a);
            }
        // Season particles as a late season spawns them: a full list of every kind.
        engine::Rng r(5);
        v.season_particles.clear();
        for (size_t i = 0; i < Vfx::SEASON_CAP; ++i) {
            Vfx::SeasonParticle& s = v.season_particles.push_back();
            s.kind = Vfx::SeasonKind(i % 4);
            s.at = {r.randf_range(0, 480), r.randf_range(0, 270)};
            s.vel = {r.randf_range(-10, 10), r.randf_range(8, 20)};
            s.age = 0.3;
            s.life = 3.0;
            s.color = color_rgb(0xfff1b8);
            s.size = {2, 2};
            s.sway = 4;
            s.phase = r.randf_range(0, 6);
        }
        // Spread the ages so a step ages all of them without dropping any.
        for (size_t i = 0; i < v.trails.size(); ++i) v.trails[i].age = 0.3 * double(i) / double(v.trails.size());
        for (HitEffect& h : game->effects) h.age = 0.0;
    }

    void save() {
        Vfx& v = *vfx;
        saved = {game->effects,  v.callouts,        v.numbers,    v.trails,
                 v.confetti,     v.partner_strikes, v.time_orbs,  v.season_particles};
        saved_elapsed = game->elapsed;
    }
    // Puts the full lists back (the same sizes, so the texts keep their capacity: no allocation).
    void restore() {
        Vfx& v = *vfx;
        game->effects = saved.hits;
        v.callouts = saved.callouts;
        v.numbers = saved.numbers;
        v.trails = saved.trails;
        v.confetti = saved.confetti;
        v.partner_strikes = saved.strikes;
        v.time_orbs = saved.orbs;
        v.season_particles = saved.seasons;
        if (game->elapsed > saved_elapsed + 30.0) game->elapsed = saved_elapsed;
    }

    engine::App app;
    Game* game = nullptr;
    Vfx* vfx = nullptr;
    bool ok = false;
    Lists saved;
    double saved_elapsed = 0.0;
};

Rig& rig() {
    static Rig r;
    return r;
}

template <class Body>
void measure(benchmark::State& state, Body body) {
    Rig& r = rig();
    if (!r.ok || r.game->state != Game::State::DAY) {
        state.SkipWithError("no running day");
        return;
    }
    for (int i = 0; i < 3; ++i) r.restore(), body(r);  // warm: text shapes, slots, buffers
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.restore();
        const long long before = g_allocations.load(std::memory_order_relaxed);
        state.ResumeTiming();
        body(r);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_iteration"] = double(allocations) / double(state.iterations());
    state.counters["trails"] = double(r.vfx->trails.size());
    state.counters["hits"] = double(r.game->effects.size());
}

void BM_VfxStep(benchmark::State& state) {
    measure(state, [](Rig& r) { r.vfx->step(TICK); });
}
BENCHMARK(BM_VfxStep)->Unit(benchmark::kMicrosecond);

engine::Canvas& recording() {
    static engine::Canvas canvas;
    return canvas;
}

void BM_VfxDraw(benchmark::State& state) {
    measure(state, [](Rig& r) {
        recording().clear();
        r.vfx->draw(recording());
        benchmark::DoNotOptimize(recording().commands().size());
    });
    state.counters["commands"] = double(recording().commands().size());
}
BENCHMARK(BM_VfxDraw)->Unit(benchmark::kMicrosecond);

// Only the feedback node's commands, replayed under the workday camera.
void BM_VfxReplay(benchmark::State& state) {
    Rig& r = rig();
    if (!r.ok) return state.SkipWithError("no renderer");
    r.restore();
    r.game->feedback->queue_redraw();
    r.game->feedback->update_drawing();
    std::vector<engine::DrawItem> items;
    for (const engine::DrawItem& d : r.app.tree().build_draw_list())
        if (d.item == r.game->feedback) items.push_back(d);
    if (items.empty()) return state.SkipWithError("feedback not in the draw list");
    engine::Renderer renderer(r.app.sdl_renderer());
    renderer.render_items(items, 1);
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) renderer.render_items(items, 1);
    state.counters["allocs_per_iteration"] =
        double(g_allocations.load(std::memory_order_relaxed) - before) / double(state.iterations());
    state.counters["sdl_calls"] = double(renderer.last_call_count());
}
BENCHMARK(BM_VfxReplay)->Unit(benchmark::kMicrosecond);

void BM_WorkdayFrame(benchmark::State& state) {
    measure(state, [](Rig& r) { r.app.step_ticks(1); });
}
BENCHMARK(BM_WorkdayFrame)->Unit(benchmark::kMicrosecond);

void BM_BareReplay(benchmark::State& state) {
    Rig& r = rig();
    if (!r.ok) return state.SkipWithError("no renderer");
    r.restore();
    g_calls.clear();
    g_capturing = true;
    r.app.step_ticks(1);
    g_capturing = false;
    SDL_Renderer* sdl = r.app.sdl_renderer();
    for (auto _ : state) replay(sdl, g_calls);
    state.counters["sdl_calls"] = double(g_calls.size());
}
BENCHMARK(BM_BareReplay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, 7);
}
