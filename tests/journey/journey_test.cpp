// One journey through the game a player starts, by input alone: the splash skipped by a tap, the title, a
// day steered by the mouse, the results, the star chart with a first purchase, a day steered by touch in
// both touch modes, the pause and the settings, the records, the guidebook, the themes and the save
// manager with a second ranch. After every step the state, the screen, its focus and the slot file agree;
// every screen reached is drawn to build/debug/tests/output/journey/NN_name.png.
#include <algorithm>
#include <cmath>

#include "journey/journey_steps.hpp"

namespace wendleby::testing {
namespace {

using State = Game::State;
using SubModal = Game::SubModal;

TEST(Journey, TheWholeGameByInputAlone) {
    WholeGame g({"--seed=7"}, std::nullopt, "journey", "", true);
    ASSERT_NE(g.hud, nullptr);
    EXPECT_FALSE(g.game->instant_mode);
    EXPECT_FALSE(g.game->test_profile);

    // ---- first start: the splash, skipped by a tap after half a second -------------------------------
    g.frames(12);
    EXPECT_TRUE(g.game->transition->is_busy()) << "the boot splash runs";
    g.shot("splash");
    g.frames(20);
    g.tap({240, 135});
    ASSERT_TRUE(g.frames_until([&] { return g.transition_idle() && g.title_ready(); }, 600));
    g.frames(30);
    expect_step(g, State::MENU, SubModal::NONE, "title");
    EXPECT_EQ(g.button("StartGame")->text(), "开始游戏");
    EXPECT_EQ(g.focus_name(), "StartGame");
    g.shot("title");

    // ---- "开始游戏", the iris, a day steered by the mouse ---------------------------------------------
    g.click_on(g.button("StartGame"));
    ASSERT_TRUE(g.frames_until([&] { return g.game->state == State::ARMED && g.transition_idle(); }, 300));
    expect_step(g, State::ARMED, SubModal::NONE, "armed");
    g.shot("armed");
    for (int i = 0; i < 40; ++i) {
        g.move(steer_point(i));
        g.frames();
    }
    ASSERT_EQ(g.game->state, State::DAY) << "moving the mouse over the field starts the day";
    g.frames(240);
    g.shot("day_mouse");
    steer_day_by_mouse(g);
    ASSERT_EQ(g.game->state, State::RESULTS);
    ASSERT_TRUE(g.frames_until([&] { return g.hud->panel && g.has_label("今日收获"); }, 400));
    g.frames(60);
    expect_step(g, State::RESULTS, SubModal::NONE, "results");
    EXPECT_EQ(g.game->profile->days, 1);
    EXPECT_GT(g.game->profile->coins, 0) << "a steered day earns gold";
    EXPECT_EQ(g.focus_text(), "再来一局");
    g.shot("results");

    // ---- "牧场科技": the first node bought by a double-click, "返回", "再来一局" -------------------------
    g.click_on(g.button_text("牧场科技"));
    ASSERT_TRUE(g.frames_until([&] { return g.chart() != nullptr; }, 120));
    g.frames(30);
    expect_step(g, State::SHOP, SubModal::NONE, "star chart");
    Astrolabe* chart = g.chart();
    ASSERT_NE(chart, nullptr);
    const int64_t coins_before = g.game->profile->coins;
    const Vec2 first =
        chart->canvas_view->to_screen(chart->_world_to_canvas(chart->node_positions.at("E1_1")));
    g.click(first);
    g.click(first, true);
    g.frames(30);
    EXPECT_EQ(g.game->profile->level("E1_1"), 1) << "the first node bought";
    EXPECT_LT(g.game->profile->coins, coins_before);
    expect_step(g, State::SHOP, SubModal::NONE, "bought");
    g.shot("star_chart_bought");
    g.click_on(g.find("BackBtn"));
    ASSERT_TRUE(g.frames_until([&] { return g.game->state == State::RESULTS && g.transition_idle(); }, 300));
    g.frames(30);
    expect_step(g, State::RESULTS, SubModal::NONE, "back to the results");
    g.shot("results_again");

    // ---- a day by touch: trackpad mode ------------------------------------------------------------------
    g.click_on(g.button_text("再来一局"));
    ASSERT_TRUE(g.frames_until([&] { return day_begun(g); }, 300));
    EXPECT_EQ(g.game->state, State::DAY) << "only a run's first day waits for a first move";
    steer_day_by_touch(g);
    ASSERT_TRUE(g.frames_until([&] { return g.hud->panel && g.has_label("今日收获"); }, 400));
    g.frames(30);
    expect_step(g, State::RESULTS, SubModal::NONE, "results after the trackpad day");
    EXPECT_EQ(g.game->profile->days, 2);
    g.shot("results_trackpad");

    // ---- the next day: paused by Escape, settings to direct touch and a volume step, then resumed ---------
    g.key(SDLK_RETURN);  // "再来一局" has the focus
    ASSERT_TRUE(g.frames_until([&] { return day_begun(g); }, 300));
    g.app.inject(InputEvent::touch(steer_point(0), 0, true));
    g.app.inject(InputEvent::drag(steer_point(1), steer_point(1) - steer_point(0), 0));
    g.app.inject(InputEvent::touch(steer_point(1), 0, false));
    g.frames(30);
    g.key(SDLK_ESCAPE);
    g.frames(20);
    expect_step(g, State::PAUSED, SubModal::NONE, "paused");
    EXPECT_EQ(g.ribbon(), "游戏已暂停");
    EXPECT_EQ(g.focus_text(), "继续游戏");
    g.shot("pause");
    g.click_on(g.button_text("设置"));
    g.frames(20);
    expect_step(g, State::PAUSED, SubModal::SETTINGS, "settings over the pause");
    EXPECT_EQ(g.ribbon(), "牧场设置");
    const double music = g.game->settings.music_vol;
    g.click_on(g.button("VolumeMinus_1"));
    EXPECT_NEAR(g.game->settings.music_vol, music - 0.1, 1e-9);
    g.click_on(g.button("SettingSwitch_touch_mode"));
    EXPECT_EQ(g.game->settings.touch_mode, 1);
    g.frames(10);
    g.shot("settings_pause");
    g.click_on(g.button("DoneBtn"));
    g.frames(20);
    expect_step(g, State::PAUSED, SubModal::NONE, "the pause again");
    g.click_on(g.button_text("继续游戏"));
    g.frames(20);
    EXPECT_TRUE(g.game->state == State::DAY || g.game->state == State::ARMED);
    steer_day_by_touch(g);
    ASSERT_TRUE(g.frames_until([&] { return g.hud->panel && g.has_label("今日收获"); }, 400));
    g.frames(30);
    expect_step(g, State::RESULTS, SubModal::NONE, "results after the direct-touch day");
    EXPECT_EQ(g.game->profile->days, 3);
    EXPECT_EQ(load_settings().touch_mode, 1) << "the settings file keeps direct touch";
    g.shot("results_direct");

    // ---- the records and both tabs -----------------------------------------------------------------------
    g.click_on(g.button_text("档案"));
    g.frames(20);
    expect_step(g, State::RESULTS, SubModal::RECORDS, "records");
    EXPECT_TRUE(g.game->records_open);
    g.shot("records");
    g.click_on(g.button("TabAchievements"));
    g.frames(20);
    g.shot("achievements");
    g.tap_on(g.button("TabRecords"));
    g.frames(10);
    g.key(SDLK_ESCAPE);
    g.frames(20);
    expect_step(g, State::RESULTS, SubModal::NONE, "records closed");
    EXPECT_TRUE(g.has_label("今日收获"));

    // ---- to the title; the guidebook's three tabs; the themes through the settings ---------------------
    g.click_on(g.button_text("主菜单"));
    ASSERT_TRUE(g.frames_until(
        [&] { return g.game->state == State::MENU && g.transition_idle() && g.title_ready(); }, 600));
    g.frames(30);
    expect_step(g, State::MENU, SubModal::NONE, "title with a save");
    EXPECT_EQ(g.button("StartGame")->text(), "继续游戏");
    g.shot("title_saved");
    g.click_on(g.button("Guide"));
    g.frames(20);
    expect_step(g, State::MENU, SubModal::GUIDE, "guidebook");
    for (const char* tab : {"GuideTab_tools", "GuideTab_gifts", "GuideTab_animals"}) {
        g.click_on(g.button(tab));
        g.frames(10);
        g.shot(std::string("guide_") + (tab + 9));
    }
    g.key(SDLK_ESCAPE);
    g.frames(20);
    expect_step(g, State::MENU, SubModal::NONE, "guidebook closed");
    g.click_on(g.button("Settings"));
    g.frames(20);
    g.click_on(g.button("ThemesBtn"));
    g.frames(20);
    expect_step(g, State::MENU, SubModal::THEMES, "themes");
    g.shot("themes");
    g.key(SDLK_ESCAPE);
    g.frames(20);
    if (g.game->sub_modal == SubModal::SETTINGS) {
        g.key(SDLK_ESCAPE);
        g.frames(20);
    }
    expect_step(g, State::MENU, SubModal::NONE, "themes closed");

    // ---- the save manager: a second ranch in slot 2, back to slot 1, slot 2 deleted ---------------------
    const int64_t days = g.game->profile->days, coins = g.game->profile->coins;
    g.click_on(g.button("Saves"));
    g.frames(20);
    expect_step(g, State::MENU, SubModal::SAVES, "saves");
    g.shot("saves");
    g.click_on(g.button("SlotNew_1"));
    ASSERT_TRUE(g.frames_until([&] { return g.transition_idle() && g.on_title(); }, 300));
    g.frames(30);
    EXPECT_EQ(g.game->active_slot, 1);
    expect_step(g, State::MENU, SubModal::NONE, "a second ranch");
    g.shot("title_slot2");
    const std::optional<ProfileDocument> slot1 = g.slot_on_disk(0);
    ASSERT_TRUE(slot1.has_value());
    EXPECT_EQ((*slot1)["days"], days);
    // A day in slot 2 so that it holds something to delete.
    g.click_on(g.button("StartGame"));
    ASSERT_TRUE(g.frames_until([&] { return day_begun(g); }, 300));
    steer_day_by_touch(g);
    ASSERT_TRUE(g.frames_until([&] { return g.hud->panel && g.has_label("今日收获"); }, 400));
    g.frames(10);
    g.click_on(g.button_text("主菜单"));
    ASSERT_TRUE(g.frames_until(
        [&] { return g.game->state == State::MENU && g.transition_idle() && g.title_ready(); }, 600));
    g.click_on(g.button("Saves"));
    g.frames(20);
    g.click_on(g.button("SlotAction_0"));
    ASSERT_TRUE(g.frames_until([&] { return g.transition_idle() && g.on_title(); }, 300));
    g.frames(30);
    EXPECT_EQ(g.game->active_slot, 0);
    EXPECT_EQ(g.game->profile->days, days);
    EXPECT_EQ(g.game->profile->coins, coins);
    expect_step(g, State::MENU, SubModal::NONE, "back in slot 1");
    g.shot("title_slot1");
    g.click_on(g.button("Saves"));
    g.frames(20);
    g.click_on(g.button("SlotDelete_1"));
    g.frames(20);
    expect_step(g, State::MENU, SubModal::DELETE_SLOT_CONFIRM, "delete asked");
    EXPECT_EQ(g.focus_text(), "取消");
    g.shot("delete_confirm");
    g.key(SDLK_RETURN);  // the focused "取消"
    g.frames(20);
    expect_step(g, State::MENU, SubModal::SAVES, "delete cancelled");
    EXPECT_TRUE(g.slot_on_disk(1).has_value());
    g.click_on(g.button("SlotDelete_1"));
    g.frames(20);
    g.click_on(g.button_text("确认删除"));
    g.frames(20);
    EXPECT_FALSE(g.slot_on_disk(1).has_value()) << "slot 2 deleted";
    EXPECT_TRUE(g.slot_on_disk(0).has_value());
    expect_step(g, State::MENU, SubModal::SAVES, "slot 2 deleted");
    g.shot("saves_after_delete");
}

}  // namespace
}  // namespace wendleby::testing
