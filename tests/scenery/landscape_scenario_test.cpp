// The real controller headless with the real landscape under the test profile and a fixed seed: days started
// by mouse and by touch from the armed wait show the villager, the turning blades and the smoke; a paused
// day holds the scenery still; a reset in another theme rebuilds before the road day begins. The pictures
// of each theme (bare and with all six facilities, the fever, winter and summer) are kept under
// build/.../output/scenery/ for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app.hpp"
#include "scenery/landscape.hpp"
#include "scenery/live_scenery.hpp"
#include "scenery/road_life.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::Vec2;

struct Stage {
    testing::TempDataDir dir;
    testing::ScopedArgs args{{"--demo-test", "--seed=19"}};
    engine::App app;
    Game* g = nullptr;
    Landscape* land = nullptr;

    Stage() {
        engine::AppConfig config;
        config.headless = true;
        config.density = 1;
        EXPECT_TRUE(app.init(config));
        app.use_manual_clock();
        // Frames are drawn only when a picture is taken.
        app.set_render_enabled(false);
        Game::Options options;
        options.app = &app;
        options.services.landscape = [this] {
            auto l = std::make_unique<Landscape>();
            land = l.get();
            return l;
        };
        g = app.tree().root()->add_child(std::make_unique<Game>(std::move(options)));
    }

    // Facilities: none, or all six (a first day done, ring 5 open and every species the flags read seen).
    void set_profile(std::string_view theme, bool all_built, int season = 0, int64_t season_count = 0) {
        Progression& p = *g->profile;
        p.selected_theme = std::string(theme);
        p.days = all_built ? 1 : 0;
        p.unlocked_ring = all_built ? 5 : 1;
        p.codex.completed.assign(8, all_built ? 1 : 0);
        p.season_index = season;
        p.season_count = season_count;
    }

    void start_by_mouse() {
        g->_command("start");
        ASSERT_EQ(g->state, Game::State::ARMED);
        app.step_frames(10, 1.0 / 60.0);
        app.inject(engine::InputEvent::mouse_motion(g->_world_to_stage().xform({280, 170}), {6, 2}));
        app.step_frames(1, 1.0 / 60.0);
        ASSERT_EQ(g->state, Game::State::DAY);
    }

    void start_by_touch() {
        g->_command("start");
        ASSERT_EQ(g->state, Game::State::ARMED);
        app.step_frames(10, 1.0 / 60.0);
        const Vec2 a = g->_world_to_stage().xform({240, 150});
        app.inject(engine::InputEvent::touch(a, 0, true));
        for (int i = 1; i <= 6; ++i) {
            app.inject(engine::InputEvent::drag(a + Vec2(4.0 * i, 2.0 * i), {4, 2}, 0));
            app.step_frames(1, 1.0 / 60.0);
        }
        app.inject(engine::InputEvent::touch(a + Vec2(24, 12), 0, false));
        ASSERT_EQ(g->state, Game::State::DAY);
    }

    void shoot(const std::string& name) {
        std::filesystem::create_directories(WENDLEBY_TEST_OUTPUT);
        app.render_now();
        EXPECT_TRUE(app.save_stage_png(std::string(WENDLEBY_TEST_OUTPUT) + "/" + name + ".png"));
    }
};

engine::Sprite* blades_of(Landscape& land) {
    if (!land.manor_props_layer) return nullptr;
    return dynamic_cast<engine::Sprite*>(land.manor_props_layer->find_child("WindmillBlades", false));
}

TEST(LandscapeScenario, ADayStartedByMouseBringsTheRoadAndTheWindmillToLife) {
    Stage s;
    ASSERT_NE(s.land, nullptr);
    s.set_profile("creek_valley", false);
    s.start_by_mouse();
    ASSERT_EQ(s.land->current_theme, "creek_valley");
    engine::Sprite* blades = blades_of(*s.land);
    ASSERT_NE(blades, nullptr);
    const double angle0 = blades->rotation();
    const double clock0 = s.land->live_scenery->clock;
    // Long enough for a delayed opening (at most 4.5 s) to walk in.
    s.app.step_frames(60 * 6, 1.0 / 60.0);
    EXPECT_NE(blades->rotation(), angle0);
    EXPECT_NEAR(s.land->live_scenery->clock - clock0, 6.0, 0.05);
    EXPECT_GT(s.land->live_scenery->puff_count(), 0u);
    EXPECT_TRUE(s.land->road_life->visible());
    EXPECT_GT(s.land->road_life->modulate().a, 0.0f);
}

TEST(LandscapeScenario, ADayStartedByTouchRunsTheSceneryAndAPauseHoldsItStill) {
    Stage s;
    s.set_profile("qinghe", true);
    s.start_by_touch();
    s.app.step_frames(60 * 3, 1.0 / 60.0);
    LiveSceneryNode& live = *s.land->live_scenery;
    EXPECT_GT(live.clock, 2.9);
    // Paused, nothing of the scenery moves: clock, blades, smoke, clouds and the villager stand.
    s.g->_command("pause");
    ASSERT_EQ(s.g->state, Game::State::PAUSED);
    const double clock = live.clock, angle = live.blade_angle, cloud = live.clouds[0].pos.x;
    const Vec2 villager = s.land->road_life->position();
    const size_t puffs = live.puff_count();
    s.app.step_frames(90, 1.0 / 60.0);
    EXPECT_EQ(live.clock, clock);
    EXPECT_EQ(live.blade_angle, angle);
    EXPECT_EQ(live.clouds[0].pos.x, cloud);
    EXPECT_EQ(live.puff_count(), puffs);
    EXPECT_EQ(s.land->road_life->position().x, villager.x);
    s.g->_command("resume");
    // The resumed (armed) day waits for a fresh move, and the scenery moves with it again.
    s.app.step_frames(2, 1.0 / 60.0);
    EXPECT_GT(live.clock, clock);
}

TEST(LandscapeScenario, AResetInAnotherThemeRebuildsBeforeTheRoadDayBegins) {
    Stage s;
    s.set_profile("qinghe", false);
    s.start_by_mouse();
    RoadLife* first = s.land->road_life;
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->_last_opening, 0);
    // The day ends; the next one is in another theme.
    for (int i = 0; i < 60 * 60 && s.g->state == Game::State::DAY; ++i) s.app.step_frame(1.0 / 60.0);
    s.app.step_frames(30, 1.0 / 60.0);
    ASSERT_EQ(s.g->state, Game::State::RESULTS);
    s.set_profile("maple_wheat", false);
    s.g->_command("start");
    ASSERT_EQ(s.g->state, Game::State::DAY);  // the second day starts at once
    ASSERT_EQ(s.land->current_theme, "maple_wheat");
    // A new villager node, already begun on the new road.
    EXPECT_NE(s.land->road_life, first);
    EXPECT_GE(s.land->road_life->_last_opening, 0);
    EXPECT_EQ(s.land->theme_props_layer->find_child("WheatField", false) != nullptr, true);
}

// The review pictures: each theme bare and with all six facilities, a fever, winter and summer.
TEST(LandscapeScenario, PicturesOfEveryTheme) {
    struct Shot {
        const char* name;
        const char* theme;
        bool built;
        int season;
        int64_t seasons;
        bool fever;
    };
    static constexpr Shot kShots[] = {
        {"qinghe_bare", "qinghe", false, 0, 0, false},
        {"qinghe_built", "qinghe", true, 0, 0, false},
        {"creek_valley_bare", "creek_valley", false, 0, 0, false},
        {"creek_valley_built", "creek_valley", true, 0, 0, false},
        {"maple_wheat_bare", "maple_wheat", false, 0, 0, false},
        {"maple_wheat_built", "maple_wheat", true, 0, 0, false},
        {"festival_manor_bare", "festival_manor", false, 0, 0, false},
        {"festival_manor_built", "festival_manor", true, 0, 0, false},
        {"festival_manor_fever", "festival_manor", true, 0, 0, true},
        {"maple_wheat_winter", "maple_wheat", true, 3, 1, false},
        {"creek_valley_summer", "creek_valley", true, 1, 1, false},
    };
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        Stage s;
        s.set_profile(shot.theme, shot.built, shot.season, shot.seasons);
        s.start_by_mouse();
        if (shot.fever) s.g->fever_until = s.g->elapsed + 100.0;
        s.app.step_frames(60 * 6, 1.0 / 60.0);
        ASSERT_EQ(s.land->current_theme, shot.theme);
        s.shoot(shot.name);
    }
}

}  // namespace
}  // namespace wendleby
