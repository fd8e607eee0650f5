/*
 * Advances and paints the scenery's moving parts from one block of state held by the top node.
 * configure() installs a theme's points and blade sprite, step_live() moves everything by a time
 * step, and the two _draw() methods only read the result, so repainting alone changes nothing. The
 * ground node keeps no animation state and reads it all through owner_live. Clip phases come from
 * the shared clock plus an offset per item, which keeps neighbours out of step.
 */
#include "scenery/live_scenery.hpp"

#include <algorithm>
#include <cmath>

#include "scenery/fx.hpp"
#include "scenery/scenery_geometry.hpp"

namespace wendleby {

using engine::Color;
using engine::Vec2;

namespace {

// Uses floor, not truncation, so the result is never negative: -0.25 gives 0.75. It turns the
// ever-growing clock into a repeating clip phase.
double frac(double v) {
    return v - std::floor(v);
}

}  // namespace

LiveSceneryNode::LiveSceneryNode() : engine::Node2D("LiveScenery") {
    // Starting positions lie inside the -30 to 520 range that step_live() wraps over, so the creek
    // is populated from the first frame.
    for (Glint& g : water_glints) {
        g.x = live_rng.randf_range(-16, 500);
        g.y = live_rng.randf_range(-4, 4);
        g.spd = live_rng.randf_range(9, 16);
        g.len = live_rng.randf_range(4, 8);
    }
}

bool LiveSceneryNode::blade_alive() const {
    // The sprite is not owned here, so the token is tested before the pointer is followed; a
    // sprite already queued for deletion is left alone too.
    return windmill_blade_sprite && !blade_token_.expired() && !windmill_blade_sprite->is_queued_for_deletion();
}

void LiveSceneryNode::configure(std::string_view theme, std::optional<Vec2> chimney_point,
                                const std::vector<Vec2>& lantern_points, std::optional<Vec2> hub,
                                engine::Sprite* blade_sprite) {
    // Two empty chimneys count as the same. An unchanged chimney keeps its smoke; a changed one
    // drops every puff, and the zeroed timer releases a new one on the next step.
    const bool same = chimney.has_value() == chimney_point.has_value() &&
                      (!chimney || (chimney->x == chimney_point->x && chimney->y == chimney_point->y));
    if (!same) {
        puff_count_ = 0;
        smoke_timer = 0.0;
    }
    theme_id = std::string(theme);
    chimney = chimney_point;
    lanterns = lantern_points;
    windmill_hub = hub;
    windmill_blade_sprite = blade_sprite;
    blade_token_ = blade_sprite ? blade_sprite->alive_token() : std::weak_ptr<void>{};
    // The angle outlives the theme change, so a new sprite continues the current turn.
    if (blade_alive()) windmill_blade_sprite->set_rotation(blade_angle);
    queue_redraw();
    if (ground_node) ground_node->queue_redraw();
}

void LiveSceneryNode::step_live(double delta, bool fever) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(delta > 0.0)) return;
    // 1. The clock and the fever flag.
    clock += delta;
    is_fever = fever;
    // 2. The blades.
    blade_angle = std::fmod(blade_angle + delta * (fever ? 1.85 : 0.75), engine::TAU);
    if (blade_angle < 0.0) blade_angle += engine::TAU;
    if (blade_alive()) windmill_blade_sprite->set_rotation(blade_angle);
    // 3. A new puff every 0.42 s while there is a chimney; at the cap the timer restarts all the same.
    smoke_timer -= delta;
    if (smoke_timer <= 0.0 && chimney) {
        // The timer is set, not topped up, so overshoot is lost and a step emits at most one puff:
        // steps of 0.1 s give one every 0.5 s.
        smoke_timer = PUFF_INTERVAL;
        if (puff_count_ < MAX_PUFFS) {
            SmokePuff p;
            const double u = live_rng.randf_range(-1.2, 1.2);
            p.pos = *chimney + Vec2(u, 0);
            p.vx = live_rng.randf_range(4, 7.5);
            p.vy = live_rng.randf_range(-11, -7.5);
            p.life = live_rng.randf_range(1.9, 2.7);
            p.r = live_rng.randf_range(2.2, 3.6);
            smoke_puffs_[puff_count_++] = p;
        }
    }
    // 4. The puffs, last to first: age, expire, drift right and up with a slight waver.
    for (size_t k = puff_count_; k-- > 0;) {
        SmokePuff& p = smoke_puffs_[k];
        p.age += delta;
        if (p.age >= p.life) {
            // Closing the gap keeps the puffs oldest first. Walking downward makes this sound: if
            // puff 1 of 5 expires, 2 to 4 move down after they have already been stepped.
            for (size_t j = k; j + 1 < puff_count_; ++j) smoke_puffs_[j] = smoke_puffs_[j + 1];
            --puff_count_;
            continue;
        }
        p.pos.x += (p.vx + 1.4 * std::sin(2.2 * clock + static_cast<double>(k))) * delta;
        p.pos.y += p.vy * delta;
    }
    // 5. Clouds.
    for (Cloud& c : clouds) {
        c.pos.x += c.spd * delta;
        // pos is the top left corner, and the widest cloud is 116, so a restart at -160 is wholly
        // left of x = 0.
        if (c.pos.x > 640) c.pos.x = -160;
    }
    // 6. Glints move in every theme, drawn or not.
    for (Glint& g : water_glints) {
        g.x += g.spd * delta;
        if (g.x > 520) g.x = -30;
    }
    // 7. Both layers.
    queue_redraw();
    if (ground_node) ground_node->queue_redraw();
}

Vec2 LiveSceneryNode::glint_point(const Glint& g) {
    // The bend is looked up from the current x, so a glint follows the creek although only its x
    // moves; its own y adds at most 2.8 either way.
    return {g.x, 59.0 + scenery_geometry::creek_bend(g.x) + 0.7 * g.y};
}

void LiveSceneryNode::_draw(engine::Canvas& canvas) {
    for (size_t k = 0; k < puff_count_; ++k) {
        const SmokePuff& p = smoke_puffs_[k];
        // The lower bound on life avoids a division by zero. From birth to expiry the side grows
        // from 2.4 to 5.16 radii while opacity falls from 0.68 to about 0.10.
        const double t = std::clamp(p.age / std::max(p.life, 0.01), 0.0, 1.0);
        const double side = 2.4 * p.r * (1 + 1.15 * t);
        Fx::paint(canvas, Fx::SMOKE_PUFF, p.pos, {side, side}, t,
                  Color(0.98f, 0.97f, 0.94f, static_cast<float>(0.68 * (1 - 0.85 * t))));
    }
    if (theme_id == "festival_manor") {
        const float a = static_cast<float>(0.4 + 0.12 * std::sin(3.5 * clock));
        for (size_t l = 0; l < lanterns.size(); ++l) {
            const Vec2 at = lanterns[l];
            Fx::paint(canvas, Fx::LANTERN_GLOW, at, {24, 24}, frac(0.72 * clock + 0.23 * static_cast<double>(l)),
                      Color(1.0f, 0.84f, 0.42f, a));
            canvas.draw_rect({{std::round(at.x - 1), std::round(at.y - 1)}, {2, 2}}, Color(1.0f, 0.95f, 0.74f, 0.85f));
        }
    }
    if (is_fever) {
        // Six colour steps a second. Each step gives a lamp the colour its right neighbour had, so
        // the pattern runs left.
        const int k = static_cast<int>(std::floor(6.0 * clock));
        for (int i = 0; i <= 10; ++i) {
            const double x = 57.0 + 36.6 * i;
            const double p = frac(1.6 * clock + 0.19 * i);
            // Lamp 5 falls exactly on x = 240 and is left out of the upper row; its neighbours are
            // 36.6 away, so the lower row has one lamp more.
            if (std::abs(x - 240.0) > 15.0) {
                const Color c = FEVER_LAMP_COLORS[static_cast<size_t>(((i + k) % 4 + 4) % 4)];
                Fx::paint(canvas, Fx::LANTERN_GLOW, {x, 68}, {11, 11}, p, c.with_alpha(0.76f));
                canvas.draw_rect({{std::round(x - 1), std::round(68.0 - 1)}, {2, 2}}, c);
            }
            // Two places further in the four colours, so the lower lamp never matches the upper
            // one at the same x.
            const Color c = FEVER_LAMP_COLORS[static_cast<size_t>(((i + 2 + k) % 4 + 4) % 4)];
            Fx::paint(canvas, Fx::LANTERN_GLOW, {x, 239}, {11, 11}, frac(p + 0.37), c.with_alpha(0.76f));
            canvas.draw_rect({{std::round(x - 1), std::round(239.0 - 1)}, {2, 2}}, c);
        }
    }
}

void LiveSceneryGroundNode::_draw(engine::Canvas& canvas) {
    if (!owner_live) return;
    const LiveSceneryNode& live = *owner_live;
    for (size_t c = 0; c < live.clouds.size(); ++c) {
        const LiveSceneryNode::Cloud& cl = live.clouds[c];
        // Fx::paint() is given the centre here, hence half the size added to the corner.
        Fx::paint(canvas, Fx::CLOUD_WISP, cl.pos + Vec2(cl.w / 2, cl.h / 2), {cl.w, cl.h},
                  frac(0.18 * live.clock + 0.31 * static_cast<double>(c)), Color(0.06f, 0.14f, 0.1f, 0.085f));
    }
    if (live.theme_id == "creek_valley") {
        for (size_t g = 0; g < live.water_glints.size(); ++g) {
            const LiveSceneryNode::Glint& gl = live.water_glints[g];
            Fx::paint(canvas, Fx::WATER_RIPPLE, LiveSceneryNode::glint_point(gl), {2.8 * gl.len, 10},
                      frac(0.85 * live.clock + 0.17 * static_cast<double>(g)), Color(0.88f, 0.98f, 1.0f, 0.65f));
        }
    }
}

}  // namespace wendleby
