// Frame cost of the engine layer against a bare SDL loop, the same scene with the accelerated renderer, and
// headless start-up time.
//
// Build and run (the software renderer needs no display):
//   cmake --preset bench && cmake --build --preset bench -j8
//   ./build/bench/bench/engine_bench
// With a display for BM_SceneFrame_k4_accel (it skips with "no display" otherwise):
//   xvfb-run -a -s "-screen 0 1920x1080x24" ./build/bench/bench/engine_bench
// Only the start-up of a fresh process (one line, then exit; run it a few times for a spread):
//   ./build/bench/bench/engine_bench --cold-startup
//
// The scene: 400 animated grazers (six frame sets on three generated sheets, 32 and 64 pixel cells, scales
// 0.5 to 0.85, a third mirrored) wandering in a y-sorted field, 300 canvas primitives from two draw-callback
// items, and 150 labels (Chinese and digits, sizes 10 to 16, every other one outlined) on a canvas layer.
// One iteration of the frame benchmarks is App::step_frame(1/60) with the drawing.
//
// The bare loop replays the SDL calls the engine issued for one frame of that scene, recorded by stand-ins
// for SDL_RenderCopyF, SDL_RenderCopyExF and SDL_RenderGeometry in sdl_replay.hpp (the engine is linked
// statically, so its calls bind to them; they hand every call on to SDL). Before timing, the replay is
// checked to give the engine's frame pixel for pixel.
//
// BM_SceneUpdateOnly_k1 steps the same scene without drawing, to show the share of the updates. Each frame
// benchmark times every frame on its own; after the run a summary prints the medians of those
// frame times over all repetitions, the engine/bare ratio and the start-up times.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/app.hpp"
#include "engine/rng.hpp"
#include "engine/sprite.hpp"
#include "engine/text.hpp"
#include "engine/texture.hpp"
#include "sdl_replay.hpp"

using namespace wendleby::engine;

namespace {

// --- timing ---

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

std::map<std::string, std::vector<double>>& samples() {
    static std::map<std::string, std::vector<double>> s;
    return s;
}
std::map<std::string, std::string>& notes() {
    static std::map<std::string, std::string> n;
    return n;
}

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + long(mid), v.end());
    const double hi = v[mid];
    if (v.size() % 2) return hi;
    return (*std::max_element(v.begin(), v.begin() + long(mid)) + hi) * 0.5;
}

// --- generated art ---

struct Rgb {
    int r, g, b;
};

uint32_t pack(Rgb c, int a = 255) {
    return uint32_t(clamp(c.r, 0, 255)) << 24 | uint32_t(clamp(c.g, 0, 255)) << 16 |
           uint32_t(clamp(c.b, 0, 255)) << 8 | uint32_t(a);
}

// A sheet of `rows` clips × `cols` frames: a round body that bobs, four legs that step, an eye and a dark
// rim, on a transparent ground.
TextureRef make_sheet(int cell, int cols, int rows, Rgb body, Rgb accent) {
    const int w = cell * cols, h = cell * rows;
    std::vector<uint32_t> px(size_t(w) * h, 0u);
    auto put = [&](int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    };
    const Rgb rim{body.r / 3, body.g / 3, body.b / 3};
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int ox = col * cell, oy = row * cell;
            const double phase = TAU * col / cols;
            const double cx = cell * 0.5, cy = cell * 0.48 + std::sin(phase) * cell * 0.04 * (row + 1);
            const double rx = cell * 0.36, ry = cell * 0.26;
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                    const double d = dx * dx + dy * dy;
                    if (d <= 1.0)
                        put(ox + x, oy + y, pack(d > 0.75 ? rim : (y < cy - ry * 0.3 ? accent : body)));
                }
            }
            const int leg_w = std::max(2, cell / 10), leg_h = cell / 6;
            for (int leg = 0; leg < 4; ++leg) {
                const int step = int(std::lround(std::sin(phase + leg * PI / 2) * cell * 0.05));
                const int lx = int(cx - rx * 0.7 + leg * rx * 0.45) + step;
                const int ly = int(cy + ry * 0.8);
                for (int y = 0; y < leg_h; ++y)
                    for (int x = 0; x < leg_w; ++x) put(ox + lx + x, oy + ly + y, pack(rim));
            }
            const int ex = int(cx + rx * 0.55), ey = int(cy - ry * 0.35);
            put(ox + ex, oy + ey, pack({16, 16, 16}));
            put(ox + ex + 1, oy + ey, pack({16, 16, 16}));
        }
    }
    return Texture::from_pixels(w, h, px);
}

struct Sheets {
    std::vector<TextureRef> textures;
    std::vector<SpriteFramesRef> sets;
};

// Six frame sets, two per sheet: each takes two rows of its sheet as an "idle" and a "walk" clip.
Sheets make_sheets() {
    Sheets s;
    struct SheetSpec {
        int cell, cols;
        Rgb body, accent;
    };
    const SheetSpec specs[] = {{32, 8, {236, 226, 206}, {214, 90, 60}},
                               {64, 6, {120, 84, 60}, {240, 236, 228}},
                               {32, 8, {236, 178, 170}, {250, 214, 206}}};
    for (const SheetSpec& sp : specs) {
        TextureRef tex = make_sheet(sp.cell, sp.cols, 4, sp.body, sp.accent);
        s.textures.push_back(tex);
        for (int set = 0; set < 2; ++set) {
            auto frames = std::make_shared<SpriteFrames>();
            frames->add_clip("idle", 4.0, true);
            frames->add_clip("walk", 8.0, true);
            for (const TextureRegion& r : grid_regions(tex, sp.cell, sp.cell, set * 2, 0, sp.cols))
                frames->add_frame("idle", r);
            for (const TextureRegion& r : grid_regions(tex, sp.cell, sp.cell, set * 2 + 1, 0, sp.cols))
                frames->add_frame("walk", r);
            s.sets.push_back(frames);
        }
    }
    return s;
}

// An animal that plays its clip and ambles across the field, turning at the edges.
class Grazer : public AnimatedSprite {
  public:
    using AnimatedSprite::AnimatedSprite;
    Vec2 velocity;
    Rect2 bounds;

    void _process(double delta) override {
        AnimatedSprite::_process(delta);
        Vec2 p = position() + velocity * delta;
        if ((p.x < bounds.position.x && velocity.x < 0) || (p.x > bounds.end().x && velocity.x > 0)) {
            velocity.x = -velocity.x;
            set_flip_h(!flip_h());
        }
        if ((p.y < bounds.position.y && velocity.y < 0) || (p.y > bounds.end().y && velocity.y > 0))
            velocity.y = -velocity.y;
        set_position(p);
    }
};

const char* const kWords[] = {"奶牛", "绵羊", "小鸡", "鸭子", "兔子", "小猪", "牧草", "鸡蛋",
                              "牛奶", "羊毛", "金币", "产量", "库存", "心情", "饲料", "水槽"};

std::string label_text(int i, Rng& rng) {
    std::string t = kWords[i % 16];
    switch (i % 4) {
        case 0:
            t += " " + std::to_string(rng.randi_range(1, 99));
            break;
        case 1:
            t += " ×" + std::to_string(rng.randi_range(100, 9999));
            break;
        case 2:
            t = "第" + std::to_string(rng.randi_range(1, 28)) + "天 " + t;
            break;
        default:
            t += " " + std::to_string(rng.randi_range(0, 100)) + "%";
            break;
    }
    return t;
}

Color random_color(Rng& rng, float alpha) {
    return Color(float(rng.randf_range(0.2, 1.0)), float(rng.randf_range(0.2, 1.0)),
                 float(rng.randf_range(0.2, 1.0)), alpha);
}

struct FieldCounts {
    int animals = 400;
    int primitives = 300;
    int labels = 150;
};

// Builds the benchmark scene under the tree's root. The sheets must outlive the tree's nodes.
void build_field(SceneTree& tree, const Sheets& sheets, FieldCounts counts, uint64_t seed = 7) {
    Rng rng(seed);
    Node* root = tree.root();
    const Vec2 stage = tree.stage_size();

    auto* camera = root->make_child<Camera2D>("Camera");
    camera->set_position(stage * 0.5);
    camera->make_current();

    // Ground marks under the field, overlay marks above it: two draw-callback items.
    auto* ground = root->make_child<Node2D>("Ground");
    ground->set_z_index(-1);
    auto* overlay = root->make_child<Node2D>("Overlay");
    overlay->set_z_index(1);
    struct Prim {
        int kind;  // 0 line, 1 ring, 2 open polyline, 3 filled rect, 4 circle, 5 convex polygon, 6 star, 7
                   // shaded
        Vec2 a, b;
        double r, width;
        Color color;
        std::vector<Vec2> pts;
        std::vector<Color> colors;
    };
    std::vector<Prim> under, over;
    // 60 lines, 20 rings and 20 polylines of 40 points, 80 filled rects, 60 circles, 60 polygons.
    const int per_kind[8] = {60, 20, 20, 80, 60, 25, 25, 10};
    int made = 0;
    for (int kind = 0; kind < 8; ++kind) {
        const int n = per_kind[kind] * counts.primitives / 300;
        for (int i = 0; i < n; ++i, ++made) {
            Prim p;
            p.kind = kind;
            p.a = {rng.randf_range(0, stage.x), rng.randf_range(0, stage.y)};
            p.b = p.a + Vec2{rng.randf_range(-60, 60), rng.randf_range(-40, 40)};
            p.r = rng.randf_range(4, 22);
            p.width = double(rng.randi_range(1, 3));
            p.color = random_color(rng, i % 3 == 0 ? 0.55f : 1.0f);
            if (kind == 1) {
                for (int k = 0; k < 40; ++k) p.pts.push_back(p.a + Vec2::from_angle(TAU * k / 40) * p.r);
            } else if (kind == 2) {
                for (int k = 0; k < 40; ++k)
                    p.pts.push_back(p.a + Vec2{k * 2.5, std::sin(k * 0.5) * p.r * 0.5});
            } else if (kind == 5) {
                const int sides = 5 + i % 4;
                for (int k = 0; k < sides; ++k)
                    p.pts.push_back(p.a + Vec2::from_angle(TAU * k / sides) * p.r);
            } else if (kind == 6 || kind == 7) {
                for (int k = 0; k < 10; ++k)
                    p.pts.push_back(p.a + Vec2::from_angle(TAU * k / 10) * (k % 2 ? p.r * 0.45 : p.r));
                if (kind == 7)
                    for (int k = 0; k < 10; ++k) p.colors.push_back(random_color(rng, 1.0f));
            }
            ((kind == 3 || kind == 5 || made % 2) ? under : over).push_back(std::move(p));
        }
    }
    auto draw_prims = [](const std::vector<Prim>& prims) {
        return [prims](Canvas& c) {
            for (const Prim& p : prims) {
                switch (p.kind) {
                    case 0:
                        c.draw_line(p.a, p.b, p.color, p.width);
                        break;
                    case 1:
                        c.draw_polyline(p.pts, p.color, p.width, true);
                        break;
                    case 2:
                        c.draw_polyline(p.pts, p.color, p.width);
                        break;
                    case 3:
                        c.draw_rect(Rect2(p.a, {std::fabs(p.b.x - p.a.x) * 0.5 + 8,
                                                std::fabs(p.b.y - p.a.y) * 0.5 + 6}),
                                    p.color);
                        break;
                    case 4:
                        c.draw_circle(p.a, p.r, p.color);
                        break;
                    case 7:
                        c.draw_polygon(p.pts, p.colors);
                        break;
                    default:
                        c.draw_colored_polygon(p.pts, p.color);
                        break;
                }
            }
        };
    };
    ground->set_draw_callback(draw_prims(under));
    overlay->set_draw_callback(draw_prims(over));

    // The field: every animal a direct child of one y-sorted node.
    auto* field = root->make_child<Node2D>("Field");
    field->set_y_sort_enabled(true);
    const Rect2 bounds(8, 24, stage.x - 16, stage.y - 32);
    for (int i = 0; i < counts.animals; ++i) {
        auto* g = field->make_child<Grazer>("Grazer" + std::to_string(i));
        g->set_frames(sheets.sets[size_t(i) % sheets.sets.size()]);
        g->bounds = bounds;
        g->set_position({rng.randf_range(bounds.position.x, bounds.end().x),
                         rng.randf_range(bounds.position.y, bounds.end().y)});
        const double s = rng.randf_range(0.5, 0.85);
        const bool mirrored = i % 3 == 0;
        g->set_scale({mirrored ? -s : s, s});
        const bool walking = i % 2 == 0;
        g->velocity = walking ? Vec2{rng.randf_range(-12, 12), rng.randf_range(-4, 4)} : Vec2{};
        g->set_flip_h(i % 5 == 0);
        g->set_speed_scale(rng.randf_range(0.8, 1.25));
        g->play(walking ? "walk" : "idle");
        g->set_frame(int(rng.randi_range(0, 5)));
    }

    // Labels on their own canvas layer above the field, one item each.
    auto* hud = root->make_child<CanvasLayer>("Hud");
    hud->set_layer(1);
    for (int i = 0; i < counts.labels; ++i) {
        auto* label = hud->make_child<Node2D>("Label" + std::to_string(i));
        label->set_position({4.0 + (i % 10) * 47.5, 14.0 + (i / 10) * 17.0});
        const std::string text = label_text(i, rng);
        const int size = 10 + i % 7;
        const bool outlined = i % 2 == 0;
        const Color fill = Color::hex(i % 3 ? "ffe59c" : "f4f1e8");
        label->set_draw_callback([text, size, outlined, fill](Canvas& c) {
            if (outlined)
                c.draw_text_outlined({0, 0}, text, size, fill, 1, Color::hex("1f2e24"));
            else
                c.draw_string({0, 0}, text, size, fill);
        });
    }
}

const Sheets& field_sheets() {
    static const Sheets s = make_sheets();
    return s;
}

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmFrames = 30;

bool init_headless(App& app, int density) {
    AppConfig cfg;
    cfg.headless = true;
    cfg.density = density;
    return app.init(cfg);
}

// --- benchmarks ---

void BM_SceneFrame_k1(benchmark::State& state) {
    App app;
    if (!init_headless(app, 1)) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    build_field(app.tree(), field_sheets(), {});
    app.step_frames(kWarmFrames, kFrame);
    auto& out = samples()["BM_SceneFrame_k1"];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        app.step_frame(kFrame);
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
    state.counters["draw_calls"] = double(app.renderer()->last_call_count());
}

// The same frames without drawing: the per-frame and fixed-rate updates alone (for the breakdown).
void BM_SceneUpdateOnly_k1(benchmark::State& state) {
    App app;
    if (!init_headless(app, 1)) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    build_field(app.tree(), field_sheets(), {});
    app.step_frames(kWarmFrames, kFrame);
    app.set_render_enabled(false);
    auto& out = samples()["BM_SceneUpdateOnly_k1"];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        app.step_frame(kFrame);
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
}

void BM_BareSdl_k1(benchmark::State& state) {
    App app;
    if (!init_headless(app, 1)) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    build_field(app.tree(), field_sheets(), {});
    app.step_frames(kWarmFrames, kFrame);
    time_bare_replay(state, app, samples()["BM_BareSdl_k1"]);
    if (!state.error_occurred()) state.counters["vertices"] = double(g_log.vertices.size());
}

// Waits until the GPU (or the GL driver's rasteriser threads) has finished everything queued.
void finish_gpu(SDL_Renderer* r) {
    SDL_RenderFlush(r);
    using FinishFn = void (*)();
    static const FinishFn finish = [] {
        void* sym = SDL_GL_GetProcAddress("glFinish");
        FinishFn fn = nullptr;
        std::memcpy(&fn, &sym, sizeof fn);
        return fn;
    }();
    if (finish) finish();
}

void BM_SceneFrame_k4_accel(benchmark::State& state) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    App app;
    AppConfig cfg;
    cfg.headless = false;
    cfg.density = 4;
    cfg.window_scale = 4;
    cfg.vsync = false;
    if (!app.init(cfg) || app.headless()) {
        state.SkipWithError("no display");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(app.sdl_renderer(), &info);
    const bool gl = info.name && std::strncmp(info.name, "opengl", 6) == 0;
    std::string label = std::string(info.name ? info.name : "?") +
                        ((info.flags & SDL_RENDERER_ACCELERATED) ? " accelerated" : " software");
    if (gl) {
        using GetStringFn = const unsigned char* (*)(unsigned);
        void* sym = SDL_GL_GetProcAddress("glGetString");
        GetStringFn get = nullptr;
        std::memcpy(&get, &sym, sizeof get);
        const unsigned kGlRenderer = 0x1F01;
        if (get && get(kGlRenderer))
            label += std::string(", ") + reinterpret_cast<const char*>(get(kGlRenderer));
    }
    label += ", k=" + std::to_string(app.density());
    state.SetLabel(label);
    notes()["BM_SceneFrame_k4_accel"] = label;
    build_field(app.tree(), field_sheets(), {});
    app.step_frames(kWarmFrames, kFrame);
    finish_gpu(app.sdl_renderer());
    auto& out = samples()["BM_SceneFrame_k4_accel"];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        app.step_frame(kFrame);
        finish_gpu(app.sdl_renderer());
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
    state.counters["draw_calls"] = double(app.renderer()->last_call_count());
}

// From an App's construction to its first drawn frame of a small scene: twelve grazers over one sheet, a
// ring, a panel and three labels.
double time_startup() {
    const auto t0 = Clock::now();
    double ms = NAN;
    {
        App app;
        if (!init_headless(app, 1)) return NAN;
        Node* root = app.tree().root();
        TextureRef sheet = make_sheet(32, 8, 2, {236, 226, 206}, {214, 90, 60});
        auto frames = std::make_shared<SpriteFrames>();
        frames->add_clip("walk", 8.0, true);
        for (const TextureRegion& r : grid_regions(sheet, 32, 32, 1, 0, 8)) frames->add_frame("walk", r);
        auto* field = root->make_child<Node2D>("Field");
        field->set_y_sort_enabled(true);
        for (int i = 0; i < 12; ++i) {
            auto* g = field->make_child<AnimatedSprite>();
            g->set_frames(frames);
            g->set_position({40.0 + i * 34, 120.0 + (i % 4) * 30});
            g->set_scale({i % 3 ? 0.75 : -0.75, 0.75});
            g->play("walk");
        }
        auto* marks = root->make_child<Node2D>("Marks");
        marks->set_draw_callback([](Canvas& c) {
            c.draw_rect(Rect2(8, 200, 200, 60), Color::hex("2b4a3a", 0.8f));
            c.draw_ring({400, 60}, 30, 40, Color::hex("ffe59c"), 2);
        });
        auto* hud = root->make_child<CanvasLayer>("Hud");
        const char* const texts[] = {"第1天 06:00", "金币 120", "奶牛 ×3"};
        for (int i = 0; i < 3; ++i) {
            auto* label = hud->make_child<Node2D>();
            label->set_position({12.0, 216.0 + i * 16});
            const std::string text = texts[i];
            label->set_draw_callback([text, i](Canvas& c) {
                c.draw_text_outlined({0, 0}, text, 12 + 2 * i, Color::hex("ffe59c"), 1, Color::hex("1f2e24"));
            });
        }
        app.render_now();
        ms = ms_since(t0);
    }
    return ms;
}

double g_cold_startup_ms = NAN;

void BM_HeadlessStartup(benchmark::State& state) {
    auto& out = samples()["BM_HeadlessStartup"];
    for (auto _ : state) {
        const double ms = time_startup();
        if (std::isnan(ms)) {
            state.SkipWithError("software renderer did not start");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
    state.counters["cold_ms"] = g_cold_startup_ms;
}

BENCHMARK(BM_SceneFrame_k1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneUpdateOnly_k1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSdl_k1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneFrame_k4_accel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessStartup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void print_summary() {
    auto med = [](const char* name) {
        auto it = samples().find(name);
        return it == samples().end() ? NAN : median(it->second);
    };
    const double engine = med("BM_SceneFrame_k1"), bare = med("BM_BareSdl_k1");
    const double update = med("BM_SceneUpdateOnly_k1");
    const double accel = med("BM_SceneFrame_k4_accel"), warm = med("BM_HeadlessStartup");
    std::printf("\nengine_bench summary (medians of single frame times over all repetitions)\n");
    if (!std::isnan(engine)) std::printf("  scene frame k=1, software:   %8.3f ms\n", engine);
    if (!std::isnan(update)) std::printf("  of which updates, no drawing: %7.3f ms\n", update);
    if (!std::isnan(bare)) std::printf("  bare SDL replay k=1:         %8.3f ms\n", bare);
    if (!std::isnan(engine) && !std::isnan(bare))
        std::printf("  engine / bare:               %8.3f   (goal <= 1.30)\n", engine / bare);
    if (!std::isnan(accel))
        std::printf("  scene frame k=4, accelerated: %7.3f ms  [%s]\n", accel,
                    notes()["BM_SceneFrame_k4_accel"].c_str());
    std::printf("  headless start-up, cold:     %8.3f ms  (first App in this process; goal < 100 ms)\n",
                g_cold_startup_ms);
    if (!std::isnan(warm)) std::printf("  headless start-up, warm:     %8.3f ms  (median)\n", warm);
}

}  // namespace

int main(int argc, char** argv) {
    // The first App of the process opens SDL and the fonts: the cold start-up.
    g_cold_startup_ms = time_startup();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cold-startup") == 0) {
            std::printf("headless start-up, cold: %.3f ms\n", g_cold_startup_ms);
            return std::isnan(g_cold_startup_ms) ? 1 : 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_summary();
    return 0;
}
