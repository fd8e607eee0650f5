// The between-day flows on a rich profile, outside the test profile so every save goes to disk: a theme
// choice (the whole transaction: snapshot, change, save, redraw) against a bare save of the same profile,
// and opening the saves screen (three slot files read for their summaries) and the star chart, with the
// do-nothing interface. A screen must open well within one frame (16.7 ms).
//
// Each benchmark also reports allocs_per_call, counted by the global allocation functions below. Without
// arguments the run repeats each benchmark and reports the aggregates (mean, median, deviation).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../tests/data/testing_profiles.hpp"
#include "alloc_counter.hpp"
#include "bench_assets.hpp"
#include "bench_main.hpp"
#include "data/save_slots.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "engine/scene_tree.hpp"
#include "workday/game.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {
namespace {

namespace fs = std::filesystem;

const Progression& rich() {
    static const Progression p = testing_profiles::rich();
    return p;
}

// A data directory of its own and a controller on it, outside the test profile, holding the rich profile
// in the active slot (saved once, so each timed save also writes the backup).
struct FlowRig {
    fs::path path = fs::temp_directory_path() / ("wendleby_flows_bench_" + std::to_string(::getpid()));
    engine::SceneTree tree;
    Game* game = nullptr;

    FlowRig() {
        set_game_args({"--seed=5"});
        bench_assets::use_built_assets(SpriteArt::SHEETS[0]);
        fs::remove_all(path);
        fs::create_directories(path);
        engine::set_user_data_dir(path.string());
        game = tree.root()->add_child(std::make_unique<Game>());
        if (game->test_profile || !game->profile->restore(rich().snapshot())) std::abort();
        if (!game->_save_profile()) std::abort();
    }
    ~FlowRig() {
        engine::set_user_data_dir("");
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void BM_BareSave(benchmark::State& state) {
    FlowRig rig;
    count_allocs_per_call(state, [&] {
        if (!rig.game->profile->save_profile(slot_path(0))) std::abort();
    });
}

// Two unlocked themes chosen in turn, so every call changes the profile and saves it.
void BM_SelectThemeTransaction(benchmark::State& state) {
    FlowRig rig;
    Game& g = *rig.game;
    g._command("themes");
    if (g.sub_modal != Game::SubModal::THEMES) std::abort();
    bool flip = false;
    count_allocs_per_call(state, [&] {
        flip = !flip;
        g._command(flip ? "select_theme:creek_valley" : "select_theme:maple_wheat");
    });
    if (g.notice.rfind("已切换牧场风貌：", 0) != 0) std::abort();
}

void BM_CommandSaves(benchmark::State& state) {
    FlowRig rig;
    for (int slot = 1; slot < SLOT_COUNT; ++slot) {
        if (!rich().save_profile(slot_path(slot))) std::abort();
    }
    Game& g = *rig.game;
    count_allocs_per_call(state, [&] {
        g.sub_modal = Game::SubModal::NONE;
        g._command("saves");
    });
    if (g.sub_modal != Game::SubModal::SAVES) std::abort();
}

void BM_CommandShop(benchmark::State& state) {
    FlowRig rig;
    Game& g = *rig.game;
    count_allocs_per_call(state, [&] {
        g.state = Game::State::MENU;
        g._command("shop");
    });
    if (g.state != Game::State::SHOP) std::abort();
}

BENCHMARK(BM_BareSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectThemeTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandSaves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandShop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wendleby

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv, 5);
}
