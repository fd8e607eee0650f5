// The harvest circle with the live formation's marks and badge, the armed-start prompt and the touch hint.
#include <algorithm>
#include <cmath>

#include "engine/utf8.hpp"
#include "harvest/combat.hpp"
#include "scenery/vfx.hpp"
#include "workday/game.hpp"
#include "workday/input_ctrl.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Color;
using engine::lerp;
using engine::PI;
using engine::Vec2;
using namespace vfx_curves;

namespace {

// RIM_WARNING takes the place of RIM_PLAIN just before a pulse; a diverse, pure or lone formation
// then overrides both.
constexpr Color RIM_WARNING = color_rgb(0xf6df9b);
constexpr Color RIM_PLAIN = color_rgb(0xe8f0cf, 0.65f);
constexpr Color FILL_DIVERSE = color_rgb(0xffe070, 0.18f);
constexpr Color RIM_DIVERSE = color_rgb(0xffe066, 0.94f);
constexpr Color FILL_PURE = color_rgb(0x8cf0ad, 0.16f);
constexpr Color RIM_PURE = color_rgb(0x8ef2a8, 0.92f);
constexpr Color FILL_LONE = color_rgb(0xffad61, 0.16f);
constexpr Color RIM_LONE = color_rgb(0xffa559, 0.94f);
constexpr Color FILL_PLAIN = color_rgb(0xf0e399, 0.12f);
constexpr Color HOOK_PLAIN = color_rgb(0xe0b068, 0.72f);
constexpr Color KNOT = color_rgb(0xffe8a3, 0.92f);
constexpr Color PALMS_RING = color_rgb(0xffe066, 0.75f);
constexpr Color LONE_TICK = color_rgb(0xffb16b, 0.95f);
constexpr Color LONE_ARC = color_rgb(0xffd199, 0.78f);
constexpr Color PURE_RING = color_rgb(0x8ef2a8, 0.55f);
constexpr Color SWARM_RING = color_rgb(0xffe89e, 0.78f);
constexpr Color BADGE_OUTLINE = color_rgb(0x1f2e24, 0.85f);
constexpr Color BEACON_RING = color_rgb(0xffe67a);
constexpr Color CHEVRON = color_rgb(0xfff2b8, 0.78f);
constexpr Color LABEL_OUTLINE = color_rgb(0x14291f, 0.94f);
constexpr Color LABEL = color_rgb(0xfff3bd);
constexpr Color TRACK_RING = color_rgb(0xf5fae0, 0.36f);
constexpr Color TRACK_DOT = color_rgb(0xfaf0b8, 0.45f);
constexpr Color DIRECT_DOT = color_rgb(0xfff2bd, 0.48f);
constexpr Color DIRECT_RING = color_rgb(0xfff2bd, 0.42f);

// The strings are function-local statics, built on the first call only, so the returned reference
// stays valid between frames and no text is allocated per draw.
const std::string& label_text(bool touch) {
    static const std::string mouse(Vfx::ARMED_LABEL_MOUSE);
    static const std::string finger(Vfx::ARMED_LABEL_TOUCH);
    return touch ? finger : mouse;
}

}  // namespace

// Gathers the targets under the circle anew on each call, since the formation depends on where the
// tool is now. targets_ is a reused member buffer that evaluate_formation reads straight after.
// With no combat the formation stays default-constructed and the circle is still drawn.
void Vfx::_draw_circle(engine::Canvas& canvas) {
    const double rad = game._radius();
    Formation form;
    if (game.combat) {
        game.combat->collect_targets_into(game.drawn_tool, rad, targets_);
        form = game.combat->evaluate_formation(targets_);
    }
    // Also true once the pulse is due or overdue, as the difference is then zero or negative. With
    // next_pulse at 12.00 and elapsed at 11.85 the gap is 0.15, so the warning colour shows.
    const Color rim = game.next_pulse - game.elapsed <= 0.17 ? RIM_WARNING : RIM_PLAIN;
    _draw_aim(canvas, game.drawn_tool, rad, rim, form);
}

void Vfx::_draw_aim(engine::Canvas& canvas, Vec2 center, double rad, Color rim, const Formation& form) {
    // 1. Fill and active rim by the first of diverse, pure, lone.
    Color fill = FILL_PLAIN;
    // Starts as the caller's rim, so the pulse warning reaches the screen only when none of the
    // three formations below replaces it. The badge text uses this colour too.
    Color active = rim;
    const bool coloured = form.diverse || form.pure || form.lone;
    if (form.diverse) {
        fill = FILL_DIVERSE;
        active = RIM_DIVERSE;
    } else if (form.pure) {
        fill = FILL_PURE;
        active = RIM_PURE;
    } else if (form.lone) {
        fill = FILL_LONE;
        active = RIM_LONE;
    }
    const int tool_idx = game.profile ? game.profile->tool_index : 0;
    const bool lasso = tool_idx == 1;
    // Stays 0 for every other tool, and for tool 1 without combat, in which case the inner disc
    // and ring below get a zero radius.
    const double inner = lasso && game.combat ? game.combat->staff_inner_radius() : 0.0;
    // 2. The body.
    if (lasso) {
        // With tool 1 the outer hook ring never takes the passed rim colour. Without a coloured
        // formation it uses HOOK_PLAIN, and the pulse warning shows on the inner ring instead.
        _draw_hook_ring(canvas, center, rad, coloured ? active.with_alpha(0.72f) : HOOK_PLAIN, 1.0);
        // The knot runs round the rim at 3.8 radians per unit of anim_time, about 1.65 units a
        // turn. It is rounded first and then shifted by half its size, so the small square stays
        // centred on it.
        const Vec2 knot = round_vec(center + Vec2::from_angle(anim_time * 3.8) * rad);
        canvas.draw_rect({knot - Vec2(1.0, 1.0), {2.0, 2.0}}, KNOT);
        canvas.draw_circle(center, inner, fill);
        canvas.draw_ring(center, inner, 48, active, 1.0);
    } else {
        canvas.draw_circle(center, rad, fill);
        canvas.draw_ring(center, rad, 52, active, 1.0);
    }
    // 3. The twin palms' burst.
    if (tool_idx == 3 && game.wrist_until > game.elapsed) {
        // The sine moves the radius between rad + 1.5 and rad + 3.5.
        canvas.draw_ring(center, rad + 2.5 + std::sin(anim_time * 18.0), 48, PALMS_RING, 1.2);
    }
    // 4. Lone: ticks across the mark circle and four turning arcs.
    if (form.lone) {
        // With tool 1 the filled area is the inner circle, so the marks move there with it.
        const double m = lasso ? inner : rad;
        const Vec2 dirs[4] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
        for (const Vec2 d : dirs) canvas.draw_line(center + d * (m - 3.5), center + d * (m + 3.5), LONE_TICK, 1.3);
        for (int k = 0; k < 4; ++k) {
            // The quarter-pi offset starts the arcs midway between the four fixed ticks, and each
            // arc spans 0.32 radians.
            const double a = anim_time * 1.4 + PI / 4.0 + k * PI / 2.0;
            canvas.draw_arc(center, m + 2.5, a - 0.16, a + 0.16, 4, LONE_ARC, 1.0);
        }
    }
    // 5. Pure: a breathing ring.
    if (form.pure) {
        // The radius swings by five percent either way: with rad at 37.5 the base is 40 and the
        // ring moves between 38 and 42.
        canvas.draw_ring(center, (rad + 2.5) * (1.0 + 0.05 * std::sin(anim_time * 5.0)), 44, PURE_RING, 1.0);
    }
    // 6. Diverse: a dot per species circling the rim.
    if (form.diverse) {
        // The clamp bounds the dots whatever the species count: 2 species would still give 3 dots,
        // and 9 would give 7. With more than five dots the colours repeat from the first, through
        // i % 5 below.
        const int n = std::clamp(form.species, 3, 7);
        for (int i = 0; i < n; ++i) {
            const Vec2 p = round_vec(center + Vec2::from_angle(anim_time * 2.2 + engine::TAU * i / n) * (rad + 2.0));
            canvas.draw_rect({p - Vec2(1.2, 1.2), {2.4, 2.4}}, CONFETTI_COLORS[static_cast<size_t>(i % 5)]);
        }
    }
    // 7. Swarm: a widening dashed ring.
    if (form.swarm) {
        // The fmod makes a sawtooth: the ring grows from rad + 3 towards rad + 6, then jumps back
        // every 0.375 units of anim_time.
        _draw_hook_ring(canvas, center, rad + 3.0 + std::fmod(anim_time * 8.0, 3.0), SWARM_RING, 1.0);
    }
    // 8. The badge, starting three pixels left of centre per character.
    Combat::formation_badges_into(form, badge_);
    if (!badge_.empty()) {
        // Counts characters rather than bytes, because a multi-byte UTF-8 character would
        // otherwise push the badge too far left. Four characters start it 12 pixels left of
        // centre.
        const double chars = static_cast<double>(engine::utf8_length(badge_));
        const Vec2 at = round_vec(Vec2(center.x - 3.0 * chars, center.y - rad - 5.0));
        canvas.draw_text_outlined(at, badge_, 9, active, 2, BADGE_OUTLINE);
    }
}

void Vfx::_draw_armed_beacon(engine::Canvas& canvas, double rad) {
    // The caller invokes this in every drawn state, so the check here is what limits the prompt to
    // ARMED.
    if (game.state != Game::State::ARMED) return;
    const Vec2 c = game.drawn_tool;
    // 1. An expanding ring.
    const double wave = frac(anim_time * 1.15);
    // With rad at 30 the ring widens from 27.6 to 44 while its alpha falls from 0.78 to 0, so the
    // jump back to the start of the wave is not seen.
    canvas.draw_ring(c, lerp(0.92 * rad, rad + 14.0, wave), 40,
                     BEACON_RING.with_alpha(static_cast<float>(0.78 * (1.0 - wave))), 1.6);
    // 2. Two chevrons pointing outwards.
    const double sway = 4.5 * std::sin(anim_time * 4.6);
    // Adding the sway on both sides with mirrored signs moves the chevrons out and in together,
    // with their tips 7.2 to 10.8 beyond the rim.
    const Vec2 lt = c + Vec2(-rad - 9.0 - 0.4 * sway, 0.0);
    const Vec2 rt = c + Vec2(rad + 9.0 + 0.4 * sway, 0.0);
    // poly_ is shared by both chevrons, so the left one must be drawn before the buffer is
    // refilled for the right one.
    poly_.assign({lt + Vec2(3.0, -3.0), lt, lt + Vec2(3.0, 3.0)});
    canvas.draw_polyline(poly_, CHEVRON, 1.3);
    poly_.assign({rt + Vec2(-3.0, -3.0), rt, rt + Vec2(-3.0, 3.0)});
    canvas.draw_polyline(poly_, CHEVRON, 1.3);
    // 3. The label, centred above the circle.
    const bool touch = game.input_ctrl && game.input_ctrl->should_use_touch_hud_copy();
    const std::string& label = label_text(touch);
    // Measured at size 10, the size used for drawing; the two must change together or the label
    // goes off centre.
    const double w = engine::Canvas::text_width(label, 10);
    const Vec2 at = round_vec(Vec2(c.x - w / 2.0, c.y - rad - 12.0 + 1.8 * std::sin(anim_time * 3.8)));
    canvas.draw_text_outlined(at, label, 10, LABEL, 3, LABEL_OUTLINE);
}

void Vfx::_draw_touch_hint(engine::Canvas& canvas) {
    const InputCtrl* input = game.input_ctrl.get();
    if (!input || !input->is_touch_holding()) return;
    const Vec2 f = input->touch_current_world;
    // In trackpad mode only the finger's spot is marked, with no dotted line to the circle.
    if (input->touch_mode == InputCtrl::TRACKPAD) {
        canvas.draw_ring(f, 6.5, 16, TRACK_RING, 1.0);
        canvas.draw_circle(f, 1.5, TRACK_DOT);
        return;
    }
    const Vec2 centre = game.drawn_tool;
    const double distance = f.distance_to(centre);
    if (distance > 4.0) {
        // At least two dots, which also keeps the divisor below from being zero for distances
        // under 5. A distance of 23 gives 4 dots, at 0, 1/4, 1/2 and 3/4 of the way; k stops
        // before n, so none lands on the circle's centre.
        const int n = std::max(2, static_cast<int>(std::floor(distance / 5.0)));
        for (int k = 0; k < n; ++k) {
            const Vec2 p = round_vec(f + (centre - f) * (static_cast<double>(k) / n));
            canvas.draw_rect({p - Vec2(0.5, 0.5), {1.5, 1.5}}, DIRECT_DOT);
        }
    }
    canvas.draw_ring(f, 4.5, 14, DIRECT_RING, 1.0);
}

}  // namespace wendleby
