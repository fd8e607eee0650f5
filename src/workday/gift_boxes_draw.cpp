// The two gift layers: honey on the ground under the animals; meteors, the lure, coin rain, coins, waves,
// the mirror ring, the boxes and the opening roll over them.
#include <algorithm>
#include <cmath>

#include "engine/texture.hpp"
#include "harvest/combat.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Color;
using engine::PI;
using engine::Rect2;
using engine::Vec2;

namespace {

struct GiftPictures {
    engine::TextureRef coin, honey, scarecrow, dice, wand;
    std::array<engine::TextureRef, 3> boxes;
    std::array<engine::TextureRef, 4> tools;
};

// The function-local static loads every texture on the first call and returns the same set
// afterwards, so the draw calls of each frame do no loading.
const GiftPictures& pictures() {
    static const GiftPictures p = [] {
        GiftPictures out;
        out.coin = engine::load_texture(GiftBoxes::COIN_TEX);
        out.honey = engine::load_texture(GiftBoxes::HONEY_TEX);
        out.scarecrow = engine::load_texture(GiftBoxes::SCARECROW_TEX);
        out.dice = engine::load_texture(GiftBoxes::DICE_TEX);
        out.wand = engine::load_texture(GiftBoxes::WAND_TEX);
        for (size_t i = 0; i < 3; ++i) out.boxes[i] = engine::load_texture(GiftBoxes::BOX_TEXTURES[i]);
        for (size_t i = 0; i < 4; ++i) out.tools[i] = engine::load_texture(SpriteArt::TOOL_SHEETS[i]);
        return out;
    }();
    return p;
}

Color rgba(double r, double g, double b, double a) {
    return Color(float(r), float(g), float(b), float(a));
}

// Built on floor, so a negative value also lands in 0 to 1: -0.25 gives 0.75.
double frac(double v) {
    return v - std::floor(v);
}

Vec2 rounded(Vec2 v) {
    return engine::round_half_away(v);
}

Rect2 rounded_rect(Vec2 pos, Vec2 size) {
    return {rounded(pos), rounded(size)};
}

}  // namespace

GiftBoxes::GiftVisualNode::GiftVisualNode(GiftBoxes* owner, bool ground)
    : engine::Node2D(ground ? "GiftGround" : "GiftLayer"), owner_ref(owner), ground_only(ground) {
    // The z index puts the ground layer below z 0 and the top layer above it.
    set_z_index(ground ? -1 : 1);
}

void GiftBoxes::GiftVisualNode::_draw(engine::Canvas& canvas) {
    if (!owner_ref) return;
    if (ground_only)
        owner_ref->draw_ground_on(canvas);
    else
        owner_ref->draw_on(canvas);
}

void GiftBoxes::draw_ground_on(engine::Canvas& canvas) {
    const GiftPictures& pic = pictures();
    for (const Patch& p : honey_patches) {
        // Fades in a straight line with age: 0.46 when fresh, 0.23 at 1.2 s, nothing at 2.4 s.
        const double a = 0.46 * std::clamp(1.0 - p.age / HONEY_LIFE, 0.0, 1.0);
        canvas.draw_texture_rect(pic.honey, rounded_rect(p.pos - Vec2{12.0, 12.0}, {24.0, 24.0}),
                                 rgba(1, 1, 1, a));
    }
}

// Keeps no state per coin: each of the 18 is worked out again from the origin's x, the age and its
// index, so one RainPicture is enough for a whole shower.
void GiftBoxes::_draw_coin_rain(engine::Canvas& canvas, Vec2 origin, double age) {
    const GiftPictures& pic = pictures();
    for (int k = 0; k < 18; ++k) {
        const RainCoin c = Gifts::coin_rain_coin(origin.x, age, k);
        if (!c.visible) continue;
        if (c.streak) {
            canvas.draw_line(rounded({c.x, c.y - 6.0 - 8.0 * c.fall}), rounded({c.x, c.y + 2.0}),
                             Color::hex("#ffdf78", float(0.75 * c.alpha)), 1.0);
        } else {
            Fx::paint(canvas, Fx::GLINT, {c.x, c.landing}, {9.0, 9.0}, c.bounce, rgba(1, 1, 1, c.alpha));
        }
        canvas.draw_texture_rect(pic.coin,
                                 rounded_rect({c.x - c.width / 2.0, c.y - 5.0}, {double(c.width), 10.0}),
                                 rgba(1, 1, 1, c.alpha));
    }
}

// The numbered blocks run in paint order, so a later block covers an earlier one. Animations that
// are not tied to an object's age run on the layer's pulse, which counts as 0 while there is no
// layer.
void GiftBoxes::draw_on(engine::Canvas& canvas) {
    const GiftPictures& pic = pictures();
    const double p = layer_node ? layer_node->pulse : 0.0;

    // 1. Meteors.
    for (const Meteor& m : meteors) {
        // Runs from 0 to 1 over the warning; the floor of 0.01 keeps a zero warn from dividing by
        // zero.
        const double t = std::clamp(m.age / std::max(0.01, m.warn), 0.0, 1.0);
        canvas.draw_circle(m.pos, 28.0, rgba(0.95, 0.43, 0.18, 0.08 + 0.16 * t));
        canvas.draw_ring(m.pos, 28.0, 40, Color::hex("#c67645"), 1.0);
        // Starts at the top and closes into a full circle just as the warning ends.
        canvas.draw_arc(m.pos, 28.0, -PI / 2.0, -PI / 2.0 + 2.0 * PI * t, 40, Color::hex("#fff0a8"), 2.0);
        for (const Vec2 dir : {Vec2{0, -1}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{1, 0}})
            canvas.draw_line(rounded(m.pos + dir * 24.0), rounded(m.pos + dir * 30.0), Color::hex("#ffd083"),
                             1.0);
        if (t > 0.2) {
            // The falling head shows only after the first fifth of the warning, and f stretches
            // the rest back to 0 to 1. Squaring f makes the fall speed up: the height is 92 at f =
            // 0, still 69 at f = 0.5, and 0 at f = 1, when the head is exactly on the target.
            const double f = (t - 0.2) / 0.8;
            const double h = 92.0 * (1.0 - f * f);
            // The sideways offset shrinks with the height, so the head comes in on a slant from
            // the upper left, starting about 34 left and 92 up.
            const Vec2 head = m.pos + Vec2{-0.37 * h, -h};
            const Vec2 tail = head + Vec2{-19.0, -42.0};
            canvas.draw_line(rounded(tail), rounded(head), Color::hex("#f9a754", 0.55f), 3.0);
            canvas.draw_line(rounded(tail + Vec2{8.0, 12.0}), rounded(head), Color::hex("#fff5c8", 0.83f),
                             1.0);
            Fx::paint(canvas, Fx::METEOR_TAIL, head - Vec2{1.0, 10.0}, {36.0, 46.0}, f);
            Fx::paint(canvas, Fx::GLINT, head, {27.0, 27.0}, 0.48);
        }
    }
    // 2. Lure.
    if (lure_timer > 0.0 && std::isfinite(lure_point.x)) {
        Fx::paint(canvas, Fx::LURE, lure_point, {68.0, 55.0}, frac(p * 0.85), rgba(1, 1, 1, 0.67));
        canvas.draw_texture_rect(pic.scarecrow, rounded_rect(lure_point - Vec2{10.0, 23.0}, {20.0, 24.0}));
    }
    // 3. Coin rain.
    for (const RainPicture& r : coin_rain) _draw_coin_rain(canvas, r.origin, r.age);
    // 4. Coins.
    for (const Coin& c : dropped_coins) {
        // The x position shifts the phase, so coins lying side by side do not bob in step.
        const double bob = 1.4 * std::sin(7.0 * p + 0.1 * c.pos.x);
        canvas.draw_circle(c.pos + Vec2{0.0, 3.0}, 4.0, rgba(0.1, 0.16, 0.12, 0.25));
        canvas.draw_texture_rect(pic.coin, Rect2{c.pos + Vec2{-5.5, -6.5 + bob}, {11.0, 11.0}});
    }
    // 5. Waves.
    for (const Wave& w : wave_effects) {
        const double t = std::clamp(w.age / std::max(0.01, w.life), 0.0, 1.0);
        // The picture is wider than the wave's own diameter: max_r 54 gives a span of 128, not
        // 108.
        const double span = w.max_r * 64.0 / 54.0 * 2.0;
        // An impact gets an extra ring that widens quickly and then slows, from radius 8 to 28,
        // while it fades. At t = 0.5 the radius is already 23 and the alpha down to 0.25.
        if (w.clip == Fx::METEOR_IMPACT) {
            const double u = 1.0 - t;
            canvas.draw_ring(w.pos, 8.0 + 20.0 * (1.0 - u * u), 38, Color::hex("#ffe4a0", float(u * u)), 2.0);
            if (t < 0.24)
                Fx::paint(canvas, Fx::GLINT, w.pos, {49.0, 49.0}, 0.43, rgba(1, 1, 1, 1.0 - t / 0.24));
        }
        Fx::paint(canvas, w.clip, w.pos, {span, span}, t, w.color);
    }
    // 6. Mirror ring.
    const Vec2 m = mirror_ring_pos();
    // A point at infinity means that there is no ring to draw, and the radius needs the combat
    // object.
    if (std::isfinite(m.x) && game.combat) {
        const double r = game.combat->radius() * 0.94;
        // Swings between 0.3 and 0.8 and scales every alpha below, so the disc, ring and tool
        // pulse together.
        const double k = 0.55 + 0.25 * std::sin(7.0 * p);
        canvas.draw_circle(m, r, rgba(1.0, 0.88, 0.42, 0.1 * k));
        canvas.draw_ring(m, r, 36, rgba(1.0, 0.9, 0.48, 0.72 * k), 1.4);
        // Clamped because the tools array has just four pictures.
        const size_t tool = size_t(std::clamp(game.profile->tool_index, 0, 3));
        canvas.draw_texture_rect_region(pic.tools[tool], rounded_rect(m - Vec2{11.0, 17.0}, {22.0, 22.0}),
                                        {0, 0, 24, 24}, rgba(1.0, 0.88, 0.58, 0.65 * k));
    }
    // 7. Boxes.
    for (const Box& b : active_boxes) {
        const double a = b.age, h = b.hit_flash;
        const double l = std::clamp(1.0 - a / Gifts::BOX_LIFETIME, 0.0, 1.0);
        // Past 9 s the box blinks six times a second: at age 9.05 the fraction is 0.3 and the
        // highlight is on, at 9.1 it is 0.6 and off.
        const double urgent = a > 9.0 && frac(6.0 * a) < 0.5 ? 1.0 : 0.0;
        const double bob = 1.8 * std::sin(5.2 * p + 0.05 * b.pos.x) - 3.0 * h;
        // A hit squashes the box, wider and lower: at full flash 16 by 16 becomes about 20.5 by
        // 13.1.
        const double wf = 1.0 + 0.28 * h, hf = 1.0 - 0.18 * h;
        // Golden and cursed boxes replace this colour below, so the brighter urgent ring shows on
        // normal boxes only; the urgent tint applies to all of them.
        Color ring = rgba(1.0, 0.88, 0.44, urgent > 0.0 ? 0.96 : 0.78);
        const Color tint = engine::lerp(Color::white(), Color::hex("#ffe6b5"), float(0.45 * urgent));
        const bool golden = b.quality == int(BoxQuality::GOLDEN),
                   cursed = b.quality == int(BoxQuality::CURSED);
        if (golden) {
            ring = Color::hex("#ffe55c");
            canvas.draw_circle(b.pos + Vec2{0.0, 2.0}, 14.5,
                               rgba(1.0, 0.9, 0.36, 0.18 + 0.08 * std::sin(6.0 * p)));
            for (int j = 0; j < 4; ++j) {
                // The glints sit a quarter turn apart and circle the box together.
                const double ang = 2.4 * p + 2.0 * PI * j / 4.0;
                Fx::paint(canvas, Fx::GLINT,
                          b.pos + Vec2{0.0, 2.0} + Vec2{std::cos(ang), std::sin(ang)} * 14.0, {8.0, 8.0},
                          frac(p + 0.19 * j));
            }
        } else if (cursed) {
            ring = Color::hex("#ff5c8a");
            canvas.draw_circle(b.pos + Vec2{0.0, 2.0}, 13.0,
                               rgba(0.85, 0.22, 0.45, 0.2 + 0.08 * std::sin(7.5 * p)));
        }
        canvas.draw_circle(b.pos + Vec2{0.0, 4.0}, 8.5, rgba(0.08, 0.14, 0.1, 0.34));
        // The arc is the box's remaining lifetime: a full circle when new, half a circle at half
        // of BOX_LIFETIME.
        canvas.draw_arc(b.pos + Vec2{0.0, 3.0}, 11.5, -PI / 2.0, -PI / 2.0 + 2.0 * PI * l, 22, ring,
                        golden || cursed ? 1.8 : 1.5);
        const double w = 16.0 * wf, ht = 16.0 * hf;
        // The top is set from the height, which keeps the bottom edge at 3 + bob below the
        // position, so a squash lowers the top and leaves the base in place.
        canvas.draw_texture_rect(pic.boxes[size_t(std::clamp(b.quality, 0, 2))],
                                 Rect2{b.pos + Vec2{-w / 2.0, -ht + 3.0 + bob}, {w, ht}}, tint);
        for (int i = 0; i < b.hits_max; ++i) {
            // Centres a row of 4 wide pips with gaps of 2. Three pips take 6 * 3 - 2 = 16, so the
            // row starts 8 to the left of the box; pips beyond hits_left are drawn dark.
            const Vec2 at{b.pos.x - (6.0 * b.hits_max - 2.0) / 2.0 + 6.0 * i, b.pos.y - 16.0 + bob};
            canvas.draw_rect(Rect2{at, {4.0, 4.0}},
                             i < b.hits_left ? Color::hex("#ffe58a") : rgba(0.2, 0.24, 0.22, 0.75));
        }
    }
    // 8. The roll.
    if (roll_state) {
        const Roll& r = *roll_state;
        const double e = r.elapsed;
        Fx::paint(canvas, Fx::BOX, r.pos + Vec2{0.0, -6.0}, {44.0, 44.0}, e / Gifts::ROLL_SECONDS,
                  Color::hex(r.quality == int(BoxQuality::CURSED) ? "#e5a9ee" : "#ffe9ba"));
        // The picture changes every 0.1 s in the order box, dice, wand: 0.25 s elapsed gives index
        // 2, the wand.
        const int icon = int(std::floor(e / 0.1)) % 3;
        const engine::TextureRef& tex =
            icon == 0 ? pic.boxes[size_t(std::clamp(r.quality, 0, 2))] : (icon == 1 ? pic.dice : pic.wand);
        // Half a sine wave lifts the icon by up to 8 at mid-roll and brings it back down at the
        // end.
        canvas.draw_texture_rect(
            tex, Rect2{{r.pos.x - 8.0, r.pos.y - 18.0 - 8.0 * std::sin(PI * e / Gifts::ROLL_SECONDS)},
                       {16.0, 16.0}});
    }
}

}  // namespace wendleby
