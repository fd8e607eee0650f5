// The title backdrop's modal yard (lane, road, cottage, barn, well, trees and bushes, an empty paddock and a
// resting cat) and the poking of its nine animals: the hit test, the flee reactions by species, the white
// flash, the squash and the dust puff.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/themes.hpp"
#include "scenery/title_art.hpp"
#include "workday/animal.hpp"

namespace wendleby {

using engine::TextureRef;
using engine::Vec2;

namespace {

// One row of the yard's fixed scenery. `_build_modal_yard` tests `prop` first and `themed` second,
// so on a prop row the other two flags change nothing, and `deciduous` counts only on a themed
// row.
struct ModalPlacement {
    std::string_view texture;  // a landscape texture constant, or a `Themes` sprite key for the props
    Vec2 foot;
    double scale;         // for a `Themes` prop: the height it is scaled to
    bool themed = false;  // follows the theme
    bool deciduous = false;
    bool prop = false;  // loaded through `Themes::load_sprite`, left out when missing
};

constexpr std::array<ModalPlacement, 18> MODAL_PLACEMENTS{{
    {Landscape::PINES, {37, 89}, 0.66, true, false, false},
    {Landscape::APPLE, {164, 106}, 0.54, true, true, false},
    {Landscape::OAK, {43, 209}, 0.53, true, true, false},
    {Landscape::OLD_OAK, {126, 294}, 0.61, true, true, false},
    {Landscape::PURPLE_BERRIES, {109, 293}, 0.56, true, false, false},
    {Landscape::RED_BERRIES, {49, 309}, 0.57, true, false, false},
    {Landscape::COTTAGE, {310, 91}, 0.51, false, false, false},
    {Landscape::BARN, {480, 91}, 0.5, false, false, false},
    {"prop_water_well", {394, 88}, 34, false, false, true},
    {Landscape::APPLE, {250, 82}, 0.53, true, true, false},
    {Landscape::PINES, {545, 84}, 0.54, true, false, false},
    {Landscape::BERRIES, {355, 89}, 0.52, true, false, false},
    {Landscape::OAK, {573, 207}, 0.57, true, true, false},
    {"prop_apple_crates", {548, 240}, 20, false, false, true},
    {Landscape::BERRIES, {249, 311}, 0.57, true, false, false},
    {Landscape::SMALL_PINE, {293, 309}, 0.57, true, false, false},
    {Landscape::RED_BERRIES, {506, 307}, 0.55, true, false, false},
    {Landscape::SMALL_PINE, {564, 310}, 0.53, true, false, false},
}};

// Column 12 is where the lane and the road meet: the lane is painted down that column and the road
// starts in it, so a moved lane needs this entry and both paint calls changed together.
constexpr std::array<int, 1> ROAD_JUNCTIONS = {12};

// A zero vector has no direction and would divide by zero, so it gives {1, 0}; callers can count
// on a length of 1.
Vec2 unit(Vec2 v) {
    const double l = std::hypot(v.x, v.y);
    return l > 0 ? v * (1.0 / l) : Vec2{1, 0};
}

// Turns by `a` radians and keeps the length. With y down a positive angle turns clockwise on
// screen: {1, 0} turned by pi / 2 is {0, 1}, which points down.
Vec2 turned(Vec2 v, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The states in which an animal shakes on the spot before it runs. `_step_poke` doesn't move it
// then, and `_age_hit` must leave its sprite's offset alone.
bool is_windup(TitleArt::PokeState s) {
    return s == TitleArt::PokeState::LLAMA_WINDUP || s == TitleArt::PokeState::PIG_WINDUP;
}

// The moving state's speed and clip.
double flee_speed(TitleArt::PokeState s) {
    using P = TitleArt::PokeState;
    // Yard units per second. With the timers of `_start_poke` this gives the length of a flight: a
    // rabbit covers 138 * 0.78, about 108 units, a cow 66 * 0.95, about 63.
    switch (s) {
        case P::SCATTER:
            return 68;
        case P::RABBIT_DASH:
            return 138;
        case P::GOOSE_GLIDE:
            return 120;
        case P::SHEEP_BOLT:
            return 82;
        case P::LLAMA_STRIDE:
            return 106;
        case P::PIG_CHARGE:
            return 130;
        case P::COW_STRIDE:
            return 66;
        case P::LEADER_GALLOP:
            return 92;
        case P::DOG_DASH:
            return 116;
        default:
            return 0;
    }
}

std::string_view flee_clip(TitleArt::PokeState s) {
    using P = TitleArt::PokeState;
    return s == P::GOOSE_GLIDE || s == P::DOG_DASH ? "run" : "walk";
}

}  // namespace

// Made on the first call and kept for the run, so each poke hands out the same material.
const MaterialRef& TitleArt::white_flash_mat() {
    static const MaterialRef mat = Animal::white_flash();
    return mat;
}

const engine::SpriteFramesRef& TitleArt::dust_frames() {
    static const engine::SpriteFramesRef frames = [] {
        auto f = std::make_shared<engine::SpriteFrames>();
        f->add_clip("poof", 32, false);
        const TextureRef sheet = Landscape::texture("assets/vfx/fx_boot_dust.png");
        // The cells lie seven to a row, 112 by 92 each: cell 10 is column 3 of row 1, at (336,
        // 92), and cell 35 is the first of the sixth row. At 32 frames per second the clip lasts
        // about 1.1 s.
        for (int i = 0; i < 36; ++i)
            if (sheet) f->add_frame("poof", engine::region(sheet, {(i % 7) * 112, (i / 7) * 92, 112, 92}));
        return engine::SpriteFramesRef(std::move(f));
    }();
    return frames;
}

// Needs `yard` and `ground_layer` to exist already, since it paints into one and hangs everything
// else on the other.
void TitleArt::_build_modal_yard() {
    // 1. The lane down column 12 with its verge, the road across rows 6 and 7.
    Landscape::paint_lane(ground_layer, 12, 0, 20);
    Landscape::paint_road(ground_layer, 6, 12, 36, ROAD_JUNCTIONS);
    // 2. Trees, bushes and buildings in order.
    for (const ModalPlacement& p : MODAL_PLACEMENTS) {
        // For a prop `scale` is the wanted height: a well of 34 from a picture 68 pixels high is
        // placed at 0.5. The lower bound of 1 keeps a picture without height from dividing by
        // zero.
        if (p.prop) {
            const TextureRef tex = Themes::load_sprite(p.texture);
            if (!tex) continue;
            Landscape::place(yard, tex, p.foot, p.scale / std::max(1, tex->height()), 0);
        } else if (p.themed) {
            _place_foliage(Landscape::texture(p.texture), p.foot, p.scale, p.deciduous);
        } else {
            Landscape::place(yard, Landscape::texture(p.texture), p.foot, p.scale, 0);
        }
    }
    // 3. The empty paddock, its north gate closed.
    Landscape::add_enclosure(yard, PADDOCK, NORTH_GATE_X);
    // 4. The cat resting beneath the large oak.
    resting_cat = yard->make_child<engine::AnimatedSprite>("CatBeneathTree");
    // The cat is not in `herd`, so a press on it pokes nothing.
    resting_cat->set_frames(SpriteArt::partner_cat_frames());
    resting_cat->set_centered(true);
    resting_cat->set_offset({0, -9});
    resting_cat->set_scale({0.9, 0.9});
    resting_cat->set_z_index(2);
    resting_cat->set_position({137, 296});
    resting_cat->play("idle_left");
}

// --- input ---

void TitleArt::_input(engine::InputEvent& event) {
    if (!modal_mode() || !built_ || !is_visible_in_tree()) return;
    if (!event.pressed) return;
    // A tap can arrive both as a touch and as a mouse press emulated from it. Only the touch
    // counts, or one tap would poke twice.
    const bool mouse = event.type == engine::InputType::MOUSE_BUTTON && event.button == engine::MOUSE_LEFT &&
                       !event.emulated_from_touch;
    const bool touch = event.type == engine::InputType::TOUCH && !event.canceled;
    if (!mouse && !touch) return;
    // Seen, never consumed: the screen in front still gets the press.
    poke_at_canvas(event.global_position);
}

// Brings the point back into yard units and pokes the animal whose hit circle holds it, the
// nearest one where circles overlap.
bool TitleArt::poke_at_canvas(Vec2 canvas_pos) {
    if (!modal_mode() || !yard || herd.empty()) return false;
    // A backdrop not laid out yet fits at scale 0: its transform has no inverse.
    const engine::Transform2D t = yard->screen_transform();
    // The comparison is negated so that a NaN determinant fails it too.
    const double det = t.a * t.d - t.b * t.c;
    if (!(std::abs(det) > 1e-12) || !std::isfinite(det)) return false;
    const Vec2 p = t.inverse().xform(canvas_pos);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    Walker* hit = nullptr;
    double best = 0;
    for (Walker& w : herd) {
        const bool large = SpriteArt::is_leader(w.species, w.leader_tier) || w.species == SpriteArt::COW ||
                           w.species == SpriteArt::LLAMA;
        // The radius is in yard units, so the target grows and shrinks with the yard on screen.
        const double r = large ? 26.0 : 20.0;
        // The body stands at the foot point, so the circle is centred 9 units higher, on the
        // animal itself: feet at (100, 200) give a centre at (100, 191).
        const Vec2 d = p - (w.body->position() - Vec2{0, 9});
        const double d2 = d.x * d.x + d.y * d.y;
        if (d2 > r * r) continue;
        // Squared distances order the same as distances. On an exact tie the animal earlier in
        // `herd` stays.
        if (!hit || d2 < best) {
            hit = &w;
            best = d2;
        }
    }
    if (!hit) return false;
    _start_poke(*hit, p);
    return true;
}

// Nothing here looks at the current state, so poking an animal that is already fleeing starts it
// over with a new direction and fresh timers.
void TitleArt::_start_poke(Walker& w, Vec2 yard_point) {
    // 1. The flee direction.
    const Vec2 away = w.body->position() - yard_point;
    // Closer than 2 units to the feet the direction would hang on tiny differences, so it is drawn
    // at random. Otherwise the animal runs from the press, turned by up to 0.32 radians (18
    // degrees): feet at (100, 200) and a press at (100, 190) send it roughly downwards.
    if (std::hypot(away.x, away.y) < 2.0) {
        const double a = _range(0, 2 * std::numbers::pi);
        w.poke_dir = {std::cos(a), std::sin(a)};
    } else {
        w.poke_dir = turned(unit(away), _range(-0.32, 0.32));
    }
    // 2. Flash and squash.
    w.hit_flash = 0.14;
    // `_age_hit` divides by this same 0.18 to shape the squash, so the two numbers must change
    // together.
    w.hit_squash = 0.18;
    w.sprite->set_material(white_flash_mat());
    // 3. The reaction of the species.
    using P = PokeState;
    // The llama and the pig get only their short wind-up here; `_step_poke` sets the time of the
    // run that follows.
    switch (w.species) {
        case SpriteArt::CHICKEN:
            w.poke_state = P::SCATTER, w.poke_timer = 0.85;
            break;
        case SpriteArt::RABBIT:
            w.poke_state = P::RABBIT_DASH, w.poke_timer = 0.78;
            break;
        case SpriteArt::GOOSE: {
            // Flipped on each poke, so a goose poked twice slants to the other side the second
            // time.
            w.glide_sign = -w.glide_sign;
            // The slanted course is kept as the flee direction, so reaching an edge reverses the course.
            const Vec2 d = w.poke_dir;
            const Vec2 perp = Vec2{-d.y, d.x} * w.glide_sign;
            // The slant is about 34 degrees: {1, 0} with a sign of 1 becomes about {0.83, 0.55}.
            // The sum is only 0.94 long, so without `unit` the goose would be slower than its set
            // speed.
            w.poke_dir = unit(d * 0.78 + perp * 0.52);
            w.poke_state = P::GOOSE_GLIDE, w.poke_timer = 0.85;
            break;
        }
        case SpriteArt::SHEEP:
            w.poke_state = P::SHEEP_BOLT, w.poke_timer = 0.82;
            break;
        case SpriteArt::LLAMA:
            w.poke_state = P::LLAMA_WINDUP, w.poke_timer = 0.14;
            break;
        case SpriteArt::PIG:
            w.poke_state = P::PIG_WINDUP, w.poke_timer = 0.18;
            break;
        case SpriteArt::COW:
            w.poke_state = P::COW_STRIDE, w.poke_timer = 0.95;
            break;
        case SpriteArt::LEADER:
            w.poke_state = P::LEADER_GALLOP, w.poke_timer = 0.95;
            break;
        case SpriteArt::DOG:
            w.poke_state = P::DOG_DASH, w.poke_timer = 0.82;
            break;
        default:
            w.poke_state = P::SCATTER, w.poke_timer = 0.8;
            break;
    }
    // 4. The dust puff, sorted among the animals just behind the poked one.
    auto* dust = animal_layer->make_child<engine::AnimatedSprite>("PokeDust");
    dust->set_frames(dust_frames());
    dust->set_centered(true);
    dust->set_position(w.body->position() - Vec2{0, 4});
    dust->set_scale({0.3, 0.3});
    dust->set_modulate(color_rgb(0xfffae6, 0.85f));
    dust->animation_finished.connect([dust] { dust->queue_free(); }, dust->alive_token());
    dust->play("poof");
    if (!running) dust->pause();
    // 5. The signal.
    critter_poked.emit(w.species);
}

void TitleArt::_age_hit(Walker& w, double delta) {
    if (w.hit_flash > 0) {
        // Stopping at exactly 0 makes the test below true on the one step where the time runs out,
        // and that step gives the sprite its own material back.
        w.hit_flash = std::max(0.0, w.hit_flash - delta);
        if (w.hit_flash == 0) w.sprite->set_material(w.base_material);
    }
    if (w.hit_squash > 0) {
        w.hit_squash = std::max(0.0, w.hit_squash - delta);
        // Half a sine wave over the remaining time: none at the start, full at 0.09 s, none at the
        // end. At its peak the sprite is 1.22 times as wide and 0.82 times as high.
        const double q = std::sin(std::numbers::pi * std::min(1.0, w.hit_squash / 0.18));
        w.sprite->set_scale({w.base_scale.x * (1 + 0.22 * q), w.base_scale.y * (1 - 0.18 * q)});
        if (w.hit_squash == 0) w.sprite->set_scale(w.base_scale);
    }
    // Once the squash is over the sprite returns to its rest scale and offset, except in a
    // wind-up, where the offset is the shake.
    if (w.hit_squash == 0 && !is_windup(w.poke_state)) {
        if (w.sprite->scale() != w.base_scale) w.sprite->set_scale(w.base_scale);
        if (w.sprite->position() != Vec2{}) w.sprite->set_position({});
    }
}

void TitleArt::_step_poke(Walker& w, double delta) {
    using P = PokeState;
    w.poke_timer -= delta;
    if (is_windup(w.poke_state)) {
        const bool llama = w.poke_state == P::LLAMA_WINDUP;
        // The shake is driven by the time left, about 11 swings a second for the llama and 13 for
        // the pig.
        const double shake = llama ? std::sin(w.poke_timer * 70) * 1.6 : std::sin(w.poke_timer * 80) * 1.8;
        w.sprite->set_position({shake, 0});
        if (!llama)
            w.facing =
                SpriteArt::play_action(*w.sprite, w.species, "eat", w.poke_dir, w.facing, 0, w.leader_tier);
        if (w.poke_timer <= 0) {
            // The step ends here, so the first movement comes with the next one.
            w.poke_state = llama ? P::LLAMA_STRIDE : P::PIG_CHARGE;
            w.poke_timer = 0.78;
        }
        return;
    }
    // Clears the sideways offset left by the last wind-up step.
    w.sprite->set_position({});
    // Taken before the edges are tested, so after a bounce the sprite turns round on the next
    // step.
    const Vec2 velocity = w.poke_dir * flee_speed(w.poke_state);
    Vec2 pos = w.body->position() + velocity * delta;
    const double x0 = ROAM_BOUNDS.position.x, x1 = x0 + ROAM_BOUNDS.size.x;
    const double y0 = ROAM_BOUNDS.position.y, y1 = y0 + ROAM_BOUNDS.size.y;
    // Each axis bounces by itself. The clamp matters as much as the flip: an animal left outside
    // would flip again on the next step and stay stuck at the edge. At x = 552 it is put back to
    // 550 and heads left.
    if (pos.x < x0 || pos.x > x1) {
        w.poke_dir.x = -w.poke_dir.x;
        pos.x = std::clamp(pos.x, x0, x1);
    }
    if (pos.y < y0 || pos.y > y1) {
        w.poke_dir.y = -w.poke_dir.y;
        pos.y = std::clamp(pos.y, y0, y1);
    }
    w.body->set_position(pos);
    w.facing = SpriteArt::play_action(*w.sprite, w.species, flee_clip(w.poke_state), velocity, w.facing, 0,
                                      w.leader_tier);
    if (w.poke_timer <= 0) {
        // Clearing `remaining` leaves no time on the action the poke broke into.
        w.poke_state = P::NONE;
        w.sprite->set_position({});
        w.remaining = 0;
    }
}

}  // namespace wendleby
