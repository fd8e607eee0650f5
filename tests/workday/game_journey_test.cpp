// One journey between days on the real controller under the test profile with a fixed seed: a day played
// to its results, the records, the star chart with a purchase, the title behind the fade, a new ranch in
// the third slot and back to the first, the settings closed by the back key, and the next day. The
// sequence of screens is written to tests/output/flows/journey.txt.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using State = Game::State;
using engine::Vec2;

TEST(GameJourney, FromADaysResultsThroughTheStarChartAndTheSlotsToTheNextDay) {
    testing::TempDataDir dir;
    testing::RigConfig config;
    config.args = {"--demo-test", "--seed=21"};
    testing::GameRig rig(config);
    Game& g = rig.game();
    g.profile->coins = 1000;
    auto cmd = [&rig](const char* word) { rig.hud->command.emit(word); };

    // A day, started by a move inside the field and played to its settlement.
    rig.move_mouse({240, 150});
    rig.tick();
    cmd("start");
    ASSERT_EQ(g.state, State::ARMED);
    rig.move_mouse(g.mouse_origin + Vec2(10.0, 0.0));
    rig.tick();
    ASSERT_EQ(g.state, State::DAY);
    double next_move = 0.5;
    for (int guard = 0; g.state == State::DAY && guard < 20000; ++guard) {
        if (g.elapsed + 1e-9 >= next_move && !g.animals.empty()) {
            rig.move_mouse(g.animals.front()->position());
            next_move += 0.5;
        }
        rig.tick();
    }
    ASSERT_EQ(g.state, State::RESULTS);
    const int64_t coins_after_day = g.profile->coins;
    EXPECT_GE(coins_after_day, 1000);

    cmd("records");
    EXPECT_EQ(g.sub_modal, Game::SubModal::RECORDS);
    cmd("close_records");
    EXPECT_EQ(g.state, State::RESULTS);
    cmd("shop");
    ASSERT_EQ(g.state, State::SHOP);
    const int64_t price = g.profile->cost("N1_1").coins;
    rig.hud->upgrade_chosen.emit("N1_1");
    EXPECT_EQ(g.profile->level("N1_1"), 1);
    cmd("back");
    EXPECT_EQ(g.state, State::RESULTS);
    cmd("menu");
    EXPECT_EQ(g.state, State::MENU);
    cmd("saves");
    rig.hud->slot_action.emit("new", 2);
    EXPECT_EQ(g.active_slot, 2);
    EXPECT_EQ(g.notice, "已创建新牧场 · 存档 3");
    rig.hud->slot_action.emit("load", 0);
    EXPECT_EQ(g.active_slot, 0);
    EXPECT_EQ(g.notice, "已载入存档 1");
    cmd("settings");
    rig.tree.push_input(engine::InputEvent::key(SDLK_ESCAPE, true));
    EXPECT_EQ(g.sub_modal, Game::SubModal::NONE);
    cmd("start");
    EXPECT_EQ(g.state, State::ARMED);  // a slot change: the day waits for the first move

    // What each slot holds: the first the day and the purchase, the third nothing worth keeping.
    ASSERT_EQ(g.test_slots.count(0), 1u);
    Progression first;
    ASSERT_TRUE(first.restore(g.test_slots[0]));
    EXPECT_EQ(first.days, 1);
    EXPECT_EQ(first.level("N1_1"), 1);
    EXPECT_EQ(first.coins, coins_after_day - price);
    EXPECT_EQ(g.profile->snapshot(), g.test_slots[0]);
    EXPECT_EQ(g.test_slots.count(2), 0u);
    EXPECT_EQ(g.test_slots.count(1), 0u);
    EXPECT_TRUE(dir.files().empty());

    // The screens, in order.
    std::vector<std::string> screens;
    for (const std::string& c : rig.log.calls) {
        if (c.rfind("hud.show_", 0) == 0 || c == "hud.hide_modal()" || c.rfind("transition.play_", 0) == 0)
            screens.push_back(c);
    }
    const std::vector<std::string> expected_tail = {
        "hud.show_results()",
        "hud.show_achievements_and_records(records,0,0)",
        "hud.show_results()",
        "hud.show_astrolabe(,0,点发光节点升级 · 双指缩放 · 再点快升,0,,0)",
        "hud.show_astrolabe(" + std::string(first.definitions.find("N1_1")->name) + "已升级,0,,0,N1_1,0)",
        "hud.show_results()",
        "transition.play_warm_fade()",
        "hud.show_start(1)",
        "hud.show_saves(100,0)",
        "hud.show_start(0)",
        "hud.show_start(0)",
        "hud.show_settings(1)",
        "hud.show_start(0)",
        "transition.play_iris_transition()",
        "hud.hide_modal()",
    };
    ASSERT_GE(screens.size(), expected_tail.size());
    EXPECT_EQ(std::vector<std::string>(screens.end() - long(expected_tail.size()), screens.end()), expected_tail);

    const std::filesystem::path out = std::filesystem::path(WENDLEBY_TEST_OUTPUT).parent_path() / "flows";
    std::filesystem::create_directories(out);
    std::ofstream trace(out / "journey.txt");
    for (const std::string& s : screens) trace << s << '\n';
    ASSERT_TRUE(trace.good());
}

}  // namespace
}  // namespace wendleby
