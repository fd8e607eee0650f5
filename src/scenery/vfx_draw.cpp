// The drawing pass over the feedback node, layers 0 to 17, bottom to top.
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
using namespace vfx_curves;

namespace {

constexpr Color DUSK = color_rgb(0xff943d);
constexpr Color FEVER_FRAME = color_rgb(0xffe06b);
constexpr Color RING_HEAVY = color_rgb(0xffda7e);
constexpr Color RING_LIGHT = color_rgb(0xeeefc4);
constexpr Color RING_CONNECTED = color_rgb(0xffe7ad);
constexpr Color PLAIN_ARC = color_rgb(0xf6e6a4);
constexpr Color CALLOUT_OUTLINE = color_rgb(0x1f2e24);
constexpr Color NUMBER_OUTLINE = color_rgb(0x1a2e21);

Color alpha(Color c, double a) {
    return c.with_alpha(static_cast<float>(a));
}

// Loads the sheet on first use. The flag is set whatever load_texture returns, so an empty result
// is kept and not retried every frame; the caller therefore tests the reference before drawing.
const engine::TextureRef& dust_sheet() {
    static engine::TextureRef sheet;
    static bool loaded = false;
    if (!loaded) {
        sheet = engine::load_texture(Vfx::DUST_SHEET);
        loaded = true;
    }
    return sheet;
}

}  // namespace

// Goes from HUD space to screen space, then into the feedback node's local space. A missing HUD or
// feedback node skips its own step, leaving the point as it was. Flying icons and time orbs use
// this to aim at HUD elements.
Vec2 Vfx::hud_to_field(Vec2 hud_point) const {
    const Vec2 screen = game.hud ? game.hud->screen_transform().xform(hud_point) : hud_point;
    return game.feedback ? game.feedback->to_local(screen) : screen;
}

// The call order is the layering: each step paints over the ones before it. Ages, timers and
// anim_time are only read here, so how far an effect has got depends on values set before the
// draw.
void Vfx::draw(engine::Canvas& canvas) {
    using State = Game::State;
    // 0. Nothing between days.
    const State state = game.state;
    // PAUSED and EXIT_CONFIRM pass as well, so the effects stay visible behind a halted day.
    if (state != State::ARMED && state != State::DAY && state != State::PAUSED && state != State::EXIT_CONFIRM) {
        return;
    }
    // 1. Dusk in the last ten seconds of a running day.
    if (state == State::DAY) {
        // With 4 seconds left the alpha is 0.11 * 0.6 = 0.066. It reaches 0.11 at the limit and,
        // thanks to the max, stays there if elapsed runs past it.
        const double left = std::max(0.0, game.total_day_limit() - game.elapsed);
        if (left <= 10.0) {
            const double a = 0.11 * std::clamp((10.0 - left) / 10.0, 0.0, 1.0);
            canvas.draw_rect({-120.0, -80.0, 720.0, 440.0}, alpha(DUSK, a));
        }
    }
    // 2. The fever frame round the field.
    if (game._fever()) {
        // The alpha pulses between 0.12 and 0.60, so the frame never vanishes entirely during
        // fever.
        canvas.draw_rect(Game::FIELD.grow(4.0), alpha(FEVER_FRAME, 0.36 + 0.24 * std::sin(anim_time * 9.0)), false,
                         2.0);
    }
    // 3. The fever burst.
    if (fever_burst_age < FEVER_BURST_TIME) {
        Fx::paint(canvas, Fx::FEVER, fever_burst_origin, {156.0, 116.0}, fever_burst_age / FEVER_BURST_TIME,
                  alpha(Color::white(), 0.83));
    }
    // 4, 5. Season particles and trails.
    _draw_season_particles(canvas);
    _draw_trails(canvas);
    // 6 to 8. The circle, the armed prompt, the touch hint.
    _draw_circle(canvas);
    _draw_armed_beacon(canvas, game._radius());
    _draw_touch_hint(canvas);
    // 9 to 11. The beat's sweep, the tool, the chain arcs.
    const int tool_idx = game.profile ? game.profile->tool_index : 0;
    // The check also keeps the sweep's progress below 1 inside _draw_beat_sweep, which does not
    // test it again.
    if (game.sweep_remaining > 0.0) _draw_beat_sweep(canvas, tool_idx);
    _draw_tool(canvas, tool_idx);
    _draw_chain_arcs(canvas, tool_idx);
    // 12 to 17.
    _draw_partner_strikes(canvas);
    _draw_time_orbs(canvas);
    _draw_hit_records(canvas);
    _draw_confetti(canvas);
    _draw_callouts(canvas);
    _draw_numbers(canvas);
}

void Vfx::_draw_season_particles(engine::Canvas& canvas) {
    for (size_t i = 0; i < season_particles.size(); ++i) {
        const SeasonParticle& p = season_particles[i];
        // The floor of 0.01 prevents a division by zero for a particle with no lifetime.
        const double t = std::clamp(p.age / std::max(0.01, p.life), 0.0, 1.0);
        const bool summer = p.kind == SeasonKind::SUMMER;
        // Half a sine over the lifetime: invisible at birth, strongest at half life, gone at the
        // end. Summer particles also flicker, their alpha scaled by 0.30 to 1.00.
        double a = std::sin(PI * t) * (summer ? 0.9 : 0.78);
        if (summer) a *= 0.65 + 0.35 * std::sin(anim_time * 9.0 + p.phase);
        a = std::clamp(a, 0.0, 0.9);
        const double base = p.kind == SeasonKind::SPRING || p.kind == SeasonKind::AUTUMN ? 9.0 : 7.0;
        const Vec2 size = Vec2(base, base) + p.size;
        // The clip loops on anim_time and not on age, and phase shifts each particle's start so
        // that they need not animate in step.
        Fx::paint(canvas, season_clip(p.kind), round_vec(p.at), size, frac(anim_time * 1.8 + p.phase),
                  alpha(p.color, a));
    }
}

void Vfx::_draw_trails(engine::Canvas& canvas) {
    for (size_t i = 0; i < trails.size(); ++i) {
        const Trail& r = trails[i];
        // Not clamped, so this relies on a life above zero and an age that does not pass it;
        // beyond that the alpha would turn negative.
        const double t = r.age / r.life;
        Vec2 at = r.at;
        // The sway is added to a local copy, so the trail's stored position is left alone.
        if (r.style == TrailStyle::FEATHER) at.x += 4.0 * std::sin(9.0 * t + r.phase);
        Fx::paint(canvas, trail_clip(r.style), at, {10.0, 10.0}, t, alpha(r.color, 0.85 * (1.0 - t)));
    }
}

void Vfx::_draw_tool(engine::Canvas& canvas, int tool_idx) {
    // Time left until the next pulse, negative once the pulse is overdue. The tool methods receive
    // it as is.
    const double till = game.next_pulse - game.elapsed;
    switch (tool_idx) {
        case 0: _draw_hand_tool(canvas, till); break;
        case 1: _draw_lasso_tool(canvas, till); break;
        case 2: _draw_shears_tool(canvas, till); break;
        default: _draw_gloves_tool(canvas, till); break;
    }
}

// Shows the last beat at its recorded impact centre and radii, not at the tool's current place.
// The wave runs from 0 to 1 as sweep_remaining falls from SWEEP_TIME to 0, and the rings fade as
// they move.
void Vfx::_draw_beat_sweep(engine::Canvas& canvas, int tool_idx) {
    const double wave = 1.0 - game.sweep_remaining / SWEEP_TIME;
    const bool heavy = game.is_heavy_beat;
    const bool connected = game.sweep_connected;
    // A beat that connected is brighter throughout: halfway through the sweep it has 0.47, against
    // 0.29 for one that did not.
    const double ring_a = (1.0 - wave) * (connected ? 0.94 : 0.58);
    const Color ring = alpha(heavy ? RING_HEAVY : RING_LIGHT, ring_a);
    const double width = heavy ? 2.0 : 1.0;
    const Vec2 c = game.impact_center;
    const double r = game.impact_radius;
    const double inner = game.impact_inner;
    // A positive inner radius means two rings move against each other. With r at 40 and inner at
    // 15 the hook ring closes from 40 to 15 while the inner ring opens from 12.3 to 19.8.
    if (inner > 0.0) {
        _draw_hook_ring(canvas, c, lerp(r, inner, wave), alpha(ring, 0.62 * ring_a), width);
        canvas.draw_ring(c, inner * lerp(0.82, 1.32, wave), 44, ring, width);
    } else {
        canvas.draw_ring(c, r * lerp(0.64, 1.05, wave), 52, ring, width);
    }
    if (heavy && connected) {
        // Without an inner radius the ring starts from 0.58 of r, so r = 40 gives 23.2. The
        // minimum of 4 keeps it visible for tiny circles.
        const double base = std::max(4.0, inner > 0.0 ? inner : 0.58 * r);
        canvas.draw_ring(c, base * lerp(1.05, 1.4, wave), 40, alpha(RING_CONNECTED, 0.75 * ring_a), 1.0);
    }
    if (heavy) {
        // A radius of 30 gives 78. The limits take over below a radius of about 17 and above 40.
        const double side = std::clamp(2.6 * r, 44.0, 104.0);
        // The clamp keeps the table index within 0 to 3, in line with _draw_tool, which sends any
        // other index to its default case.
        Fx::paint(canvas, HEAVY_CLIPS[static_cast<size_t>(std::clamp(tool_idx, 0, 3))], c, {side, side}, wave,
                  alpha(Color::white(), connected ? 0.96 : 0.57));
    } else {
        _draw_tool_impact_fx(canvas, tool_idx, wave);
    }
}

void Vfx::_draw_chain_arcs(engine::Canvas& canvas, int tool_idx) {
    // Arcs share the sweep's clock, so they vanish with it even if arc_paths still holds entries.
    if (game.sweep_remaining <= 0.0 || game.arc_paths.empty()) return;
    const double t = 1.0 - game.sweep_remaining / SWEEP_TIME;
    // Tool 2 has electric arcs by itself; other tools need the gift. Plain arcs ignore t and keep
    // one look for the whole sweep.
    const bool electric = tool_idx == 2 || (game.gifts && game.gifts->chain_arc_active());
    for (const auto& pair : game.arc_paths) {
        if (electric) {
            Fx::paint_segment(canvas, Fx::ARC, pair[0], pair[1], 21.0, t);
        } else {
            canvas.draw_line(pair[0], pair[1], PLAIN_ARC, 1.0);
        }
    }
}

void Vfx::_draw_partner_strikes(engine::Canvas& canvas) {
    for (size_t i = 0; i < partner_strikes.size(); ++i) {
        const PartnerStrike& s = partner_strikes[i];
        const double t = s.age / s.life;
        const Vec2 target = s.to - Vec2(0.0, 5.0);
        const Vec2 start = s.from - Vec2(0.0, 6.0);
        const Color tint = alpha(s.color, 0.9);
        // Only the bird travels from start to target, with a splash at the end. Other clips play
        // in place on the target.
        if (s.clip == Fx::BIRD) {
            Fx::paint_segment(canvas, Fx::BIRD, start, target, 20.0, t, tint);
            Fx::paint(canvas, Fx::BIRD_SPLASH, target, {22.0, 22.0}, t, tint);
        } else {
            Fx::paint(canvas, s.clip, target, {26.0, 26.0}, t, tint);
        }
        // A non-finite coordinate means there is no second splash to draw, so the position doubles
        // as its own flag.
        if (std::isfinite(s.splash.x) && std::isfinite(s.splash.y)) {
            Fx::paint(canvas, Fx::BIRD_SPLASH, s.splash - Vec2(0.0, 5.0), {19.0, 19.0}, t, tint);
        }
    }
}

void Vfx::_draw_time_orbs(engine::Canvas& canvas) {
    // The HUD pointer must be tested before offers is called on it. Without a clock target no orb
    // is drawn, as there is nowhere to fly to.
    if (time_orbs.empty() || !game.hud || !game.hud->offers("clock_target_pos")) return;
    const Vec2 target = hud_to_field(game.hud->clock_target_pos());
    for (size_t i = 0; i < time_orbs.size(); ++i) {
        const TimeOrb& o = time_orbs[i];
        const double t = std::clamp(o.age / std::max(0.01, o.life), 0.0, 1.0);
        // Eases out: at t = 0.5 the orb has covered 0.75 of the way, then slows towards the clock.
        const double e = 1.0 - (1.0 - t) * (1.0 - t);
        // The sine lifts the path by up to 16 at half life. The alpha below follows the same sine,
        // so the orb fades out as it arrives.
        const Vec2 at = o.from + (target - o.from) * e + Vec2(0.0, -16.0 * std::sin(PI * t));
        Fx::paint(canvas, Fx::TIME_ORB, at, {12.0, 12.0}, t, alpha(Color::white(), 0.95 * std::sin(PI * t)));
    }
}

// One record can show up to three things at once: hit particles, a product icon flying to the
// stock display and a dust puff. Each has its own time span measured from the same age.
void Vfx::_draw_hit_records(engine::Canvas& canvas) {
    for (const HitEffect& e : game.effects) {
        _draw_hit_particles(canvas, e);
        if (e.collected) {
            const double t = e.age / PRODUCT_FLOAT_TIME;
            // Without a HUD the target is the hit itself, so the icon just bobs up and fades in
            // place.
            const Vec2 target = game.hud ? hud_to_field(game.hud->stock_target_pos(e.kind)) : e.at;
            // The icon hangs over the hit for the first 22 percent of its time before it sets off.
            const double fly = smoothstep(0.22, 1.0, t);
            const Vec2 corner =
                round_vec(e.at + (target - e.at) * fly - Vec2(5.0, 13.0 + 10.0 * std::sin(PI * t)));
            // Fully opaque until t = 0.5, then a straight fade to nothing at t = 1.
            canvas.draw_texture_rect(SpriteArt::drop_icon(e.kind), {corner, {10.0, 10.0}},
                                     alpha(Color::white(), std::min(1.0, 2.0 * (1.0 - t))));
        }
        if (e.finished && e.age < DUST_TIME) {
            const engine::TextureRef& sheet = dust_sheet();
            // The continue costs nothing else, because the dust is the last step for a record.
            if (!sheet) continue;
            // Turns age into a frame number; the clamp keeps it on the sheet. Frames run row by
            // row, so if DUST_COLUMNS were 4, frame 5 would be column 1 of row 1, counting from 0.
            const int k = std::clamp(static_cast<int>(std::floor(e.age / DUST_TIME * DUST_FRAMES)), 0, DUST_FRAMES - 1);
            const engine::Rect2i src{DUST_CELL_W * (k % DUST_COLUMNS), DUST_CELL_H * (k / DUST_COLUMNS), DUST_CELL_W,
                                     DUST_CELL_H};
            // The cap of 0.92 holds for about the first 16 percent of DUST_TIME, after which the
            // puff fades steadily.
            canvas.draw_texture_rect_region(sheet, {e.at - Vec2(14.0, 15.0), {28.0, 23.0}}, src,
                                            alpha(Color::white(),
                                                  std::clamp(1.1 * (1.0 - e.age / DUST_TIME), 0.0, 0.92)));
        }
    }
}

void Vfx::_draw_hit_particles(engine::Canvas& canvas, const HitEffect& e) {
    // Without a burst, only clips numbered above Fx::HIT are drawn, so the order of the Fx clip
    // values matters here. The age test also keeps the progress passed to paint below 1.
    if (e.age >= PARTICLE_TIME || !(e.burst || e.impact_clip > Fx::HIT)) return;
    const double side = e.impact_clip == Fx::HIT ? 13.0 : 24.0;
    Fx::paint(canvas, e.impact_clip, e.at + e.away * 2.0 - Vec2(0.0, 5.0), {side, side}, e.age / PARTICLE_TIME);
}

void Vfx::_draw_confetti(engine::Canvas& canvas) {
    for (size_t i = 0; i < confetti.size(); ++i) {
        const Confetti& c = confetti[i];
        const double t = c.age / c.life;
        // The paper spins in a loop of its own, apart from its age, and stays opaque until 68
        // percent of its life.
        Fx::paint(canvas, Fx::PAPER, c.at, {8.0, 8.0}, frac(anim_time * 2.0 + c.phase),
                  alpha(c.color, 1.0 - smoothstep(0.68, 1.0, t)));
    }
}

void Vfx::_draw_callouts(engine::Canvas& canvas) {
    for (size_t i = 0; i < callouts.size(); ++i) {
        const Callout& c = callouts[i];
        const double t = c.age / CALLOUT_TIME;
        // The text is not measured: it starts a fixed 12 pixels left of its anchor and rises 14
        // over its lifetime. Rounding keeps it on whole pixels.
        const Vec2 at = round_vec(c.at + Vec2(-12.0, -14.0 * t));
        const double a = 1.0 - smoothstep(0.45, 1.0, t);
        // Text and outline share one alpha, so no dark outline is left behind as the words fade.
        canvas.draw_text_outlined(at, c.text, 10, alpha(c.color, a), 2, alpha(CALLOUT_OUTLINE, a));
    }
}

void Vfx::_draw_numbers(engine::Canvas& canvas) {
    for (size_t i = 0; i < numbers.size(); ++i) {
        const FloatNumber& n = numbers[i];
        const double t = std::clamp(n.age / std::max(0.01, n.life), 0.0, 1.0);
        const double e = 1.0 - (1.0 - t) * (1.0 - t);
        // A quick bounce at the start: 3 pixels high at t = 1/9 and over by t = 2/9, after which
        // the min holds the sine at its zero.
        const double hop = n.pop ? 3.0 * std::sin(PI * std::min(4.5 * t, 1.0)) : 0.0;
        const double w = engine::Canvas::text_width(n.text, n.size);
        // Subtracting moves the number up, as y grows downwards. With rise at 20 and t at 0.5 the
        // eased part is 0.75, so it stands 15 above its anchor, centred by half its measured
        // width.
        const Vec2 at = round_vec(n.at + Vec2(-w / 2.0, -e * n.rise - hop));
        const double a = 1.0 - smoothstep(0.55, 1.0, t);
        canvas.draw_text_outlined(at, n.text, n.size, alpha(n.color, a), 2, alpha(NUMBER_OUTLINE, 0.95 * a));
    }
}

}  // namespace wendleby
