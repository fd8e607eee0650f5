// The controller with the real transition layer, as on a machine with a display: the splash over the
// title at start-up, "start" refused until its fade has ended, then the iris with the day prepared
// behind the closed mask.
#include <gtest/gtest.h>

#include "scenery/transition.hpp"
#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using testing::CallLog;

constexpr double FRAME = 1.0 / 64.0;

struct RealTransitionRig {
    RealTransitionRig() : args({"--seed=7"}) {
        tree.set_clock([this] { return uint64_t(clock * 1000.0 + 1e-6); });
        Game::Options options;
        options.platform.real_display = true;
        options.platform.handheld = false;
        options.services.vfx = [this](Game& g) { return std::make_unique<testing::FakeVfx>(g, log); };
        options.services.landscape = [this] {
            return std::make_unique<testing::FakeLandscape>(log, testing::ALL_LANDSCAPE_OPS);
        };
        options.services.hud = [this] { return std::make_unique<testing::FakeHud>(log, testing::ALL_HUD_OPS); };
        options.services.transition = [this] {
            auto t = std::make_unique<Transition>();
            layer = t.get();
            return t;
        };
        game = tree.root()->add_child(std::make_unique<Game>(std::move(options)));
    }
    void frame() {
        clock += FRAME;
        tree.physics_frame(FRAME);
        tree.process_frame(FRAME);
    }

    testing::TempDataDir dir;
    testing::ScopedArgs args;
    CallLog log;
    engine::SceneTree tree;
    double clock = 1.0;
    Game* game = nullptr;
    Transition* layer = nullptr;
};

TEST(TransitionScenario, SplashOverTheTitleThenTheIrisOpensTheDay) {
    RealTransitionRig rig;
    Game& g = *rig.game;
    ASSERT_NE(rig.layer, nullptr);
    EXPECT_EQ(g.transition, rig.layer);
    EXPECT_FALSE(g.instant_mode);
    EXPECT_FALSE(rig.layer->instant_mode());
    EXPECT_EQ(rig.layer->name(), "WendlebyTransition");
    // Start-up: the title is shown, and the splash over it.
    EXPECT_EQ(rig.log.with_prefix("hud.show_start"), (std::vector<std::string>{"hud.show_start(0)"}));
    ASSERT_NE(rig.layer->splash(), nullptr);
    EXPECT_TRUE(rig.layer->is_busy());
    EXPECT_EQ(g.state, Game::State::MENU);

    // "start" while the splash shows is refused.
    g._command("start");
    EXPECT_FALSE(rig.layer->iris()->visible());
    // The splash ends on its own: the title again, with its intro, while the splash fades.
    for (int i = 0; i < 119; ++i) rig.frame();
    EXPECT_EQ(rig.log.with_prefix("hud.show_start"),
              (std::vector<std::string>{"hud.show_start(0)", "hud.show_start(1)"}));
    EXPECT_TRUE(rig.layer->is_busy());
    g._command("start");  // still refused during the fade
    EXPECT_FALSE(rig.layer->iris()->visible());
    for (int i = 0; i < 27; ++i) rig.frame();
    EXPECT_FALSE(rig.layer->is_busy());
    EXPECT_EQ(rig.layer->splash(), nullptr);

    // Now "start" runs the iris; the day is prepared at its midpoint, behind the closed mask.
    rig.log.clear();
    g._command("start");
    EXPECT_TRUE(rig.layer->iris()->visible());
    EXPECT_TRUE(rig.layer->is_busy());
    EXPECT_EQ(rig.log.count("landscape.begin_road_day()"), 0u);
    int frames = 0;
    double radius_when_prepared = -1;
    while (g.state == Game::State::MENU && frames < 100) {
        rig.frame();
        ++frames;
        if (g.state != Game::State::MENU) radius_when_prepared = rig.layer->iris()->params().radius;
    }
    EXPECT_EQ(frames, 25);  // 0.390625 s: the first frame at or past 0.38 s
    EXPECT_EQ(g.state, Game::State::ARMED);
    EXPECT_DOUBLE_EQ(radius_when_prepared, 0.0);
    EXPECT_EQ(rig.log.count("landscape.begin_road_day()"), 1u);
    EXPECT_EQ(rig.log.count("hud.hide_modal()"), 1u);
    // "start" again during the wipe does nothing; the wipe opens and lets go.
    g._command("start");
    for (int i = 0; i < 60 && rig.layer->is_busy(); ++i) rig.frame();
    EXPECT_FALSE(rig.layer->is_busy());
    EXPECT_FALSE(rig.layer->iris()->visible());
    EXPECT_EQ(rig.log.count("landscape.begin_road_day()"), 1u);
}

TEST(TransitionScenario, ATapSkipsTheSplashAndTheWarmFadeLeadsBackToTheTitle) {
    RealTransitionRig rig;
    Game& g = *rig.game;
    for (int i = 0; i < 20; ++i) rig.frame();
    // Too early for a tap; keys never skip.
    rig.tree.push_input(engine::InputEvent::touch({240, 135}, 0, true));
    rig.tree.push_input(engine::InputEvent::touch({240, 135}, 0, false));
    for (int i = 0; i < 20; ++i) rig.frame();  // 0.625 s
    rig.tree.push_input(engine::InputEvent::key(13, true));
    rig.tree.push_input(engine::InputEvent::key(13, false));
    EXPECT_EQ(rig.log.count("hud.show_start(1)"), 0u);
    EXPECT_TRUE(rig.layer->boot_active());
    // A tap now ends the splash at once: the title with its intro, under the fading splash.
    rig.tree.push_input(engine::InputEvent::touch({240, 135}, 0, true));
    EXPECT_EQ(rig.log.count("hud.show_start(1)"), 1u);
    EXPECT_FALSE(rig.layer->boot_active());
    EXPECT_TRUE(rig.layer->is_busy());
    rig.tree.push_input(engine::InputEvent::touch({240, 135}, 0, false));
    for (int i = 0; i < 27; ++i) rig.frame();
    EXPECT_FALSE(rig.layer->is_busy());
    EXPECT_EQ(rig.log.count("hud.show_start(1)"), 1u);

    // A day, then the way back to the title behind the warm fade, as the results screen's "menu" asks.
    g._command("start");
    for (int i = 0; i < 70; ++i) rig.frame();
    ASSERT_EQ(g.state, Game::State::ARMED);
    ASSERT_FALSE(rig.layer->is_busy());
    rig.log.clear();
    g.transition->play_warm_fade([&g] { g._show_start(true); });
    for (int i = 0; i < 14; ++i) rig.frame();  // 0.21875 s: still covering
    EXPECT_EQ(rig.log.count("hud.show_start(1)"), 0u);
    rig.frame();
    EXPECT_EQ(rig.log.count("hud.show_start(1)"), 1u);
    EXPECT_EQ(g.state, Game::State::MENU);
    EXPECT_FLOAT_EQ(rig.layer->warm_fade_alpha(), 1.0f);
    g._command("start");  // refused while the fade runs
    for (int i = 0; i < 20; ++i) rig.frame();
    EXPECT_FALSE(rig.layer->is_busy());
    EXPECT_EQ(g.state, Game::State::MENU);
}

// The iris's closing sparkle outlives the wipe by about a second; a pause opened in that second ends it,
// so it is not drawn over the pause screen (the transition layer lies above every screen).
TEST(TransitionScenario, APauseEndsTheIrisSparkle) {
    RealTransitionRig rig;
    Game& g = *rig.game;
    for (int i = 0; i < 150 && rig.layer->is_busy(); ++i) rig.frame();
    ASSERT_FALSE(rig.layer->is_busy());
    g._command("start");
    for (int i = 0; i < 80 && rig.layer->is_busy(); ++i) rig.frame();
    ASSERT_FALSE(rig.layer->is_busy());
    ASSERT_EQ(g.state, Game::State::ARMED);
    auto* sparkle = dynamic_cast<engine::CanvasItem*>(rig.layer->root()->find_child("IrisSparkle", false));
    ASSERT_NE(sparkle, nullptr) << "the sparkle still plays after the wipe";
    EXPECT_TRUE(sparkle->is_visible_in_tree());
    g._command("pause");
    ASSERT_EQ(g.state, Game::State::PAUSED);
    sparkle = dynamic_cast<engine::CanvasItem*>(rig.layer->root()->find_child("IrisSparkle", false));
    EXPECT_TRUE(sparkle == nullptr || !sparkle->is_visible_in_tree()) << "shown over the pause";
    rig.frame();
    EXPECT_EQ(rig.layer->root()->find_child("IrisSparkle", false), nullptr);
}

// A pause in the moment between the day's preparation behind the closed iris and the sparkle: the sparkle
// never comes.
TEST(TransitionScenario, APauseBeforeTheSparkleKeepsItAway) {
    RealTransitionRig rig;
    Game& g = *rig.game;
    for (int i = 0; i < 150 && rig.layer->is_busy(); ++i) rig.frame();
    g._command("start");
    for (int i = 0; i < 80 && g.state == Game::State::MENU; ++i) rig.frame();
    ASSERT_EQ(g.state, Game::State::ARMED);
    ASSERT_TRUE(rig.layer->is_busy());
    ASSERT_EQ(rig.layer->root()->find_child("IrisSparkle", false), nullptr) << "not spawned yet";
    g._command("pause");
    ASSERT_EQ(g.state, Game::State::PAUSED);
    for (int i = 0; i < 60; ++i) {
        rig.frame();
        EXPECT_EQ(rig.layer->root()->find_child("IrisSparkle", false), nullptr) << i;
    }
    EXPECT_FALSE(rig.layer->is_busy()) << "the wipe itself runs on";
}

}  // namespace
}  // namespace wendleby
