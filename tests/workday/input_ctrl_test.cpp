// Pointer and touch steering: direct and trackpad modes, the flick glide, fingers, emulated mouse events,
// the armed-start threshold and the switch back to the mouse.
#include "workday/input_ctrl.hpp"

#include <gtest/gtest.h>

#include "workday/fakes.hpp"

namespace wendleby {
namespace {

using engine::InputEvent;
using engine::Vec2;
using testing::GameRig;

// Wraps the shared game rig in a fixed desktop setup and turns world points into touch events, so
// a test can speak in field coordinates. Each helper returns what the handler answered, which is
// true when the event was consumed.
struct InputRig : GameRig {
    InputRig() : GameRig(config()) {}
    // Static because it runs while the base class is still being constructed, before any member of
    // this struct exists.
    static testing::RigConfig config() {
        testing::RigConfig c;
        c.platform.handheld = false;
        return c;
    }
    InputCtrl& in() { return *game().input_ctrl; }
    bool press(Vec2 world, int finger = 0) {
        return in().handle_unhandled_input(InputEvent::touch(stage_of(world), finger, true));
    }
    bool release(Vec2 world, int finger = 0) {
        return in().handle_unhandled_input(InputEvent::touch(stage_of(world), finger, false));
    }
    bool cancel(Vec2 world, int finger = 0) {
        // A cancel is a release (pressed is false) with the extra last flag set; that flag alone
        // tells it from a normal lift.
        return in().handle_unhandled_input(InputEvent::touch(stage_of(world), finger, false, true));
    }
    bool drag(Vec2 world, int finger = 0) {
        // The relative motion is left empty, so the steering under test has to work from
        // successive finger positions.
        return in().handle_unhandled_input(InputEvent::drag(stage_of(world), {}, finger));
    }
    // A quick rightward trackpad drag: ten moves of 10 px, 16 ms apart.
    Vec2 flick(Vec2 from) {
        // Leaves the finger down on return, so the caller decides when and how the touch ends.
        // With the default sensitivity of 1.2 the circle travels 10 × 10 × 1.2 = 120 px, from x
        // 240 to 360.
        press(from);
        Vec2 at = from;
        for (int i = 0; i < 10; ++i) {
            // The clock moves before the drag, so each move spans 16 ms: 10 px in that time is 625
            // px/s at the finger, well over the 280 px/s cap on the glide.
            now_msec += 16;
            at += Vec2{10, 0};
            drag(at);
        }
        return at;
    }
};

TEST(InputSteering, DirectModeLiftsTheCircleAndTheLiftFadesAtTheBottom) {
    InputRig rig;
    InputCtrl& in = rig.in();
    in.touch_mode = InputCtrl::DIRECT_OFFSET;
    struct Case {
        double offset, finger_y, circle_y;
    };
    const double bottom = Game::FIELD.end().y;  // 228
    // The full offset applies from 36 px above the bottom edge upward and shrinks linearly to
    // nothing at the edge, so the circle can still reach the bottom row. With offset 34 and the
    // finger 18 px up, the lift is 34 × 18 / 36 = 17.
    const Case cases[] = {
        {24.0, bottom - 9.0, bottom - 9.0 - 6.0},  // 24 × 9 / 36
        {24.0, bottom - 36.0, bottom - 36.0 - 24.0},
        {24.0, 150.0, 126.0},
        {24.0, bottom, bottom},
        {34.0, bottom - 18.0, bottom - 18.0 - 17.0},
        {0.0, bottom - 9.0, bottom - 9.0},
    };
    for (const Case& c : cases) {
        in.direct_offset_px = c.offset;
        EXPECT_TRUE(rig.press({200, c.finger_y}));
        EXPECT_NEAR(in.virtual_tool.y, c.circle_y, 1e-9) << "offset " << c.offset << " at " << c.finger_y;
        EXPECT_NEAR(in.virtual_tool.x, 200.0, 1e-9);
        // The finger is lifted before the next case, so every press starts a fresh touch.
        rig.release({200, c.finger_y});
    }
    // Dragging keeps the circle lifted over the finger and never glides.
    in.direct_offset_px = 24.0;
    rig.press({200, 150});
    rig.now_msec += 16;
    rig.drag({230, 160});
    EXPECT_NEAR(in.virtual_tool.x, 230.0, 1e-9);
    EXPECT_NEAR(in.virtual_tool.y, 136.0, 1e-9);
    EXPECT_EQ(in.drag_vel, (Vec2{}));
    // The raw finger position is kept apart from the lifted circle.
    EXPECT_NEAR(in.touch_current_world.x, 230.0, 1e-9);
}

TEST(InputSteering, TrackpadScalesTheDragAndClampsToTheField) {
    InputRig rig;
    InputCtrl& in = rig.in();
    EXPECT_EQ(in.sensitivity, 1.2);
    rig.press({200, 150});
    EXPECT_EQ(in.virtual_tool, (Vec2{240, 150}));  // a press does not move the circle in trackpad mode
    rig.now_msec += 16;
    EXPECT_TRUE(rig.drag({210, 150}));
    // 10 px of finger travel × 1.2 = 12 px, added to the circle's own x of 240, not to the
    // finger's position.
    EXPECT_NEAR(in.virtual_tool.x, 252.0, 1e-9);
    rig.now_msec += 16;
    rig.drag({400, 150});
    // The remaining 190 px would carry the circle to 252 + 228 = 480, past the right edge, so it
    // is held there.
    EXPECT_EQ(in.virtual_tool.x, Game::FIELD.end().x);
    EXPECT_TRUE(in.using_touch);
    EXPECT_TRUE(in.is_touch_holding());
    EXPECT_EQ(in.current_target(), in.virtual_tool);
}

TEST(InputSteering, AFlickGlidesOnlyWhenReleasedWithin85Milliseconds) {
    struct Case {
        uint64_t after_ms;
        bool glides;
    };
    // The delay counts from the last drag, and the limit is inclusive: 85 ms still glides.
    const Case cases[] = {{0, true}, {85, true}, {90, false}};
    for (const Case& c : cases) {
        InputRig rig;
        InputCtrl& in = rig.in();
        const Vec2 at = rig.flick({100, 150});
        rig.now_msec += c.after_ms;
        rig.release(at);
        EXPECT_FALSE(in.is_touch_holding());
        if (!c.glides) {
            EXPECT_EQ(in.coast_vel, (Vec2{})) << c.after_ms;
            continue;
        }
        // The glide starts at most at 280 px/s × 0.45 and covers only a few pixels.
        EXPECT_NEAR(in.coast_vel.length(), 126.0, 1e-9) << c.after_ms;
        const Vec2 before = in.virtual_tool;
        // Two seconds of steps is ample: slowing at a rate of 18 per second, 126 px/s falls to the
        // 6 px/s cutoff in about 0.17 s.
        for (int i = 0; i < 120; ++i) in.step(1.0 / 60.0);
        EXPECT_EQ(in.coast_vel, (Vec2{}));
        const double glided = in.virtual_tool.x - before.x;
        EXPECT_GT(glided, 5.0);
        EXPECT_LT(glided, 8.5);  // 126 / 18 px in continuous time, a little more in 60 Hz steps
    }
}

TEST(InputSteering, ACancelledTouchNeverGlidesEvenWhenAnotherFingerWasCancelled) {
    // Finger 3 was never pressed. Unlike an ordinary release from a foreign finger, its cancel
    // still ends the hold of finger 0.
    for (int cancelled_finger : {0, 3}) {
        InputRig rig;
        InputCtrl& in = rig.in();
        const Vec2 at = rig.flick({100, 150});
        EXPECT_TRUE(rig.cancel(at, cancelled_finger));
        EXPECT_FALSE(in.is_touch_holding()) << cancelled_finger;
        EXPECT_EQ(in.coast_vel, (Vec2{})) << cancelled_finger;
        EXPECT_EQ(in.armed_drag_accum, 0.0);
    }
}

TEST(InputSteering, ASecondFingerIsIgnoredAndDoesNotTakeOver) {
    InputRig rig;
    InputCtrl& in = rig.in();
    rig.press({200, 150}, 0);
    // The press is swallowed so nothing else reacts to it, while the drags of that finger are
    // reported as not handled.
    EXPECT_TRUE(rig.press({300, 150}, 1));  // consumed, changes nothing
    EXPECT_EQ(in.active_touch_id, 0);
    rig.now_msec += 16;
    EXPECT_FALSE(rig.drag({320, 150}, 1));
    EXPECT_EQ(in.virtual_tool, (Vec2{240, 150}));
    EXPECT_TRUE(rig.release({300, 150}, 1));  // another finger's release changes nothing
    EXPECT_EQ(in.active_touch_id, 0);
    rig.release({200, 150}, 0);
    rig.now_msec += 16;
    EXPECT_FALSE(rig.drag({340, 150}, 1));  // it would have to be pressed again
    EXPECT_EQ(in.virtual_tool, (Vec2{240, 150}));
}

TEST(InputSteering, EmulatedMouseEventsChangeNothingAndARealMouseTakesOver) {
    InputRig rig;
    InputCtrl& in = rig.in();
    // A complete tap puts the controller in touch mode with no finger down, so a held finger
    // cannot be what blocks the switch.
    rig.press({200, 150});
    rig.release({200, 150});
    ASSERT_TRUE(in.using_touch);
    // The motion of {20, 20} is far above the one-pixel threshold, so only the emulated flag can
    // cause the rejection.
    InputEvent emulated = InputEvent::mouse_motion(rig.stage_of({100, 100}), {20, 20});
    emulated.emulated_from_touch = true;
    EXPECT_FALSE(in.handle_unhandled_input(emulated));
    InputEvent click = InputEvent::mouse_button(rig.stage_of({100, 100}), engine::MOUSE_LEFT, true);
    click.emulated_from_touch = true;
    EXPECT_FALSE(in.handle_unhandled_input(click));
    EXPECT_TRUE(in.using_touch);
    EXPECT_EQ(in.virtual_tool, (Vec2{240, 150}));
    // A motion of one pixel or less does not switch either.
    EXPECT_FALSE(in.handle_unhandled_input(InputEvent::mouse_motion(rig.stage_of({100, 100}), {1, 0})));
    EXPECT_TRUE(in.using_touch);
    // The switch happens although the handler returns false: the motion is acted on but not
    // consumed.
    EXPECT_FALSE(in.handle_unhandled_input(InputEvent::mouse_motion(rig.stage_of({100, 100}), {2, 0})));
    EXPECT_FALSE(in.using_touch);
    EXPECT_NEAR(in.virtual_tool.x, 100.0, 1e-9);
    EXPECT_NEAR(in.virtual_tool.y, 100.0, 1e-9);
}

TEST(InputSteering, AHandheldNeverSwitchesToTheMouse) {
    testing::RigConfig config;
    config.platform.handheld = true;
    // Uses the plain rig because InputRig always turns handheld off.
    GameRig rig(config);
    InputCtrl& in = *rig.game().input_ctrl;
    EXPECT_TRUE(in.is_mobile_platform);
    EXPECT_TRUE(in.using_touch);
    EXPECT_TRUE(in.should_use_touch_hud_copy());
    in.handle_unhandled_input(InputEvent::mouse_motion(rig.stage_of({100, 100}), {20, 20}));
    EXPECT_TRUE(in.using_touch);
}

TEST(InputSteering, TinyTrackpadMovesDoNotCountTowardTheArmedStart) {
    InputRig rig;
    InputCtrl& in = rig.in();
    rig.press({200, 150});
    Vec2 at{200, 150};
    // Forty moves of 0.2 px add up to 8 px, more than the start needs, yet none counts. Each
    // ignored move still advances the reference point; otherwise the small steps would build up
    // into a real one.
    for (int i = 0; i < 40; ++i) {
        rig.now_msec += 16;
        at += Vec2{0.2, 0};
        EXPECT_TRUE(rig.drag(at));
    }
    EXPECT_EQ(in.armed_drag_accum, 0.0);
    EXPECT_FALSE(in.armed_ready_by_touch());
    EXPECT_EQ(in.virtual_tool, (Vec2{240, 150}));
    rig.now_msec += 16;
    rig.drag(at + Vec2{5.9, 0});
    EXPECT_FALSE(in.armed_ready_by_touch());
    rig.now_msec += 16;
    // Only 0.3 px further than the previous point, but that is enough to count: 5.9 + 0.3 = 6.2
    // reaches the threshold that 5.9 missed. The distance is finger travel, not scaled by
    // sensitivity.
    rig.drag(at + Vec2{6.2, 0});
    EXPECT_TRUE(in.armed_ready_by_touch());
    rig.release(at);
    EXPECT_FALSE(in.armed_ready_by_touch());  // the finger must still be down
}

TEST(InputSteering, TheGlideStopsAtTheFenceAndOnlyWithoutAFinger) {
    InputRig rig;
    InputCtrl& in = rig.in();
    in.using_touch = true;
    in.virtual_tool = {Game::FIELD.end().x - 1.0, 150};
    // The glide is set by hand, with 1 px of room to the right, so the horizontal part hits the
    // edge within one step while the vertical part carries on.
    in.coast_vel = {100, 50};
    in.step(0.05);
    EXPECT_EQ(in.coast_vel.x, 0.0);  // the right edge stops the horizontal part
    EXPECT_GT(in.coast_vel.y, 0.0);
    EXPECT_EQ(in.virtual_tool.x, Game::FIELD.end().x);
    // A held finger or the mouse keeps the point where it is.
    in.coast_vel = {100, 0};
    in.virtual_tool = {240, 150};
    in.active_touch_id = 2;
    in.step(0.05);
    EXPECT_EQ(in.virtual_tool, (Vec2{240, 150}));
    // An id of -1 means no finger is down, which leaves mouse mode as the only reason to stand
    // still.
    in.active_touch_id = -1;
    in.using_touch = false;
    in.step(0.05);
    EXPECT_EQ(in.virtual_tool, (Vec2{240, 150}));
    // At or below 6 px/s it simply stops.
    in.using_touch = true;
    in.coast_vel = {6, 0};
    in.step(0.05);
    EXPECT_EQ(in.coast_vel, (Vec2{}));
    EXPECT_EQ(in.virtual_tool, (Vec2{240, 150}));
}

TEST(InputSteering, SettingsAndResets) {
    InputRig rig;
    InputCtrl& in = rig.in();
    Settings s = default_settings();
    // Out-of-range settings are brought into range: mode 7 becomes direct, sensitivity 3.0 becomes
    // 2.4. The offset is a choice rather than pixels, so 2 gives 34 px and a negative value gives
    // no lift.
    s.touch_mode = 7;
    s.touch_sens = 3.0;
    s.touch_offset = 2;
    in.apply_settings(s);
    EXPECT_EQ(in.touch_mode, InputCtrl::DIRECT_OFFSET);
    EXPECT_EQ(in.sensitivity, 2.4);
    EXPECT_EQ(in.direct_offset_px, 34.0);
    s.touch_offset = -3;
    in.apply_settings(s);
    EXPECT_EQ(in.direct_offset_px, 0.0);

    rig.press({200, 150});
    // The reset drops the held finger without a release event and clears the last drag time. The
    // start point {500, 0} lies outside the field and is pulled in to {425, 73}.
    in.reset_workday({500, 0});
    EXPECT_EQ(in.virtual_tool, (Vec2{425, 73}));
    EXPECT_FALSE(in.is_touch_holding());
    EXPECT_EQ(in.last_drag_msec, 0u);
}

}  // namespace
}  // namespace wendleby
