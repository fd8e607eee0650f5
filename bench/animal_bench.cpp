// The animals' share of a workday: the roaming step of a full field (58 animals, the hit cap) per tick,
// the recording of their drawing per frame, and a whole headless frame of them on the software renderer.
//
// Each benchmark reports allocs_per_tick or allocs_per_frame, counted by the global allocation functions
// below; the roaming step must stay at 0. Without arguments the run repeats each benchmark and reports the
// aggregates (mean, median, deviation); any argument replaces those defaults. The pictures are read from
// $WENDLEBY_RESOURCES, the executable's folder or its parent (build/<preset>/assets).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "alloc_counter.hpp"
#include "bench_assets.hpp"
#include "bench_main.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "workday/animal.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

constexpr double TICK = 1.0 / 60.0;
constexpr int FIELD_CAP = 58;

// A full field as a late workday has it: every species, three leaders of rising tier, a few golden
// animals, a third of them already struck, all spread over the field.
struct Field {
    engine::Rng rng{20260401};
    std::unique_ptr<engine::Node2D> layer = std::make_unique<engine::Node2D>("Animals");
    std::vector<Animal*> animals;
    int tick = 0;

    Field() {
        const int kinds[] = {SpriteArt::CHICKEN, SpriteArt::RABBIT, SpriteArt::GOOSE, SpriteArt::SHEEP,
                             SpriteArt::LLAMA,   SpriteArt::PIG,    SpriteArt::COW};
        engine::Rng place(7);
        for (int i = 0; i < FIELD_CAP; ++i) {
            auto* a = layer->make_child<Animal>();
            const int tier = i < 3 ? i + 1 : 0;
            a->setup(tier ? SpriteArt::LEADER : kinds[i % 7], i + 1,
                     {place.randf_range(60, 420), place.randf_range(78, 223)}, place.randf_range(0, 1),
                     i % 13 == 5, tier);
            a->execute_ratio = 0.12;
            a->stalk_target = 3;
            if (i % 3 == 0) a->collect(a->steps_per_product / 2 + 1, {});
            animals.push_back(a);
        }
    }

    Vec2 herd() const {
        Vec2 sum;
        int n = 0;
        for (const Animal* a : animals)
            if (a->kind == SpriteArt::SHEEP) sum += a->position(), ++n;
        return n >= 2 ? sum / n : Vec2{};
    }

    // One tick of the world's motion for the animals, with a beat every 0.62 s striking those near the
    // circle, which wanders over the field.
    void step() {
        const Vec2 circle{240 + 140 * std::sin(tick * 0.011), 150 + 60 * std::cos(tick * 0.017)};
        const bool beat = tick % 37 == 0;
        const Vec2 herd_centre = herd();
        for (Animal* a : animals) {
            if (a->remaining <= 0) a->remaining = a->total_progress;  // keep the field full
            if (beat && a->position().distance_to(circle) < 40) {
                a->collect(a->steps_per_product, (a->position() - circle).normalized() * 4.0,
                           tick % 148 == 0);
                a->consecutive_hits += 1;
                a->trigger_reaction(circle, herd_centre);
            }
            Vec2 repel;
            if (a->kind == SpriteArt::LLAMA)
                for (const Animal* b : animals) {
                    if (b == a || b->kind == SpriteArt::LLAMA) continue;
                    const Vec2 d = a->position() - b->position();
                    if (d.length_squared() > 0.1 && d.length_squared() < 576) repel += d.normalized();
                }
            const double len = repel.length();
            if (len > 1.0) repel = repel / len;
            a->advance(TICK, rng, herd_centre, repel, (tick / 600) % 4 == 3 ? 1.15 : 1.0, circle, 30.0);
        }
        ++tick;
    }
};

void BM_RoamingTick(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 120; ++i) field.step();  // settle: walks, reactions and foraging under way
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) field.step();
    state.counters["allocs_per_tick"] =
        double(g_allocations.load(std::memory_order_relaxed) - before) / double(state.iterations());
    state.counters["animals"] = FIELD_CAP;
}
BENCHMARK(BM_RoamingTick);

// Recording every animal's own drawing and its sprite, as on a frame where all 58 asked to repaint.
void BM_DrawAllAnimals(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 120; ++i) field.step();
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        size_t commands = 0;
        for (Animal* a : field.animals) {
            a->queue_redraw();
            a->sprite->queue_redraw();
            commands += a->update_drawing().commands().size() + a->sprite->update_drawing().commands().size();
        }
        benchmark::DoNotOptimize(commands);
    }
    state.counters["allocs_per_frame"] =
        double(g_allocations.load(std::memory_order_relaxed) - before) / double(state.iterations());
}
BENCHMARK(BM_DrawAllAnimals);

// A tick and then the repaints the animals themselves asked for: the usual frame.
void BM_TickAndRequestedRepaints(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 120; ++i) field.step();
    long long repaints = 0;
    for (auto _ : state) {
        field.step();
        for (Animal* a : field.animals) {
            if (a->redraw_pending()) ++repaints;
            a->update_drawing();
            a->sprite->update_drawing();
        }
    }
    state.counters["repaints_per_frame"] = double(repaints) / double(state.iterations());
}
BENCHMARK(BM_TickAndRequestedRepaints);

// A whole frame on the headless software renderer: a tick of the field, the sprites' clips advanced, the
// draw list built and replayed into the 480 x 270 stage at the workday zoom.
void BM_HeadlessFrame(benchmark::State& state) {
    engine::App app;
    if (!init_headless(app)) {
        state.SkipWithError("no software renderer");
        return;
    }
    Field field;
    field.layer->set_y_sort_enabled(true);
    engine::Node2D* layer = app.tree().root()->add_child(std::move(field.layer));
    auto* camera = app.tree().root()->make_child<engine::Camera2D>("Camera");
    camera->set_zoom({0.81, 0.81});
    camera->set_position({240, 99});
    camera->make_current();
    (void)layer;
    for (int i = 0; i < 120; ++i) field.step();
    app.step_frame(TICK);
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        field.step();
        app.step_frame(TICK);
    }
    state.counters["allocs_per_frame"] =
        double(g_allocations.load(std::memory_order_relaxed) - before) / double(state.iterations());
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    bench_assets::find_beside_executable();
    return run_benchmarks(argc, argv, 7);
}
