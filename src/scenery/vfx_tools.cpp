// The tool over the harvest circle: the pure poses of the four sprites, the hook ring, the light-beat
// marks, the ground shadow, one frame of a tool sheet and the four sprites.
#include <algorithm>
#include <cmath>

#include "engine/texture.hpp"
#include "scenery/vfx.hpp"
#include "workday/game.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Color;
using engine::lerp;
using engine::PI;
using engine::Vec2;

namespace vfx_curves {

// Gives 0 up to e0, 1 from e1 on, and a curve with flat ends between. The edges must differ, as
// their difference is the divisor. With edges 0.075 and 0.22, x = 0.1475 gives u = 0.5 and a
// result of 0.5.
double smoothstep(double e0, double e1, double x) {
    const double u = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

// Using floor keeps the result from going negative: -0.25 gives 0.75.
double frac(double x) {
    return x - std::floor(x);
}

Vec2 round_vec(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}

// A running sweep wins over everything else, so a wind-up can't cut a strike short. Every fourth
// beat is prepared as heavy: with pulse_count 3 the next beat is number 4, and WIND_UP begins once
// till is 0.24 s or less.
PoseKind pose_kind(const BeatView& beat, double till) {
    if (beat.sweep_remaining > 0.0) return beat.heavy ? PoseKind::HEAVY : PoseKind::LIGHT;
    if ((beat.pulse_count + 1) % 4 == 0 && till <= 0.24) return PoseKind::WIND_UP;
    return PoseKind::IDLE;
}

// Turns the last 0.24 s before the beat into a rise from 0 to 1 that starts fast and slows down.
// Halfway, at till = 0.12, it has already reached 0.75.
double wind_up_eased(double till) {
    const double w = 1.0 - std::clamp(till / 0.24, 0.0, 1.0);
    return 1.0 - (1.0 - w) * (1.0 - w);
}

namespace {
// Time since the sweep began, counted from SWEEP_TIME down. It is meaningful only during a sweep;
// with nothing remaining it stays at SWEEP_TIME, and the idle and wind-up poses do not use it.
double since_beat(const BeatView& beat) {
    return Vfx::SWEEP_TIME - beat.sweep_remaining;
}
bool next_beat_light(const BeatView& beat) {
    return (beat.pulse_count + 1) % 4 != 0;
}
}  // namespace

// Height is the distance above the ground, so 0 means touching it. The pose depends only on the
// arguments, with no state kept between frames, so a frame can be drawn at any moment and the
// phases have to meet at their borders.
ToolPose hand_pose(const BeatView& beat, double till, double anim_time) {
    ToolPose p;
    p.height = 5.5;
    const double a = since_beat(beat);
    switch (pose_kind(beat, till)) {
        case PoseKind::HEAVY: {
            if (a < 0.065) {
                const double u = a / 0.065;
                // Squaring u makes the hand speed up as it falls: halfway through, at 0.0325 s, it
                // is still 8.25 of 11 units up. It then rests on the ground until 0.115 s and
                // rises back to 5.5.
                p.height = lerp(11.0, 0.0, u * u);
            } else if (a <= 0.115) {
                p.height = 0.0;
            } else {
                p.height = lerp(0.0, 5.5, smoothstep(0.115, 0.22, a));
            }
            // The squash is a half sine from 0.045 to 0.145 s, so it peaks at 0.095 s, while the
            // hand lies on the ground, at 1.16 wide and 0.84 high. The clamp keeps it at rest
            // outside that window.
            const double q = std::sin(PI * std::clamp((a - 0.045) / 0.1, 0.0, 1.0));
            p.scale = {1.0 + 0.16 * q, 1.0 - 0.16 * q};
            p.frame = a < 0.165 ? 3 : 0;
            break;
        }
        case PoseKind::LIGHT: {
            const double dip = std::clamp(a / 0.075, 0.0, 1.0);
            const double rec = smoothstep(0.075, 0.22, a);
            // The dip reaches 1.8 at 0.075 s, exactly when rec starts to grow from 0, so the way
            // down and the way back join without a jump. At 0.22 s rec is 1 and the height is the
            // idle 5.5 again.
            p.height = lerp(5.5, 1.8, std::sin(dip * PI / 2.0)) * (1.0 - rec) + 5.5 * rec;
            p.angle = -0.14 * (1.0 - rec);
            p.scale = {lerp(0.94, 1.0, rec), lerp(1.06, 1.0, rec)};
            p.frame = a < 0.15 ? 1 : 0;
            break;
        }
        case PoseKind::WIND_UP: {
            const double eased = wind_up_eased(till);
            p.frame = 2;
            p.height = lerp(6.0, 12.5, eased);
            p.angle = -0.08 * eased;
            const double s = lerp(1.0, 1.08, eased);
            p.scale = {s, s};
            break;
        }
        case PoseKind::IDLE: {
            p.height = 5.5 + 1.1 * std::sin(anim_time * 5.2);
            // In the last 0.1 s before a light beat the hand lifts slightly; at till = 0.05 it is
            // 0.9 higher. The fourth beat has the larger WIND_UP pose for this.
            if (till <= 0.1 && next_beat_light(beat)) {
                const double prep = 1.0 - std::clamp(till / 0.1, 0.0, 1.0);
                p.height += 1.8 * prep;
                p.angle = -0.06 * prep;
            }
            break;
        }
    }
    return p;
}

ToolPose lasso_pose(const BeatView& beat, double till, double anim_time) {
    ToolPose p;
    p.height = 6.0;
    const double a = since_beat(beat);
    switch (pose_kind(beat, till)) {
        case PoseKind::HEAVY: {
            // A half sine out and back: the pull is strongest at 0.07 s, 4.5 units to the left,
            // and is over at 0.14 s. The clamp then holds it there while frame 2 stays until 0.17
            // s.
            const double pull = std::sin(PI * std::clamp(a / 0.14, 0.0, 1.0));
            p.frame = a < 0.17 ? 2 : 0;
            p.offset = {-4.5 * pull, 0.0};
            p.height = lerp(6.5, 4.0, pull);
            p.angle = -0.1 * pull;
            p.scale = {1.0 + 0.14 * pull, 1.0 - 0.1 * pull};
            break;
        }
        case PoseKind::LIGHT: {
            const double swing = std::clamp(a / Vfx::SWEEP_STRIKE_TIME, 0.0, 1.0);
            const double rec = smoothstep(Vfx::SWEEP_STRIKE_TIME, 0.22, a);
            p.frame = a < 0.16 ? 1 : 0;
            // The swing goes from -0.32 to 0.42 during the strike, then rec takes the angle back
            // to 0 and shrinks the circling offset with it.
            p.angle = lerp(-0.32, 0.42, swing) * (1.0 - rec);
            p.offset = Vec2(2.5 * std::cos(anim_time * 8.0), 1.5 * std::sin(anim_time * 8.0)) * (1.0 - rec);
            p.height = 7.5;
            break;
        }
        case PoseKind::WIND_UP: {
            const double eased = wind_up_eased(till);
            p.frame = 1;
            p.height = lerp(6.5, 11.5, eased);
            p.angle = -0.22 * eased;
            // The circle grows with eased, so its offset starts from nothing and is widest just
            // before the beat.
            p.offset = Vec2(1.8 * std::cos(anim_time * 12.0), 1.2 * std::sin(anim_time * 12.0)) * eased;
            break;
        }
        case PoseKind::IDLE:
            p.height = 6.0 + 1.1 * std::sin(anim_time * 5.4);
            p.offset = {1.4 * std::cos(anim_time * 4.5), 0.8 * std::sin(anim_time * 4.5)};
            p.angle = 0.1 * std::sin(anim_time * 4.5);
            break;
    }
    return p;
}

ToolPose shears_pose(const BeatView& beat, double till, double anim_time) {
    ToolPose p;
    p.height = 5.5;
    // The shears rest at a tilt of 0.28, and each pose below adds to or takes from that angle, so
    // a change here has to be made in the cases too.
    p.angle = 0.28;
    const double a = since_beat(beat);
    switch (pose_kind(beat, till)) {
        case PoseKind::HEAVY: {
            const double lunge = std::sin(PI * std::clamp(a / 0.13, 0.0, 1.0));
            p.frame = a < 0.17 ? 3 : 0;
            p.offset = {4.2 * lunge, 1.2 * lunge};
            p.height = lerp(7.0, 3.0, lunge);
            p.angle = 0.28 + 0.1 * lunge;
            p.scale = {1.0 + 0.16 * lunge, 1.0 - 0.12 * lunge};
            break;
        }
        case PoseKind::LIGHT: {
            const double snip = std::clamp(a / 0.075, 0.0, 1.0);
            const double rec = smoothstep(0.075, 0.22, a);
            // The parity of pulse_count makes successive snips tilt opposite ways. At 0.0375 s an
            // even beat is at 0.28 - 0.22 = 0.06 and an odd one at 0.28 + 0.18 = 0.46.
            const double tilt = beat.pulse_count % 2 == 0 ? -0.22 : 0.18;
            p.frame = a < 0.15 ? 1 : 0;
            p.angle = 0.28 + tilt * std::sin(PI * snip) * (1.0 - rec);
            p.offset = {2.5 * (1.0 - rec), 0.0};
            p.height = lerp(5.5, 4.0, 1.0 - rec);
            break;
        }
        case PoseKind::WIND_UP: {
            const double eased = wind_up_eased(till);
            p.frame = 2;
            p.height = lerp(5.5, 9.5, eased);
            p.offset = {-2.8 * eased, -1.5 * eased};
            p.angle = 0.28 - 0.26 * eased;
            break;
        }
        case PoseKind::IDLE:
            p.height = 5.5 + 0.9 * std::sin(anim_time * 5.0);
            p.angle = 0.28 + 0.07 * std::sin(anim_time * 3.8);
            break;
    }
    return p;
}

// The idle breathing is filled in first and the cases overwrite what they need, so IDLE has
// nothing to add. In a light beat the hand that does not strike keeps its idle gap.
PalmsPose palms_pose(const BeatView& beat, double till, double anim_time) {
    PalmsPose p;
    const double gap = 9.5 + 0.8 * std::sin(anim_time * 3.8);
    p.gap_left = p.gap_right = gap;
    p.left.height = 5.5 + 0.9 * std::sin(anim_time * 4.4);
    p.right.height = 5.5 + 0.9 * std::cos(anim_time * 4.4);
    const double a = since_beat(beat);
    switch (pose_kind(beat, till)) {
        case PoseKind::HEAVY: {
            const double clap = std::sin(PI * std::clamp(a / 0.11, 0.0, 1.0));
            const double rec = smoothstep(0.11, 0.22, a);
            // The palms meet most closely at 0.055 s with a gap of 5.5, are apart again at 14 by
            // 0.11 s, and then settle to the idle distance of 9.5. The start at 14 is close to the
            // 14.5 where the wind-up ends.
            p.gap_left = p.gap_right = lerp(14.0, 5.5, clap) * (1.0 - rec) + 9.5 * rec;
            p.left.height = p.right.height = lerp(9.0, 0.8, clap) * (1.0 - rec) + 5.5 * rec;
            p.left.frame = p.right.frame = a < 0.17 ? 3 : 0;
            p.left.scale = p.right.scale = {1.0 + 0.14 * clap, 1.0 - 0.14 * clap};
            break;
        }
        case PoseKind::LIGHT: {
            // Odd beats strike with the left palm and even ones with the right. The gloves' impact
            // marks use the same parity to choose their side, so the two must change together.
            const bool left = beat.pulse_count % 2 != 0;
            const double pat = std::clamp(a / 0.075, 0.0, 1.0);
            const double rec = smoothstep(0.075, 0.22, a);
            const double dip = std::sin(pat * PI / 2.0) * (1.0 - rec);
            ToolPose& s = left ? p.left : p.right;
            ToolPose& other = left ? p.right : p.left;
            s.frame = a < 0.15 ? 1 : 0;
            (left ? p.gap_left : p.gap_right) = lerp(9.5, 6.5, dip);
            s.height = lerp(5.5, 1.4, dip);
            s.angle = (left ? 0.16 : -0.16) * (1.0 - rec);
            other.height = 6.5;
            // 0 is the left palm and 1 the right. _draw_gloves_tool reads it to place the ghost,
            // which is asked for only in light beats.
            p.striking = left ? 0 : 1;
            p.ghost = beat.palms_burst;
            break;
        }
        case PoseKind::WIND_UP: {
            const double eased = wind_up_eased(till);
            p.left.frame = p.right.frame = 2;
            p.gap_left = p.gap_right = lerp(9.5, 14.5, eased);
            p.left.height = p.right.height = lerp(5.5, 11.5, eased);
            p.left.angle = -0.18 * eased;
            p.right.angle = 0.18 * eased;
            break;
        }
        case PoseKind::IDLE: break;
    }
    // The offsets come last because the cases above may have changed the gaps.
    p.left.offset = {-p.gap_left, 0.0};
    p.right.offset = {p.gap_right, 0.0};
    return p;
}

ShadowShape ground_shadow(Vec2 ground, double height, double radius_x) {
    ShadowShape s;
    s.center = round_vec(ground + Vec2(0.0, 2.0));
    s.scale = std::clamp(1.0 - 0.042 * height, 0.48, 1.16);
    s.alpha = std::clamp(0.32 - 0.015 * height, 0.1, 0.34);
    s.radius = radius_x * s.scale;
    return s;
}

}  // namespace vfx_curves

using namespace vfx_curves;

namespace {

constexpr Color SHADOW = color_rgb(0x1c3021);
constexpr Color ROPE = color_rgb(0xc48e48);
constexpr Color GHOST = color_rgb(0xffe073);
constexpr Color WARM_WHITE = color_rgb(0xfffbe6);
constexpr Color PALE_GOLD = color_rgb(0xffe4a6);
constexpr Color LASSO_TAN = color_rgb(0xe0b068);
constexpr Color KNOT_CREAM = color_rgb(0xfff6d4);
constexpr Color STEEL = color_rgb(0xe3eef7);

Color alpha(Color c, double a) {
    return c.with_alpha(static_cast<float>(a));
}

// Loads each sheet on first use and keeps it for the rest of the program. An index outside 0 to 3
// takes the nearest sheet.
const engine::TextureRef& tool_sheet(int tool_idx) {
    static std::array<engine::TextureRef, 4> sheets;
    static std::array<bool, 4> loaded{};
    const size_t i = static_cast<size_t>(std::clamp(tool_idx, 0, 3));
    if (!loaded[i]) {
        sheets[i] = engine::load_texture(SpriteArt::TOOL_SHEETS[i]);
        // Set whatever the load returned, so a sheet that came back empty is not requested again
        // every frame. _draw_tool_frame handles the empty reference.
        loaded[i] = true;
    }
    return sheets[i];
}

}  // namespace

// Gathers the beat state for the pose functions, which therefore need no Game. The palms burst
// ends exactly when elapsed reaches wrist_until, as the comparison is strict.
BeatView Vfx::beat_view() const {
    BeatView b;
    b.sweep_remaining = game.sweep_remaining;
    b.heavy = game.is_heavy_beat;
    b.pulse_count = game.pulse_count;
    b.palms_burst = game.wrist_until > game.elapsed;
    return b;
}

void Vfx::_draw_hook_ring(engine::Canvas& canvas, Vec2 center, double rad, Color tint, double width) {
    constexpr double SIXTEENTH = engine::TAU / 16.0;
    for (int k = 0; k < 16; ++k) {
        const double start = SIXTEENTH * k;
        // Each of the 16 sections spans 22.5 degrees, of which 57 percent, about 12.8 degrees, is
        // drawn and the rest is a gap.
        canvas.draw_arc(center, rad, start, start + SIXTEENTH * 0.57, 4, tint, width);
    }
}

// The marks take wave as progress from 0 to 1: they fade with 1 - wave and are gone at 1. Each is
// stronger when the sweep connected. An index other than 0, 1 or 2 draws the gloves' marks.
void Vfx::_draw_tool_impact_fx(engine::Canvas& canvas, int tool_idx, double wave) {
    switch (tool_idx) {
        case 0: _draw_hand_impact_fx(canvas, wave); break;
        case 1: _draw_lasso_impact_fx(canvas, wave); break;
        case 2: _draw_shears_impact_fx(canvas, wave); break;
        default: _draw_gloves_impact_fx(canvas, wave); break;
    }
}

void Vfx::_draw_hand_impact_fx(engine::Canvas& canvas, double wave) {
    // Halfway through the wave, a sweep that connected gives 0.475 and one that did not gives
    // 0.29.
    const double a = (1.0 - wave) * (game.sweep_connected ? 0.95 : 0.58);
    const Vec2 base = game.impact_center + Vec2(0.0, 2.0 + 3.0 * wave);
    for (int i = 0; i < 3; ++i) {
        const double ox = 4.5 * (i - 1);
        const Color c = i == 1 ? alpha(WARM_WHITE, a) : alpha(PALE_GOLD, 0.9 * a);
        canvas.draw_line(round_vec(base + Vec2(ox - 1.5, -2.5)), round_vec(base + Vec2(ox + 0.5, 1.5)), c, 1.0);
    }
}

void Vfx::_draw_lasso_impact_fx(engine::Canvas& canvas, double wave) {
    const double a = (1.0 - wave) * (game.sweep_connected ? 0.96 : 0.62);
    // The ring turns with the animation clock and makes an extra half turn over the wave.
    const double rot = anim_time * 6.0 + PI * wave;
    const Vec2 c = game.impact_center;
    const double r = game.impact_radius;
    const Color tint = alpha(LASSO_TAN, a);
    for (int j = 0; j < 12; ++j) {
        const double start = rot + engine::TAU * j / 12.0;
        canvas.draw_arc(c, r, start, start + engine::TAU * 0.45 / 12.0, 3, tint, 1.2);
    }
    // The knot uses the same angle as the start of the first dash, so it rides on the ring as it
    // turns.
    const Vec2 knot = round_vec(c + Vec2::from_angle(rot) * r);
    canvas.draw_rect({knot - Vec2(1.0, 1.0), {2.0, 2.0}}, alpha(KNOT_CREAM, a));
}

void Vfx::_draw_shears_impact_fx(engine::Canvas& canvas, double wave) {
    const double a = (1.0 - wave) * (game.sweep_connected ? 0.96 : 0.6);
    // Swaps the slash between the two diagonals on successive beats. On an even beat it runs from
    // lower left to upper right, as y points down.
    const double flip = game.pulse_count % 2 == 0 ? -1.0 : 1.0;
    const Vec2 c = game.impact_center;
    canvas.draw_line(round_vec(c + Vec2(-7.0, -4.5 * flip)), round_vec(c + Vec2(7.0, 4.5 * flip)),
                     alpha(STEEL, a), 1.4);
    canvas.draw_rect({round_vec(c + Vec2(4.0, -5.0 * flip - 3.0 * wave)), {2.0, 2.0}}, alpha(WARM_WHITE, a));
    canvas.draw_rect({round_vec(c + Vec2(-5.0, 4.0 * flip + 2.0 * wave)), {1.5, 1.5}},
                     alpha(WARM_WHITE, 0.85 * a));
}

void Vfx::_draw_gloves_impact_fx(engine::Canvas& canvas, double wave) {
    const double a = (1.0 - wave) * (game.sweep_connected ? 0.96 : 0.62);
    const double side = game.pulse_count % 2 != 0 ? -1.0 : 1.0;
    const Vec2 c = game.impact_center;
    const Vec2 centre = round_vec(c + Vec2(side * lerp(6.0, 12.0, wave), 0.0));
    // The arc spans 1.7 radians, twice 0.85, so it is centred on straight left or straight right
    // and bulges away from the impact centre.
    const double start = side < 0.0 ? PI - 0.85 : -0.85;
    canvas.draw_arc(centre, 7.0 + 4.0 * wave, start, start + 1.7, 6, alpha(PALE_GOLD, a), 1.2);
    for (int i = 0; i < 3; ++i) {
        canvas.draw_rect({round_vec(c + Vec2(side * (6.0 + 6.0 * wave), 4.0 * (i - 1))), {1.5, 1.5}},
                         alpha(WARM_WHITE, 0.9 * a));
    }
}

void Vfx::_draw_ground_shadow(engine::Canvas& canvas, Vec2 ground, double height, double radius_x) {
    const ShadowShape s = ground_shadow(ground, height, radius_x);
    // The flattening is in the transform, which turns a circle into an ellipse 0.34 as high as it
    // is wide. The centre is in it too, so the circle is drawn at the origin. The reset is needed,
    // or later drawing would inherit the squash.
    canvas.set_transform(s.center, 0.0, {1.0, 0.34});
    canvas.draw_circle({}, s.radius, alpha(SHADOW, s.alpha));
    canvas.reset_transform();
}

// Draws one square frame of a sheet. The position is the pivot for rotation and scale, and dest is
// measured from it. Frames lie side by side, so frame 2 starts two frame widths in. Leaving on an
// empty sheet happens before the transform is set, so nothing needs undoing.
void Vfx::_draw_tool_frame(engine::Canvas& canvas, int tool_idx, int frame_idx, Vec2 pos, double angle,
                           Vec2 scale, engine::Rect2 dest, Color tint) {
    const engine::TextureRef& sheet = tool_sheet(tool_idx);
    if (!sheet) return;
    canvas.set_transform(round_vec(pos), angle, scale);
    canvas.draw_texture_rect_region(sheet, dest, {TOOL_FRAME_SIZE * frame_idx, 0, TOOL_FRAME_SIZE, TOOL_FRAME_SIZE},
                                    tint);
    canvas.reset_transform();
}

void Vfx::_draw_hand_tool(engine::Canvas& canvas, double till_sweep) {
    const ToolPose p = hand_pose(beat_view(), till_sweep, anim_time);
    const Vec2 ground = game.drawn_tool + Vec2(4.0, 0.0);
    // The same height shrinks the shadow and lifts the sprite, which keeps them matched. The
    // shadow goes first so that the sprite covers it.
    _draw_ground_shadow(canvas, ground, p.height, 9.5);
    _draw_tool_frame(canvas, 0, p.frame, ground - Vec2(0.0, p.height), p.angle, p.scale);
}

void Vfx::_draw_lasso_tool(engine::Canvas& canvas, double till_sweep) {
    // One snapshot serves both the pose and the rope test below, so they cannot disagree about the
    // phase.
    const BeatView beat = beat_view();
    const ToolPose p = lasso_pose(beat, till_sweep, anim_time);
    const Vec2 ground = game.drawn_tool + Vec2(-3.0, -1.0) + p.offset;
    const Vec2 at = ground - Vec2(0.0, p.height);
    const PoseKind kind = pose_kind(beat, till_sweep);
    if (kind != PoseKind::IDLE) {
        const double angle = anim_time * (kind == PoseKind::WIND_UP ? 3.8 : 6.0);
        // The rope ends on the harvest circle around the tool itself, without the pose's offset,
        // so the end stays on the ring while the sprite swings. It turns more slowly in the
        // wind-up than in a strike.
        const Vec2 end = round_vec(game.drawn_tool + Vec2::from_angle(angle) * game._radius());
        canvas.draw_line(round_vec(at + Vec2(9.0, -6.0)), end, alpha(ROPE, 0.72), 1.0);
    }
    _draw_ground_shadow(canvas, ground, p.height, 8.5);
    // The pivot lies 12 units across and 16 down in the 24-unit sprite, so rotation turns it about
    // a point below its middle.
    _draw_tool_frame(canvas, 1, p.frame, at, p.angle, p.scale, {-12, -16, 24, 24});
}

void Vfx::_draw_shears_tool(engine::Canvas& canvas, double till_sweep) {
    const ToolPose p = shears_pose(beat_view(), till_sweep, anim_time);
    const Vec2 ground = game.drawn_tool + Vec2(-5.0, -3.0) + p.offset;
    _draw_ground_shadow(canvas, ground, p.height, 8.5);
    _draw_tool_frame(canvas, 2, p.frame, ground - Vec2(0.0, p.height), p.angle, p.scale, {-12, -15, 24, 24});
}

void Vfx::_draw_gloves_tool(engine::Canvas& canvas, double till_sweep) {
    const PalmsPose p = palms_pose(beat_view(), till_sweep, anim_time);
    const Vec2 g = game.drawn_tool + Vec2(0.0, 2.0);
    const Vec2 left = g + p.left.offset;
    const Vec2 right = g + p.right.offset;
    const engine::Rect2 dest{-12, -16, 24, 24};
    _draw_ground_shadow(canvas, left, p.left.height, 7.2);
    _draw_ground_shadow(canvas, right, p.right.height, 7.2);
    // The sheet shows one hand, and a negative x scale flips it for the left. As dest reaches 12
    // units to both sides of the pivot, the flip does not shift the sprite.
    auto mirrored = [](Vec2 s) { return Vec2(-s.x, s.y); };
    // The ghost repeats the striking palm in its strike frame, 4.5 units higher and half
    // transparent. It is drawn before the palms so that they stay on top.
    if (p.ghost && p.striking >= 0) {
        const bool is_left = p.striking == 0;
        const ToolPose& s = is_left ? p.left : p.right;
        const Vec2 at = (is_left ? left : right) - Vec2(0.0, s.height + 4.5);
        _draw_tool_frame(canvas, 3, 1, at, s.angle, is_left ? mirrored(s.scale) : s.scale, dest,
                         alpha(GHOST, 0.42));
    }
    _draw_tool_frame(canvas, 3, p.left.frame, left - Vec2(0.0, p.left.height), p.left.angle,
                     mirrored(p.left.scale), dest);
    _draw_tool_frame(canvas, 3, p.right.frame, right - Vec2(0.0, p.right.height), p.right.angle, p.right.scale,
                     dest);
}

}  // namespace wendleby
