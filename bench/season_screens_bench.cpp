// The costs of the themes, credits, guidebook and pilgrimage screens, which are rebuilt whole on every
// press: rebuilding the guidebook's gifts tab (33 entries) and the pilgrimage's cores tab with warm glyph
// caches (goal: each at most 4 ms), and each of the four screens from its call to its first drawn frame
// at k = 1 (goal: within one frame, 16.7 ms), warm, with the cold figure of the first opening in the
// process printed beside it (glyphs rasterised and pictures loaded on the way; the font files are
// opened and timed apart just before).
//
// Build and run (the software renderer needs no display):
//   cmake --preset bench && cmake --build --preset bench -j3
//   ./build/bench/bench/season_screens_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench_samples.hpp"
#include "data/progression.hpp"
#include "engine/app.hpp"
#include "engine/text.hpp"
#include "hud_rig.hpp"
#include "ui/hud.hpp"

using namespace wendleby;

namespace {

using bench_samples::Clock;
using bench_samples::median;
using bench_samples::ms_since;
using bench_samples::samples;
constexpr double kFrame = 1.0 / 60.0;

std::map<std::string, double>& cold() {
    static std::map<std::string, double> c;
    return c;
}

struct Rig {
    engine::App app;
    Hud* hud = nullptr;
    Progression profile;
    bool ok = false;
    Rig() {
        hud = bench_hud::start(app);
        if (!hud) return;
        app.step_frames(2, kFrame);
        profile.season_cleared = true;
        profile.season_seals = 7;
        profile.unlocked_themes.push_back("creek_valley");
        ok = true;
    }
};

using Show = std::function<void(Rig&)>;

const std::vector<std::pair<std::string, Show>>& screens() {
    static const std::vector<std::pair<std::string, Show>> s{
        {"themes", [](Rig& r) { r.hud->show_themes(r.profile, true, true); }},
        {"credits", [](Rig& r) { r.hud->show_credits(true); }},
        {"guidebook", [](Rig& r) { r.hud->show_guidebook(r.profile, "gifts"); }},
        {"pilgrimage", [](Rig& r) { r.hud->show_pilgrimage(r.profile, "pilgrimage", "SC1", false, "", true); }},
    };
    return s;
}

// A rebuild of an open screen with the same key: the show call alone, warm.
void rebuild(benchmark::State& state, const std::string& name, const Show& show) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        show(rig);
        rig.app.step_frame(kFrame);
    }
    auto& out = samples()[name];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        show(rig);
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
        state.PauseTiming();
        rig.app.step_frame(kFrame);  // the old screen's nodes are freed at the end of the frame
        state.ResumeTiming();
    }
}

void BM_RebuildGiftsTab(benchmark::State& state) {
    rebuild(state, "gifts tab", [](Rig& r) { r.hud->show_guidebook(r.profile, "gifts"); });
}
void BM_RebuildCoresTab(benchmark::State& state) {
    rebuild(state, "cores tab", [](Rig& r) { r.hud->show_pilgrimage(r.profile, "cores", "SC2", false, "", true); });
}

// From the call to the first drawn frame, a new screen each time (the key cleared first), warm.
void BM_OpenToFirstFrame(benchmark::State& state) {
    const auto& [name, show] = screens()[size_t(state.range(0))];
    state.SetLabel(name);
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("software renderer did not start");
        return;
    }
    show(rig);
    rig.app.step_frame(kFrame);
    auto& out = samples()["open " + name];
    for (auto _ : state) {
        state.PauseTiming();
        rig.hud->hide_modal();
        rig.app.step_frame(kFrame);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        show(rig);
        rig.app.step_frame(kFrame);
        const double ms = ms_since(t0);
        state.SetIterationTime(ms / 1000.0);
        out.push_back(ms);
    }
}

BENCHMARK(BM_RebuildGiftsTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(5);
BENCHMARK(BM_RebuildCoresTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(5);
BENCHMARK(BM_OpenToFirstFrame)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(3);

// The first opening of each screen in this process: glyphs rasterised and pictures loaded on the way.
void measure_cold() {
    Rig rig;
    if (!rig.ok) return;
    {
        // The fonts opened for the sizes these screens use, apart from the screens themselves.
        const auto t0 = Clock::now();
        for (int size : {9, 10, 11, 12, 14}) engine::text_engine().text_width("字a", size);
        cold()["fonts"] = ms_since(t0);
    }
    for (const auto& [name, show] : screens()) {
        rig.hud->hide_modal();
        rig.app.step_frame(kFrame);
        const auto t0 = Clock::now();
        show(rig);
        rig.app.step_frame(kFrame);
        cold()[name] = ms_since(t0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    measure_cold();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nseason_screens_bench summary (medians of single times over all repetitions)\n");
    std::printf("  opening the fonts of sizes 9 to 14 first: %7.3f ms (the cold figures below come after it)\n",
                cold()["fonts"]);
    for (const char* n : {"gifts tab", "cores tab"}) {
        const double m = median(samples()[n]);
        std::printf("  rebuild %-10s      %7.3f ms   %5.2f of the 4 ms goal\n", n, m, m / 4.0);
    }
    for (const auto& [name, show] : screens()) {
        const double m = median(samples()["open " + name]);
        std::printf("  open %-10s to frame %7.3f ms warm (%5.2f of a frame), %7.3f ms cold (%5.2f of a frame)\n",
                    name.c_str(), m, m / 16.7, cold()[name], cold()[name] / 16.7);
    }
    return 0;
}
