// The camera shake and the handheld's vibration.
#include <gtest/gtest.h>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using testing::GameRig;

// Builds a game with a chosen platform and brings it straight into a running day. The vibration
// sink is shared by every rig, so tests clear it before they build one or trigger a shake.
struct ShakeRig : GameRig {
    explicit ShakeRig(bool handheld = true, bool display = true)
        : GameRig(config(handheld, display, vibrations)) {
        start_day();
    }
    static testing::RigConfig config(bool handheld, bool display, std::vector<int>& sink) {
        testing::RigConfig c;
        c.platform.handheld = handheld;
        c.platform.real_display = display;
        // Captures the sink by reference, which is sound only because the sink is static and
        // outlives every rig.
        c.platform.vibrate = [&sink](int ms) { sink.push_back(ms); };
        return c;
    }
    // Declared before the base is built: the platform's vibration writes here.
    static inline std::vector<int> vibrations;
};

TEST(GameShake, AStrongerRequestReplacesTheShakeAndAWeakerOneOnlyVibrates) {
    ShakeRig::vibrations.clear();
    ShakeRig rig;
    Game& g = rig.game();
    ASSERT_EQ(g.state, Game::State::DAY);
    struct Case {
        double intensity;
        bool replaces;
    };
    // A request need not reach the running amplitude to replace it: 2.125 is 0.85 of 2.5 and wins,
    // while 2.0 is 0.8 of it and loses.
    const Case cases[] = {{3.0, true}, {2.0, false}, {2.125, true}};  // running amplitude 5 × 0.5 = 2.5
    for (const Case& c : cases) {
        g.trigger_shake(5.0, 0.2);
        g.shake_remaining = 0.1;  // half its time left
        // Moves the clock past the minimum gap between vibrations, so that the second request is
        // free to vibrate.
        rig.now_msec += 1000;
        ShakeRig::vibrations.clear();
        g.trigger_shake(c.intensity, 0.3, 12);
        // The strength stays at its starting 5.0 when the request loses; the fading is worked out
        // from the time left, not stored here.
        EXPECT_EQ(g.shake_strength, c.replaces ? c.intensity : 5.0) << c.intensity;
        EXPECT_EQ(g.shake_remaining, c.replaces ? 0.3 : 0.1) << c.intensity;
        EXPECT_EQ(ShakeRig::vibrations, std::vector<int>{12}) << c.intensity;
    }
    // A shake too short is lengthened to 0.06 s.
    g.shake_remaining = 0.0;
    // With no time left the old shake has amplitude zero, so even this weak request takes over.
    g.trigger_shake(1.0, 0.01);
    EXPECT_EQ(g.shake_duration, 0.06);
    EXPECT_GE(g.shake_seed, 0.0);
    EXPECT_LT(g.shake_seed, engine::TAU);
}

TEST(GameShake, VibrationsAtLeast150MillisecondsApart) {
    // The limit itself counts as far enough apart: 149 ms gives one vibration, 150 ms gives two.
    const std::pair<uint64_t, size_t> cases[] = {{100, 1}, {149, 1}, {150, 2}, {400, 2}};
    for (const auto& [gap, count] : cases) {
        ShakeRig::vibrations.clear();
        // A new rig for each gap starts without an earlier vibration, so the first request goes
        // through.
        ShakeRig rig;
        rig.game().trigger_shake(1.0, 0.1, 20);
        rig.now_msec += gap;
        rig.game().trigger_shake(1.0, 0.1, 20);
        EXPECT_EQ(ShakeRig::vibrations.size(), count) << gap << " ms apart";
    }
}

TEST(GameShake, NoShakeAndNoVibrationWithShakeOffOutsideTheDayOrOffHandhelds) {
    {
        ShakeRig::vibrations.clear();
        ShakeRig rig;
        rig.game().settings.screen_shake = false;
        rig.game().trigger_shake(4.0, 0.2, 22);
        EXPECT_EQ(rig.game().shake_remaining, 0.0);
        EXPECT_TRUE(ShakeRig::vibrations.empty());
    }
    {
        ShakeRig::vibrations.clear();
        ShakeRig rig;
        rig.game()._command("pause");
        rig.game().trigger_shake(4.0, 0.2, 22);
        EXPECT_EQ(rig.game().shake_remaining, 0.0);
        EXPECT_TRUE(ShakeRig::vibrations.empty());
    }
    // Vibration needs both a handheld and a real display; each pair takes one of them away.
    for (const auto& [handheld, display] : {std::pair{false, true}, std::pair{true, false}}) {
        ShakeRig::vibrations.clear();
        ShakeRig rig(handheld, display);
        rig.game().trigger_shake(4.0, 0.2, 22);
        EXPECT_EQ(rig.game().shake_remaining, 0.2);  // the camera still shakes
        EXPECT_TRUE(ShakeRig::vibrations.empty()) << handheld << display;
    }
}

TEST(GameShake, TheCameraMovesOnlyWhileTheDayRunsAndTheShakeCountsDownOnTheDayClock) {
    ShakeRig::vibrations.clear();
    ShakeRig rig;
    Game& g = rig.game();
    g.trigger_shake(3.0, 0.2);
    // Runs a frame without a world step, which is enough to move the camera.
    rig.tree.process_frame(1.0 / 60.0);
    const engine::Vec2 offset = g.workday_camera->offset();
    EXPECT_GT(offset.length(), 0.0);
    // Each axis may move by up to the strength, so the longest offset is the diagonal, 3 × √2,
    // about 4.24.
    EXPECT_LE(offset.length(), 3.0 * std::sqrt(2.0));
    // Frames alone do not age it; the world step does.
    rig.tree.process_frame(1.0 / 60.0);
    EXPECT_EQ(g.shake_remaining, 0.2);
    g._command("pause");
    rig.tree.process_frame(1.0 / 60.0);
    // The shake still has its time left here; the pause alone brings the camera back to the
    // centre.
    EXPECT_EQ(g.workday_camera->offset(), (engine::Vec2{}));
    g._command("resume");
    // At 60 ticks a second this is about 0.33 s, longer than the 0.2 s the shake had left.
    rig.ticks(20);
    EXPECT_EQ(g.shake_remaining, 0.0);
    EXPECT_EQ(g.workday_camera->offset(), (engine::Vec2{}));
}

}  // namespace
}  // namespace wendleby
