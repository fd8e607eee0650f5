// The partners' step on a full festival field: the nine units (every partner at family level 6 with its
// second unit, and the echo clones running) over 58 animals, one 1/60 s step per iteration. The animals
// are too tough to finish, so every step herds, chooses, moves and strikes on the same crowd.
//
// Reported: the time per step and allocs_per_step, counted by the global allocation functions below.
// BM_PartnersStepFinishing lets the units finish what they strike.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.hpp"
#include "bench_assets.hpp"
#include "bench_main.hpp"
#include "engine/app.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "workday/game.hpp"
#include "workday/partners.hpp"
#include "workday/spawner.hpp"

namespace wendleby {
namespace {

struct PartnerRig {
    explicit PartnerRig(bool with_partners = true, bool render = false) {
        set_game_args({"--demo-test", "--seed=77"});
        bench_assets::use_built_assets(SpriteArt::SHEETS[0]);
        engine::AppConfig config;
        config.headless = true;
        app.init(config);
        app.use_manual_clock();
        app.set_render_enabled(render);
        Game::Options options;
        options.app = &app;
        game = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
        Progression& p = *game->profile;
        for (const char* node : {"E4", "E5", "E6", "E7", "E12", "E11", "X3"}) p.set_stat_level(node, 1);
        if (with_partners) {
            for (const char* node : {"S2", "S9", "S10"}) p.set_stat_level(node, 1);
            for (const char* family : {"P1", "P2", "P3"}) p.set_stat_level(family, 6);
        }
        p.set_stat_level("E10", 3);
        p.festival = true;
        game->gifts = std::make_unique<Gifts>(1.0);
        game->gifts->active_buffs.push_back({"partner_clones", 1e9, 1e9});
        game->run_count = 1;
        game->_prepare_day();
        engine::Rng& r = game->spawn_rng;
        while (game->animals.size() < 58) {
            const engine::Vec2 at{r.randf_range(60.0, 420.0), r.randf_range(78.0, 224.0)};
            game->spawner->spawn(game->spawner->roll_species(), at, 0.0);
        }
        for (Animal* a : game->animals) a->remaining = a->total_progress = 1000000000;
    }
    engine::App app;
    Game* game = nullptr;
};

void BM_PartnersStep(benchmark::State& state) {
    static PartnerRig rig;
    Partners& partners = *rig.game->partners;
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 120; ++i) partners.step(dt);  // the clones are out, the sounds throttled
    long long allocations = 0, steps = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        partners.step(dt);
        allocations += g_allocations.load() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = steps > 0 ? double(allocations) / double(steps) : 0.0;
    state.counters["animals"] = double(rig.game->animals.size());
    int shown = 0;
    for (const PartnerUnit* n : partners.unit_nodes) shown += n->visible() ? 1 : 0;
    state.counters["units"] = shown;
}
BENCHMARK(BM_PartnersStep)->Unit(benchmark::kMicrosecond);

// The same units on a field of sheep they finish: every finishing hit awards its animal and asks for the
// live medals. The field is refilled and the departed recycled between steps, outside the count.
void BM_PartnersStepFinishing(benchmark::State& state) {
    static PartnerRig rig;
    Game& g = *rig.game;
    Partners& partners = *g.partners;
    for (Animal* a : g.animals) a->remaining = a->total_progress = 50;
    long long allocations = 0, steps = 0;
    const int64_t finished_before = g.completed_count;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Rng& r = g.spawn_rng;
        while (g.animals.size() < 58) {
            const engine::Vec2 at{r.randf_range(60.0, 420.0), r.randf_range(78.0, 224.0)};
            if (!g.spawner->spawn(SpriteArt::SHEEP, at, 0.0)) break;
        }
        if (g.departing.size() > 30) {
            for (Animal* a : g.departing) g.spawner->recycle(a);
            g.departing.clear();
        }
        state.ResumeTiming();
        const long long before = g_allocations.load();
        partners.step(1.0 / 60.0);
        allocations += g_allocations.load() - before;
        ++steps;
    }
    state.counters["allocs_per_step"] = steps > 0 ? double(allocations) / double(steps) : 0.0;
    state.counters["finished_per_step"] =
        steps > 0 ? double(g.completed_count - finished_before) / double(steps) : 0.0;
}
BENCHMARK(BM_PartnersStepFinishing)->Unit(benchmark::kMicrosecond)->Iterations(4000);

// A whole frame of the running day on the headless software renderer at k = 1 (the tick with the
// partners' step, the sprites' clips, the draw list built and replayed), with the nine units and their
// rings on the field (units:1) and without any partner (units:0).
void BM_WorkdayFrame(benchmark::State& state) {
    static PartnerRig with(true, true), without(false, true);
    PartnerRig& rig = state.range(0) ? with : without;
    for (int i = 0; i < 30; ++i) rig.app.step_frame(1.0 / 60.0);
    for (auto _ : state) rig.app.step_frame(1.0 / 60.0);
    int shown = 0;
    for (const PartnerUnit* n : rig.game->partners->unit_nodes) shown += n->visible() ? 1 : 0;
    state.counters["units"] = shown;
}
BENCHMARK(BM_WorkdayFrame)->ArgName("units")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, 5);
}
