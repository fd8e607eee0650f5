// The tool poses and the ground shadow as plain numbers, and the light-beat marks on a recording canvas.
#include <cmath>

#include "scenery/vfx_test_rig.hpp"

namespace wendleby {
namespace {

using engine::Color;
using engine::DrawKind;
using engine::Vec2;
using namespace vfx_curves;

// A beat view `a` seconds after a beat (sweep showing), or between beats (no sweep).
BeatView struck(double a, bool heavy, int pulse_count, bool burst = false) {
    return {Vfx::SWEEP_TIME - a, heavy, pulse_count, burst};
}
BeatView waiting(int pulse_count) {
    return {0.0, false, pulse_count, false};
}

TEST(VfxPose, PosesByToolBeatAndTime) {
    constexpr double T = 0.0;  // anim_time: sin 0 = 0, cos 0 = 1
    struct Case {
        const char* what;
        ToolPose pose;
        int frame;
        double height;
        double angle;
        Vec2 scale;
    };
    const Case cases[] = {
        // The hand's slam: lifted to 11 at the beat, on the ground from 0.065 to 0.115 s, back at 5.5 at 0.22 s.
        {"hand slam at the beat", hand_pose(struck(0.0, true, 4), 1.0, T), 3, 11.0, 0.0, {1, 1}},
        {"hand slam landed", hand_pose(struck(0.07, true, 4), 1.0, T), 3, 0.0, 0.0,
         {1 + 0.16 * std::sin(engine::PI * 0.25), 1 - 0.16 * std::sin(engine::PI * 0.25)}},
        {"hand slam resting", hand_pose(struck(0.11, true, 4), 1.0, T), 3, 0.0, 0.0,
         {1 + 0.16 * std::sin(engine::PI * 0.65), 1 - 0.16 * std::sin(engine::PI * 0.65)}},
        {"hand slam rising", hand_pose(struck(0.1675, true, 4), 1.0, T), 0, 2.75, 0.0, {1, 1}},
        {"hand slam back", hand_pose(struck(0.2199999, true, 4), 1.0, T), 0, 5.5, 0.0, {1, 1}},
        // The hand's tap: dips to 1.8 at 0.075 s.
        {"hand tap bottom", hand_pose(struck(0.075, false, 1), 1.0, T), 1, 1.8, -0.14, {0.94, 1.06}},
        // The lean before a light beat only in its last 0.1 s.
        {"hand idle", hand_pose(waiting(1), 0.2, T), 0, 5.5, 0.0, {1, 1}},
        {"hand lean", hand_pose(waiting(1), 0.05, T), 0, 5.5 + 0.9, -0.03, {1, 1}},
        // The wind-up only before beats 4, 8, 12.
        {"hand wind-up before beat 4", hand_pose(waiting(3), 0.0, T), 2, 12.5, -0.08, {1.08, 1.08}},
        {"hand wind-up half way", hand_pose(waiting(7), 0.12, T), 2, 6.0 + 6.5 * 0.75, -0.06, {1.06, 1.06}},
        {"no wind-up before beat 3", hand_pose(waiting(2), 0.0, T), 0, 5.5 + 1.8, -0.06, {1, 1}},
        {"no wind-up 0.3 s before beat 4", hand_pose(waiting(3), 0.3, T), 0, 5.5, 0.0, {1, 1}},
        {"armed: no beat struck", hand_pose(waiting(0), 0.0, T), 0, 5.5 + 1.8, -0.06, {1, 1}},
        // The lasso.
        {"lasso pull", lasso_pose(struck(0.07, true, 4), 1.0, T), 2, 4.0, -0.1, {1.14, 0.9}},
        {"lasso swing", lasso_pose(struck(0.09, false, 1), 1.0, T), 1, 7.5, 0.42, {1, 1}},
        {"lasso whirl", lasso_pose(waiting(11), 0.0, T), 1, 11.5, -0.22, {1, 1}},
        {"lasso idle", lasso_pose(waiting(1), 1.0, T), 0, 6.0, 0.0, {1, 1}},
        // The shears: after an odd beat the sprite tilts up to +0.18.
        {"shears snip after beat 1", shears_pose(struck(0.0375, false, 1), 1.0, T), 1,
         engine::lerp(5.5, 4.0, 1.0), 0.28 + 0.18, {1, 1}},
        {"shears snip after beat 2", shears_pose(struck(0.0375, false, 2), 1.0, T), 1, 4.0, 0.28 - 0.22, {1, 1}},
        {"shears lunge", shears_pose(struck(0.065, true, 4), 1.0, T), 3, 3.0, 0.38, {1.16, 0.88}},
        {"shears wind-up", shears_pose(waiting(3), 0.0, T), 2, 9.5, 0.02, {1, 1}},
        {"shears idle", shears_pose(waiting(1), 1.0, T), 0, 5.5, 0.28, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pose.frame, c.frame) << c.what;
        EXPECT_NEAR(c.pose.height, c.height, 1e-6) << c.what;
        EXPECT_NEAR(c.pose.angle, c.angle, 1e-6) << c.what;
        EXPECT_NEAR(c.pose.scale.x, c.scale.x, 1e-6) << c.what;
        EXPECT_NEAR(c.pose.scale.y, c.scale.y, 1e-6) << c.what;
    }
    // The lasso's pull and the shears' lunge move the tool sideways.
    EXPECT_NEAR(lasso_pose(struck(0.07, true, 4), 1.0, T).offset.x, -4.5, 1e-9);
    EXPECT_NEAR(shears_pose(struck(0.065, true, 4), 1.0, T).offset.x, 4.2, 1e-9);
}

TEST(VfxPose, TwinPalmsPatSwipeAndGhost) {
    // After beat 1 the left palm pats; the right one is held at 6.5.
    PalmsPose p = palms_pose(struck(0.075, false, 1, true), 1.0, 0.0);
    EXPECT_EQ(p.striking, 0);
    EXPECT_TRUE(p.ghost);
    EXPECT_EQ(p.left.frame, 1);
    EXPECT_NEAR(p.left.height, 1.4, 1e-9);
    EXPECT_NEAR(p.gap_left, 6.5, 1e-9);
    EXPECT_NEAR(p.left.angle, 0.16, 1e-9);
    EXPECT_NEAR(p.right.height, 6.5, 1e-9);
    EXPECT_EQ(p.right.frame, 0);
    EXPECT_NEAR(p.gap_right, 9.5, 1e-9);
    EXPECT_NEAR(p.left.offset.x, -6.5, 1e-9);
    // After beat 2 the right palm; no ghost outside the burst.
    p = palms_pose(struck(0.075, false, 2, false), 1.0, 0.0);
    EXPECT_EQ(p.striking, 1);
    EXPECT_FALSE(p.ghost);
    EXPECT_NEAR(p.right.angle, -0.16, 1e-9);
    // The clap brings both together.
    p = palms_pose(struck(0.055, true, 4), 1.0, 0.0);
    EXPECT_EQ(p.striking, -1);
    EXPECT_NEAR(p.gap_left, 5.5, 1e-9);
    EXPECT_NEAR(p.left.height, 0.8, 1e-9);
    EXPECT_EQ(p.right.frame, 3);
    // Wind-up: the palms spread and lift, turned apart.
    p = palms_pose(waiting(3), 0.0, 0.0);
    EXPECT_NEAR(p.gap_right, 14.5, 1e-9);
    EXPECT_NEAR(p.left.angle, -0.18, 1e-9);
    EXPECT_NEAR(p.right.angle, 0.18, 1e-9);
    // Idle: the palms bob out of step.
    p = palms_pose(waiting(1), 1.0, 0.0);
    EXPECT_NEAR(p.left.height, 5.5, 1e-9);
    EXPECT_NEAR(p.right.height, 6.4, 1e-9);
}

TEST(VfxPose, ShadowShrinksAndFadesWithHeight) {
    const ShadowShape ground = ground_shadow({10.4, 20.6}, 0.0, 9.5);
    EXPECT_EQ(ground.center, (Vec2{10, 23}));
    EXPECT_EQ(ground.scale, 1.0);
    EXPECT_NEAR(ground.alpha, 0.32, 1e-12);
    EXPECT_NEAR(ground.radius, 9.5, 1e-12);
    const ShadowShape high = ground_shadow({0, 0}, 12.5, 9.5);
    EXPECT_EQ(high.scale, 0.48);
    EXPECT_NEAR(high.alpha, 0.1325, 1e-12);
    EXPECT_EQ(ground_shadow({0, 0}, 40.0).alpha, 0.1);
}

using VfxMarks = testing::VfxRig;

TEST_F(VfxMarks, LightBeatMarksFadeFromTheirStartAlpha) {
    g().state = Game::State::DAY;
    g().impact_center = {200, 140};
    g().impact_radius = 20.0;
    g().sweep_remaining = Vfx::SWEEP_TIME;  // wave 0
    struct Case {
        int tool;
        bool connected;
        double alpha;  // of the mark's main colour at the start
    };
    const Case cases[] = {{0, true, 0.95}, {0, false, 0.58}, {1, true, 0.96}, {1, false, 0.62},
                          {2, true, 0.96}, {2, false, 0.6},  {3, true, 0.96}, {3, false, 0.62}};
    for (const Case& c : cases) {
        g().sweep_connected = c.connected;
        canvas.clear();
        v()._draw_tool_impact_fx(canvas, c.tool, 0.0);
        ASSERT_FALSE(canvas.commands().empty()) << c.tool;
        double top = 0.0;
        for (const engine::DrawCommand& cmd : canvas.commands()) top = std::max(top, double(cmd.color.a));
        EXPECT_NEAR(top, c.alpha, 1e-6) << c.tool << " " << c.connected;
    }
    // The shears' cut runs from upper left to lower right after beat 1.
    g().pulse_count = 1;
    canvas.clear();
    v()._draw_shears_impact_fx(canvas, 0.0);
    ASSERT_EQ(canvas.commands()[0].kind, DrawKind::LINE);
    EXPECT_EQ(canvas.commands()[0].points[0], (Vec2{193, 136}));
    EXPECT_EQ(canvas.commands()[0].points[1], (Vec2{207, 145}));  // 144.5 rounds away from zero
    // The twin palms' swipe sits on the left after beat 1: an arc of six points centred left of the beat.
    canvas.clear();
    v()._draw_gloves_impact_fx(canvas, 0.0);
    ASSERT_EQ(canvas.commands()[0].points.size(), 6u);
    EXPECT_EQ(canvas.commands()[0].position, (Vec2{194, 140}));
    // The hook ring: sixteen dashes of four points, each 57 % of its sixteenth.
    canvas.clear();
    v()._draw_hook_ring(canvas, {0, 0}, 10.0, Color::white(), 1.0);
    ASSERT_EQ(canvas.commands().size(), 16u);
    const auto& dash = canvas.commands()[1];
    ASSERT_EQ(dash.points.size(), 4u);
    EXPECT_NEAR(dash.points[0].angle(), engine::TAU / 16.0, 1e-9);
    EXPECT_NEAR(dash.points[3].angle(), engine::TAU / 16.0 * 1.57, 1e-9);
}

TEST_F(VfxMarks, ToolSpritesDrawShadowThenFrameAndResetTheTransform) {
    g().state = Game::State::DAY;
    g().drawn_tool = {200, 140};
    for (int tool = 0; tool < 4; ++tool) {
        canvas.clear();
        v()._draw_tool(canvas, tool);
        int circles = 0, frames = 0;
        for (const engine::DrawCommand& c : canvas.commands()) {
            if (c.kind == DrawKind::CIRCLE) {
                ++circles;
                EXPECT_EQ(frames, 0) << "shadows come first";
                EXPECT_NEAR(c.xform.scale().y, 0.34, 1e-9);
            }
            if (c.kind == DrawKind::TEXTURE) ++frames;
        }
        EXPECT_EQ(circles, tool == 3 ? 2 : 1) << tool;
        EXPECT_EQ(frames, tool == 3 ? 2 : 1) << tool;
        EXPECT_EQ(canvas.transform(), engine::Transform2D{}) << tool;
    }
    // The left palm is mirrored; during the burst a pat adds the ghost under both palms.
    g().pulse_count = 1;
    g().sweep_remaining = 0.15;
    g().wrist_until = g().elapsed + 2.0;
    canvas.clear();
    v()._draw_tool(canvas, 3);
    std::vector<const engine::DrawCommand*> frames;
    for (const engine::DrawCommand& c : canvas.commands())
        if (c.kind == DrawKind::TEXTURE) frames.push_back(&c);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(frames[0]->color.a, 0.42, 1e-6);  // the ghost, frame 1
    EXPECT_EQ(frames[0]->src.x, 24);
    EXPECT_LT(frames[0]->xform.a, 0.0);  // the left palm's ghost, mirrored
    EXPECT_LT(frames[1]->xform.a, 0.0);
    EXPECT_GT(frames[2]->xform.a, 0.0);
    // A tool index beyond the table draws the last sheet's frame, never out of bounds.
    canvas.clear();
    v()._draw_tool_frame(canvas, 9, 0, {0, 0}, 0.0, {1, 1});
    ASSERT_EQ(canvas.commands().size(), 1u);
    EXPECT_EQ(canvas.commands()[0].texture, engine::load_texture(SpriteArt::TOOL_SHEETS[3]));
}

}  // namespace
}  // namespace wendleby
