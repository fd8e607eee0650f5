// The real controller with the real HUD in the test profile: the HUD lets the pointer through to the
// field, so the armed start and the steering work by mouse and by touch, and preparing the day closes an
// open screen.
#include <gtest/gtest.h>

#include "engine/app.hpp"
#include "ui/hud.hpp"
#include "workday/fakes.hpp"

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
        engine::AppConfig config;
        config.headless = true;
        ASSERT_TRUE(app.init(config));
        app.use_manual_clock();
        Game::Options options;
        options.app = &app;
        options.services.hud = [] { return std::make_unique<Hud>(); };
        Game* g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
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

}  // namespace
}  // namespace wendleby
