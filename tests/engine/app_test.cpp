/*
 * Drives App with a fixed duration per frame instead of the wall clock and checks what comes out:
 * physics ticks and frames counted by a probe node, timers firing on the tree's clock, and the
 * size and clear colour of the stage read back as RGBA bytes. Each test initialises its own App
 * before touching its tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/app.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"

using namespace wendleby::engine;

namespace {

// Records every delta it is handed, so the vector sizes give the call counts and the entries show
// the step lengths.
class DeltaProbe : public Node {
public:
    DeltaProbe() : Node("Probe") {}
    void _physics_process(double d) override { ticks.push_back(d); }
    void _process(double d) override { frames.push_back(d); }
    std::vector<double> ticks, frames;
};

AppConfig headless_config(int density = 1) {
    AppConfig c;
    c.headless = true;
    c.density = density;
    return c;
}

}  // namespace

TEST(AppLoop, SixtyTicksPerSimulatedSecondAtAnyFrameRate) {
    // At 30 Hz a frame must yield two ticks, at 1000 Hz most frames yield none, and 59 Hz does not
    // divide 60, so leftover time has to carry over between frames.
    for (int hz : {30, 60, 144, 59, 1000}) {
        App app;
        ASSERT_TRUE(app.init(headless_config()));
        app.set_render_enabled(false);
        auto* probe = app.tree().root()->make_child<DeltaProbe>();
        app.step_frames(hz * 3, 1.0 / hz);  // three simulated seconds
        EXPECT_EQ(probe->ticks.size(), 180u) << hz << " Hz";
        EXPECT_EQ(probe->frames.size(), size_t(hz * 3)) << hz << " Hz";
        for (double d : probe->ticks) ASSERT_DOUBLE_EQ(d, 1.0 / 60);
        for (double d : probe->frames) ASSERT_DOUBLE_EQ(d, 1.0 / hz);
        EXPECT_EQ(app.ticks_msec(), 3000u);
    }
}

TEST(AppLoop, ManualClockDrivesTheTreeClockAndTimers) {
    App app;
    ASSERT_TRUE(app.init(headless_config()));
    app.set_render_enabled(false);
    bool fired = false;
    app.tree().create_timer(0.5)->timeout.connect([&] { fired = true; });
    // 29 frames make about 0.483 s, just short of the 0.5 s timer; the thirtieth reaches it.
    app.step_frames(29, 1.0 / 60);
    EXPECT_FALSE(fired);
    app.step_frames(1, 1.0 / 60);
    EXPECT_TRUE(fired);
    EXPECT_EQ(app.tree().ticks_msec(), 500u);
}

TEST(AppStage, HeadlessStageSizeFollowsDensity) {
    for (int k : {1, 2, 4}) {
        App app;
        ASSERT_TRUE(app.init(headless_config(k)));
        app.render_now();
        int w = 0, h = 0;
        auto px = app.read_stage_rgba(&w, &h);
        EXPECT_EQ(w, 480 * k);
        EXPECT_EQ(h, 270 * k);
        ASSERT_EQ(px.size(), size_t(w) * h * 4);
        // Cleared to the interface's forest ink.
        EXPECT_EQ(px[0], 0x20);
        EXPECT_EQ(px[1], 0x3e);
        EXPECT_EQ(px[2], 0x31);
    }
}

TEST(AppStage, VideoThatCannotOpenRunsHeadless) {
    // The dummy video driver has no renderer of its own: the app must still come up.
    AppConfig c;
    c.headless = false;
    App app;
    ASSERT_TRUE(app.init(c));
    app.tree().root()->make_child<Node2D>("X");
    app.step_frames(2, 1.0 / 60);
    int w = 0, h = 0;
    EXPECT_FALSE(app.read_stage_rgba(&w, &h).empty());
}
