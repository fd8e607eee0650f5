// The day-end screens with the real controller and the real HUD in the test profile, driven by input
// events: the results after a settled day, the records and back, the ceremony after a won festival day
// and both ways out of it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app.hpp"
#include "ui/day_end_testing.hpp"
#include "ui/real_game_testing.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::InputEvent;
using engine::Vec2;
using testing::button_with;
using testing::centre_of;
using testing::has_text;

constexpr double FRAME = 1.0 / 60.0;

struct Play {
    testing::TempDataDir dir;
    testing::ScopedArgs args{{"--demo-test", "--seed=42"}};
    engine::App app;
    Game* g = nullptr;
    Hud* hud = nullptr;

    Play() {
        EXPECT_TRUE(testing::init_headless(app));
        g = testing::add_game_with_hud(app);
        hud = dynamic_cast<Hud*>(g->hud);
        app.step_frames(30, FRAME);
    }
    engine::Control* panel() { return hud->panel.get(); }
    void frames(int n = 1) { app.step_frames(n, FRAME); }
    void click(engine::Control* c) {
        ASSERT_NE(c, nullptr);
        const Vec2 at = centre_of(c);
        app.inject(InputEvent::mouse_motion(at));
        app.inject(InputEvent::mouse_button(at, engine::MOUSE_LEFT, true));
        app.inject(InputEvent::mouse_button(at, engine::MOUSE_LEFT, false));
        frames();
    }
    void key(int32_t code) {
        app.inject(InputEvent::key(code, true, 0, false));
        app.inject(InputEvent::key(code, false, 0));
        frames();
    }
    // A day started and settled at once with the given gold.
    void settle(int64_t gold, bool festival) {
        g->_command("start");
        frames(2);
        if (g->state == Game::State::ARMED) g->_activate_day();
        ASSERT_EQ(g->state, Game::State::DAY);
        g->festival_day = festival;
        g->raw_value = gold;
        g->_settle();
        frames(2);
    }
};

TEST(DayEndScenario, TheRecordsAndBackAfterASettledDay) {
    Play play;
    ASSERT_NE(play.hud, nullptr);
    play.hud->instant_ui_anim = true;
    play.settle(240, false);
    ASSERT_EQ(play.g->state, Game::State::RESULTS);
    ASSERT_TRUE(has_text(play.panel(), "今日收获"));
    EXPECT_TRUE(button_with(play.panel(), "再来一局")->has_focus());
    // "档案" opens the records; Escape comes back as a full build.
    for (const bool by_escape : {true, false}) {
        play.click(button_with(play.panel(), "档案"));
        ASSERT_TRUE(has_text(play.panel(), "牧场档案"));
        EXPECT_TRUE(button_with(play.panel(), "返回")->has_focus());
        if (by_escape)
            play.key(SDLK_ESCAPE);
        else
            play.click(button_with(play.panel(), "返回"));
        ASSERT_TRUE(has_text(play.panel(), "今日收获")) << by_escape;
        EXPECT_FALSE(play.hud->_last_modal_was_refresh) << "the way back is a full build";
        EXPECT_EQ(play.hud->_active_modal_key, "results");
    }
    // The results shown again while open (a notice, a tool change) are a refresh; "主菜单" leads to the
    // title.
    play.g->_show_results();
    play.frames();
    EXPECT_TRUE(play.hud->_last_modal_was_refresh);
    play.click(button_with(play.panel(), "主菜单"));
    play.frames(5);
    EXPECT_EQ(play.g->state, Game::State::MENU);
}

TEST(DayEndScenario, TheCeremonyAfterAWonFestivalDay) {
    for (const bool stay_by_accept : {true, false}) {
        Play play;
        ASSERT_NE(play.hud, nullptr);
        play.hud->instant_ui_anim = true;
        play.settle(16200000, true);
        ASSERT_EQ(play.g->sub_modal, Game::SubModal::FESTIVAL_CEREMONY);
        ASSERT_TRUE(has_text(play.panel(), "大丰收庆典 · 通关！"));
        EXPECT_TRUE(has_text(play.panel(), "第 1 季 · 首季·原野  达成大丰收通关！"));
        EXPECT_TRUE(button_with(play.panel(), "留在当前季")->has_focus());
        if (stay_by_accept) {
            // Accept on the focused choice stays in the season.
            play.key(SDLK_RETURN);
            ASSERT_TRUE(has_text(play.panel(), "庆典通关！"));
            EXPECT_TRUE(has_text(play.panel(), "已留在本季，可随时在「巡礼」开启下一季"));
            EXPECT_FALSE(play.hud->_last_modal_was_refresh);
            EXPECT_EQ(play.g->profile->season_count, 0) << "no pilgrimage was made";
        } else {
            // Escape closes the ceremony on the plain results.
            play.key(SDLK_ESCAPE);
            ASSERT_TRUE(has_text(play.panel(), "庆典通关！"));
            EXPECT_TRUE(has_text(play.panel(), "🎉 大丰收庆典达标通关！可继续留在本档冲击全科技与全成就"));
        }
        EXPECT_EQ(play.hud->_active_modal_key, "results");
        play.app.set_render_enabled(true);
        play.app.render_now();
        if (stay_by_accept) {
            EXPECT_TRUE(play.app.save_stage_png(testing::output_path("results_after_ceremony.png")));
        }
    }
}

}  // namespace
}  // namespace wendleby
