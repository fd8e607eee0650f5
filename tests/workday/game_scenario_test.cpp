// The real controller headless under the test profile: start-up, a whole workday started by a mouse move,
// and a settings change, in a fresh data directory that must stay empty.
#include <gtest/gtest.h>

#include "engine/app.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

TEST(GameScenario, ADemoDayFromStartUpToItsEndWritesNoFile) {
    testing::TempDataDir dir;
    ASSERT_FALSE(dir.path.empty());
    testing::ScopedArgs args({"--demo-test", "--seed=42"});
    engine::App app;
    engine::AppConfig config;
    config.headless = true;
    ASSERT_TRUE(app.init(config));
    app.use_manual_clock();
    Game::Options options;
    options.app = &app;
    Game* g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    ASSERT_TRUE(g->started);
    EXPECT_TRUE(g->test_profile);
    EXPECT_TRUE(g->instant_mode);
    EXPECT_EQ(g->state, Game::State::MENU);
    g->profile->set_stat_level("E4", 1);  // rabbits join after ten seconds

    // The title runs a second of frames; then "start" opens the day behind the (instant) iris.
    app.step_frames(60, 1.0 / 60.0);
    g->_command("start");
    ASSERT_EQ(g->state, Game::State::ARMED);
    EXPECT_EQ(g->animals.size(), 10u);
    app.step_frames(30, 1.0 / 60.0);
    EXPECT_EQ(g->state, Game::State::ARMED);
    app.inject(engine::InputEvent::mouse_motion(g->_world_to_stage().xform({280, 170}), {6, 2}));
    app.step_frames(1, 1.0 / 60.0);
    ASSERT_EQ(g->state, Game::State::DAY);
    EXPECT_NEAR(g->tool.x, 280.0, 1e-9);

    // A whole day, drawn every frame, the pointer wandering over the field.
    int frame = 0;
    bool rabbits = false;
    while (g->state == Game::State::DAY && frame < 60 * 40) {
        if (frame % 30 == 0) {
            const engine::Vec2 to{100.0 + (frame * 7) % 300, 90.0 + (frame * 3) % 120};
            app.inject(engine::InputEvent::mouse_motion(g->_world_to_stage().xform(to), {3, 3}));
        }
        app.step_frame(1.0 / 60.0);
        for (const Animal* a : g->animals) rabbits = rabbits || a->kind == SpriteArt::RABBIT;
        for (const Animal* a : g->animals) ASSERT_TRUE(Game::FIELD.grow(0.5).has_point(a->position()));
        ++frame;
    }
    EXPECT_EQ(g->state, Game::State::RESULTS);
    EXPECT_DOUBLE_EQ(g->elapsed, 30.0);
    EXPECT_TRUE(rabbits);
    EXPECT_GT(g->animals.size(), 10u);
    EXPECT_GT(g->serial, 20);

    // A settings change applies at once and is kept in memory only.
    g->hud->setting_changed.emit("master_vol", 0.5);
    g->hud->setting_changed.emit("screen_shake", false);
    EXPECT_EQ(g->settings.master_vol, 0.5);
    EXPECT_FALSE(g->settings.screen_shake);
    // So is a save of the profile.
    EXPECT_TRUE(g->_save_profile());
    EXPECT_EQ(g->test_slots.count(0), 1u);

    // The next day starts straight away, and the frames keep coming.
    g->_command("start");
    EXPECT_EQ(g->state, Game::State::DAY);
    app.step_frames(120, 1.0 / 60.0);
    EXPECT_NEAR(g->elapsed, 2.0, 1e-9);

    EXPECT_TRUE(dir.files().empty()) << dir.files().front();
}

}  // namespace
}  // namespace wendleby
