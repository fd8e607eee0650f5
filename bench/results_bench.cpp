// The day-end screens' costs at k = 1 on the software renderer: the results screen's first build (the
// end of a day: a full build with its count-up), its refresh (a tool change), a page turn of the medals
// and the festival ceremony, each timed as the build plus the drawn frame that shows it.
//
// Build and run (the software renderer needs no display):
//   cmake --preset bench && cmake --build --preset bench -j3
//   ./build/bench/bench/results_bench
//
// Goals: a first build within one 16.7 ms frame, a refresh or a page turn under 4 ms, and a second
// identical build that rasterises no glyph and creates no texture (the counters *_on_rebuild).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_samples.hpp"
#include "engine/app.hpp"
#include "hud_rig.hpp"
#include "render_counters.hpp"
#include "ui/hud.hpp"

using namespace wendleby;

namespace {

using bench_samples::Clock;
using bench_samples::median;
using bench_samples::ms_since;
using bench_samples::samples;
constexpr double kFrame = 1.0 / 60.0;

// A settled day like the screenshots': five species, the tools, partners, a ready pilgrimage, infos.
ResultsInfo fixture_results() {
    ResultsInfo r;
    r.stock = {12, 4, 3, 0, 0, 7, 0, 5};
    r.payout = {12500, 3, 1};
    r.wallet = {48200, 27, 5};
    r.group_bonus = 500;
    r.new_record = true;
    r.new_achievements = 2;
    Plan& p = r.plan;
    p.taptap_social = true;
    p.tool_ids = {0, 1};
    p.festival = true;
    p.pilgrimage_unlocked = p.can_pilgrimage = true;
    p.affordable_count = 12;
    p.seal = {false, "惊兔印章", false, "兔子 12/20"};
    p.currency_infos = {InfoText{"金币说明", "金币", "金币用于升级科技。"}, InfoText{"", "金星", "金星用于高阶科技。"},
                        InfoText{"冠羽说明", "冠羽", "冠羽用于星环。"}};
    p.breakdown.base = 12000;
    p.breakdown.group = 500;
    p.breakdown.extra_seconds = 2.96;
    p.breakdown.partner_gold = {900, 600, 0};
    p.breakdown.partner_pct = {60, 40, 0};
    p.breakdown.partner_mvp = 0;
    return r;
}

CeremonyInfo fixture_ceremony() {
    CeremonyInfo c;
    c.festival_gold = 16200000;
    c.season_days = 12;
    c.next_season_summary = "炎夏里动物更急躁：狂热更易触发，金星产出提高，但白天更短，需要更快的节奏。";
    c.preview = {8, 4, 3, 2, 6, 1.15, 23, 26};
    return c;
}

struct Rig {
    engine::App app;
    Hud* hud = nullptr;
    Progression profile;
    ResultsInfo results = fixture_results();
    CeremonyInfo ceremony = fixture_ceremony();
    bool ok = false;
    Rig() {
        // The pop-in and the count-up are part of a first build.
        hud = bench_hud::start(app, false);
        if (!hud) return;
        for (int i = 0; i < 21; ++i) profile.achievements.push_back(std::to_string(i));
        profile.codex.completed = {900, 40, 12, 3, 0, 0, 1, 25};
        app.step_frames(2, kFrame);
        ok = true;
    }
    // One screen, built and drawn.
    template <class Build>
    double timed(Build&& build) {
        const auto t0 = Clock::now();
        build();
        app.step_frame(kFrame);
        return ms_since(t0);
    }
};

enum Case { FIRST, REFRESH, PAGE_TURN, CEREMONY };
constexpr const char* kNames[] = {"first", "refresh", "page", "ceremony"};

void BM_DayEnd_k1(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    const Case which = Case(state.range(0));
    int page = 0;
    // Before each timed build: a first build follows another screen, a refresh and a page turn find
    // their own screen open.
    auto prepare = [&] {
        if (which == FIRST || which == CEREMONY) rig.hud->hide_modal();
        if (which == REFRESH) rig.hud->show_results(rig.results);
        if (which == PAGE_TURN) rig.hud->show_achievements_and_records(rig.profile, "achievements", page, false);
    };
    auto build = [&] {
        switch (which) {
            case FIRST:
            case REFRESH: rig.hud->show_results(rig.results); break;
            case PAGE_TURN:
                page = (page + 1) % 4;
                rig.hud->show_achievements_and_records(rig.profile, "achievements", page, false);
                break;
            case CEREMONY: rig.hud->show_festival_ceremony(rig.ceremony); break;
        }
    };
    // Warm: every glyph and picture of the screen is made once; a later identical build makes none.
    for (int i = 0; i < 4; ++i) {
        prepare();
        rig.timed(build);
    }
    page = 0;
    prepare();
    rig.app.step_frame(kFrame);
    const long long glyphs = g_glyphs_rendered, textures = g_textures_created;
    rig.timed(build);
    state.counters["glyphs_rastered_on_rebuild"] = double(g_glyphs_rendered - glyphs);
    state.counters["textures_created_on_rebuild"] = double(g_textures_created - textures);
    auto& out = samples()[kNames[which]];
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        rig.app.step_frame(kFrame);
        state.ResumeTiming();
        const double ms = rig.timed(build);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
}

BENCHMARK(BM_DayEnd_k1)
    ->ArgName("case")
    ->DenseRange(FIRST, CEREMONY)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double first = median(samples()["first"]), refresh = median(samples()["refresh"]),
                 page = median(samples()["page"]), ceremony = median(samples()["ceremony"]);
    constexpr double kFrameMs = 1000.0 / 60.0;
    std::printf("\nresults_bench summary (medians of single times over all repetitions, k=1, built and drawn)\n");
    std::printf("  results, first build:   %7.3f ms  = %5.2f of a 16.7 ms frame (goal <= 1)\n", first, first / kFrameMs);
    std::printf("  results, refresh:       %7.3f ms  = %5.2f of 4 ms (goal < 1)\n", refresh, refresh / 4.0);
    std::printf("  records, page turn:     %7.3f ms  = %5.2f of 4 ms (goal < 1)\n", page, page / 4.0);
    std::printf("  ceremony, first build:  %7.3f ms  = %5.2f of a 16.7 ms frame\n", ceremony, ceremony / kFrameMs);
    std::printf("  refresh / first build:  %7.3f\n", refresh / first);
    return 0;
}
