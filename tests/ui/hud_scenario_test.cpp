// The real controller with the real HUD in the test profile: the HUD lets the pointer through to the
// field, so the armed start and the steering work by mouse and by touch, and preparing the day closes an
// open screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app.hpp"
#include "ui/hud.hpp"
#include "ui/real_game_testing.hpp"
#include "ui/ui_testing.hpp"
#include "workday/fakes.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {
namespace {

using engine::InputEvent;
using engine::Vec2;

constexpr double FRAME = 1.0 / 60.0;

TEST(HudScenario, TheFieldTakesTheMouseAndTouchesThroughTheHud) {
    for (const bool by_touch : {false, true}) {
        testing::TempDataDir dir;
        ASSERT_FALSE(dir.path.empty());
        testing::ScopedArgs args({"--demo-test", "--seed=42"});
        engine::App app;
        ASSERT_TRUE(testing::init_headless(app));
        Game* g = testing::add_game_with_hud(app);
        ASSERT_TRUE(g->started);
        auto* hud = dynamic_cast<Hud*>(g->hud);
        ASSERT_NE(hud, nullptr) << "the factory's HUD is the one in use";
        app.step_frames(60, FRAME);

        // A screen left open: the day's preparation closes it, and it stays closed.
        hud->_modal({{120, 50}, {240, 170}}, "游戏已暂停", false, "pause");
        ASSERT_TRUE(hud->overlay->visible());
        g->_command("start");
        ASSERT_EQ(g->state, Game::State::ARMED);
        EXPECT_FALSE(hud->overlay->visible());
        app.step_frames(30, FRAME);
        EXPECT_FALSE(hud->overlay->visible());
        EXPECT_EQ(g->state, Game::State::ARMED);

        // The armed start, then steering towards a point of the field.
        const Vec2 from = g->_world_to_stage().xform({200, 150});
        const Vec2 to = g->_world_to_stage().xform({300, 180});
        if (by_touch) {
            app.inject(InputEvent::touch(from, 0, true));
            for (int i = 1; i <= 20; ++i) {
                const Vec2 at = from + (to - from) * (i / 20.0);
                app.inject(InputEvent::drag(at, (to - from) / 20.0, 0));
                app.step_frames(1, FRAME);
            }
        } else {
            app.inject(InputEvent::mouse_motion(from, {6, 2}));
            app.step_frames(1, FRAME);
            app.inject(InputEvent::mouse_motion(to, to - from));
        }
        app.step_frames(1, FRAME);
        ASSERT_EQ(g->state, Game::State::DAY) << by_touch;
        // Steering on: the pointer moves on and the tool follows it.
        const Vec2 start = g->tool;
        const Vec2 further = g->_world_to_stage().xform({160, 120});
        if (by_touch) {
            for (int i = 1; i <= 20; ++i) {
                app.inject(InputEvent::drag(to + (further - to) * (i / 20.0), (further - to) / 20.0, 0));
                app.step_frames(1, FRAME);
            }
        } else {
            app.inject(InputEvent::mouse_motion(further, further - to));
        }
        app.step_frames(60, FRAME);
        EXPECT_GT(g->tool.distance_to(start), 20.0) << "the tool follows the pointer: " << by_touch;
        EXPECT_FALSE(hud->overlay->visible());
        if (by_touch) app.inject(InputEvent::touch(to, 0, false));
        app.step_frames(2, FRAME);
        EXPECT_TRUE(dir.files().empty());
    }
}

// The run display follows the real controller: the armed start, the first day's hint, the clock, the
// counts and the beat gems on every tick, the rabbits' entry banner, and "暂停" pausing the day while
// the notices keep ageing.
TEST(HudScenario, TheRunDisplayFollowsTheDayAndPausesIt) {
    testing::TempDataDir dir;
    ASSERT_FALSE(dir.path.empty());
    testing::ScopedArgs args({"--demo-test", "--seed=42"});
    engine::App app;
    ASSERT_TRUE(testing::init_headless(app));
    Game* g = testing::add_game_with_hud(app);
    ASSERT_TRUE(g->started);
    auto* hud = dynamic_cast<Hud*>(g->hud);
    ASSERT_NE(hud, nullptr);
    app.step_frames(10, FRAME);
    char want[48];
    std::snprintf(want, sizeof want, "00:%02d", g->profile->workday_seconds());
    EXPECT_EQ(hud->clock->text(), want) << "the title shows the next day's length";

    // Rabbits unlocked, so a second species enters during the day.
    ASSERT_TRUE(g->profile->levels.set("E4", 1));
    g->_command("start");
    ASSERT_EQ(g->state, Game::State::ARMED);
    const Vec2 from = g->_world_to_stage().xform({200, 150});
    const Vec2 to = g->_world_to_stage().xform({260, 160});
    app.inject(InputEvent::mouse_motion(from, {6, 2}));
    app.step_frames(1, FRAME);
    app.inject(InputEvent::mouse_motion(to, to - from));
    app.step_frames(1, FRAME);
    ASSERT_EQ(g->state, Game::State::DAY);
    EXPECT_TRUE(hud->guide_toast->visible());
    EXPECT_EQ(hud->guide_toast_label->text(), "移动鼠标，控制采集圈追着小鸡自动收获！");

    // Every tick: the clock, the counts and the gems as the controller has them.
    bool banner_seen = false, gems_lit = false;
    for (int f = 0; f < 60 * 14 && !banner_seen; ++f) {
        app.step_frames(1, FRAME);
        ASSERT_EQ(g->state, Game::State::DAY);
        const long long secs = (long long)std::ceil(std::max(0.0, g->total_day_limit() - g->elapsed));
        std::snprintf(want, sizeof want, "%02lld:%02lld", secs / 60, secs % 60);
        ASSERT_EQ(hud->clock->text(), want) << f;
        for (int kind : hud->stock_kinds)
            ASSERT_EQ(hud->stock_slots[size_t(kind)].label->text(), std::to_string(g->stock[size_t(kind)])) << kind;
        const int beat = g->pulse_count > 0 ? (g->pulse_count - 1) % 4 + 1 : 0;
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(hud->beat_lights[size_t(i)]->texture() == engine::load_texture(Hud::TEX_BEAT_ON), i < beat);
        gems_lit = gems_lit || beat > 0;
        if (hud->species_banner->visible()) {
            banner_seen = true;
            EXPECT_EQ(hud->species_banner_label->text(), "兔子群进场！");
            EXPECT_EQ(hud->species_banner_icon->texture(),
                      engine::load_texture(Hud::_sized_variant(SpriteArt::drop_icon_path(SpriteArt::RABBIT), 16, 14)));
        }
    }
    EXPECT_TRUE(gems_lit);
    app.step_frames(12, FRAME);
    app.render_now();
    EXPECT_TRUE(app.save_stage_png(testing::output_path("run_scenario_entry.png")));
    ASSERT_TRUE(banner_seen) << "the rabbits enter within the first fourteen seconds";
    EXPECT_NE(std::find(hud->stock_kinds.begin(), hud->stock_kinds.end(), SpriteArt::RABBIT), hud->stock_kinds.end());

    // "暂停" pauses the day; the banner goes on ageing under the pause.
    const double age = hud->species_banner_age;
    engine::Button* pause = hud->pause_button.get();
    ASSERT_NE(pause, nullptr);
    const Vec2 at = pause->screen_transform().xform(pause->size() * 0.5);
    app.inject(InputEvent::mouse_motion(at, at - to));
    app.inject(InputEvent::mouse_button(at, engine::MOUSE_LEFT, true));
    app.inject(InputEvent::mouse_button(at, engine::MOUSE_LEFT, false));
    app.step_frames(1, FRAME);
    EXPECT_EQ(g->state, Game::State::PAUSED);
    const double paused_at = g->elapsed;
    app.step_frames(30, FRAME);
    EXPECT_EQ(g->elapsed, paused_at);
    EXPECT_NEAR(hud->species_banner_age, age + 31 * FRAME, 1e-6);
    EXPECT_TRUE(dir.files().empty());
}

}  // namespace
}  // namespace wendleby
