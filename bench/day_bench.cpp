// A whole festival workday simulated headless: 90 s at 60 ticks per second with the field held full
// (58 animals), through the controller's tick and frame as the game runs them (no drawing).
//
// Reported per run: the wall time of the day, x_realtime (simulated seconds per wall second) and
// allocs_per_tick, the allocations of the steady state (after the first five seconds) per tick, counted by
// the global allocation functions below. BM_FestivalDay steps the app (scene tree walk included);
// BM_FestivalDayController calls the controller's tick and frame directly; BM_FestivalDayHarvest leads the
// circle onto the crowd with a harvest-heavy profile, so every beat strikes, with every partner hunting, and
// reports allocs_per_beat and allocs_per_tick of its ticks; it counts the pointer's moves apart as
// allocs_per_input (their dispatch hit-tests the scene). BM_FestivalDayDrawn draws every frame (headless,
// k = 1), still or with a mouse motion before each frame; BM_StaticCjkLabels draws 40 static labels of
// Chinese text; both report allocs_per_frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "alloc_counter.hpp"
#include "audio/audio_mgr.hpp"
#include "bench_assets.hpp"
#include "bench_main.hpp"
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

// The real audio manager with its sound on, even under the test profile, mixing into a null sink.
class SoundingAudioMgr : public AudioMgr {
  public:
    SoundingAudioMgr() : AudioMgr([] {
          Options o;
          o.null_sink = true;
          return o;
      }()) {}
    void setup(bool) override { AudioMgr::setup(false); }
};

// The app, the controller and a profile with every species, the herd leaders and the festival.
struct DayRig {
    explicit DayRig(bool with_sound = false) {
        set_game_args({"--demo-test", "--seed=2024"});
        bench_assets::use_built_assets(SpriteArt::SHEETS[0]);
        engine::AppConfig config;
        config.headless = true;
        config.ticks_per_second = TICKS_PER_SECOND;
        app.init(config);
        app.use_manual_clock();
        app.set_render_enabled(false);
        Game::Options options;
        options.app = &app;
        if (with_sound) options.services.audio = [] { return std::make_unique<SoundingAudioMgr>(); };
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

// A tick of the steady state: the day still runs after it (the tick that ends the day settles and saves,
// which is not part of the running day).
bool steady_tick(const DayRig& rig) {
    return rig.game->state == Game::State::DAY;
}

// A drawn festival day: the same day stepped through the app with the headless software renderer at k = 1,
// each tick followed by its drawn frame; with `pointer`, a mouse motion goes in before every frame.
void BM_FestivalDayDrawn(benchmark::State& state, bool pointer) {
    static DayRig rig;
    rig.app.set_render_enabled(true);
    const int ticks = int(DAY_SECONDS * TICKS_PER_SECOND);
    const int warm_up = 5 * TICKS_PER_SECOND;
    long long steady_allocations = 0, steady_ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.start_day();
        state.ResumeTiming();
        for (int i = 0; i < ticks && rig.game->state == Game::State::DAY; ++i) {
            const long long before = g_allocations.load();
            if (pointer) {
                const engine::Vec2 at{140.0 + 100.0 * std::sin(i * 0.05), 120.0 + 40.0 * std::cos(i * 0.07)};
                rig.app.inject(engine::InputEvent::mouse_motion(at, {1, 1}));
            }
            rig.app.step_ticks(1);
            if (i >= warm_up && steady_tick(rig)) {
                steady_allocations += g_allocations.load() - before;
                ++steady_ticks;
            }
        }
    }
    rig.app.set_render_enabled(false);
    state.counters["x_realtime"] =
        benchmark::Counter(DAY_SECONDS * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        steady_ticks > 0 ? double(steady_allocations) / double(steady_ticks) : 0.0;
}

// One drawn frame of 40 static labels of Chinese text (sizes 12 to 16, every other one outlined) on a
// canvas layer: after the first frames their glyphs and shaped lines are cached.
void BM_StaticCjkLabels(benchmark::State& state) {
    engine::App app;
    engine::AppConfig config;
    config.headless = true;
    app.init(config);
    app.use_manual_clock();
    auto* layer = app.tree().root()->make_child<engine::CanvasLayer>("Labels");
    const char* const texts[] = {"第十二天 清晨", "金币收入 一千二百", "奶牛 绵羊 山羊 羊驼", "牧场主的星图",
                                 "丰收节·第三季", "今日收成已入库"};
    for (int i = 0; i < 40; ++i) {
        auto* label = layer->make_child<engine::Node2D>();
        label->set_position({8.0 + (i % 4) * 118.0, 8.0 + (i / 4) * 26.0});
        const std::string text = texts[i % 6];
        const int size = 12 + i % 5;
        label->set_draw_callback([text, size, i](engine::Canvas& c) {
            if (i % 2)
                c.draw_text_outlined({0, 0}, text, size, engine::Color::hex("ffe59c"), 1,
                                     engine::Color::hex("1f2e24"));
            else
                c.draw_string({0, 0}, text, size, engine::Color::hex("f4ecd8"));
        });
    }
    app.step_frames(30, 1.0 / 60.0);
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        app.step_frame(1.0 / 60.0);
        allocations += g_allocations.load() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames > 0 ? double(allocations) / double(frames) : 0.0;
}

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

void run_days(benchmark::State& state, bool through_tree, DayRig& rig) {
    const int ticks = int(DAY_SECONDS * TICKS_PER_SECOND);
    const int warm_up = 5 * TICKS_PER_SECOND;
    long long steady_allocations = 0;
    long long steady_ticks = 0;
    size_t crowd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.start_day();
        state.ResumeTiming();
        for (int i = 0; i < ticks && rig.game->state == Game::State::DAY; ++i) {
            if (i == warm_up) {
                state.PauseTiming();
                crowd += rig.game->animals.size();
                state.ResumeTiming();
            }
            const long long before = g_allocations.load();
            step(rig, through_tree);
            if (i >= warm_up && steady_tick(rig)) {
                steady_allocations += g_allocations.load() - before;
                ++steady_ticks;
            }
        }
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
// half second, so the beats keep striking, finishing and awarding animals; every partner hunts beside it
// at family level 6 with the echo clones out. It reports allocs_per_tick of the steady state too.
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
        // The three partners at family level 6 with their second units, and the echo clones running.
        for (const char* node : {"S2", "S9", "S10"}) p.set_stat_level(node, 1);
        for (const char* family : {"P1", "P2", "P3"}) p.set_stat_level(family, 6);
        rig.game->gifts = std::make_unique<Gifts>(1.0);
        rig.game->gifts->active_buffs.push_back({"partner_clones", 1e9, 1e9});
        profiled = true;
    }
    const int ticks = int(DAY_SECONDS * TICKS_PER_SECOND);
    long long beats = 0, finished = 0, partner_gold = 0, steady_beats = 0;
    const int warm_up = 5 * TICKS_PER_SECOND;
    // The ticks of the running day after the warm-up, without the tick that settles it; the pointer's
    // moves are counted apart (their dispatch hit-tests the scene, which records its drawing).
    long long steady_allocations = 0, steady_ticks = 0, input_allocations = 0, inputs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.start_day();
        // The gifts' field objects run all day: meteors, the honey trail, and a coin fountain every 5 s.
        GiftBoxes& gb = *rig.game->gift_boxes;
        gb._activate_buff_internal("meteor_shower", {240, 150}, false);
        gb._activate_buff_internal("honey_trail", {240, 150}, false);
        for (ActiveBuff& b : rig.game->gifts->active_buffs) b.remaining = b.duration = DAY_SECONDS + 1.0;
        state.ResumeTiming();
        long long beats_before = 0;
        for (int i = 0; i < ticks && rig.game->state == Game::State::DAY; ++i) {
            const bool steady = i >= warm_up;
            if (i == warm_up) beats_before = rig.game->pulse_count;
            if (i % 300 == 0) gb._spawn_coin_fountain(rig.game->tool, 60.0, 1.0);
            if (i % 30 == 0 && !rig.game->animals.empty()) {
                const auto& field = rig.game->animals;
                const engine::Vec2 to = field[size_t(i / 30) % field.size()]->position();
                const long long before = g_allocations.load();
                rig.app.inject(
                    engine::InputEvent::mouse_motion(rig.game->_world_to_stage().xform(to), {3, 3}));
                if (steady) {
                    input_allocations += g_allocations.load() - before;
                    ++inputs;
                }
            }
            const long long before = g_allocations.load();
            rig.app.step_ticks(1);
            if (steady && steady_tick(rig)) {
                steady_allocations += g_allocations.load() - before;
                ++steady_ticks;
            }
        }
        steady_beats += rig.game->pulse_count - beats_before;
        beats += rig.game->pulse_count;
        finished += rig.game->completed_count;
        for (int64_t g : rig.game->partner_gold_by_id) partner_gold += g;
        benchmark::DoNotOptimize(rig.game->raw_value);
    }
    state.counters["x_realtime"] =
        benchmark::Counter(DAY_SECONDS * double(state.iterations()), benchmark::Counter::kIsRate);
    const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
    state.counters["beats"] = double(beats) / n;
    state.counters["finished"] = double(finished) / n;
    state.counters["partner_gold"] = double(partner_gold) / n;
    // Everything the steady ticks allocate (beats, finished animals and their replacements) per beat.
    state.counters["allocs_per_beat"] =
        steady_beats > 0 ? double(steady_allocations) / double(steady_beats) : 0.0;
    state.counters["allocs_per_tick"] =
        steady_ticks > 0 ? double(steady_allocations) / double(steady_ticks) : 0.0;
    state.counters["allocs_per_input"] = inputs > 0 ? double(input_allocations) / double(inputs) : 0.0;
}

void BM_FestivalDay(benchmark::State& state) {
    static DayRig rig;
    run_days(state, true, rig);
}
void BM_FestivalDayController(benchmark::State& state) {
    static DayRig rig;
    run_days(state, false, rig);
}
// The same day with the real audio manager sounding into a null sink: the beat sounds, the ambience, the
// music's cross-fades and the mixer itself.
void BM_FestivalDayWithSound(benchmark::State& state) {
    static DayRig rig(true);
    run_days(state, true, rig);
}
BENCHMARK(BM_FestivalDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FestivalDayController)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FestivalDayHarvest)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_FestivalDayDrawn, still, false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_FestivalDayDrawn, pointer_every_frame, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StaticCjkLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FestivalDayWithSound)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
